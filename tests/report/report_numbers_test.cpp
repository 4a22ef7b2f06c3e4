// The numbers of the fixture folder, from `export --format json`, against the test's own
// working of them (fixture_diary.cpp): every day with its values and lines, the exercises
// with their sessions, best sets and records, the ISO weeks, the summary and the files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "fixture_diary.h"
#include "run_program.h"

using nlohmann::json;

namespace {

class ReportNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::string(temporaryFolder("fixture"));
        ASSERT_TRUE(writeFixtureFolder(*folder));
        ProgramRun run = runReport({"export", "--format", "json", "."}, *folder);
        // The damaged files make it end with 1; the rest is still exported.
        ASSERT_EQ(run.status, 1) << run.err;
        document = new json(json::parse(run.out));
        expected = new Expected(expectedReport());
    }
    static void TearDownTestSuite() {
        delete folder;
        delete document;
        delete expected;
    }
    static std::string* folder;
    static json* document;
    static Expected* expected;

    // Null where the diary shows an empty field.
    static json shown(int value) { return value == 0 ? json(nullptr) : json(value); }
};

std::string* ReportNumbers::folder = nullptr;
json* ReportNumbers::document = nullptr;
Expected* ReportNumbers::expected = nullptr;

// The value of a column of an exercise line or a session, by the names the document gives.
json column(const json& document, const char* columns, const json& row, const std::string& name) {
    const json& names = document[columns];
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return row[i];
    ADD_FAILURE() << "no column " << name << " in " << columns;
    return json();
}

std::vector<json> allDays(const json& document) {
    std::vector<json> days;
    for (const json& month : document["months"]) {
        for (const json& day : month["days"]) days.push_back(day);
    }
    return days;
}

TEST_F(ReportNumbers, EveryDayOfTheMonthsUsedWithItsValuesAsTheDiaryShowsThem) {
    std::vector<json> days = allDays(*document);
    ASSERT_EQ(days.size(), expected->days.size());
    for (size_t i = 0; i < days.size(); ++i) {
        const json& day = days[i];
        const ExpectedDay& want = expected->days[i];
        SCOPED_TRACE(want.date);
        EXPECT_EQ(day["date"], want.date);
        EXPECT_EQ(day["weekday"], want.weekday);
        EXPECT_EQ(day["height"], shown(want.height));
        EXPECT_EQ(day["weight"], shown(want.weight));
        EXPECT_EQ(day["bodyFat"], shown(want.bodyFat));
        // The diary's lean body mass: (100 - fat) * weight / 100 in whole kg, only for a
        // weight and a body fat of 1..100 %.
        bool lean = want.weight > 0 && want.bodyFat > 0 && want.bodyFat <= 100;
        EXPECT_EQ(day["leanBodyMass"], lean ? json((100 - want.bodyFat) * want.weight / 100) : json(nullptr));
        EXPECT_EQ(day["intensity"], want.intensity);
        EXPECT_EQ(day["targets"], static_cast<int16_t>(want.targets));
        EXPECT_EQ(day["calories"], shown(want.calories));
        EXPECT_EQ(day["protein"], shown(want.protein));
        EXPECT_EQ(day["carbohydrate"], shown(want.carbohydrate));
        EXPECT_EQ(day["fat"], shown(want.fat));
        EXPECT_EQ(day["condition"], want.condition);
        EXPECT_EQ(day["supplements"], want.supplements);
        EXPECT_EQ(day["memo"], want.memo);
        EXPECT_EQ(day["dateNote"], want.dateNote);
        EXPECT_EQ(day["volumeKg"], want.volume);
        ASSERT_EQ(day["exercises"].size(), want.lines.size());
        for (size_t k = 0; k < want.lines.size(); ++k) {
            const json& row = day["exercises"][k];
            auto line = [&](const char* name) { return column(*document, "exerciseColumns", row, name); };
            const ExpectedLine& l = want.lines[k];
            EXPECT_EQ(line("number"), l.number);
            EXPECT_EQ(line("name"), l.name);
            EXPECT_EQ(line("bodyPart"), l.bodyPart);
            EXPECT_EQ(line("weightKg"), l.weight);
            EXPECT_EQ(line("reps"), l.reps);
            EXPECT_EQ(line("sets"), l.sets);
            EXPECT_EQ(line("note"), l.note);
            EXPECT_EQ(line("volumeKg"), l.volume);
            if (l.hasE1rm)
                EXPECT_NEAR(line("e1rmKg").get<double>(), l.e1rm, 1e-9) << l.name;
            else
                EXPECT_TRUE(line("e1rmKg").is_null()) << l.name;
        }
    }
}

