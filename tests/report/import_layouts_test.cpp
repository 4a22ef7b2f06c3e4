// sthenolog-report import of the files people bring: every encoding and separator a
// spreadsheet program or a phone log writes, bytes of no encoding, the set-per-row layouts
// with their dates, units and markers, a hand-made sheet, headers of no layout, rows of more
// fields than the header, and the counts of the summary. The month files expected are built
// from lines written down here; the other encodings are made by the C library's iconv.
#include <gtest/gtest.h>

#include <iconv.h>

#include "fixture_diary.h"
#include "month_expect.h"
#include "run_program.h"

namespace {

std::string lines(std::vector<std::string> rows, char separator) {
    std::string text;
    for (std::string& row : rows) {
        for (char& c : row)
            if (c == '|') c = separator;
        text += row + "\r\n";
    }
    return text;
}

// One sheet in every encoding and separator: the same month, and the summary names what it
// read. The wave dash (U+301C) of the UTF texts is CP932's full-width tilde, which the CP932
// file holds itself.
TEST(ImportEncodings, EveryEncodingAndSeparatorReadsTheSameMonth) {
    auto sheet = [](char separator, const char* tilde) {
        return lines({U8("Date|Exercise Name|Weight|Reps|Notes"),
                      U8("2024-10-01|ベンチプレス|60|10|") + tilde + U8("軽め") + tilde,
                      U8("2024-10-01|ダンベルフライ|12|12|\"メモ, 含む\""), U8("2024-10-02|懸垂|0|8|")},
                     separator);
    };
    const std::string wave = "\xE3\x80\x9C";   // U+301C
    const std::string tilde = "\xEF\xBD\x9E";  // U+FF5E
    struct Variant {
        const char* file;
        std::string bytes;
        const char* read;  // the summary's line for the file
        int twins;
    } variants[] = {
        {"utf8.csv", sheet(',', wave.c_str()), u8"文字コード UTF-8、区切り カンマ (,)", 2},
        {"marked.csv", kBom + sheet(';', wave.c_str()), u8"文字コード UTF-8 (BOM 付き)、区切り セミコロン (;)", 2},
        {"unicode-text.txt", iconvTo("UTF-16LE", "\xEF\xBB\xBF" + sheet('\t', wave.c_str())),
         u8"文字コード UTF-16 (リトルエンディアン)、区切り タブ", 2},
        {"big-endian.csv", iconvTo("UTF-16BE", "\xEF\xBB\xBF" + sheet(',', wave.c_str())),
         u8"文字コード UTF-16 (ビッグエンディアン)、区切り カンマ (,)", 2},
        {"japanese-windows.csv", cp932Of(sheet(',', tilde.c_str())), u8"文字コード CP932 (Shift_JIS)、区切り カンマ (,)", 0},
        {"tabs-cp932.tsv", cp932Of(sheet('\t', tilde.c_str())), u8"文字コード CP932 (Shift_JIS)、区切り タブ", 0},
    };
    const std::string expected = expectedMonth(2024, 10,
                                               {{1, 1, "ベンチプレス", 3, 60, 10, 1, "～軽め～"},
                                                {1, 2, "ダンベルフライ", 3, 12, 12, 1, "メモ, 含む"},
                                                {2, 1, "懸垂", 4, 0, 8, 1, ""}});
    std::string work = temporaryFolder("encodings");
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.file);
        ASSERT_TRUE(writeBytes(work + "/" + v.file, v.bytes));
        std::string out = std::string(v.file) + "-months";
        ProgramRun run = import({"-o", out, v.file}, work);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        expectSameMonth(readFile(work + "/" + out + "/2024-10.pjt"), expected, v.file);
        EXPECT_TRUE(contains(run.out, std::string(U8("  読んだファイル ")) + v.file +
                                          U8(": 形式 1行1セットの記録 (Set Order の列がある形式)、") + v.read + "\n"))
            << run.out;
        EXPECT_TRUE(contains(run.out, U8("  CP932 にないため「?」にした文字: 0\n"))) << run.out;
        EXPECT_TRUE(contains(run.out, U8("  CP932 で同じ文字に当たるものにした文字 (波ダッシュ、マイナス記号など): ") +
                                          std::to_string(v.twins) + "\n"))
            << run.out;
    }
}

