// sthenolog-report import, run as a user runs it: the fixture folder exported and imported
// again, set-per-row files of phone training logs, the numbers, dates and texts of a row, the
// bound of a day, and the rules of writing (never over a file, all or none, --dry-run).
// Every month file expected is built here from the lines the test works out itself.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fixture_diary.h"
#include "month_project.h"
#include "project_format.h"
#include "month_expect.h"
#include "run_program.h"

namespace {


// ---- round trip ----

// The month file as the export and the import carry it: every value the diary's panels can
// show is carried; a value outside them (the fixture has some, the diary never writes them)
// comes back as the export shows it (body part 0 for an index above 10, the start values of
// intensity and condition for choices beyond the lists, target and supplement bits beyond
// the groups cleared). The slots after the month's last day, which the export has no row
// for, hold the start values of a new month; the current day is the first day.
std::string asImported(const std::string& original) {
    MonthProject* decoded = new MonthProject();
    MonthProject* expected = new MonthProject();
    EXPECT_EQ(decodeProject(original.data(), original.size(), *decoded, *decoded, nullptr), ProjectDecodeResult::Ok);
    resetMonth(*expected, decoded->year, decoded->month, 1, 0, 0, 0);
    for (int d = 0; d < decoded->daysInMonth; ++d) {
        DayRecord& day = expected->days[d];
        day = decoded->days[d];
        decoded->days[d].exercises = nullptr;
        if (day.intensity > 4) day.intensity = 3;
        if (day.condition > 3) day.condition = 2;
        day.targets = static_cast<int16_t>(day.targets & 0x3F);
        day.supplements = static_cast<uint8_t>(day.supplements & 0x0F);
        for (uint32_t i = 0; i < day.exerciseCount; ++i) {
            if (day.exercises[i].bodyPart > 10) day.exercises[i].bodyPart = 0;
        }
    }
    std::string bytes = encodeProject(*expected);
    releaseMonthExercises(*decoded);
    releaseMonthExercises(*expected);
    delete decoded;
    delete expected;
    return bytes;
}

// Through UTF-8 a character that CP932 has twice comes back as the code the conversion
// gives it: the fixture's 纊 written as the NEC-selected IBM extension 0xED40 comes back as
// the IBM extension 0xFA5C. The CP932 export keeps the bytes as they are.
std::string throughUtf8(std::string bytes) {
    size_t at = bytes.find("\xED\x40");
    EXPECT_NE(at, std::string::npos) << "the fixture's NEC-selected character";
    for (; at != std::string::npos; at = bytes.find("\xED\x40", at)) bytes.replace(at, 2, "\xFA\x5C");
    return bytes;
}

TEST(ImportRoundTrip, TheExportOfTheFixtureFolderComesBackAsItsMonthFiles) {
    std::string work = temporaryFolder("round-trip");
    ASSERT_TRUE(writeFixtureFolder(work + "/diary"));
    struct Variant {
        const char* name;
        std::vector<std::string> options;
        bool utf8;
    } variants[] = {
        {"utf-8-ja", {}, true},
        {"cp932-en", {"--encoding", "cp932", "--headers", "en"}, false},
        {"cp932-ja", {"--encoding", "cp932"}, false},
    };
    for (const Variant& v : variants) {
        std::vector<std::string> exercises = {"export", "-o", std::string("../") + v.name + "-exercises.csv"};
        std::vector<std::string> days = {"export", "--table", "days", "-o", std::string("../") + v.name + "-days.csv"};
        exercises.insert(exercises.end(), v.options.begin(), v.options.end());
        days.insert(days.end(), v.options.begin(), v.options.end());
        exercises.push_back(".");
        days.push_back(".");
        EXPECT_EQ(runReport(exercises, work + "/diary").status, 1) << "the fixture's damaged files";
        EXPECT_EQ(runReport(days, work + "/diary").status, 1);

        std::string out = std::string(v.name) + "-months";
        ProgramRun run = import({"-o", out, std::string(v.name) + "-exercises.csv", std::string(v.name) + "-days.csv"}, work);
        EXPECT_EQ(run.status, 0) << v.name << "\n" << run.out << run.err;
        EXPECT_EQ(run.err, "");

        std::vector<std::string> names;
        for (const FixtureMonth& month : fixtureMonths()) {
            if (!month.used) continue;
            char name[16];
            std::snprintf(name, sizeof name, "%04d-%02d.pjt", month.year, month.month);
            names.push_back(name);
            std::string expected = asImported(readFile(work + "/diary/" + month.file));
            if (v.utf8 && month.year == 2021) expected = throughUtf8(expected);
            expectSameMonth(readFile(work + "/" + out + "/" + name), expected, std::string(v.name) + " " + name);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(folderNames(work + "/" + out), names) << v.name;

        ProgramRun check = runReport({"check", out}, work);
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        size_t fine = 0;
        for (size_t at = check.out.find(U8(": 正常 ")); at != std::string::npos; at = check.out.find(U8(": 正常 "), at + 1))
            ++fine;
        EXPECT_EQ(fine, names.size()) << check.out;
    }
}

// The exercises table alone, with the byte-order mark and without: the days get the start
// values of a new month, the lines their own values.
TEST(ImportRoundTrip, TheExercisesTableAloneGivesTheLinesOnNewDays) {
    std::string work = temporaryFolder("exercises-only");
    const std::string rows = U8("日付,曜日,No.,エクササイズ,部位,ウェイト(kg),レップ数,セット数,ボリューム(kg),備考\r\n"
                                "2023-07-01,土,7,ベンチプレス,胸筋郡,80,5,5,2000,\r\n"
                                "2023-07-01,土,-2,,背筋郡,0,12,3,0,\"名前なし, 重さ/なし\"\r\n"
                                "2023-07-31,月,1,懸垂,肩筋郡,0,8,3,0,\r\n");
    ASSERT_TRUE(writeBytes(work + "/marked.csv", std::string(kBom) + rows));
    ASSERT_TRUE(writeBytes(work + "/plain.csv", rows));
    for (const char* file : {"marked.csv", "plain.csv"}) {
        std::string out = std::string(file) + "-months";
        ProgramRun run = import({"-o", out, file}, work);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        expectSameMonth(readFile(work + "/" + out + "/2023-07.pjt"),
                        expectedMonth(2023, 7, {{1, 7, "ベンチプレス", 3, 80, 5, 5, ""},
                                                {1, -2, "", 4, 0, 12, 3, "名前なし, 重さ/なし"},
                                                {31, 1, "懸垂", 9, 0, 8, 3, ""}}),
                        file);
    }
}

// Texts that start like a formula: the export gives them a leading apostrophe (and one that
// starts with an apostrophe before such a character, or before another), the import takes
// exactly that away again: the month comes back byte for byte, in UTF-8 and in CP932.
TEST(ImportRoundTrip, TextsThatStartLikeAFormulaComeBackByteForByte) {
    FixtureMonth month = simpleMonth(2024, 5, 60);
    const char* const names[] = {"=1+1", "'=x", "''y", "'plain", "+1", "-2", "@a", "\tt", "a=b"};
    const char* const cells[] = {"'=1+1", "''=x", "'''y", "'plain", "'+1", "'-2", "'@a", "'\tt", "a=b"};
    month.days[0].lines.clear();
    for (int i = 0; i < 9; ++i)
        month.days[0].lines.push_back(FixtureLine{i + 1, fixtureText(names[i]), 3, 50, 5, 3, fixtureText(names[8 - i])});
    month.days[0].memo = fixtureText("\r\n=1");
    month.days[0].dateNote = fixtureText("=A1");
    std::string work = temporaryFolder("formulas");
    mkdir((work + "/diary").c_str(), 0777);
    std::string original = encodeFixtureMonth(month);
    ASSERT_TRUE(writeBytes(work + "/diary/2024-05.pjt", original));
    for (const char* encoding : {"utf-8", "cp932"}) {
        SCOPED_TRACE(encoding);
        std::string lines = std::string(encoding) + "-lines.csv", days = std::string(encoding) + "-days.csv";
        ASSERT_EQ(runReport({"export", "--encoding", encoding, "-o", lines, "diary"}, work).status, 0);
        ASSERT_EQ(runReport({"export", "--table", "days", "--encoding", encoding, "-o", days, "diary"}, work).status, 0);
        std::string table = readFile(work + "/" + lines);
        for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(contains(table, "," + std::to_string(i + 1) + "," + cells[i] + ",")) << cells[i];
        EXPECT_TRUE(contains(table, ",'=1+1\r\n")) << "the note of the last line";
        std::string dayTable = readFile(work + "/" + days);
        EXPECT_TRUE(contains(dayTable, ",'=A1,\"'\r\n=1\"\r\n")) << "the date note and the memo";
        std::string out = std::string(encoding) + "-months";
        ProgramRun run = import({"-o", out, lines, days}, work);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        expectSameMonth(readFile(work + "/" + out + "/2024-05.pjt"), asImported(original), encoding);
    }
}

// ---- the one-row-per-set layout ----

// Semicolons, a byte-order mark and CR LF; the columns such logs have, in their order, with
// others among them. Sets of one exercise, weight and reps that follow each other are one
// line; pounds from the Weight Unit column.
const char* const kSetsFile =
    u8"Date;Workout Name;Exercise Name;Set Order;Weight;Weight Unit;Reps;Distance;Seconds;Notes;Workout Notes;RPE\r\n"
    /* 2 */ u8"2024-03-04 07:15:00;Push;Bench Press (Barbell);1;60;kg;10;0;0;;\"Push, heavy\";\r\n"
    /* 3 */ u8"2024-03-04 07:15:00;Push;Bench Press (Barbell);2;60;kg;10;0;0;felt good, fast;;8\r\n"
    /* 4 */ u8"2024-03-04 07:15:00;Push;Bench Press (Barbell);3;60;kg;8;0;0;;;\r\n"
    /* 5 */ u8"2024-03-04 07:15:00;Push;Incline Bench Press (Dumbbell);1;50;lbs;12;0;0;;;\r\n"
    /* 6 */ u8"2024-03-04 07:15:00;Push;Incline Bench Press (Dumbbell);2;50;lbs;12;0;0;;;\r\n"
    /* 7 */ u8"2024-03-04 07:15:00;Push;Landmine Rotation;1;20;kg;12;0;0;;;\r\n"
    /* 8 */ u8"2024-03-04 07:15:00;Push;Bench Press (Barbell);1;40;kg;15;0;0;\"pause at chest;\r\n"
    /* 9 */ u8"then drive\";;\r\n"
    /* 10 */ u8"2024-03-04 07:15:00;Push;Deadlift (Barbell);1;abc;kg;5;0;0;;;\r\n"
    /* 11 */ u8"2024-03-04 07:15:00;Push;Deadlift (Barbell);2;140;kg;5;0;0;;;\r\n"
    /* 12 */ u8"2024-03-04 07:15:00;Push;Deadlift (Barbell);3;140;stone;5;0;0;;;\r\n"
    /* 13 */ u8"2024-03-06 18:00:00;Pull;Lat Pulldown (Cable);1;100;lbs;10;0;0;;;\r\n"
    /* 14 */ u8"2024-03-06 18:00:00;Pull;Lat Pulldown (Cable);2;100;lbs;10;0;0;;;\r\n"
    /* 15 */ u8"2024-03-06 18:30:00;Pull;Lat Pulldown (Cable);1;100;lbs;10;0;0;second round;;\r\n"
    /* 16 */ u8"2024-03-06 18:30:00;Pull;Pull Up;1;0;;8;0;0;;;\r\n"
    /* 17 */ u8"\r\n"
    /* 18 */ u8"2024-04-01 06:00:00;Legs;Squat (Barbell);1;102.5;kg;5;0;0;;;\r\n"
    /* 19 */ u8"2024-04-01 06:00:00;Legs;スクワット;1;100;kg;5;0;0;;;\r\n"
    /* 20 */ u8"2024-04-01 06:00:00;Legs;\"Bench Press; Paused (Barbell)\";1;60;kg;3;0;0;;;\r\n"
    /* 21 */ u8"2024-04-01 06:00:00;Legs;Curl 💪;1;12;kg;10;0;0;ｶﾀｶﾅ ～ ok;;\r\n";

TEST(ImportSetPerRow, ALogWithSemicolonsPoundsAndQuotedLinesGivesTheExpectedLines) {
    std::string work = temporaryFolder("sets");
    ASSERT_TRUE(writeBytes(work + "/log.csv", std::string(kBom) + kSetsFile));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 1) << "two rows are refused\n" << run.out << run.err;

    // 50 lb = 22.68 kg, 100 lb = 45.36 kg (rounded to 0.01 kg), 102.5 kg kept.
    expectSameMonth(readFile(work + "/diary/2024-03.pjt"),
                    expectedMonth(2024, 3,
                                  {{4, 1, "Bench Press (Barbell)", 3, 60, 10, 2, "Push, heavy / felt good, fast / RPE 8"},
                                   {4, 2, "Bench Press (Barbell)", 3, 60, 8, 1, ""},
                                   {4, 3, "Incline Bench Press (Dumbbell)", 3, 22.68, 12, 2, ""},
                                   {4, 4, "Landmine Rotation", 10, 20, 12, 1, ""},
                                   {4, 5, "Bench Press (Barbell)", 3, 40, 15, 1, "pause at chest; then drive"},
                                   {4, 6, "Deadlift (Barbell)", 4, 140, 5, 1, ""},
                                   {6, 1, "Lat Pulldown (Cable)", 4, 45.36, 10, 2, ""},
                                   {6, 2, "Lat Pulldown (Cable)", 4, 45.36, 10, 1, "second round"},
                                   {6, 3, "Pull Up", 4, 0, 8, 1, ""}},
                                  {{4, "Push"}, {6, "Pull"}}),
                    "2024-03");
    expectSameMonth(readFile(work + "/diary/2024-04.pjt"),
                    expectedMonth(2024, 4,
                                  {{1, 1, "Squat (Barbell)", 6, 102.5, 5, 1, ""},
                                   {1, 2, "スクワット", 6, 100, 5, 1, ""},
                                   {1, 3, "Bench Press; Paused (Barbell)", 10, 60, 3, 1, ""},
                                   {1, 4, "Curl ?", 10, 12, 10, 1, "ｶﾀｶﾅ ～ ok"}},
                                  {{1, "Legs"}}),
                    "2024-04");
    EXPECT_EQ(folderNames(work + "/diary"), (std::vector<std::string>{"2024-03.pjt", "2024-04.pjt"}));

    EXPECT_EQ(run.out, U8("書き込みました: diary/2024-03.pjt (2024年3月: 2日, 9行, 12セット)\n"
                          "書き込みました: diary/2024-04.pjt (2024年4月: 1日, 4行, 4セット)\n"
                          "取り込みの結果\n"
                          "  読んだファイル log.csv: 形式 1行1セットの記録 (Set Order の列がある形式)、"
                          "文字コード UTF-8 (BOM 付き)、区切り セミコロン (;)\n"
                          "  月: 2\n"
                          "  エクササイズのある日: 3\n"
                          "  エクササイズの行: 13\n"
                          "  セット: 16\n"
                          "  0.01 kg に丸めたウェイト: 5\n"
                          "  CP932 にないため「?」にした文字: 1\n"
                          "  CP932 で同じ文字に当たるものにした文字 (波ダッシュ、マイナス記号など): 0\n"
                          "  長すぎるため切り詰めたテキスト: 0\n"
                          "  欄がないため備考に入れた値 (距離、時間、RPE、セットの種類、ワークアウトのメモ): 2\n"
                          "  そのうち備考に入りきらなかった値: 0\n"
                          "  日付の備考に入れたワークアウト名: 3\n"
                          "  ファイルと違う名前で保存する種目: 1\n"
                          "    \"Curl 💪\" → \"Curl ?\" (最初は log.csv 21行目)\n"
                          "  取り込まなかった行: 2\n"));
    EXPECT_EQ(run.err, U8("    log.csv 10行目: Weight: 数値ではありません\n"
                          "    log.csv 12行目: Weight Unit: kg か lb にしてください\n"));

    ProgramRun check = runReport({"check", "diary"}, work);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, U8("diary/2024-03.pjt: 正常 2024年3月 (トレーニング日 2日、エクササイズ 9行)\n"
                            "diary/2024-04.pjt: 正常 2024年4月 (トレーニング日 1日、エクササイズ 4行)\n"));
}

