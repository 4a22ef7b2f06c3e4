// Weights to 0.01 kg and body values to 0.1 through check and export: every figure from the
// exact values, worked out here by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "month_expect.h"
#include "run_program.h"

using json = nlohmann::json;

namespace {

// March 2024 as the diary writes it: on the 1st 172.5 cm, 72.4 kg, 15.3 % and bench presses
// of 62.5 kg x 8 x 3 and 61.25 x 10 x 2; on the 2nd 72.45 kg, 15 %, a bench press of
// 63.75 x 6 x 1 and squats of 102.25 x 5 x 5; the other days empty. `replace` swaps texts of it.
std::string fractionMonth(const std::vector<std::pair<std::string, std::string>>& replace = {}) {
    std::string out = "[Sthenolog file version \x83\xC0" "1.0.0.2]\r\n2024,3,0,31\r\n";
    for (int day = 1; day <= 31; ++day) {
        if (day == 1)
            out += "172.5,72.4,15.3,0,0,2\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n"
                   "1,Bench,3,62.5,8,3,NULL\r\n2,Bench,3,61.25,10,2,NULL\r\n";
        else if (day == 2)
            out += "0,72.45,15,0,0,2\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n"
                   "1,Bench,3,63.75,6,1,NULL\r\n2,Squat,6,102.25,5,5,NULL\r\n";
        else
            out += "0,0,0,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n";
    }
    for (const auto& [from, to] : replace) {
        size_t at = out.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) out.replace(at, from.size(), to);
    }
    return out;
}

std::string lineStarting(const std::string& text, const std::string& start) {
    size_t at = text.find("\r\n" + start);
    if (at == std::string::npos) return "";
    at += 2;
    return text.substr(at, text.find("\r\n", at) - at);
}