// Bytes that no encoding the import reads can hold: the file is refused with the line where
// they are, and nothing is written.
TEST(ImportEncodings, BytesOfNoEncodingRefuseTheFileWithTheirLine) {
    const std::string header = "Date,Exercise Name,Weight,Reps\r\n";
    std::string utf16 = iconvTo("UTF-16LE", "\xEF\xBB\xBF" + header + "2024-01-01,Squat,100,5\r\n");
    utf16 += std::string("\x00\xDC", 2);  // a low surrogate alone, on line 3
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"UTF-8 with a stray byte", header + U8("2024-01-01,スクワット,100,5\r\n2024-01-02,Squat \xFF,100,5\r\n"),
         U8("x.csv 3行目: UTF-8 でも CP932 (Shift_JIS) でもないバイトがあります")},
        {"CP932 with a pair it does not define", header + cp932Of(U8("2024-01-01,スクワット,100,5\r\n")) +
                                                     "2024-01-02,\x85\x40,100,5\r\n",
         U8("x.csv 3行目: UTF-8 でも CP932 (Shift_JIS) でもないバイトがあります")},
        {"CP932 behind a UTF-8 mark", kBom + header + cp932Of(U8("2024-01-01,スクワット,100,5\r\n")),
         U8("x.csv 2行目: UTF-8 ではないバイトがあります (バイトオーダーマークは UTF-8 を示しています)")},
        {"UTF-16 with a lone surrogate", utf16, U8("x.csv 3行目: UTF-16 として正しくない文字があります")},
    };
    for (const Case& c : cases) {
        std::string work = temporaryFolder("no-encoding");
        ASSERT_TRUE(writeBytes(work + "/x.csv", c.bytes));
        ProgramRun run = import({"-o", "diary", "x.csv"}, work);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, c.message + "\n") << c.what;
        EXPECT_EQ(folderNames(work), std::vector<std::string>{"x.csv"}) << c.what;
    }
}

// The set-per-row layout with Set Order: a rest timer is no set and does not split the sets
// around it; the warm-up, drop and failure markers are sets (the warm-up on a line of its
// own, marked in its note; the others with their type in the note); the distance, the
// seconds, the RPE and the workout's note go into the note, the workout's name into the
// day's date note, and the Duration column, which nothing holds, is named with its count.
TEST(ImportLayouts, TheSetOrderLayoutSkipsRestTimersAndKeepsWhatHasNoFieldInTheNote) {
    std::string work = temporaryFolder("set-order");
    const std::string start = "2024-11-04 07:00:00,Legs,1h 5m,";
    std::string file = "Date,Workout Name,Duration,Exercise Name,Set Order,Weight,Reps,Distance,Seconds,Notes,"
                       "Workout Notes,RPE\r\n";
    for (const char* row : {"Squat (Barbell),W,60,5,0,0,,Felt strong,", "Squat (Barbell),1,100,5,0,0,,Felt strong,8",
                            "Squat (Barbell),Rest Timer,0,0,0,90,,Felt strong,", "Squat (Barbell),2,100,5,0,0,,Felt strong,8",
                            "Squat (Barbell),D,80,8,0,0,drop,Felt strong,", "Squat (Barbell),F,80,3,0,0,,Felt strong,10",
                            "Rowing Machine,1,0,0,5.0,1800,,Felt strong,"})
        file += start + row + "\r\n";
    file += "2024-11-06 18:00:00,Core,20m,Plank,1,0,0,0,95,,,\r\n";
    file += "2024-11-06 18:00:00,Core,20m,Plank,Rest Timer,0,0,0,60,,,\r\n";
    // A note too long for the field: the value after it is cut off.
    file += "2024-11-07 18:00:00,Run,30m,Treadmill,1,0,0,5.0,0," + std::string(250, 'n') + ",,\r\n";
    ASSERT_TRUE(writeBytes(work + "/log.csv", file));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    expectSameMonth(readFile(work + "/diary/2024-11.pjt"),
                    expectedMonth(2024, 11,
                                  {{4, 1, "Squat (Barbell)", 6, 60, 5, 1, "ウォームアップ / Felt strong"},
                                   {4, 2, "Squat (Barbell)", 6, 100, 5, 2, "RPE 8"},
                                   {4, 3, "Squat (Barbell)", 6, 80, 8, 1, "ドロップセット / drop"},
                                   {4, 4, "Squat (Barbell)", 6, 80, 3, 1, "限界まで / RPE 10"},
                                   {4, 5, "Rowing Machine", 10, 0, 0, 1, "5.0 km 30:00"},
                                   {6, 1, "Plank", 5, 0, 0, 1, "1:35"},
                                   {7, 1, "Treadmill", 10, 0, 0, 1, std::string(250, 'n') + " / 5."}},
                                  {{4, "Legs"}, {6, "Core"}, {7, "Run"}}),
                    "2024-11");
    // Kept: the workout's note, RPE 8, the drop set, the failure set, RPE 10, the distance
    // and the time, 1:35, 5.0 km.
    EXPECT_TRUE(contains(run.out, U8("  セットではないため飛ばした休憩タイマーの行: 2\n"))) << run.out;
    EXPECT_TRUE(contains(run.out, U8("  長すぎるため切り詰めたテキスト: 1\n"))) << run.out;
    EXPECT_TRUE(contains(run.out, U8("  欄がないため備考に入れた値 (距離、時間、RPE、セットの種類、ワークアウトのメモ): 9\n"
                                     "  そのうち備考に入りきらなかった値: 1\n"
                                     "  ウォームアップのセット (備考が「ウォームアップ」で始まる別の行にしました): 1\n"
                                     "  日付の備考に入れたワークアウト名: 3\n"
                                     "  取り込まなかった列 (値のある行の数):\n"
                                     "    log.csv Duration: 10\n")))
        << run.out;
}