// Commas, no byte-order mark, LF line ends, no Set Order or Weight Unit column: --unit lb
// converts every weight; sets of one date join also when their times differ.
TEST(ImportSetPerRow, CommasWithoutAByteOrderMarkAndTheUnitFromTheCommandLine) {
    std::string work = temporaryFolder("sets-lb");
    ASSERT_TRUE(writeBytes(work + "/log.csv", U8("Date,Exercise Name,Weight,Reps,Notes\n"
                                                 "2024-05-02 10:00,Squat (Barbell),225,5,\"belt, wraps\"\n"
                                                 "2024-05-02 10:04,Squat (Barbell),225,5,belt\n"
                                                 "2024-05-02 10:09,Squat (Barbell),225,5,\"belt, wraps\"\n"
                                                 "2024-05-02,\"Deadlift (Barbell)\",315,3,\n")));
    ProgramRun run = import({"--unit", "lb", "-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // 225 lb = 102.058 kg, 315 lb = 142.882 kg; the notes of the sets each once, in order.
    expectSameMonth(readFile(work + "/diary/2024-05.pjt"),
                    expectedMonth(2024, 5,
                                  {{2, 1, "Squat (Barbell)", 6, 102.06, 5, 3, "belt, wraps / belt"},
                                   {2, 2, "Deadlift (Barbell)", 4, 142.88, 3, 1, ""}}),
                    "2024-05");
}

// One line per row of the table: the value a row gives, or why it is refused.
TEST(ImportSetPerRow, NumbersDatesAndUnitsOfARow) {
    struct Case {
        const char* date;
        const char* weight;
        const char* unit;
        const char* reps;
        double expectedWeight;  // kg; -1: refused
        int expectedReps;
        const char* reason;  // UTF-8, when refused
        int day;
    } cases[] = {
        {"2024-06-01", "65535", "", "65535", 65535, 65535, nullptr, 1},
        {"2024-06-02", "65535.99", "kg", "1", 65535.99, 1, nullptr, 2},
        {"2024-06-03", "65535.995", "kg", "1", -1, 0, u8"Weight: 65535 を超えています", 0},
        {"2024-06-03", "10", "kg", "65536", -1, 0, u8"Reps: 65535 を超えています", 0},
        {"2024-06-03", "-1", "kg", "5", -1, 0, u8"Weight: 負の数です", 0},
        {"2024-06-03", "-0", "kg", "5", 0, 5, nullptr, 3},
        {"2024-06-04", "62,5", "kg", "5", 62.5, 5, nullptr, 4},
        {"2024-06-05", "1,000", "lb", "5", 453.59, 5, nullptr, 5},  // 453.59237 kg
        {"2024-06-05", "12kg", "", "5", 12, 5, nullptr, 5},
        {"2024-06-05", "", "", "", 0, 0, nullptr, 5},
        {"2024-06-06", "0.1", "LBS", "8.0", 0.05, 8, nullptr, 6},  // 0.0454 kg
        {"2024-06-07", "1", "Lb", "8.5", -1, 0, u8"Reps: 整数ではありません", 0},
        {"2024-06-07", "144482", "lb", "1", 65535.93, 1, nullptr, 7},  // 65535.929 kg
        {"2024-06-08", "144483", "lb", "1", -1, 0, u8"Weight: 65535 を超えています", 0},  // 65536.38 kg
        {"2024/6/8", "1", "kg", "1", 1, 1, nullptr, 8},
        {"2024-06-09T17:45:00Z", "2", "kg", "1", 2, 1, nullptr, 9},
        {"2024-06-31", "1", "kg", "1", -1, 0, u8"Date: 日付ではありません (YYYY-MM-DD)", 0},
        {"24-06-10", "1", "kg", "1", -1, 0, u8"Date: 日付ではありません (YYYY-MM-DD)", 0},
        {"2024-06-1012", "1", "kg", "1", -1, 0, u8"Date: 日付ではありません (YYYY-MM-DD)", 0},
        {"1899-12-31", "1", "kg", "1", -1, 0, u8"Date: 1900年から9999年までの日付にしてください", 0},
    };
    // The weights in quotes, so that a decimal comma stays in its field.
    std::string file = "Date,Exercise Name,Weight,Weight Unit,Reps\r\n";
    for (const Case& c : cases)
        file += std::string(c.date) + ",Row,\"" + c.weight + "\"," + c.unit + "," + c.reps + "\r\n";
    std::string work = temporaryFolder("values");
    ASSERT_TRUE(writeBytes(work + "/log.csv", file));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 1);

    std::vector<Line> lines;
    for (const Case& c : cases) {
        // Rows of one day with different weights are lines of their own, numbered in order.
        int number = 1;
        for (const Line& earlier : lines) number += earlier.day == c.day ? 1 : 0;
        if (c.expectedWeight >= 0)
            lines.push_back({c.day, number, "Row", 10, c.expectedWeight, c.expectedReps, 1, ""});
        else
            EXPECT_TRUE(contains(run.err, std::string(U8("行目: ")) + c.reason + "\n")) << c.date << " " << c.weight;
    }
    expectSameMonth(readFile(work + "/diary/2024-06.pjt"), expectedMonth(2024, 6, lines), "2024-06");
    // The refused rows by reason, in the order each reason first comes; row i is on line i + 2.
    EXPECT_TRUE(contains(run.out, U8("  取り込まなかった行: 9\n"))) << run.out;
    EXPECT_TRUE(contains(run.err, U8("    log.csv 4, 15行目: Weight: 65535 を超えています\n"
                                     "    log.csv 5行目: Reps: 65535 を超えています\n"
                                     "    log.csv 6行目: Weight: 負の数です\n"
                                     "    log.csv 13行目: Reps: 整数ではありません\n"
                                     "    log.csv 18-20行目: Date: 日付ではありません (YYYY-MM-DD)\n"
                                     "    log.csv 21行目: Date: 1900年から9999年までの日付にしてください\n")))
        << run.err;
    // Rounded to 0.01 kg: 1,000 lb, 0.1 lb and 144482 lb; 65535.99 and 62,5 kg, -0 and the
    // whole values are kept as they are.
    EXPECT_TRUE(contains(run.out, U8("  0.01 kg に丸めたウェイト: 3\n"))) << run.out;
}

// The years a date may have: the day before the first one is refused, the first one and the
// day after it are read, and so is the last day of the last one.
TEST(ImportSetPerRow, TheFirstAndTheLastYearOfADate) {
    std::string work = temporaryFolder("years");
    ASSERT_TRUE(writeBytes(work + "/log.csv", "Date,Exercise Name,Weight,Reps\n1899-12-31,Row,10,1\n"
                                              "1900-01-01,Row,20,1\n1900-01-02,Row,30,1\n9999-12-31,Row,40,1\n"));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.out, U8("  取り込まなかった行: 1\n"))) << run.out;
    EXPECT_EQ(run.err, U8("    log.csv 2行目: Date: 1900年から9999年までの日付にしてください\n"));
    EXPECT_EQ(folderNames(work + "/diary"), (std::vector<std::string>{"1900-01.pjt", "9999-12.pjt"}));
    expectSameMonth(readFile(work + "/diary/1900-01.pjt"),
                    expectedMonth(1900, 1, {{1, 1, "Row", 10, 20, 1, 1, ""}, {2, 1, "Row", 10, 30, 1, 1, ""}}),
                    "1900-01");
    expectSameMonth(readFile(work + "/diary/9999-12.pjt"), expectedMonth(9999, 12, {{31, 1, "Row", 10, 40, 1, 1, ""}}),
                    "9999-12");
}

