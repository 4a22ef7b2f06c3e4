// The CSV export of the fixture folder, byte for byte, against tables the test builds from
// its own account of the fixture: both tables, both encodings, both header languages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixture_diary.h"
#include "run_program.h"

namespace {

// Gives a Text that holds the same characters twice, as cp932 and as utf8, so one table of rows
// serves both encodings.
#define T FIXTURE_TEXT

// The position is the code stored in a month file's line. The wording has to equal the program's
// output byte for byte, as the tables are compared whole.
const Text kBodyParts[11] = {T("上腕二頭筋"), T("上腕三頭筋"), T("前腕"), T("胸筋郡"), T("背筋郡"), T("腹筋群"),
                             T("大腿四頭筋"), T("大腿二頭筋"), T("下腿"), T("肩筋郡"), T("その他")};
// Starts with Sunday; weekdayIndex() gives the positions.
const Text kWeekdays[7] = {T("日"), T("月"), T("火"), T("水"), T("木"), T("金"), T("土")};
// Indexed by the day's code, like the conditions below; dayRows() leaves the field empty for a
// code beyond the end.
const Text kIntensities[5] = {T("高強度"), T("中強度"), T("低強度"), T("休養日"), T("その他")};
const Text kConditions[4] = {T("絶好調"), T("良好"), T("普通"), T("不調")};
// Here and for the supplements the position is a bit number, as a day can have several: bit 0 is
// the first name, bit 1 the second.
const Text kTargets[6] = {T("胸"), T("肩"), T("背中"), T("腕"), T("脚"), T("その他")};
const Text kSupplements[4] = {T("プロテイン"), T("ビタミン類"), T("アミノ酸"), T("クレアチン")};
const Text kDot = T("・");

Text plain(const std::string& ascii) { return Text{ascii, ascii}; }
Text number(long long value) { return plain(std::to_string(value)); }
// For the values of a day zero means not entered and gives an empty field, whereas number(0) gives
// "0".
Text emptyWhenZero(long long value) { return plain(value == 0 ? "" : std::to_string(value)); }

// Quoted when it holds a comma, a quote, CR or LF; quotes doubled.
std::string field(const std::string& text) {
    // Going byte by byte also works for CP932, because the second byte of its characters is never
    // below 0x40 and so is never a comma, a quote, CR or LF. For example a,"b becomes "a,""b".
    bool quote = false;
    for (char c : text) quote = quote || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Joins the rows into the expected file. Only the UTF-8 form starts with a byte order mark, and
// every row ends with CRLF, the last one too.
std::string table(const std::vector<std::vector<Text>>& rows, bool utf8) {
    std::string out = utf8 ? "\xEF\xBB\xBF" : "";
    for (const std::vector<Text>& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ",";
            // The encoding is chosen before quoting, so field() sees exactly the bytes that go
            // into the file.
            out += field(utf8 ? row[i].utf8 : row[i].cp932);
        }
        out += "\r\n";
    }
    return out;
}

// The expected day names its weekday in UTF-8 only; the index leads back to the Text that has both
// encodings. A name that is not in the table gives 0, Sunday.
int weekdayIndex(const std::string& utf8) {
    for (int i = 0; i < 7; ++i)
        if (kWeekdays[i].utf8 == utf8) return i;
    return 0;
}

// Builds the expected exercises table, one row for each exercise line. The language changes the
// headings alone: body parts and weekdays stay Japanese under English headings.
std::vector<std::vector<Text>> exerciseRows(bool english) {
    std::vector<std::vector<Text>> rows;
    if (english)
        rows.push_back({plain("date"), plain("weekday"), plain("number"), plain("exercise"), plain("body_part"),
                        plain("weight_kg"), plain("reps"), plain("sets"), plain("volume_kg"), plain("note")});
    else
        rows.push_back({T("日付"), T("曜日"), T("No."), T("エクササイズ"), T("部位"), T("ウェイト(kg)"), T("レップ数"),
                        T("セット数"), T("ボリューム(kg)"), T("備考")});
    for (const ExpectedDay& day : expectedReport().days) {
        for (size_t k = 0; k < day.lines.size(); ++k) {
            // The fixture's own line is used because it has the name and note in both encodings.
            // This relies on day.lines and the source's lines having the same order, and on a
            // source being there for every day with lines.
            const FixtureLine& line = day.source->lines[k];
            // A body part code above 10 is shown as the first name, so 11 gives the same as 0. The
            // volume is weight times reps times sets, 60 x 5 x 3 = 900, widened before the
            // multiplication so that large values do not overflow an int.
            rows.push_back({plain(day.date), kWeekdays[weekdayIndex(day.weekday)], number(line.number), line.name,
                            kBodyParts[line.bodyPart <= 10 ? line.bodyPart : 0], number(line.weight),
                            number(line.reps), number(line.sets),
                            number(static_cast<long long>(line.weight) * line.reps * line.sets), line.note});
        }
    }
    return rows;
}

// Lists the names whose bits are set, in table order with the dot between them: bits 5 (binary
// 101) of the targets give 胸・背中. No bits give an empty field, and bits from count upwards are
// ignored.
Text joined(const Text* names, int count, int bits) {
    Text out{"", ""};
    for (int i = 0; i < count; ++i) {
        if (!(bits & (1 << i))) continue;
        // Both encodings grow together, so looking at one is enough to know whether a name came
        // before.
        if (!out.cp932.empty()) {
            out.cp932 += kDot.cp932;
            out.utf8 += kDot.utf8;
        }
        out.cp932 += names[i].cp932;
        out.utf8 += names[i].utf8;
    }
    return out;
}

// Builds the expected days table. A day may have no source, and then its note and memo are empty,
// while its other values come from the expected report.
std::vector<std::vector<Text>> dayRows(bool english) {
    std::vector<std::vector<Text>> rows;
    if (english)
        rows.push_back({plain("date"), plain("weekday"), plain("height_cm"), plain("weight_kg"),
                        plain("body_fat_percent"), plain("lean_body_mass_kg"), plain("intensity"), plain("targets"),
                        plain("calories_kcal"), plain("protein_g"), plain("carbohydrate_g"), plain("fat_g"),
                        plain("condition"), plain("supplements"), plain("exercise_count"), plain("date_note"),
                        plain("memo")});
    else
        rows.push_back({T("日付"), T("曜日"), T("身長"), T("体重"), T("体脂肪率"), T("除脂肪体重"), T("強度"),
                        T("ターゲット"), T("総摂取カロリー"), T("蛋白質量(g)"), T("炭水化物量(g)"), T("摂取脂肪量(g)"),
                        T("体調"), T("サプリメント"), T("エクササイズ数"), T("日付の備考"), T("備考")});
    for (const ExpectedDay& day : expectedReport().days) {
        // Lean mass needs a weight and a body fat from 1 to 100, otherwise the field is empty. The
        // result is cut, not rounded: 61 kg with 20 % gives 80 x 61 / 100 = 48.
        bool lean = day.weight > 0 && day.bodyFat > 0 && day.bodyFat <= 100;
        Text memo = day.source != nullptr ? day.source->memo : Text{"", ""};
        Text note = day.source != nullptr ? day.source->dateNote : Text{"", ""};
        // Intensity and condition are tested against the table size and not against zero, because
        // code 0 is a real choice, 高強度 or 絶好調.
        rows.push_back({plain(day.date), kWeekdays[weekdayIndex(day.weekday)], emptyWhenZero(day.height),
                        emptyWhenZero(day.weight), emptyWhenZero(day.bodyFat),
                        lean ? number((100 - day.bodyFat) * day.weight / 100) : plain(""),
                        day.intensity < 5 ? kIntensities[day.intensity] : plain(""),
                        joined(kTargets, 6, day.targets), emptyWhenZero(day.calories), emptyWhenZero(day.protein),
                        emptyWhenZero(day.carbohydrate), emptyWhenZero(day.fat),
                        day.condition < 4 ? kConditions[day.condition] : plain(""),
                        joined(kSupplements, 4, day.supplements),
                        emptyWhenZero(static_cast<long long>(day.lines.size())), note, memo});
    }
    return rows;
}

// The fixture folder is written once and shared by all tests of the suite, so a test must not add
// to it or change it.
class ReportCsv : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::string(temporaryFolder("fixture"));
        ASSERT_TRUE(writeFixtureFolder(*folder));
    }
    // Frees the string that holds the path; the files on disk are not touched here.
    static void TearDownTestSuite() { delete folder; }
    static std::string* folder;

    // Puts the subcommand before the options and the folder after them, so {"--table", "days"}
    // runs export --table days . and its standard output is returned.
    static std::string exported(std::vector<std::string> options) {
        options.insert(options.begin(), "export");
        options.push_back(".");
        ProgramRun run = runReport(options, *folder);
        // A function that returns a value cannot use ASSERT, so after a wrong status the caller
        // still gets the output and compares it.
        EXPECT_EQ(run.status, 1) << "the damaged files of the fixture make the run end with 1";
        return run.out;
    }
};