// The layout with set_type and weight_kg: its dates ("3 Oct 2021, 12:56"), every set type a
// set, a set index that starts again a new line, the workout's description once, the
// distance in km and the duration in seconds; weight_lbs and distance_miles in their units.
TEST(ImportLayouts, TheSetTypeLayoutWithItsDatesTypesAndUnits) {
    const std::string header = "title,start_time,end_time,description,exercise_title,superset_id,exercise_notes,"
                               "set_index,set_type,WEIGHT,reps,DISTANCE,duration_seconds,rpe\r\n";
    auto file = [&](const char* weight, const char* distance) {
        std::string head = header;
        head.replace(head.find("WEIGHT"), 6, weight);
        head.replace(head.find("DISTANCE"), 8, distance);
        return head +
               "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Legs heavy,Bench Press (Barbell),,Slow down,0,warmup,40,10,,,\r\n"
               "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Legs heavy,Bench Press (Barbell),,Slow down,1,normal,60,8,,,8\r\n"
               "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Legs heavy,Bench Press (Barbell),,Slow down,2,failure,60,8,,,9.5\r\n"
               "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Legs heavy,Bench Press (Barbell),,,0,dropset,60,8,,,\r\n"
               "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Legs heavy,Running,,,0,normal,,,5.2,1830,\r\n"
               "Pull,\"12 Oct 2021, 07:05\",\"12 Oct 2021, 08:00\",,Pull Up,,,0,normal,0,10,,,\r\n";
    };
    std::string work = temporaryFolder("set-type");
    ASSERT_TRUE(writeBytes(work + "/kg.csv", file("weight_kg", "distance_km")));
    ASSERT_TRUE(writeBytes(work + "/lbs.csv", file("weight_lbs", "distance_miles")));
    ProgramRun kg = import({"-o", "kg", "kg.csv"}, work);
    EXPECT_EQ(kg.status, 0) << kg.out << kg.err;
    EXPECT_TRUE(contains(kg.out, U8("形式 1行1セットの記録 (set_type と weight_kg の列がある形式)"))) << kg.out;
    expectSameMonth(readFile(work + "/kg/2021-10.pjt"),
                    expectedMonth(2021, 10,
                                  {{3, 1, "Bench Press (Barbell)", 3, 40, 10, 1, "ウォームアップ / Slow down / Legs heavy"},
                                   {3, 2, "Bench Press (Barbell)", 3, 60, 8, 2, "Slow down / RPE 8 / 限界まで / RPE 9.5"},
                                   {3, 3, "Bench Press (Barbell)", 3, 60, 8, 1, "ドロップセット"},
                                   {3, 4, "Running", 10, 0, 0, 1, "5.2 km 30:30"},
                                   {12, 1, "Pull Up", 4, 0, 10, 1, ""}},
                                  {{3, "Push"}, {12, "Pull"}}),
                    "kg");
    EXPECT_TRUE(contains(kg.out, U8("  取り込まなかった列 (値のある行の数):\n    kg.csv end_time: 6\n"))) << kg.out;
    // 40 lb = 18.14 kg, 60 lb = 27.22 kg.
    ProgramRun lbs = import({"-o", "lbs", "lbs.csv"}, work);
    EXPECT_EQ(lbs.status, 0) << lbs.out << lbs.err;
    expectSameMonth(readFile(work + "/lbs/2021-10.pjt"),
                    expectedMonth(2021, 10,
                                  {{3, 1, "Bench Press (Barbell)", 3, 18.14, 10, 1, "ウォームアップ / Slow down / Legs heavy"},
                                   {3, 2, "Bench Press (Barbell)", 3, 27.22, 8, 2, "Slow down / RPE 8 / 限界まで / RPE 9.5"},
                                   {3, 3, "Bench Press (Barbell)", 3, 27.22, 8, 1, "ドロップセット"},
                                   {3, 4, "Running", 10, 0, 0, 1, "5.2 mi 30:30"},
                                   {12, 1, "Pull Up", 4, 0, 10, 1, ""}},
                                  {{3, "Push"}, {12, "Pull"}}),
                    "lbs");
    // The weights' unit is in the header: --unit has nothing to say.
    EXPECT_EQ(import({"--unit", "lb", "-o", "x", "kg.csv"}, work).status, 2);
}