TEST_F(ReportNumbers, ChoicesAreThePanelsTexts) {
    // 2020-12-29: intensity 0, targets 胸 and 脚, condition 0, all four supplements and bit 4.
    // 2020-12-30: intensity 7 and condition 9, which no button shows. 2020-12-31: targets -1.
    std::vector<json> days = allDays(*document);
    auto dayOf = [&days](const std::string& date) {
        for (const json& day : days)
            if (day["date"] == date) return day;
        return json();
    };
    json d29 = dayOf("2020-12-29");
    EXPECT_EQ(d29["intensityText"], u8"高強度");
    EXPECT_EQ(d29["targetTexts"], json({u8"胸", u8"脚"}));
    EXPECT_EQ(d29["conditionText"], u8"絶好調");
    EXPECT_EQ(d29["supplementTexts"], json({u8"プロテイン", u8"ビタミン類", u8"アミノ酸", u8"クレアチン"}));
    json d30 = dayOf("2020-12-30");
    EXPECT_TRUE(d30["intensityText"].is_null());
    EXPECT_TRUE(d30["conditionText"].is_null());
    EXPECT_EQ(dayOf("2020-12-31")["targetTexts"], json({u8"胸", u8"肩", u8"背中", u8"腕", u8"脚", u8"その他"}));
    json plain = dayOf("2021-01-20");
    EXPECT_EQ(plain["intensityText"], u8"休養日");
    EXPECT_EQ(plain["conditionText"], u8"普通");
    EXPECT_EQ(plain["targetTexts"], json::array());
}