// Names cut at 59 bytes and notes at 255, never inside a character; characters CP932 lacks
// become "?"; a line break in a name is a blank; a zero byte or 0x1A, which would end a month
// file read in text mode, becomes "?".
TEST(ImportSetPerRow, TextsAreCutAtWholeCharactersAndWhatCp932LacksIsReplaced) {
    std::string longName;
    for (int i = 0; i < 40; ++i) longName += U8("あ");  // 80 bytes in CP932
    std::string longNote = "x" + std::string(300, 'n');
    std::string file = "Date,Exercise Name,Weight,Reps,Notes\r\n";
    file += "2024-07-01," + longName + ",10,10," + longNote + "\r\n";
    file += "2024-07-02,\"two\r\nlines\",10,10," + U8("雪だるま☃と𠮷") + "\r\n";
    file += "2024-07-03,nul" + std::string(1, '\0') + "byte,10,10,sub\x1A\r\n";
    std::string work = temporaryFolder("texts");
    ASSERT_TRUE(writeBytes(work + "/log.csv", file));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    std::string cutName;
    for (int i = 0; i < 29; ++i) cutName += "あ";  // 58 bytes: a 30th character would take 60
    expectSameMonth(readFile(work + "/diary/2024-07.pjt"),
                    expectedMonth(2024, 7,
                                  {{1, 1, cutName, 10, 10, 10, 1, longNote.substr(0, 255)},
                                   {2, 1, "two lines", 10, 10, 10, 1, "雪だるま?と?"},
                                   {3, 1, "nul?byte", 10, 10, 10, 1, "sub?"}}),
                    "2024-07");
    EXPECT_TRUE(contains(run.out, U8("  CP932 にないため「?」にした文字: 4\n"))) << run.out;
    EXPECT_TRUE(contains(run.out, U8("  長すぎるため切り詰めたテキスト: 2\n"))) << run.out;
}

