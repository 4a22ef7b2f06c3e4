// Progress of every exercise with a weight: the heaviest set of each session, the best set of
// more than 12 reps, and the rep-max records beside the e1RM records, on a small diary worked
// out here by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixture_diary.h"
#include "run_program.h"

using nlohmann::json;

namespace {

// May 2024: calf raises of more than 12 reps only, and squats.
//   05-01 カーフレイズ 60 x 15 x 3; スクワット 100 x 5 x 3 (e1RM 116.67: the first record)
//   05-08 カーフレイズ 70 x 15 x 3, 72 x 13 x 1; スクワット 95 x 8 x 2 (e1RM 120.33: a record)
//   05-15 カーフレイズ 83 x 15 x 2; スクワット 103 x 5 x 1 (e1RM 120.17: none), 90 x 3 x 1
FixtureMonth highRepMonth() {
    FixtureMonth month = simpleMonth(2024, 5, 100);
    FixtureDay day = month.days[0];
    month.days.clear();
    day.day = 1;
    day.lines = {lifted(1, "カーフレイズ", 8, 60, 15, 3), lifted(2, "スクワット", 6, 100, 5, 3)};
    month.days.push_back(day);
    day.day = 8;
    day.lines = {lifted(1, "カーフレイズ", 8, 70, 15, 3), lifted(2, "カーフレイズ", 8, 72, 13, 1),
                 lifted(3, "スクワット", 6, 95, 8, 2)};
    month.days.push_back(day);
    day.day = 15;
    day.lines = {lifted(1, "カーフレイズ", 8, 83, 15, 2), lifted(2, "スクワット", 6, 103, 5, 1),
                 lifted(3, "スクワット", 6, 90, 3, 1)};
    month.days.push_back(day);
    return month;
}

json history(const json& document, const json& exercise, const char* column) {
    json values = json::array();
    const json& names = document["historyColumns"];
    for (const json& row : exercise["history"]) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == column) values.push_back(row[i]);
    }
    return values;
}

}  // namespace

TEST(ReportRecords, HighRepWorkHasItsHeaviestSetsAndRepMaxRecords) {
    std::string folder = temporaryFolder("high-reps");
    ASSERT_TRUE(writeBytes(folder + "/2024-05.pjt", encodeFixtureMonth(highRepMonth())));
    ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json document = json::parse(run.out);
    // Three sessions each; カーフレイズ first by its CP932 bytes (0x83 0x4A before 0x83 0x58).
    const json& calf = document["exercises"][0];
    ASSERT_EQ(calf["name"], u8"カーフレイズ");
    EXPECT_TRUE(calf["bestSet"].is_null());  // no set of 12 reps or fewer: no e1RM
    EXPECT_EQ(calf["heaviestSet"], json({{"date", "2024-05-15"}, {"weightKg", 83}, {"reps", 15}}));
    EXPECT_EQ(history(document, calf, "topWeightKg"), json({60, 72, 83}));
    EXPECT_EQ(history(document, calf, "topReps"), json({15, 13, 15}));
    const json& squat = document["exercises"][1];
    EXPECT_EQ(history(document, squat, "topWeightKg"), json({100, 95, 103}));

    const json& calfMaxes = document["repMaxes"][0];
    EXPECT_EQ(calfMaxes["moreReps"], json({{"date", "2024-05-15"}, {"weightKg", 83}, {"reps", 15}}));
    for (int reps = 1; reps <= 12; ++reps) EXPECT_EQ(calfMaxes["maxes"][reps - 1]["weightKg"], 83) << reps;
    EXPECT_TRUE(document["repMaxes"][1]["moreReps"].is_null());

    // Newest first, on one day in the order of the exercises. 72 x 13 and 83 x 15 each beat
    // the 12-rep max before them (a set of more reps counts for 12); 103 x 5 beats the 5-rep
    // max of 100 without beating the e1RM of 95 x 8; 95 x 8 is an e1RM record and only that.
    json want = json::array({
        {{"exercise", u8"カーフレイズ"}, {"kind", "repMax"}, {"reps", 12},
         {"set", {{"date", "2024-05-15"}, {"weightKg", 83}, {"reps", 15}}}, {"beat", {{"date", "2024-05-08"}, {"weightKg", 72}}}},
        {{"exercise", u8"スクワット"}, {"kind", "repMax"}, {"reps", 5},
         {"set", {{"date", "2024-05-15"}, {"weightKg", 103}, {"reps", 5}}}, {"beat", {{"date", "2024-05-01"}, {"weightKg", 100}}}},
        {{"exercise", u8"カーフレイズ"}, {"kind", "repMax"}, {"reps", 12},
         {"set", {{"date", "2024-05-08"}, {"weightKg", 72}, {"reps", 13}}}, {"beat", {{"date", "2024-05-01"}, {"weightKg", 60}}}},
    });
    const json& records = document["records"];
    ASSERT_EQ(records.size(), 5u);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(records[i], want[i]) << i;
    EXPECT_EQ(records[3]["kind"], "e1rm");
    EXPECT_EQ(records[3]["set"]["date"], "2024-05-08");
    EXPECT_EQ(records[3]["beat"]["date"], "2024-05-01");
    EXPECT_EQ(records[4]["kind"], "e1rm");
    EXPECT_TRUE(records[4]["beat"].is_null());
}