TEST_F(ReportNumbers, ExercisesWithSessionsBestSetsAndRecords) {
    const json& exercises = (*document)["exercises"];
    ASSERT_EQ(exercises.size(), expected->exercises.size());
    for (size_t i = 0; i < exercises.size(); ++i) {
        const json& exercise = exercises[i];
        const ExpectedExercise& want = expected->exercises[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(exercise["name"], want.name);
        EXPECT_EQ(exercise["bodyPart"], want.bodyPart);
        ASSERT_EQ(exercise["sessions"], want.sessions.size());
        EXPECT_EQ(exercise["firstDate"], want.sessions.front().date);
        EXPECT_EQ(exercise["lastDate"], want.sessions.back().date);
        const ExpectedSession* best = nullptr;
        const ExpectedSession* largest = &want.sessions.front();
        for (size_t k = 0; k < want.sessions.size(); ++k) {
            const ExpectedSession& session = want.sessions[k];
            const json& row = exercise["history"][k];
            auto item = [&](const char* name) { return column(*document, "historyColumns", row, name); };
            EXPECT_EQ(item("date"), session.date);
            EXPECT_EQ(item("volumeKg"), session.volume);
            EXPECT_EQ(item("record"), session.record) << session.date;
            if (session.hasBest) {
                EXPECT_EQ(item("bestWeightKg"), session.bestWeight) << session.date;
                EXPECT_EQ(item("bestReps"), session.bestReps) << session.date;
                EXPECT_NEAR(item("bestE1rmKg").get<double>(), session.bestE1rm, 1e-9);
                if (best == nullptr || session.bestE1rm > best->bestE1rm + 1e-9 ||
                    (std::fabs(session.bestE1rm - best->bestE1rm) < 1e-9 && session.bestWeight > best->bestWeight))
                    best = &session;
            } else {
                EXPECT_TRUE(item("bestWeightKg").is_null()) << session.date;
                EXPECT_TRUE(item("bestE1rmKg").is_null()) << session.date;
            }
            if (session.volume > largest->volume) largest = &session;
        }
        if (best != nullptr) {
            EXPECT_EQ(exercise["bestSet"]["date"], best->date);
            EXPECT_EQ(exercise["bestSet"]["weightKg"], best->bestWeight);
            EXPECT_EQ(exercise["bestSet"]["reps"], best->bestReps);
        } else {
            EXPECT_TRUE(exercise["bestSet"].is_null());
        }
        EXPECT_EQ(exercise["largestSessionVolume"]["date"], largest->date);
        EXPECT_EQ(exercise["largestSessionVolume"]["volumeKg"], largest->volume);
    }
}

TEST_F(ReportNumbers, TheCasesTheRulesSetApart) {
    const json& exercises = (*document)["exercises"];
    auto find = [&exercises](const std::string& name) {
        for (const json& exercise : exercises)
            if (exercise["name"] == name) return exercise;
        return json();
    };
    // 2021-01-04: 80 x 3, 96 x 10 and 120 x 2; the last two both have 96 * 40 / 30 =
    // 120 * 32 / 30 = 128 kg, and the heavier one is the session's best set.
    json bench = find(u8"ベンチプレス");
    auto session = [&](size_t k, const char* name) {
        return column(*document, "historyColumns", bench["history"][k], name);
    };
    ASSERT_EQ(session(3, "date"), "2021-01-04");
    EXPECT_EQ(session(3, "bestWeightKg"), 120);
    EXPECT_NEAR(session(3, "bestE1rmKg").get<double>(), 128.0, 1e-9);
    // Records: 80, 88.7 (70 x 8), 90 (75 x 6), 128, then 100 (a single) is none, 130 (a single
    // from the newer of the two March files; the older one's 200 is not used) and 133.3.
    std::vector<bool> records;
    for (size_t k = 0; k < bench["history"].size(); ++k) records.push_back(session(k, "record").get<bool>());
    EXPECT_EQ(records, (std::vector<bool>{true, true, true, true, false, false, true, true}));
    EXPECT_EQ(bench["bestSet"]["date"], "2024-03-11");
    // Two lines on 胸筋郡 and two on 背筋郡: the lower index.
    EXPECT_EQ(find(u8"ケーブルクロス")["bodyPart"], 3);
    // A body part of 200 counts as 上腕二頭筋, as the diary shows it.
    EXPECT_EQ(find(u8"謎の種目")["bodyPart"], 0);
    // Only lines without an e1RM (13 reps, 0 reps): no best set, and still volume.
    json curl = find(u8"アームカール");
    EXPECT_TRUE(curl["bestSet"].is_null());
    EXPECT_EQ(curl["largestSessionVolume"]["volumeKg"], 50 * 13 * 3);
    json pullUp = find(u8"懸垂");  // body weight: volume 0, still a session
    EXPECT_EQ(pullUp["sessions"], 1);
    EXPECT_EQ(pullUp["largestSessionVolume"]["volumeKg"], 0);
}

TEST_F(ReportNumbers, WeeklyVolumeByBodyPartInIsoWeeks) {
    const json& weeks = (*document)["weeks"];
    ASSERT_EQ(weeks.size(), expected->weekVolumes.size());
    for (const json& week : weeks) {
        std::string name = week["week"];
        ASSERT_EQ(expected->weekVolumes.count(name), 1u) << name;
        EXPECT_EQ(week["volumeKg"], json(expected->weekVolumes.at(name))) << name;
    }
    // 2020-12-29, 2020-12-31 and 2021-01-01 (Tuesday, Thursday, Friday) share week 53 of 2020,
    // which begins on Monday 2020-12-28: 60 x 10 x 3 + 70 x 8 x 3 + 75 x 6 x 3 on 胸筋郡,
    // 140 x 1 x 1 on 背筋郡.
    bool found = false;
    for (const json& week : weeks) {
        if (week["week"] != "2020-W53") continue;
        found = true;
        EXPECT_EQ(week["monday"], "2020-12-28");
        EXPECT_EQ(week["volumeKg"][3], 60 * 10 * 3 + 70 * 8 * 3 + 75 * 6 * 3);
        EXPECT_EQ(week["volumeKg"][4], 140);
    }
    EXPECT_TRUE(found);
}

TEST_F(ReportNumbers, SummaryOfThePeriod) {
    const json& summary = (*document)["summary"];
    EXPECT_EQ(summary["firstDate"], expected->days.front().date);
    EXPECT_EQ(summary["lastDate"], expected->days.back().date);
    EXPECT_EQ(summary["months"], expected->months);
    EXPECT_EQ(summary["days"], expected->days.size());
    EXPECT_EQ(summary["trainingDays"], expected->trainingDays);
    EXPECT_EQ(summary["exerciseLines"], expected->lines);
    EXPECT_EQ(summary["totalVolumeKg"], expected->totalVolume);
    // Per week of the calendar days from the first day with an entry (2019-06-30) to the last
    // day (2024-03-11), the months without a file among them: five years to 2024-06-30 (1827
    // days with two leap days) less the 111 days after 03-11, and the first day: 1717.
    EXPECT_EQ(summary["firstEntryDate"], "2019-06-30");
    EXPECT_EQ(summary["coveredDays"], 1717);
    EXPECT_NEAR(summary["trainingDaysPerWeek"].get<double>(),
                7.0 * static_cast<double>(expected->trainingDays) / 1717.0, 1e-12);
}

TEST_F(ReportNumbers, FilesReadAndSkippedWithTheConflict) {
    const json& files = (*document)["files"];
    std::vector<std::string> order = fixtureFileOrder();
    ASSERT_EQ(files.size(), order.size());
    std::map<std::string, std::string> states;
    for (const FixtureMonth& month : fixtureMonths()) states[month.file] = month.used ? "read" : "superseded";
    for (const FixtureBadFile& file : fixtureBadFiles()) states[file.file] = file.state;
    for (size_t i = 0; i < order.size(); ++i) {
        // Named below the PATH given, as a report handed to someone else must name them.
        EXPECT_EQ(files[i]["path"], order[i]);
        EXPECT_EQ(files[i]["status"], states[order[i]]) << order[i];
    }
    const json& conflicts = (*document)["conflicts"];
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0]["month"], "2024-03");
    EXPECT_EQ(conflicts[0]["used"], "zz/2024-03.pjt");
    EXPECT_EQ(conflicts[0]["superseded"], json({"2024-03.pjt"}));
    EXPECT_EQ(conflicts[0]["sameTime"], false);
    EXPECT_TRUE((*document)["pathProblems"].empty());
}

}  // namespace