// A name of one byte below, exactly at and one byte above the 59 a month file keeps, and a note
// of the same beside 255: only the longer ones are cut, and counted.
TEST(ImportSetPerRow, TextsAtTheirBoundAreKeptAndOneByteMoreIsCut) {
    struct Case {
        size_t name, note;  // bytes
    } cases[] = {{58, 1}, {59, 1}, {60, 1}, {1, 254}, {1, 255}, {1, 256}};
    std::string file = "Date,Exercise Name,Weight,Reps,Notes\r\n";
    std::vector<Line> lines;
    int day = 1;
    for (const Case& c : cases) {
        file += "2024-07-" + std::to_string(10 + day) + "," + std::string(c.name, 'a') + ",10,10," +
                std::string(c.note, 'n') + "\r\n";
        // The 60-byte name cut to 59 would be the 59-byte one: an ending keeps them apart.
        std::string name = c.name == 60 ? std::string(55, 'a') + " (2)" : std::string(c.name, 'a');
        lines.push_back({10 + day, 1, name, 10, 10, 10, 1, std::string(std::min<size_t>(c.note, 255), 'n')});
        ++day;
    }
    std::string work = temporaryFolder("text-bounds");
    ASSERT_TRUE(writeBytes(work + "/log.csv", file));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    expectSameMonth(readFile(work + "/diary/2024-07.pjt"), expectedMonth(2024, 7, lines), "2024-07");
    EXPECT_TRUE(contains(run.out, U8("  長すぎるため切り詰めたテキスト: 2\n"))) << run.out;
}

