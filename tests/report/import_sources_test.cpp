// sthenolog-report import of what people bring, one small file for each way data went missing
// or astray on the way in: a column kept or named, the unit said, a body-part column read,
// set types, duplicates, names kept apart, an ambiguous encoding, the dates and numbers people
// type, files that are no table, and --dry-run. Each file with the month lines it gives or the
// message it gets; the month files expected are built from the lines written down here.
#include <gtest/gtest.h>

#include <iconv.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fixture_diary.h"
#include "month_expect.h"
#include "run_program.h"

namespace {

struct Source {
    const char* what;
    std::string bytes;
    std::vector<std::string> options;
    int status;
    int year, month;             // the month expected, 0 for none written
    std::vector<Line> lines;     // its lines
    std::vector<DateNote> notes;  // its date notes
    std::vector<std::string> out;  // parts of standard output
    std::vector<std::string> err;  // parts of standard error
};

void runSources(const std::vector<Source>& sources) {
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        std::string work = temporaryFolder("sources");
        ASSERT_TRUE(writeBytes(work + "/in.csv", source.bytes));
        std::vector<std::string> arguments = source.options;
        arguments.insert(arguments.end(), {"-o", "diary", "in.csv"});
        ProgramRun run = import(arguments, work);
        EXPECT_EQ(run.status, source.status) << run.out << run.err;
        for (const std::string& part : source.out) EXPECT_TRUE(contains(run.out, part)) << part << "\n" << run.out;
        for (const std::string& part : source.err) EXPECT_TRUE(contains(run.err, part)) << part << "\n" << run.err;
        if (source.year == 0) {
            EXPECT_FALSE(exists(work + "/diary"));
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/diary/%04d-%02d.pjt", source.year, source.month);
        expectSameMonth(readFile(work + name), expectedMonth(source.year, source.month, source.lines, source.notes),
                        source.what);
    }
}

// Every column of a layout is read, kept in the note, or named with its count; a workout's
// name becomes the day's date note; without a unit in the header the summary says which
// was assumed and how to choose the other; a body-part column gives the body part.
TEST(ImportSources, ColumnsUnitsAndBodyParts) {
    runSources({
        {"a comment is kept in the note",
         "Date,Exercise,Category,Weight (kgs),Reps,Distance,Distance Unit,Time,Comment\r\n"
         "2024-01-13,Flat Barbell Bench Press,Chest,100,5,,,,\"PR, felt strong\"\r\n",
         {}, 0, 2024, 1, {{13, 1, "Flat Barbell Bench Press", 3, 100, 5, 1, "PR, felt strong"}}, {}, {}, {}},
        {"a column nothing holds is named with the rows that had a value, the workout's name is the date note",
         "title,start_time,end_time,exercise_title,superset_id,set_index,set_type,weight_kg,reps\r\n"
         "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Bench Press (Barbell),0,0,normal,60,8\r\n"
         "Push,\"3 Oct 2021, 12:56\",\"3 Oct 2021, 13:50\",Lateral Raise,0,0,normal,8,12\r\n",
         {}, 0, 2021, 10,
         {{3, 1, "Bench Press (Barbell)", 3, 60, 8, 1, ""}, {3, 2, "Lateral Raise", 9, 8, 12, 1, ""}}, {{3, "Push"}},
         {U8("  日付の備考に入れたワークアウト名: 1\n"),
          U8("  取り込まなかった列 (値のある行の数):\n    in.csv end_time: 2\n    in.csv superset_id: 2\n")},
         {}},
        {"a unit no header names is said",
         "Date,Exercise Name,Weight,Reps\r\n2024-01-13,Bench Press,135,5\r\n", {}, 0, 2024, 1,
         {{13, 1, "Bench Press", 3, 135, 5, 1, ""}}, {},
         {U8("  ウェイトの単位: 見出しにも単位の列にもないため kg とみなしました (lb なら --unit lb)\n")}, {}},
        {"and the unit chosen with --unit",
         "Date,Exercise Name,Weight,Reps\r\n2024-01-13,Bench Press,135,5\r\n", {"--unit", "lb"}, 0, 2024, 1,
         {{13, 1, "Bench Press", 3, 61.23, 5, 1, ""}}, {}, {U8("  ウェイトの単位: --unit lb のとおり lb")}, {}},
        {"a Japanese body-part column, in CP932",
         iconvTo("CP932", U8("日付,種目,部位,重量,回数,セット数,メモ\r\n"
                            "2024/1/13,髙橋式スクワット,脚,100,5,3,\r\n"
                            "2024/1/13,ベンチプレス,その他,60,10,3,\r\n"
                            "2024/1/13,謎の種目,胸筋郡,20,10,3,\r\n")),
         {}, 0, 2024, 1,
         {{13, 1, "髙橋式スクワット", 6, 100, 5, 3, ""},
          {13, 2, "ベンチプレス", 3, 60, 10, 3, ""},
          {13, 3, "謎の種目", 3, 20, 10, 3, ""}},
         {}, {}, {}},
        {"an English muscle-group column over the name's own part",
         "Date,Exercise,Muscle group,Weight (kg),Reps,Sets\r\n2024-01-13,Deadlift,Hamstrings,140,3,2\r\n", {}, 0, 2024,
         1, {{13, 1, "Deadlift", 7, 140, 3, 2, ""}}, {}, {}, {}},
    });
}

// Warm-up sets on lines of their own, marked; drop and failure sets as work sets with their
// type; a workout exported twice is read once, unless --keep-duplicates, while rows apart only
// by where a 0x1F byte stands are two; names CP932 cannot hold apart, or apart only after 59
// bytes, stay apart.
TEST(ImportSources, SetTypesDuplicatesAndNames) {
    const std::string workout = "Date,Workout Name,Exercise Name,Set Order,Weight,Weight Unit,Reps\r\n"
                                "2024-02-05 07:00:00,Push,Bench Press,W,40,kg,10\r\n"
                                "2024-02-05 07:00:00,Push,Bench Press,1,80,kg,5\r\n"
                                "2024-02-05 07:00:00,Push,Bench Press,2,80,kg,5\r\n";
    const std::string twice = workout + workout.substr(workout.find('\n') + 1);
    std::string longA = std::string(58, 'a') + "-left", longB = std::string(58, 'a') + "-right";
    runSources({
        {"warm-up, drop and failure sets",
         "start_time,exercise_title,set_index,set_type,weight_kg,reps\r\n"
         "2024-02-05 07:00,Squat,0,warmup,60,5\r\n"
         "2024-02-05 07:00,Squat,1,warmup,60,5\r\n"
         "2024-02-05 07:00,Squat,2,normal,100,5\r\n"
         "2024-02-05 07:00,Squat,3,normal,100,5\r\n"
         "2024-02-05 07:00,Squat,4,dropset,80,8\r\n"
         "2024-02-05 07:00,Squat,5,failure,80,6\r\n",
         {}, 0, 2024, 2,
         {{5, 1, "Squat", 6, 60, 5, 2, "ウォームアップ"},
          {5, 2, "Squat", 6, 100, 5, 2, ""},
          {5, 3, "Squat", 6, 80, 8, 1, "ドロップセット"},
          {5, 4, "Squat", 6, 80, 6, 1, "限界まで"}},
         {}, {U8("  ウォームアップのセット (備考が「ウォームアップ」で始まる別の行にしました): 2\n")}, {}},
        {"a workout exported twice", twice, {}, 0, 2024, 2,
         {{5, 1, "Bench Press", 3, 40, 10, 1, "ウォームアップ"}, {5, 2, "Bench Press", 3, 80, 5, 2, ""}},
         {{5, "Push"}}, {U8("  前の行と同じため飛ばした行 (--keep-duplicates で取り込みます): 3\n    in.csv 5-7行目\n")}, {}},
        // Rows alike but for where a 0x1F byte stands, across two fields, are two rows.
        {"rows apart only by a 0x1F between two fields",
         "Date,Exercise Name,Set Order,Weight,Weight Unit,Reps,Workout Name,Notes\r\n"
         "2024-02-05 07:00:00,Bench Press,1,80,kg,5,Push\x1F,hard\r\n"
         "2024-02-05 07:00:00,Bench Press,1,80,kg,5,Push,\x1Fhard\r\n",
         {}, 0, 2024, 2,
         {{5, 1, "Bench Press", 3, 80, 5, 1, "hard"}, {5, 2, "Bench Press", 3, 80, 5, 1, "\x1Fhard"}},
         {{5, "Push\x1F"}}, {U8("  エクササイズの行: 2\n")}, {}},
        {"kept with --keep-duplicates", twice, {"--keep-duplicates"}, 0, 2024, 2,
         {{5, 1, "Bench Press", 3, 40, 10, 1, "ウォームアップ"},
          {5, 2, "Bench Press", 3, 80, 5, 2, ""},
          {5, 3, "Bench Press", 3, 40, 10, 1, "ウォームアップ"},
          {5, 4, "Bench Press", 3, 80, 5, 2, ""}},
         {{5, "Push"}}, {}, {}},
        {"names CP932 cannot hold, and names alike in their first 59 bytes",
         "Date,Exercise Name,Weight,Reps\r\n2024-02-06," + U8("벤치") + ",60,5\r\n2024-02-06," + U8("스쿼트") +
             ",100,5\r\n2024-02-06," + U8("벤치") + ",60,5\r\n2024-02-06," + U8("데드") + ",100,5\r\n2024-02-07," +
             longA + ",10,10\r\n2024-02-07," + longB + ",10,10\r\n",
         {}, 0, 2024, 2,
         {{6, 1, "??", 10, 60, 5, 1, ""},
          {6, 2, "???", 10, 100, 5, 1, ""},
          {6, 3, "??", 10, 60, 5, 1, ""},
          {6, 4, "?? (2)", 10, 100, 5, 1, ""},
          {7, 1, std::string(58, 'a') + "-", 10, 10, 10, 1, ""},
          {7, 2, std::string(55, 'a') + " (2)", 10, 10, 10, 1, ""}},
         {},
         {U8("  ファイルと違う名前で保存する種目: 5\n"
             "    \"벤치\" → \"??\" (最初は in.csv 2行目)\n"
             "    \"스쿼트\" → \"???\" (最初は in.csv 3行目)\n"
             "    \"데드\" → \"?? (2)\" (最初は in.csv 5行目)\n") +
              "    \"" + longA + "\" → \"" + std::string(58, 'a') + "-\" (" + U8("最初は in.csv 6行目)\n") +
              "    \"" + longB + "\" → \"" + std::string(55, 'a') + " (2)\" (" + U8("最初は in.csv 7行目)\n")},
         {}},
    });
}

// The encoding: a CP1252 file that reads as CP932 only through half-width katakana beside
// letters is refused, naming --encoding; with it, read as CP1252.
TEST(ImportSources, AnAmbiguousEncodingIsRefusedAndChosenWithAnOption) {
    const std::string file = "Date,Exercise Name,Weight,Reps\r\n2024-03-01,Fu\xDF" "heben,20,10\r\n"
                             "2024-03-01,\xDC" "bungstag,10,10\r\n";
    runSources({
        {"refused as ambiguous", file, {}, 1, 0, 0, {}, {},
         {}, {U8("in.csv: CP932 (Shift_JIS) として読めるのは英字の隣の半角カタカナのところだけで"), "--encoding cp1252"}},
        {"read as CP1252", file, {"--encoding", "cp1252"}, 0, 2024, 3,
         {{1, 1, "Fu?heben", 10, 20, 10, 1, ""}, {1, 2, "?bungstag", 10, 10, 10, 1, ""}}, {},
         {U8("文字コード CP1252 (西欧の Windows)")}, {}},
        {"read as CP932 when told", file, {"--encoding", "cp932"}, 0, 2024, 3,
         {{1, 1, "Fuﾟheben", 10, 20, 10, 1, ""}, {1, 2, "ﾜbungstag", 10, 10, 10, 1, ""}}, {}, {}, {}},
        {"CP932 with Japanese beside it is not ambiguous",
         "Date,Exercise Name,Weight,Reps\r\n2024-03-01,\xCD\xDE\xDD\xC1 " + iconvTo("CP932", U8("ベンチ")) + ",20,10\r\n", {},
         0, 2024, 3, {{1, 1, "ﾍﾞﾝﾁ ベンチ", 10, 20, 10, 1, ""}}, {}, {}, {}},
    });
}

// The dates and numbers people type.
TEST(ImportSources, DatesAndNumbersAsPeopleTypeThem) {
    const std::string sheet = U8("日付,種目,重量,回数,セット数\r\n");
    runSources({
        {"Japanese, era, dotted and named dates",
         sheet + U8("2024年1月13日,A,10,1,1\r\n1月14日,B,10,1,1\r\nR6.1.15,C,10,1,1\r\n令和6年1月16日(火),D,10,1,1\r\n"
                    "17.01.2024,E,10,1,1\r\n\"Jan 18, 2024\",F,10,1,1\r\nJanuary 19 2024,G,10,1,1\r\n"
                    "２０２４－０１－２０,H,10,1,1\r\n"),
         {}, 0, 2024, 1,
         {{13, 1, "A", 10, 10, 1, 1, ""}, {14, 1, "B", 10, 10, 1, 1, ""}, {15, 1, "C", 10, 10, 1, 1, ""},
          {16, 1, "D", 10, 10, 1, 1, ""}, {17, 1, "E", 10, 10, 1, 1, ""}, {18, 1, "F", 10, 10, 1, 1, ""},
          {19, 1, "G", 10, 10, 1, 1, ""}, {20, 1, "H", 10, 10, 1, 1, ""}},
         {}, {}, {}},
        {"a year-less date without one year in the file",
         sheet + U8("2023年12月31日,A,10,1,1\r\n2024年1月1日,B,10,1,1\r\n1月2日,C,10,1,1\r\n"), {}, 1, 2024, 1,
         {{1, 1, "B", 10, 10, 1, 1, ""}}, {}, {},
         {U8("in.csv 4行目: 日付: 年がありません (ほかの行の年が1つではないので決められません)")}},
        {"day first, shown by a day above 12", sheet + "14/01/2024,A,10,1,1\r\n02/01/2024,B,10,1,1\r\n", {}, 0, 2024, 1,
         {{2, 1, "B", 10, 10, 1, 1, ""}, {14, 1, "A", 10, 10, 1, 1, ""}}, {}, {}, {}},
        {"month first, shown by a day above 12", sheet + "01/14/2024,A,10,1,1\r\n01/02/2024,B,10,1,1\r\n", {}, 0, 2024,
         1, {{2, 1, "B", 10, 10, 1, 1, ""}, {14, 1, "A", 10, 10, 1, 1, ""}}, {}, {}, {}},
        {"an order nothing shows is refused, naming --date-order", sheet + "01/02/2024,A,10,1,1\r\n", {}, 1, 0, 0, {},
         {}, {}, {U8("in.csv 2行目: 日付: 日と月のどちらが先かわかりません: --date-order dmy")}},
        {"and chosen with it", sheet + "01/02/2024,A,10,1,1\r\n", {"--date-order", "dmy"}, 0, 2024, 2,
         {{1, 1, "A", 10, 10, 1, 1, ""}}, {}, {}, {}},
        {"full-width digits, grouped thousands in quotes, units after the number",
         sheet + U8("2024-01-05,A,６２．５,１０,３\r\n2024-01-05,B,12kg,10回,3セット\r\n2024-01-05,C,\"1,200\",5,1\r\n"
                    "2024-01-05,D,20 ｋｇ,8 reps,2 sets\r\n2024-01-05,E,20lb,8,2\r\n"),
         {}, 1, 2024, 1,
         {{5, 1, "A", 10, 62.5, 10, 3, ""}, {5, 2, "B", 10, 12, 10, 3, ""}, {5, 3, "C", 10, 1200, 5, 1, ""},
          {5, 4, "D", 10, 20, 8, 2, ""}},
         {}, {}, {U8("in.csv 6行目: 重量: 数値の後の単位が列の単位と合いません")}},
        {"a grouping is no number in a semicolon file, where it may be a decimal comma",
         "Date;Exercise Name;Weight;Reps\r\n2024-01-05;A;1,200;5\r\n", {}, 1, 0, 0, {}, {}, {},
         {U8("in.csv 2行目: Weight: 数値ではありません")}},
    });
}

// Files that are no table, or a table below other lines: each named for what it is.
TEST(ImportSources, FilesThatAreNoTableOrATableBelowOtherLines) {
    const std::string rows = "Date,Exercise Name,Weight,Reps\r\n2024-04-01,Squat,100,5\r\n";
    runSources({
        {"an empty file", "", {}, 1, 0, 0, {}, {}, {}, {U8("in.csv: ファイルが空です")}},
        {"blank lines only", "\r\n \r\n", {}, 1, 0, 0, {}, {}, {}, {U8("in.csv: ファイルが空です")}},
        {"a workbook", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", {}, 1, 0, 0, {}, {}, {},
         {U8("in.csv: 表計算ソフトのブック (.xlsx などの zip の形式) で、CSV ではありません")}},
        {"a sep= line above a known header", "sep=;\r\nDate;Exercise Name;Weight;Reps\r\n2024-04-01;Squat;100;5\r\n", {},
         0, 2024, 4, {{1, 1, "Squat", 6, 100, 5, 1, ""}}, {},
         {U8("区切り セミコロン (;) (1行目の sep= による)、見出し 2行目")}, {}},
        {"a sep= line above no known header", "sep=,\r\nwhen,what\r\n2024-04-01,Squat\r\n", {}, 1, 0, 0, {}, {}, {},
         {U8("in.csv: 1行目の「sep=」は区切りの指定として読みました\nin.csv: 見出しの行から CSV の形式がわかりません")}},
        {"a title row above a known header", "My training 2024,,,\r\n" + rows, {}, 0, 2024, 4,
         {{1, 1, "Squat", 6, 100, 5, 1, ""}}, {}, {U8("、見出し 2行目")}, {}},
        {"a title row above no known header", "My training 2024\r\nwhen,what\r\n2024-04-01,Squat\r\n", {}, 1, 0, 0, {},
         {}, {}, {U8("in.csv: 1行目は見出しではなく表の題 (値が1つだけの行) のようです")}},
    });
}

// --dry-run shows the summary with all of it and writes nothing.
TEST(ImportSources, DryRunShowsWhatWouldBeDoneAndWritesNothing) {
    std::string work = temporaryFolder("dry-sources");
    ASSERT_TRUE(writeBytes(work + "/in.csv", "Date,Workout Name,Duration,Exercise Name,Set Order,Weight,Reps\r\n"
                                             "2024-05-01,Legs,1h,Squat,1,100,5\r\n"
                                             "2024-05-01,Legs,1h,Squat,1,100,5\r\n"
                                             "2024-05-01,Legs,1h," + U8("Curl 💪") + ",1,20,10\r\n"
                                             "2024-05-01,Legs,1h,Curl,1,20,x\r\n"));
    ProgramRun run = import({"--dry-run", "-o", "diary", "in.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(exists(work + "/diary"));
    for (const std::string& part :
         {U8("書き込みます: diary/2024-05.pjt (2024年5月: 1日, 2行, 2セット)\n"),
          U8("  ウェイトの単位: 見出しにも単位の列にもないため kg とみなしました (lb なら --unit lb)\n"),
          U8("  日付の備考に入れたワークアウト名: 1\n"), U8("    in.csv Duration: 4\n"),
          U8("  前の行と同じため飛ばした行 (--keep-duplicates で取り込みます): 1\n    in.csv 3行目\n"),
          U8("    \"Curl 💪\" → \"Curl ?\" (最初は in.csv 4行目)\n"), U8("  取り込まなかった行: 1\n"),
          U8("(--dry-run: 何も書き込んでいません)\n")})
        EXPECT_TRUE(contains(run.out, part)) << part << "\n" << run.out;
    EXPECT_EQ(run.err, U8("    in.csv 5行目: Reps: 数値ではありません\n"));
}

// An export imported into an empty folder, then again: the second time every month is there
// already, and nothing is written or changed.
TEST(ImportSources, AnExportImportedTwiceIsRefusedTheSecondTime) {
    std::string work = temporaryFolder("twice");
    FixtureMonth month = simpleMonth(2024, 6, 80);
    mkdir((work + "/diary").c_str(), 0777);
    ASSERT_TRUE(writeBytes(work + "/diary/2024-06.pjt", encodeFixtureMonth(month)));
    ASSERT_EQ(runReport({"export", "-o", "lines.csv", "diary"}, work).status, 0);
    ProgramRun first = import({"-o", "again", "lines.csv"}, work);
    ASSERT_EQ(first.status, 0) << first.err;
    std::string written = readFile(work + "/again/2024-06.pjt");
    ProgramRun second = import({"-o", "again", "lines.csv"}, work);
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(contains(second.err, U8("次のファイルがもうあるので、何も書き込みませんでした"))) << second.err;
    EXPECT_EQ(folderNames(work + "/again"), std::vector<std::string>{"2024-06.pjt"});
    EXPECT_EQ(readFile(work + "/again/2024-06.pjt"), written);
}

}  // namespace