namespace {

const json& exerciseNamed(const json& list, const std::string& name) {
    for (const json& item : list)
        if (item["name"] == name) return item;
    static const json none;
    ADD_FAILURE() << "no " << name;
    return none;
}

// A rep max of the document: [weight, date], or null.
json repMax(const json& exercise, int reps) {
    const json& max = exercise["maxes"][static_cast<size_t>(reps - 1)];
    if (max.is_null()) return nullptr;
    EXPECT_EQ(max["reps"], reps);
    return json{max["weightKg"], max["date"]};
}

}  // namespace

TEST_F(ReportNumbers, WeeklySetsAndTrainingDaysPerBodyPartWithTheBand) {
    EXPECT_EQ((*document)["setsBand"], json({{"low", 10}, {"high", 20}}));
    const json& weeks = (*document)["weeklySets"];
    ASSERT_EQ(weeks.size(), expected->weekSets.size());
    for (const json& week : weeks) {
        std::string name = week["week"];
        ASSERT_EQ(expected->weekSets.count(name), 1u) << name;
        EXPECT_EQ(week["sets"], json(expected->weekSets.at(name))) << name;
        EXPECT_EQ(week["daysTrained"], json(expected->weekDaysTrained.at(name))) << name;
    }
    // 2021-W01 (Jan 4-10). 上腕二頭筋: 6 catalog lines of 1 set on the 5th; on the 6th
    // アームカール 50 x 13 x 3 and 謎の種目 (body part 200, counted as 0) 10 x 5 x 1, while the
    // 0-rep line makes none. 背筋郡: 8 catalog sets on the 5th, 懸垂 (no weight) 5 sets on the
    // 6th, ケーブルクロス 3 sets on the 7th and on the 9th.
    bool found = false;
    for (const json& week : weeks) {
        if (week["week"] != "2021-W01") continue;
        found = true;
        EXPECT_EQ(week["sets"][0], 6 + 3 + 1);
        EXPECT_EQ(week["daysTrained"][0], 2);
        EXPECT_EQ(week["sets"][4], 8 + 5 + 3 + 3);
        EXPECT_EQ(week["daysTrained"][4], 4);
    }
    EXPECT_TRUE(found);
}