TEST(ReportDecimals, TheExportHoldsTheExactValuesAndTheFiguresMadeFromThem) {
    std::string folder = temporaryFolder("decimals");
    ASSERT_TRUE(writeBytes(folder + "/2024-03.pjt", fractionMonth()));
    ProgramRun run = runReport({"export", "--format", "json", "2024-03.pjt"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    // Numbers, not texts; a whole volume as before, without ".0".
    EXPECT_NE(run.out.find("[1,\"Bench\",3,62.5,8,3,1500,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[2,\"Bench\",3,61.25,10,2,1225,"), std::string::npos) << run.out;
    json document = json::parse(run.out);
    const json& days = document["months"][0]["days"];
    EXPECT_EQ(days[0]["height"], 172.5);
    EXPECT_EQ(days[0]["weight"], 72.4);
    EXPECT_EQ(days[0]["bodyFat"], 15.3);
    EXPECT_EQ(days[0]["leanBodyMass"], 61.3);  // 72.4 x 0.847 = 61.32, cut to 0.1
    EXPECT_EQ(days[0]["volumeKg"], 2725);
    EXPECT_DOUBLE_EQ(days[0]["exercises"][0][7].get<double>(), 62.5 * 38 / 30);
    EXPECT_DOUBLE_EQ(days[0]["exercises"][1][7].get<double>(), 61.25 * 40 / 30);
    EXPECT_EQ(days[1]["height"], nullptr);
    EXPECT_EQ(days[1]["weight"], 72.45);
    EXPECT_EQ(days[1]["leanBodyMass"], 61.5);  // 72.45 x 0.85 = 61.58, cut
    EXPECT_EQ(days[1]["volumeKg"], 2938.75);   // 382.5 + 2556.25
    EXPECT_EQ(days[1]["exercises"][1][6], 2556.25);
    EXPECT_EQ(document["summary"]["totalVolumeKg"], 5663.75);
    const json& bench = document["exercises"][0];
    ASSERT_EQ(bench["name"], "Bench");
    EXPECT_EQ(bench["bestSet"]["weightKg"], 61.25);
    EXPECT_EQ(bench["bestSet"]["reps"], 10);
    EXPECT_EQ(bench["largestSessionVolume"]["volumeKg"], 2725);
    EXPECT_EQ(bench["history"][1][1], 382.5);
    EXPECT_EQ(bench["history"][1][2], 63.75);
    EXPECT_EQ(document["weeks"][0]["volumeKg"][3], 3107.5);  // the chest: 1500 + 1225 + 382.5
    const json& maxes = document["repMaxes"][0]["maxes"];
    EXPECT_EQ(maxes[0]["weightKg"], 63.75);
    EXPECT_EQ(maxes[5]["weightKg"], 63.75);
    EXPECT_EQ(maxes[6]["weightKg"], 62.5);
    EXPECT_EQ(maxes[9]["weightKg"], 61.25);
    EXPECT_EQ(maxes[10], nullptr);
    EXPECT_EQ(document["trend"]["days"][1][1], 72.405);  // 72.4 + 0.1 x (72.45 - 72.4)

    ProgramRun lines = runReport({"export", "--headers", "en", "2024-03.pjt"}, folder);
    ASSERT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(lineStarting(lines.out, "2024-03-01"), "2024-03-01,金,1,Bench,胸筋郡,62.5,8,3,1500,");
    EXPECT_NE(lines.out.find("2024-03-01,金,2,Bench,胸筋郡,61.25,10,2,1225,\r\n"
                             "2024-03-02,土,1,Bench,胸筋郡,63.75,6,1,382.5,\r\n"
                             "2024-03-02,土,2,Squat,大腿四頭筋,102.25,5,5,2556.25,\r\n"),
              std::string::npos) << lines.out;
    ProgramRun dayRows = runReport({"export", "--table", "days", "--headers", "en", "2024-03.pjt"}, folder);
    ASSERT_EQ(dayRows.status, 0) << dayRows.err;
    EXPECT_EQ(lineStarting(dayRows.out, "2024-03-01"), "2024-03-01,金,172.5,72.4,15.3,61.3,高強度,,,,,,普通,,2,,");
    EXPECT_EQ(lineStarting(dayRows.out, "2024-03-02"), "2024-03-02,土,,72.45,15,61.5,高強度,,,,,,普通,,2,,");
}

// More decimals than a field keeps are cut when read, and check tells of them with the line
// of the first; trailing zeros are no such decimals.
TEST(ReportDecimals, CheckTellsOfNumbersCutWhenRead) {
    const std::string fine = "正常 2024年3月 (トレーニング日 2日、エクササイズ 4行)";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> replace;
        std::string message;
        double weight;  // the first line's weight as read
    } cases[] = {
        {"as the diary writes it", {}, fine, 62.5},
        {"trailing zeros", {{"3,62.5,8", "3,62.500,8"}, {"172.5,", "172.50,"}}, fine, 62.5},
        {"an exercise weight and a body weight", {{"3,62.5,8", "3,62.567,8"}, {"0,72.45,", "0,72.456,"}},
         fine + "、小数の桁が多すぎる数を切り捨てて読みました (2件、最初は 6行目)", 62.56},
        {"a height and a body fat", {{"172.5,72.4,15.3,", "172.55,72.4,15.39,"}},
         fine + "、小数の桁が多すぎる数を切り捨てて読みました (2件、最初は 3行目)", 62.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = temporaryFolder("cut");
        ASSERT_TRUE(writeBytes(folder + "/m.pjt", fractionMonth(c.replace)));
        ProgramRun check = runReport({"check", "m.pjt"}, folder);
        EXPECT_EQ(check.status, 0);
        EXPECT_EQ(check.out, "m.pjt: " + c.message + "\n");
        ProgramRun exported = runReport({"export", "--format", "json", "m.pjt"}, folder);
        ASSERT_EQ(exported.status, 0) << exported.err;
        json document = json::parse(exported.out);
        EXPECT_EQ(document["files"][0]["message"], c.message);
        EXPECT_EQ(document["months"][0]["days"][0]["exercises"][0][3], c.weight);
    }
}

// The month through the export and the import: the same bytes, and so the same export again.
TEST(ReportDecimals, AnExportImportedAgainGivesTheSameMonthAndTheSameExport) {
    std::string work = temporaryFolder("decimals-round-trip");
    std::filesystem::create_directory(work + "/diary");
    ASSERT_TRUE(writeBytes(work + "/diary/2024-03.pjt", fractionMonth()));
    ASSERT_EQ(runReport({"export", "-o", "../lines.csv", "."}, work + "/diary").status, 0);
    ASSERT_EQ(runReport({"export", "--table", "days", "-o", "../days.csv", "."}, work + "/diary").status, 0);
    ProgramRun run = import({"-o", "again", "lines.csv", "days.csv"}, work);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(contains(run.out, "  0.01 kg に丸めたウェイト: 0\n")) << run.out;
    expectSameMonth(readFile(work + "/again/2024-03.pjt"), fractionMonth(), "2024-03");
    ASSERT_EQ(runReport({"export", "-o", "../lines-again.csv", "."}, work + "/again").status, 0);
    EXPECT_EQ(readFile(work + "/lines-again.csv"), readFile(work + "/lines.csv"));
}

// A set-per-row log: every weight kept to 0.01 kg, pounds rounded to it (and only those
// counted), and sets joined into one line only when their weights are equal.
TEST(ReportDecimals, ASetPerRowLogKeepsEveryWeight) {
    struct Case {
        const char* what;
        const char* unit;
        std::vector<const char*> weights;  // one set of 5 reps each, in order
        std::vector<Line> lines;
        int rounded;
    } cases[] = {
        {"2.5 kg steps", "kg", {"60", "62.5", "62.5", "65", "67.5", "1.25", "102.25"},
         {{1, 1, "Squat", 6, 60, 5, 1, ""}, {1, 2, "Squat", 6, 62.5, 5, 2, ""}, {1, 3, "Squat", 6, 65, 5, 1, ""},
          {1, 4, "Squat", 6, 67.5, 5, 1, ""}, {1, 5, "Squat", 6, 1.25, 5, 1, ""}, {1, 6, "Squat", 6, 102.25, 5, 1, ""}},
         0},
        {"weights that differ by less than a kg stay apart", "kg", {"62.5", "63", "62.6", "62.60"},
         {{1, 1, "Squat", 6, 62.5, 5, 1, ""}, {1, 2, "Squat", 6, 63, 5, 1, ""}, {1, 3, "Squat", 6, 62.6, 5, 2, ""}},
         0},
        {"more decimals than kept are rounded half up", "kg", {"62.505", "62.5049", "62.51"},
         {{1, 1, "Squat", 6, 62.51, 5, 1, ""}, {1, 2, "Squat", 6, 62.5, 5, 1, ""}, {1, 3, "Squat", 6, 62.51, 5, 1, ""}},
         2},
        // 135 lb = 61.234970 kg, 45 lb = 20.411657, 2.5 lb = 1.133981, 225 lb = 102.058283.
        {"pounds", "lb", {"135", "135", "45", "2.5", "225"},
         {{1, 1, "Squat", 6, 61.23, 5, 2, ""}, {1, 2, "Squat", 6, 20.41, 5, 1, ""}, {1, 3, "Squat", 6, 1.13, 5, 1, ""},
          {1, 4, "Squat", 6, 102.06, 5, 1, ""}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string work = temporaryFolder("sets");
        std::string file = "Date,Exercise Name,Weight,Weight Unit,Reps\r\n";
        for (const char* weight : c.weights) file += std::string("2024-05-01,Squat,") + weight + "," + c.unit + ",5\r\n";
        ASSERT_TRUE(writeBytes(work + "/log.csv", file));
        ProgramRun run = import({"-o", "diary", "log.csv"}, work);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        expectSameMonth(readFile(work + "/diary/2024-05.pjt"), expectedMonth(2024, 5, c.lines), c.what);
        EXPECT_TRUE(contains(run.out, "  0.01 kg に丸めたウェイト: " + std::to_string(c.rounded) + "\n")) << run.out;
    }
}

}  // namespace