// A day takes the 10,000 lines a month file may carry for it; the rows after them are
// refused with their lines, and the next day is taken again.
TEST(ImportSetPerRow, ADayTakesTenThousandLinesAndRefusesTheRest) {
    std::string file = "date,number,exercise,weight_kg,reps,sets\r\n";
    for (int i = 1; i <= 10002; ++i) file += "2024-08-01," + std::to_string(i) + ",Row,1,1,1\r\n";
    file += "2024-08-02,1,Row,1,1,1\r\n";
    std::string work = temporaryFolder("full-day");
    ASSERT_TRUE(writeBytes(work + "/lines.csv", file));
    ProgramRun run = import({"-o", "diary", "lines.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, U8("    lines.csv 10002-10003行目: 1日に登録できるエクササイズは10000件までです\n"))) << run.err;
    std::vector<Line> lines;
    for (int i = 1; i <= 10000; ++i) lines.push_back({1, i, "Row", 10, 1, 1, 1, ""});
    lines.push_back({2, 1, "Row", 10, 1, 1, 1, ""});
    std::string month = readFile(work + "/diary/2024-08.pjt");
    EXPECT_TRUE(month == expectedMonth(2024, 8, lines)) << month.size() << " bytes";
}

// ---- the days table ----

TEST(ImportDays, ValuesOfTheDaysTableAndWhyARowIsRefused) {
    std::string work = temporaryFolder("days");
    ASSERT_TRUE(writeBytes(work + "/lines.csv", U8("date,exercise,weight_kg,reps,sets\n2024-09-02,Squat,100,5,5\n")));
    ASSERT_TRUE(writeBytes(work + "/days.csv",
                           U8("memo,date,height_cm,weight_kg,intensity,targets,calories_kcal,fat_g,condition,supplements,date_note\n"
                              /* 2-4 */ "\"two\nlines\",2024-09-01,172.5,62.4,中強度,胸・脚,2500,-3,良好,アミノ酸・プロテイン,\"a\r\nnote\"\n"
                              /* 5 */ ",2024-09-02,,79,,,,,,,\n"
                              /* 6 */ ",2024-09-03,170.55,,,,,,,,\n"
                              /* 7 */ ",2024-09-03,,,とても強い,,,,,,\n"
                              /* 8 */ ",2024-09-03,,,,胸・お腹,,,,,\n"
                              /* 9 */ ",2024-09-03,,,,,2147483648,,,,\n"
                              /* 10 */ ",2024-09-02,170,,,,,,,,\n")));
    ProgramRun run = import({"-o", "diary", "lines.csv", "days.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, U8("    days.csv 6行目: height_cm: 小数は1桁までにしてください\n"
                                     "    days.csv 7行目: intensity: 次のどれかにしてください: 高強度, 中強度, 低強度, 休養日, その他\n"
                                     "    days.csv 8行目: targets: 次のものを「・」でつないでください: 胸, 肩, 背中, 腕, 脚, その他\n"
                                     "    days.csv 9行目: calories_kcal: 大きすぎるか小さすぎます\n"
                                     "    days.csv 10行目: 同じ日付の行がもう前にあります\n")))
        << run.err;
    EXPECT_TRUE(contains(run.out, U8("  日ごとの値を取り込んだ日: 2\n"))) << run.out;

    MonthProject* month = new MonthProject();
    resetMonth(*month, 2024, 9, 1, 0, 0, 0);
    DayRecord& first = month->days[0];
    setDayHeight(first, FixedValue{172, 5});
    setDayWeight(first, FixedValue{62, 40});
    first.intensity = 1;
    first.targets = 0x11;
    first.calories = 2500;
    first.fat = -3;
    first.condition = 1;
    first.supplements = 0x05;
    std::strcpy(first.memo, "two\r\nlines");
    std::strcpy(first.dateNote, "a note");
    DayRecord& second = month->days[1];
    second.weight = 79;
    second.exerciseCount = 1;
    second.exercises = new ExerciseEntry[1];
    second.exercises[0] = ExerciseEntry{1, "Squat", 6, 100, 5, 5, "", 0};
    std::string expected = encodeProject(*month);
    releaseMonthExercises(*month);
    delete month;
    expectSameMonth(readFile(work + "/diary/2024-09.pjt"), expected, "2024-09");
}

// ---- what is written, and when nothing is ----

class ImportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        work = temporaryFolder("files");
        ASSERT_TRUE(writeBytes(work + "/log.csv", "Date,Exercise Name,Weight,Reps\n"
                                                  "2024-01-10,Squat,100,5\n2024-02-10,Squat,100,5\n2024-03-10,Squat,100,5\n"));
    }
    std::string work;
};