TEST_F(ReportNumbers, RepMaxesOfEveryExerciseWithTheirDates) {
    const json& repMaxes = (*document)["repMaxes"];
    ExpectedFigures all = expectedFigures(*expected, "0000-01-01", "9999-12-31");
    ASSERT_EQ(repMaxes.size(), all.exercises.size());
    for (size_t i = 0; i < all.exercises.size(); ++i) {
        const ExpectedExerciseRow& row = all.exercises[i];
        SCOPED_TRACE(row.exercise->name);
        EXPECT_EQ(repMaxes[i]["name"], row.exercise->name);
        ASSERT_EQ(repMaxes[i]["maxes"].size(), 12u);
        for (int reps = 1; reps <= 12; ++reps) {
            const ExpectedRepMax& want = row.maxes[reps - 1];
            json wanted = want.weight == 0 ? json(nullptr) : json{want.weight, want.date};
            EXPECT_EQ(repMax(repMaxes[i], reps), wanted) << reps;
        }
    }
    // ベンチプレス: 130 x 1 (03-04), 125 x 2 (03-11); 96 x 10 (2021-01-04) holds 3 to 10 reps.
    const json& bench = exerciseNamed(repMaxes, u8"ベンチプレス");
    EXPECT_EQ(repMax(bench, 1), json({130, "2024-03-04"}));
    EXPECT_EQ(repMax(bench, 2), json({125, "2024-03-11"}));
    for (int reps = 3; reps <= 10; ++reps) EXPECT_EQ(repMax(bench, reps), json({96, "2021-01-04"})) << reps;
    EXPECT_TRUE(repMax(bench, 11).is_null());
    // 50 x 13 counts for every number of reps up to 12; the 0-rep line for none.
    const json& curl = exerciseNamed(repMaxes, u8"アームカール");
    for (int reps = 1; reps <= 12; ++reps) EXPECT_EQ(repMax(curl, reps), json({50, "2021-01-06"})) << reps;
    // No weight: no rep max.
    for (int reps = 1; reps <= 12; ++reps) EXPECT_TRUE(repMax(exerciseNamed(repMaxes, u8"懸垂"), reps).is_null());
}

TEST_F(ReportNumbers, RecordsNewestFirstWithTheRecordEachBeat) {
    const json& records = (*document)["records"];
    ASSERT_EQ(records.size(), expected->records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ExpectedRecord& want = expected->records[i];
        const json& record = records[i];
        SCOPED_TRACE(want.date + " " + want.name);
        EXPECT_EQ(record["exercise"], want.name);
        EXPECT_EQ(record["set"]["date"], want.date);
        EXPECT_EQ(record["set"]["weightKg"], want.weight);
        EXPECT_EQ(record["set"]["reps"], want.reps);
        if (want.repMax > 0) {
            EXPECT_EQ(record["kind"], "repMax");
            EXPECT_EQ(record["reps"], want.repMax);
            EXPECT_EQ(record["beat"], json({{"date", want.beatDate}, {"weightKg", want.beatWeight}}));
            continue;
        }
        EXPECT_EQ(record["kind"], "e1rm");
        EXPECT_NEAR(record["set"]["e1rmKg"].get<double>(), want.e1rm, 1e-9);
        if (want.first) {
            EXPECT_TRUE(record["beat"].is_null());
            continue;
        }
        EXPECT_EQ(record["beat"]["date"], want.beatDate);
        EXPECT_EQ(record["beat"]["weightKg"], want.beatWeight);
        EXPECT_EQ(record["beat"]["reps"], want.beatReps);
        EXPECT_NEAR(record["beat"]["e1rmKg"].get<double>(), want.beatE1rm, 1e-9);
    }
    // The newest: 125 x 2 on 2024-03-11 (133.3 kg) beat 130 x 1 of 2024-03-04.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]["exercise"], u8"ベンチプレス");
    EXPECT_EQ(records[0]["set"]["date"], "2024-03-11");
    EXPECT_EQ(records[0]["beat"]["date"], "2024-03-04");
    EXPECT_EQ(records[0]["beat"]["weightKg"], 130);
}