// The layout with Category: the category gives the body part when it names one (Cardio does
// not: the name's own part then); the weights in kg or lb as the header says; distance with
// its unit, and the time.
TEST(ImportLayouts, TheCategoryLayoutTakesTheBodyPartFromItsCategory) {
    auto file = [](const char* weight) {
        return std::string("Date,Exercise,Category,") + weight +
               ",Reps,Distance,Distance Unit,Time\r\n"
               "2021-03-04,Flat Barbell Bench Press,Chest,100,5,,,\r\n"
               "2021-03-04,Flat Barbell Bench Press,Chest,100,5,,,\r\n"
               "2021-03-04,Seated Machine Fly,Shoulders,50,10,,,\r\n"
               "2021-03-04,Deadlift,Legs,140,3,,,\r\n"
               "2021-03-05,Treadmill,Cardio,,,3.1,mi,0:30:00\r\n"
               "2021-03-05,Bike,Cardio,,,0,km,0:00:00\r\n";
    };
    std::string work = temporaryFolder("category");
    ASSERT_TRUE(writeBytes(work + "/kgs.csv", file("Weight (kgs)")));
    ASSERT_TRUE(writeBytes(work + "/lbs.csv", file("Weight (lbs)")));
    ProgramRun kgs = import({"-o", "kgs", "kgs.csv"}, work);
    EXPECT_EQ(kgs.status, 0) << kgs.out << kgs.err;
    EXPECT_TRUE(contains(kgs.out, U8("形式 1行1セットの記録 (Category の列がある形式)"))) << kgs.out;
    // The deadlift marked Legs is counted for the legs.
    expectSameMonth(readFile(work + "/kgs/2021-03.pjt"),
                    expectedMonth(2021, 3,
                                  {{4, 1, "Flat Barbell Bench Press", 3, 100, 5, 2, ""},
                                   {4, 2, "Seated Machine Fly", 9, 50, 10, 1, ""},
                                   {4, 3, "Deadlift", 6, 140, 3, 1, ""},
                                   {5, 1, "Treadmill", 10, 0, 0, 1, "3.1 mi 0:30:00"},
                                   {5, 2, "Bike", 10, 0, 0, 1, ""}}),
                    "kgs");
    // 100 lb = 45.36 kg, 50 lb = 22.68 kg, 140 lb = 63.50 kg (63.5029).
    ProgramRun lbs = import({"-o", "lbs", "lbs.csv"}, work);
    EXPECT_EQ(lbs.status, 0) << lbs.out << lbs.err;
    expectSameMonth(readFile(work + "/lbs/2021-03.pjt"),
                    expectedMonth(2021, 3,
                                  {{4, 1, "Flat Barbell Bench Press", 3, 45.36, 5, 2, ""},
                                   {4, 2, "Seated Machine Fly", 9, 22.68, 10, 1, ""},
                                   {4, 3, "Deadlift", 6, 63.5, 3, 1, ""},
                                   {5, 1, "Treadmill", 10, 0, 0, 1, "3.1 mi 0:30:00"},
                                   {5, 2, "Bike", 10, 0, 0, 1, ""}}),
                    "lbs");
}