TEST_F(ImportFiles, AnExistingMonthFileStopsTheWholeImport) {
    mkdir((work + "/diary").c_str(), 0777);
    ASSERT_TRUE(writeBytes(work + "/diary/2024-02.pjt", "the user's own month"));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, U8("次のファイルがもうあるので、何も書き込みませんでした (上書きはしません)\n  diary/2024-02.pjt\n"));
    EXPECT_EQ(folderNames(work + "/diary"), std::vector<std::string>{"2024-02.pjt"});
    EXPECT_EQ(readFile(work + "/diary/2024-02.pjt"), "the user's own month");
}

TEST_F(ImportFiles, DryRunWritesNothingAndSaysWhatItWould) {
    ASSERT_TRUE(writeBytes(work + "/2024-03.pjt", "taken"));
    ProgramRun run = import({"--dry-run", "-o", "new", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(exists(work + "/new"));
    EXPECT_TRUE(contains(run.out, U8("書き込みます: new/2024-01.pjt (2024年1月: 1日, 1行, 1セット)\n"
                                     "書き込みます: new/2024-02.pjt (2024年2月: 1日, 1行, 1セット)\n"
                                     "書き込みます: new/2024-03.pjt (2024年3月: 1日, 1行, 1セット)\n"
                                     "取り込みの結果\n")))
        << run.out;
    EXPECT_TRUE(contains(run.out, U8("(--dry-run: 何も書き込んでいません)\n"))) << run.out;

    // Into a folder where a name is taken: marked, and the exit code says a run would fail.
    ProgramRun taken = import({"--dry-run", "-o", ".", "log.csv"}, work);
    EXPECT_EQ(taken.status, 1);
    EXPECT_TRUE(contains(taken.out, U8("書き込みます: ./2024-03.pjt (2024年3月: 1日, 1行, 1セット) (もうあります: 書き込めません)\n")))
        << taken.out;
    EXPECT_TRUE(contains(taken.err, U8("  ./2024-03.pjt\n"))) << taken.err;
    EXPECT_EQ(folderNames(work), (std::vector<std::string>{"2024-03.pjt", "log.csv"}));
}

TEST_F(ImportFiles, TheFolderIsMadeWhenMissingAndNoTemporaryFileIsLeft) {
    ProgramRun run = import({"-o", "new", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folderNames(work + "/new"), (std::vector<std::string>{"2024-01.pjt", "2024-02.pjt", "2024-03.pjt"}));
    struct stat info;
    ASSERT_EQ(stat((work + "/new/2024-01.pjt").c_str(), &info), 0);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << "the rights of a new file";

    // The folders above it too, as many as are missing.
    ProgramRun nested = import({"-o", "a/b/c", "log.csv"}, work);
    EXPECT_EQ(nested.status, 0) << nested.err;
    EXPECT_EQ(folderNames(work + "/a/b/c"), (std::vector<std::string>{"2024-01.pjt", "2024-02.pjt", "2024-03.pjt"}));
    // Below a file no folder can be made: the message names the part that is no folder.
    ProgramRun below = import({"-o", "log.csv/new", "log.csv"}, work);
    EXPECT_EQ(below.status, 1);
    EXPECT_EQ(below.err, U8("log.csv: 書き込み先はフォルダではありません\n"));
    ProgramRun file = import({"-o", "log.csv", "log.csv"}, work);
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err, U8("log.csv: 書き込み先はフォルダではありません\n"));
}

// A disk with room for the first months only: none is left, nor any temporary file.
TEST_F(ImportFiles, AFullDiskLeavesNoMonthAndNoTemporaryFile) {
    std::string disk = work + "/disk";
    mkdir(disk.c_str(), 0777);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    // Twelve months of 30 lines a day, some 23 kB each in the month file, and 60 kB of room.
    std::string file = "Date,Exercise Name,Weight,Reps\n";
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; ++day) {
            for (int line = 0; line < 30; ++line) {
                char row[64];
                std::snprintf(row, sizeof row, "2023-%02d-%02d,Exercise %d,%d,5\n", month, day, line, 100 + line);
                file += row;
            }
        }
    }
    bool prepared = writeBytes(work + "/year.csv", file);
    struct statvfs room;
    bool measured = statvfs(disk.c_str(), &room) == 0;
    unsigned long long free = measured ? room.f_bavail * room.f_frsize : 0;
    prepared = prepared && free > 60 * 1024 && writeBytes(disk + "/filler", std::string(free - 60 * 1024, 'f'));
    ProgramRun run = import({"-o", "disk", "year.csv"}, work);
    std::vector<std::string> left = folderNames(disk);
    umount(disk.c_str());
    ASSERT_TRUE(prepared);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, U8(": ファイルの書き込みに失敗しました\n書き込めなかったので、どのファイルも書き込みませんでした\n")))
        << run.err;
    EXPECT_FALSE(contains(run.err, "2023-01.pjt")) << "the first months were written before the disk was full";
    EXPECT_EQ(left, std::vector<std::string>{"filler"});
}