TEST_F(ReportNumbers, TrendOfWeightAndLeanBodyMassAndItsRate) {
    const json& trend = (*document)["trend"];
    EXPECT_EQ(trend["lastDay"], expected->days[expected->lastDay].date);
    // The last day with an entry: the 11th of the newer March file; the rest of that month
    // holds only its start values.
    EXPECT_EQ(trend["lastDay"], "2024-03-11");
    EXPECT_EQ(trend["smoothing"], 0.1);
    EXPECT_EQ(trend["rateDays"], 28);
    EXPECT_EQ(trend["columns"], json({"date", "weightKg", "leanBodyMassKg"}));
    const json& days = trend["days"];
    ASSERT_EQ(days.size(), expected->days.size());
    for (size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(expected->days[i].date);
        EXPECT_EQ(days[i][0], expected->days[i].date);
        for (int k = 0; k < 2; ++k) {
            double want = (k == 0 ? expected->trendWeight : expected->trendLean)[i];
            if (want < 0)
                EXPECT_TRUE(days[i][1 + k].is_null());
            else
                EXPECT_NEAR(days[i][1 + k].get<double>(), want, 0.0005);
        }
    }
    // June 2019 weighs 68 kg every day, the first value: the trend starts there and stays.
    EXPECT_EQ(days[0], json({"2019-06-01", 68.0, 54.0}));
    EXPECT_EQ(days[29], json({"2019-06-30", 68.0, 54.0}));
    ExpectedFigures all = expectedFigures(*expected, "0000-01-01", "9999-12-31");
    ASSERT_TRUE(all.hasWeightRate);
    ASSERT_TRUE(all.hasLeanRate);
    EXPECT_NEAR(trend["weightKgPerWeek"].get<double>(), all.weightRate, 1e-9);
    EXPECT_NEAR(trend["leanBodyMassKgPerWeek"].get<double>(), all.leanRate, 1e-9);
}

// The rate over the 28 days up to the last day, on weights that change exactly at the edges of
// that window. The last day is 2023-03-31 (its exercise line makes it so); the trend then
// stands against the trend of 2023-03-03, 28 days before; 03-04 is the first day inside.
// Body fat 50 % makes the lean body mass half the weight. Worked out by hand, 10 % a day:
//   A: 03-02 80 starts it; 03-03 90: 81; 03-04 100: 82.9; 03-31 90: 83.61.
//      (83.61 - 81) x 7 / 28 = 0.6525 kg a week; a window a day longer or shorter would start
//      from 80 or 82.9 and give another figure.
//   B: 03-02 80, 03-03 90 and nothing after: no value entered inside the window, no rate.
//   C: 03-03 80 starts it, 03-04 90: 81 to the end. (81 - 80) x 7 / 28 = 0.25 kg a week (from
//      03-02 the trend had not started; from 03-04 it is 0).
TEST(ReportProgress, TheRateOfTheTrendTakesExactly28Days) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> weights;  // day of March 2023, kg
        double rate;                               // kg a week, NAN for none
        double lastTrend;
    } cases[] = {
        {"A", {{2, 80}, {3, 90}, {4, 100}, {31, 90}}, 0.6525, 83.61},
        {"B", {{2, 80}, {3, 90}}, NAN, 81},
        {"C", {{3, 80}, {4, 90}}, 0.25, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = temporaryFolder("rate");
        FixtureMonth month = simpleMonth(2023, 3, 60);
        month.weight = month.bodyFat = 0;  // the days not listed have no value
        month.days.clear();
        for (const auto& [day, kg] : c.weights) {
            month.days.push_back(simpleMonth(2023, 3, 60).days[0]);
            month.days.back().day = day;
            month.days.back().weight = kg;
            month.days.back().bodyFat = 50;
            month.days.back().lines.clear();
        }
        if (month.days.back().day != 31) {
            month.days.push_back(simpleMonth(2023, 3, 60).days[0]);
            month.days.back().day = 31;
            month.days.back().weight = month.days.back().bodyFat = 0;
        }
        month.days.back().lines = simpleMonth(2023, 3, 60).days[0].lines;
        ASSERT_TRUE(writeBytes(folder + "/2023-03.pjt", encodeFixtureMonth(month)));
        ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        const json trend = json::parse(run.out)["trend"];
        EXPECT_EQ(trend["lastDay"], "2023-03-31");
        EXPECT_NEAR(trend["days"].back()[1].get<double>(), c.lastTrend, 0.0005);
        EXPECT_NEAR(trend["days"].back()[2].get<double>(), c.lastTrend / 2, 0.0005);
        if (std::isnan(c.rate)) {
            EXPECT_TRUE(trend["weightKgPerWeek"].is_null()) << trend["weightKgPerWeek"];
            EXPECT_TRUE(trend["leanBodyMassKgPerWeek"].is_null()) << trend["leanBodyMassKgPerWeek"];
        } else {
            EXPECT_NEAR(trend["weightKgPerWeek"].get<double>(), c.rate, 1e-9);
            EXPECT_NEAR(trend["leanBodyMassKgPerWeek"].get<double>(), c.rate / 2, 1e-9);
        }
    }
}