// The body part of each line comes from its own row: the rows of one name that name another
// part, none, or one the import does not know, each give their line the part they name, else
// the name's own, in UTF-8 and in CP932 alike.
TEST(ImportLayouts, EachRowOfANameGivesItsLineThePartItsColumnNames) {
    const std::string exercises =
        U8("日付,曜日,No.,エクササイズ,部位,ウェイト(kg),レップ数,セット数,ボリューム(kg),備考\r\n"
           "2023-07-01,土,1,ベンチプレス,背筋郡,80,5,5,2000,\r\n"
           "2023-07-01,土,2,ベンチプレス,,80,5,4,1600,\r\n"
           "2023-07-01,土,3,ベンチプレス,不明,80,5,3,1200,\r\n"
           "2023-07-01,土,4,ベンチプレス, 肩筋郡 ,80,5,2,800,\r\n"
           "2023-07-01,土,5,ベンチプレス,背筋郡,80,5,1,400,\r\n"
           "2023-07-01,土,6,マイ種目,胸筋郡,10,5,1,50,\r\n"
           "2023-07-01,土,7,マイ種目,,10,5,2,100,\r\n");
    const std::string expectedExercises = expectedMonth(
        2023, 7,
        {{1, 1, U8("ベンチプレス"), 4, 80, 5, 5, ""}, {1, 2, U8("ベンチプレス"), 3, 80, 5, 4, ""},
         {1, 3, U8("ベンチプレス"), 3, 80, 5, 3, ""}, {1, 4, U8("ベンチプレス"), 9, 80, 5, 2, ""},
         {1, 5, U8("ベンチプレス"), 4, 80, 5, 1, ""}, {1, 6, U8("マイ種目"), 3, 10, 5, 1, ""},
         {1, 7, U8("マイ種目"), 10, 10, 5, 2, ""}});
    const std::string categories = U8("Date,Exercise,Category,Weight (kgs),Reps,Distance,Distance Unit,Time\r\n"
                                      "2021-03-04,Deadlift,Legs,100,5,,,\r\n"
                                      "2021-03-04,Deadlift,,110,5,,,\r\n"
                                      "2021-03-04,Deadlift,Cardio,120,5,,,\r\n"
                                      "2021-03-04,Deadlift,胸,130,5,,,\r\n"
                                      "2021-03-04,Deadlift,Legs,140,5,,,\r\n"
                                      "2021-03-04,懸垂,Shoulders,10,5,,,\r\n"
                                      "2021-03-04,懸垂,,20,5,,,\r\n"
                                      "2021-03-04,My Move,Back,10,5,,,\r\n"
                                      "2021-03-04,My Move,Cardio,20,5,,,\r\n");
    const std::string expectedCategories = expectedMonth(
        2021, 3,
        {{4, 1, "Deadlift", 6, 100, 5, 1, ""}, {4, 2, "Deadlift", 4, 110, 5, 1, ""},
         {4, 3, "Deadlift", 4, 120, 5, 1, ""}, {4, 4, "Deadlift", 3, 130, 5, 1, ""},
         {4, 5, "Deadlift", 6, 140, 5, 1, ""}, {4, 6, U8("懸垂"), 9, 10, 5, 1, ""},
         {4, 7, U8("懸垂"), 4, 20, 5, 1, ""}, {4, 8, "My Move", 4, 10, 5, 1, ""},
         {4, 9, "My Move", 10, 20, 5, 1, ""}});
    const struct {
        const char* file;
        std::string bytes;
        const char* month;
        const std::string& expected;
    } cases[] = {
        {"exercises-utf8.csv", std::string(kBom) + exercises, "2023-07.pjt", expectedExercises},
        {"exercises-cp932.csv", iconvTo("CP932", exercises), "2023-07.pjt", expectedExercises},
        {"categories-utf8.csv", categories, "2021-03.pjt", expectedCategories},
        {"categories-cp932.csv", iconvTo("CP932", categories), "2021-03.pjt", expectedCategories},
    };
    std::string work = temporaryFolder("parts");
    for (const auto& c : cases) {
        ASSERT_TRUE(writeBytes(work + "/" + c.file, c.bytes));
        std::string out = std::string(c.file) + "-months";
        ProgramRun run = import({"-o", out, c.file}, work);
        EXPECT_EQ(run.status, 0) << c.file << run.out << run.err;
        expectSameMonth(readFile(work + "/" + out + "/" + c.month), c.expected, c.file);
    }
}