TEST_F(ImportFiles, WrongCommandLinesAndFilesThatCannotBeImported) {
    ASSERT_TRUE(writeBytes(work + "/days.csv", U8("\xEF\xBB\xBF日付,曜日,身長\r\n2024-01-01,月,170\r\n")));
    ASSERT_TRUE(writeBytes(work + "/own.csv", "date,exercise,weight_kg,reps,sets\n2024-01-01,Squat,100,5,5\n"));
    ASSERT_TRUE(writeBytes(work + "/other.csv", "when,what,kg\n2024-01-01,Squat,100\n"));
    ASSERT_TRUE(writeBytes(work + "/short.csv", "date,exercise,reps\n2024-01-01,Squat,5\n"));
    ASSERT_TRUE(writeBytes(work + "/header.csv", "Date,Exercise Name,Weight,Reps\r\n\r\n,,,\r\n"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"log.csv"}, 2, U8("書き込むフォルダを -o で指定してください")},
        {{"-o", "d"}, 2, U8("取り込む CSV ファイルを指定してください")},
        {{"-o", "d", "log.csv", "days.csv", "days.csv"}, 2, U8("CSV ファイルは2つまでです")},
        {{"--unit", "stone", "-o", "d", "log.csv"}, 2, U8("値が正しくありません: --unit stone (kg, lb)")},
        {{"--unit", "lb", "-o", "d", "own.csv"}, 2, U8("--unit は、ウェイトの列が単位を示さない CSV (Weight の列) にだけ使えます")},
        {{"-o", "d", "missing.csv"}, 1, U8("missing.csv: ファイルをオープンできません")},
        {{"-o", "d", "other.csv"}, 1, U8("other.csv: 見出しの行から CSV の形式がわかりません")},
        {{"-o", "d", "short.csv"}, 1, U8("short.csv: 次の列がありません: ウェイト(kg) (weight_kg), セット数 (sets)")},
        {{"-o", "d", "days.csv"}, 1, U8("days.csv: これは日ごとの値の表です")},
        {{"-o", "d", "log.csv", "own.csv"}, 1, U8("own.csv: 2つ目のファイルは日ごとの値の表")},
        {{"-o", "d", "header.csv"}, 1, U8("取り込める行がありません")},
    };
    for (const Case& c : cases) {
        ProgramRun run = import(c.arguments, work);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    }
    EXPECT_FALSE(exists(work + "/d"));
}

}  // namespace