// Lines that were not lifted (0 sets) or made no rep (0 reps): no set, rep max, record or session.
TEST(ReportProgress, LinesWithoutSetsOrRepsMakeNoSetRepMaxOrRecord) {
    std::string folder = temporaryFolder("unlifted");
    FixtureMonth month = simpleMonth(2023, 5, 100);  // 2023-05-02: ベンチプレス 100 x 5 x 3
    month.days.push_back(month.days[0]);
    month.days.back().day = 3;
    month.days.back().lines = {FixtureLine{1, FIXTURE_TEXT("ベンチプレス"), 3, 120, 5, 0, FIXTURE_TEXT("")},
                               FixtureLine{2, FIXTURE_TEXT("ベンチプレス"), 3, 130, 0, 3, FIXTURE_TEXT("")}};
    month.days.push_back(month.days[0]);
    month.days.back().day = 4;
    month.days.back().lines = {FixtureLine{1, FIXTURE_TEXT("ベンチプレス"), 3, 105, 5, 1, FIXTURE_TEXT("")}};
    ASSERT_TRUE(writeBytes(folder + "/2023-05.pjt", encodeFixtureMonth(month)));
    ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json document = json::parse(run.out);
    // 2023-05-01 is a Monday: the training days lie in 2023-W18.
    const json& week = document["weeklySets"][0];
    ASSERT_EQ(week["week"], "2023-W18");
    EXPECT_EQ(week["sets"][3], 3 + 1);
    EXPECT_EQ(week["daysTrained"][3], 2);
    const json& maxes = document["repMaxes"][0]["maxes"];
    EXPECT_EQ(maxes[0]["weightKg"], 105);
    EXPECT_EQ(maxes[4]["weightKg"], 105);
    EXPECT_EQ(maxes[4]["date"], "2023-05-04");
    EXPECT_TRUE(maxes[5].is_null());
    const json& records = document["records"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["set"]["weightKg"], 105);
    EXPECT_EQ(records[0]["beat"]["weightKg"], 100);
    EXPECT_EQ(records[1]["set"]["weightKg"], 100);
    // The day of lines not done is a plan: no session and no training day.
    const json& history = document["exercises"][0]["history"];
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(column(document, "historyColumns", history[0], "date"), "2023-05-02");
    EXPECT_EQ(column(document, "historyColumns", history[1], "date"), "2023-05-04");
    EXPECT_EQ(document["summary"]["trainingDays"], 2);
}

// A line whose note starts with ウォームアップ is a warm-up: no set of the week, no rep max and
// no record; the word later in a note does not make one.
TEST(ReportProgress, WarmUpLinesMakeNoSetRepMaxOrRecord) {
    std::string folder = temporaryFolder("warm-up");
    FixtureMonth month = simpleMonth(2023, 5, 100);  // 2023-05-02: ベンチプレス 100 x 5 x 3
    month.days.push_back(month.days[0]);
    month.days.back().day = 3;
    month.days.back().lines = {FixtureLine{1, FIXTURE_TEXT("ベンチプレス"), 3, 120, 5, 3, FIXTURE_TEXT("ウォームアップ / 軽く")},
                               FixtureLine{2, FIXTURE_TEXT("ベンチプレス"), 3, 90, 5, 2, FIXTURE_TEXT("ウォームアップの後")}};
    ASSERT_TRUE(writeBytes(folder + "/2023-05.pjt", encodeFixtureMonth(month)));
    ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json document = json::parse(run.out);
    const json& week = document["weeklySets"][0];
    ASSERT_EQ(week["week"], "2023-W18");
    EXPECT_EQ(week["sets"][3], 3 + 2);
    const json& maxes = document["repMaxes"][0]["maxes"];
    EXPECT_EQ(maxes[4]["weightKg"], 100);
    EXPECT_EQ(maxes[4]["date"], "2023-05-02");
    const json& records = document["records"];
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["set"]["weightKg"], 100);
}
