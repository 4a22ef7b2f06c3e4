// Weights to 0.01 kg and body values to 0.1 through check and export: every figure from the
// exact values, worked out here by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_program.h"

using json = nlohmann::json;

namespace {

// March 2024 as the diary writes it: on the 1st 172.5 cm, 72.4 kg, 15.3 % and bench presses
// of 62.5 kg x 8 x 3 and 61.25 x 10 x 2; on the 2nd 72.45 kg, 15 %, a bench press of
// 63.75 x 6 x 1 and squats of 102.25 x 5 x 5; the other days empty. `replace` swaps texts of it.
std::string fractionMonth(const std::vector<std::pair<std::string, std::string>>& replace = {}) {
    std::string out = "[Sthenolog file version \x83\xC0" "1.0.0.2]\r\n2024,3,2,31\r\n";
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

}  // namespace
