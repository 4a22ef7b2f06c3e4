// Which days are training days, and the days a rate per week stands on: small diaries whose
// figures are worked out here by hand, through check and export.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixture_diary.h"
#include "run_program.h"

using nlohmann::json;

namespace {

FixtureLine liftLine(const char* name, int part, int weight, int reps, int sets) {
    return FixtureLine{1, FIXTURE_TEXT(name), part, weight, reps, sets, FIXTURE_TEXT("")};
}

// A day of `month` with its start values and the given lines (a copy of its first day).
void addDay(FixtureMonth& month, int day, std::vector<FixtureLine> lines) {
    FixtureDay copy = month.days[0];
    copy.day = day;
    copy.lines = std::move(lines);
    month.days.push_back(copy);
}

}  // namespace

// March 2024: bench presses done on the 2nd; on the 5th only lines not done (squats of 0 sets,
// bench presses of 0 reps); on the 20th a deadlift planned ahead (0 x 0). One training day,
// one exercise, one session; the plans never make the report's last day.
TEST(ReportDays, LinesNotDoneArePlansAndNeverATrainingDay) {
    std::string folder = temporaryFolder("plans");
    FixtureMonth month = simpleMonth(2024, 3, 100);  // 03-02: ベンチプレス 100 x 5 x 3
    addDay(month, 5, {liftLine("スクワット", 6, 120, 5, 0), liftLine("ベンチプレス", 3, 100, 0, 3)});
    addDay(month, 20, {liftLine("デッドリフト", 4, 150, 0, 0)});
    ASSERT_TRUE(writeBytes(folder + "/2024-03.pjt", encodeFixtureMonth(month)));

    ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json document = json::parse(run.out);
    EXPECT_EQ(document["summary"]["trainingDays"], 1);
    EXPECT_EQ(document["summary"]["exerciseLines"], 4);  // the lines are the diary's, all kept
    EXPECT_EQ(document["trend"]["lastDay"], "2024-03-02");
    ASSERT_EQ(document["exercises"].size(), 1u);
    EXPECT_EQ(document["exercises"][0]["name"], u8"ベンチプレス");
    EXPECT_EQ(document["exercises"][0]["sessions"], 1);
    EXPECT_EQ(document["exercises"][0]["lastDate"], "2024-03-02");
    // 03-02 and 03-05 lie in 2024-W09 and W10: only the sets done count, and only on their day.
    for (const json& week : document["weeklySets"]) {
        int64_t sets = 0, days = 0;
        for (const json& n : week["sets"]) sets += n.get<int64_t>();
        for (const json& n : week["daysTrained"]) days += n.get<int64_t>();
        EXPECT_EQ(sets, week["week"] == "2024-W09" ? 3 : 0) << week["week"];
        EXPECT_EQ(days, week["week"] == "2024-W09" ? 1 : 0) << week["week"];
    }

    run = runReport({"check", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(u8"トレーニング日 1日"), std::string::npos) << run.out;
}

// The rates per week stand on the calendar days from the first day with an entry to the last
// day, a month without a file counted as days without training. January 2024 with training
// on the 5th and 20th, no February file, March with training on the 1st and 10th (the last
// day): 27 + 29 + 10 = 66 days, so 4 x 7 / 66 training days a week (the 62 days read would
// give 4 x 7 / 62).
TEST(ReportDays, RatesCountTheCalendarDaysFromTheFirstEntryWithMonthsWithoutAFile) {
    std::string folder = temporaryFolder("rates");
    FixtureMonth january = simpleMonth(2024, 1, 100);
    january.days[0].day = 5;
    addDay(january, 20, january.days[0].lines);
    FixtureMonth march = simpleMonth(2024, 3, 100);
    march.days[0].day = 1;
    addDay(march, 10, march.days[0].lines);
    ASSERT_TRUE(writeBytes(folder + "/2024-01.pjt", encodeFixtureMonth(january)));
    ASSERT_TRUE(writeBytes(folder + "/2024-03.pjt", encodeFixtureMonth(march)));
    ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json summary = json::parse(run.out)["summary"];
    EXPECT_EQ(summary["days"], 62);
    EXPECT_EQ(summary["firstEntryDate"], "2024-01-05");
    EXPECT_EQ(summary["coveredDays"], 66);
    EXPECT_EQ(summary["trainingDays"], 4);
    EXPECT_NEAR(summary["trainingDaysPerWeek"].get<double>(), 28.0 / 66.0, 1e-12);
}