// A sheet typed by hand, one row per exercise with its sets, in Japanese headings saved by a
// spreadsheet program on Japanese Windows (CP932), or in English ones with pounds.
TEST(ImportLayouts, AHandMadeSheetWithASetsColumn) {
    std::string work = temporaryFolder("sheet");
    ASSERT_TRUE(writeBytes(work + "/ja.csv", cp932Of(U8("日付,種目,重量,回数,セット数,メモ\r\n"
                                                         "2022/5/1,懸垂,0,10,3,自重\r\n"
                                                         "2022/5/1,ﾀﾞﾝﾍﾞﾙﾌﾗｲ,12.5,10,3,\r\n"
                                                         "2022/5/2,ベンチプレス,70,5,5,\r\n"))));
    ASSERT_TRUE(writeBytes(work + "/en.csv", "Day,Exercise,Weight,Reps,Sets\r\n2022-05-01,Bench Press,135,5,5\r\n"));
    ProgramRun ja = import({"-o", "ja", "ja.csv"}, work);
    EXPECT_EQ(ja.status, 0) << ja.out << ja.err;
    EXPECT_TRUE(contains(ja.out, U8("形式 1行に1種目の表 (セット数の列がある形式)、文字コード CP932 (Shift_JIS)"))) << ja.out;
    expectSameMonth(readFile(work + "/ja/2022-05.pjt"),
                    expectedMonth(2022, 5,
                                  {{1, 1, "懸垂", 4, 0, 10, 3, "自重"}, {1, 2, "ﾀﾞﾝﾍﾞﾙﾌﾗｲ", 3, 12.5, 10, 3, ""},
                                   {2, 1, "ベンチプレス", 3, 70, 5, 5, ""}}),
                    "ja");
    // 135 lb = 61.23 kg.
    ProgramRun en = import({"--unit", "lb", "-o", "en", "en.csv"}, work);
    EXPECT_EQ(en.status, 0) << en.out << en.err;
    expectSameMonth(readFile(work + "/en/2022-05.pjt"), expectedMonth(2022, 5, {{1, 1, "Bench Press", 3, 61.23, 5, 5, ""}}),
                    "en");
}

// A header of no layout: the message names the layouts and their columns; one that looks
// like a layout: the columns it lacks, and which layout it looks like.
TEST(ImportLayouts, AHeaderOfNoLayoutNamesTheLayoutsAndWhatIsMissing) {
    struct Case {
        std::string header;
        std::string message;
    } cases[] = {
        {"when,what,kg",
         U8("x.csv: 見出しの行から CSV の形式がわかりません。取り込める形式と、それぞれに要る列は次のとおりです:\n"
            "  このプログラムの書き出し (エクササイズの表): 日付 (date), エクササイズ (exercise), ウェイト(kg) (weight_kg), "
            "レップ数 (reps), セット数 (sets)\n"
            "  このプログラムの書き出し (日ごとの値の表): 日付 (date) と、身長 (height_cm) など日ごとの値の列\n"
            "  1行1セットの記録 (Set Order の列がある形式): Date, Exercise Name, Weight, Reps\n"
            "  1行1セットの記録 (set_type と weight_kg の列がある形式): start_time, exercise_title, weight_kg / weight_lbs, reps\n"
            "  1行1セットの記録 (Category の列がある形式): Date, Exercise, Category, Weight (kgs) / Weight (lbs), Reps\n"
            "  1行に1種目の表 (セット数の列がある形式): 日付 (Date), 種目 (Exercise), 重量 (Weight), 回数 (Reps), セット数 (Sets)\n")},
        {"start_time,exercise_title,reps",
         U8("x.csv: 次の列がありません: weight_kg / weight_lbs (この形式のようです: 1行1セットの記録 (set_type と weight_kg の列がある形式))\n")},
        {"Date,Exercise,Category,Reps",
         U8("x.csv: 次の列がありません: Weight (kgs) / Weight (lbs) (この形式のようです: 1行1セットの記録 (Category の列がある形式))\n")},
        {"Date;Exercise Name;Reps",
         U8("x.csv: 次の列がありません: Weight (この形式のようです: 1行1セットの記録 (Set Order の列がある形式))\n")},
        {U8("日付,種目,重量,回数"),
         U8("x.csv: 次の列がありません: セット数 (Sets) (この形式のようです: 1行に1種目の表 (セット数の列がある形式))\n")},
    };
    for (const Case& c : cases) {
        std::string work = temporaryFolder("headers");
        ASSERT_TRUE(writeBytes(work + "/x.csv", c.header + "\r\n2024-01-01,a,1,1\r\n"));
        ProgramRun run = import({"-o", "diary", "x.csv"}, work);
        EXPECT_EQ(run.status, 1) << c.header;
        EXPECT_EQ(run.err, c.message) << c.header;
        EXPECT_FALSE(exists(work + "/diary"));
    }
}