std::string* ReportCsv::folder = nullptr;

TEST_F(ReportCsv, ExercisesTableInEveryEncodingAndLanguage) {
    // Without options the export is the exercises table in UTF-8 with Japanese headings, so this
    // line fixes the defaults.
    EXPECT_EQ(exported({}), table(exerciseRows(false), true));
    EXPECT_EQ(exported({"--table", "exercises", "--encoding", "cp932", "--headers", "en"}),
              table(exerciseRows(true), false));
    EXPECT_EQ(exported({"--format", "csv", "--headers", "en"}), table(exerciseRows(true), true));
}

TEST_F(ReportCsv, DaysTableInEveryEncodingAndLanguage) {
    // Only the table is named, which shows that the other defaults are the same for days.
    EXPECT_EQ(exported({"--table", "days"}), table(dayRows(false), true));
    EXPECT_EQ(exported({"--table", "days", "--encoding", "cp932"}), table(dayRows(false), false));
    EXPECT_EQ(exported({"--table", "days", "--encoding", "cp932", "--headers", "en"}), table(dayRows(true), false));
}

// Checks quoting against texts written out by hand, so a mistake made alike in field() and in the
// program would still be noticed.
TEST_F(ReportCsv, QuotingOfTheFieldsThatNeedIt) {
    std::string days = exported({"--table", "days", "--headers", "en"});
    // The memo of 2020-12-29 keeps its line break and its quotes inside one quoted field.
    EXPECT_NE(days.find(",\"" + std::string(reinterpret_cast<const char*>(u8"脚の日")) + "\r\n\"\"" +
                        reinterpret_cast<const char*>(u8"重め") + "\"\", " + reinterpret_cast<const char*>(u8"良好") +
                        "\"\r\n"),
              std::string::npos);
    std::string lines = exported({"--headers", "en"});
    EXPECT_NE(lines.find(std::string(",\"") + reinterpret_cast<const char*>(u8"プレス, ナロー/ワイド") + "\","),
              std::string::npos);
    // A field that begins with a quote starts with three: the opening one and the doubled one. The
    // note is the last column, so CRLF follows its closing quote.
    EXPECT_NE(lines.find(std::string(",\"\"\"") + reinterpret_cast<const char*>(u8"ハンマー") + "\"\"" +
                         reinterpret_cast<const char*>(u8"気味") + "\"\r\n"),
              std::string::npos);
}