// A row with more fields than the header has shifted its values (a comma in a name without
// quotes): refused with its line, on standard error; one with fewer is read, its missing
// fields empty, and one whose fields after the header's are empty is read.
TEST(ImportLayouts, RowsWithMoreFieldsThanTheHeaderAreRefused) {
    std::string work = temporaryFolder("fields");
    ASSERT_TRUE(writeBytes(work + "/log.csv", "Date,Exercise Name,Weight,Reps\r\n"
                                              "2024-02-01,Squat,100,5\r\n"
                                              "2024-02-01,Curl, heavy,20,8\r\n"
                                              "2024-02-02,Plank\r\n"
                                              "2024-02-03,Lunge,20,10,,, \r\n"));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, U8("    log.csv 3行目: 見出しより値が多くあります (区切りの数が見出しの行と合いません)\n"))) << run.err;
    EXPECT_TRUE(contains(run.out, U8("  取り込まなかった行: 1\n"))) << run.out;
    EXPECT_FALSE(contains(run.out, U8("行目: "))) << run.out;
    expectSameMonth(readFile(work + "/diary/2024-02.pjt"),
                    expectedMonth(2024, 2, {{1, 1, "Squat", 6, 100, 5, 1, ""}, {2, 1, "Plank", 5, 0, 0, 1, ""},
                                            {3, 1, "Lunge", 6, 20, 10, 1, ""}}),
                    "2024-02");
}

// A text that is "NULL" is the month file's own way of writing an empty text (a finding of
// the import's fuzz target): such a name or note reads back empty, as the diary reads it.
TEST(ImportLayouts, ATextNullReadsBackAsTheEmptyTextOfAMonthFile) {
    std::string work = temporaryFolder("null-text");
    ASSERT_TRUE(writeBytes(work + "/log.csv", "Date,Exercise Name,Weight,Reps,Notes\r\n2024-04-01,NULL,10,5,NULL\r\n"
                                              "2024-04-01,Squat,100,5,NULL \r\n"));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.err;
    ProgramRun data = runReport({"export", "--headers", "en", "diary"}, work);
    EXPECT_TRUE(contains(data.out, U8(",1,,その他,10,5,1,50,\r\n"))) << data.out;
    EXPECT_TRUE(contains(data.out, U8(",2,Squat,大腿四頭筋,100,5,1,500,\r\n"))) << data.out;
}

// The summary counts texts of the month files, not set rows: a name cut over three sets is
// one cut text, a character CP932 lacks in it one "?", a note the sets repeat one text.
TEST(ImportCounts, ATextOverThreeSetsIsCountedOnce) {
    std::string name;
    for (int i = 0; i < 40; ++i) name += U8("あ");  // 80 bytes in CP932
    name += U8("☃");
    std::string file = "Date,Exercise Name,Weight,Reps,Notes\r\n";
    for (int set = 0; set < 3; ++set) file += "2024-03-01," + name + ",50,10," + U8("雪☃") + "\r\n";
    std::string work = temporaryFolder("counts");
    ASSERT_TRUE(writeBytes(work + "/log.csv", file));
    ProgramRun run = import({"-o", "diary", "log.csv"}, work);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, U8("  エクササイズの行: 1\n  セット: 3\n"))) << run.out;
    // The snowman of the name (before the name is cut) and the one of the note, each once.
    EXPECT_TRUE(contains(run.out, U8("  CP932 にないため「?」にした文字: 2\n"))) << run.out;
    EXPECT_TRUE(contains(run.out, U8("  長すぎるため切り詰めたテキスト: 1\n"))) << run.out;
}

}  // namespace