// The target lies beside the shared folder, not in it, so the other tests find the fixture as it
// was. Damaged files still give status 1 although the table is written in full.
TEST_F(ReportCsv, OutputFileInsteadOfStandardOutput) {
    std::string target = *folder + "/../days.csv";
    ProgramRun run = runReport({"export", "--table", "days", "-o", target, "."}, *folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(target), table(dayRows(false), true));
}

// Texts whose UTF-8 form does not give their bytes back: 纊 as the NEC-selected 0xED40 and as
// the IBM 0xFA5C, ≒ of NEC row 13 (0x8790, whose twin is 0x81E0) and a pair CP932 does not
// define. 纊 is one exercise whichever code the file gives it; the exercises go in the order
// of the files' bytes (ｱ 0xB1 before 漾 0xE040, which UTF-8 orders the other way); the CP932
// export gives each line's own bytes back, the UTF-8 outputs the characters.
TEST(ReportTexts, CharactersCp932HoldsTwiceKeepTheirBytesAndTheirExercises) {
    FixtureMonth month = simpleMonth(2023, 5, 50);
    // The second pair, 0x8540, has no character, so UTF-8 can only show U+FFFD. The CP932 export
    // must still give back the two original bytes, which it cannot do from the UTF-8 form.
    const Text note{"\x87\x90 \x85\x40", "\xE2\x89\x92 \xEF\xBF\xBD"};
    // The weights 60, 70, 80 and 90 differ so that the best set in the JSON below tells which
    // lines were put together.
    month.days[0].lines = {FixtureLine{1, Text{"\xED\x40", "\xE7\xBA\x8A"}, 3, 60, 5, 3, note},
                           FixtureLine{2, Text{"\xFA\x5C", "\xE7\xBA\x8A"}, 3, 70, 5, 3, Text{"", ""}},
                           FixtureLine{3, Text{"\xE0\x40", "\xE6\xBC\xBE"}, 3, 80, 5, 3, Text{"", ""}},
                           FixtureLine{4, Text{"\xB1", "\xEF\xBD\xB1"}, 3, 90, 5, 3, Text{"", ""}}};
    // The second byte of 0xFA5C is 0x5C, the ASCII backslash, so code that looks at single bytes
    // would mistake it for one.
    month.days[0].dateNote = Text{"\xFA\x5C\x81\x5F", "\xE7\xBA\x8A\xEF\xBC\xBC"};
    std::string folder = temporaryFolder("twins");
    ASSERT_TRUE(writeBytes(folder + "/2023-05.pjt", encodeFixtureMonth(month)));

    ProgramRun cp932 = runReport({"export", "--encoding", "cp932", "--headers", "en", "."}, folder);
    EXPECT_EQ(cp932.status, 0) << cp932.err;
    EXPECT_NE(cp932.out.find(",1,\xED\x40,"), std::string::npos);
    EXPECT_NE(cp932.out.find(",2,\xFA\x5C,"), std::string::npos);
    EXPECT_NE(cp932.out.find(",900," + note.cp932 + "\r\n"), std::string::npos);
    ProgramRun days = runReport({"export", "--table", "days", "--encoding", "cp932", "--headers", "en", "."}, folder);
    EXPECT_NE(days.out.find("," + month.days[0].dateNote.cp932 + ","), std::string::npos);
    ProgramRun utf8 = runReport({"export", "--headers", "en", "."}, folder);
    EXPECT_NE(utf8.out.find(",900," + note.utf8 + "\r\n"), std::string::npos);

    ProgramRun json = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(json.status, 0) << json.err;
    nlohmann::json document = nlohmann::json::parse(json.out);
    std::vector<std::pair<std::string, int>> exercises;
    for (const auto& exercise : document["exercises"])
        exercises.emplace_back(exercise["name"].get<std::string>(), exercise["bestSet"]["weightKg"].get<int>());
    // Four lines give three exercises. 纊 appears once, with 70 as the better of its 60 and 70, and
    // comes last because its bytes, 0xED40 and 0xFA5C, are both above 0xB1 and 0xE040.
    const std::vector<std::pair<std::string, int>> expected = {
        {"\xEF\xBD\xB1", 90}, {"\xE6\xBC\xBE", 80}, {"\xE7\xBA\x8A", 70}};
    EXPECT_EQ(exercises, expected);
    // The fixture month lists only its training day, which is the second of the month, while the
    // JSON also holds the first; index 0 there is index 1 here.
    EXPECT_EQ(document["months"][0]["days"][1]["dateNote"], month.days[0].dateNote.utf8);
}

}  // namespace
