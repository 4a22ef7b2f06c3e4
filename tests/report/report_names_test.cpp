// One lift under two names: --same and the names file beside the months join their histories
// in the JSON document, while the lines keep the names they were written with. Worked out here
// by hand on a small month.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixture_diary.h"
#include "read/name_rules.h"
#include "run_program.h"

using nlohmann::json;

namespace {

// June 2024:
//   06-03 Bench Press (Barbell) 80 x 5 x 3 (e1RM 93.33), Squat (Barbell) 100 x 5 x 3
//   06-05 ベンチプレス 85 x 5 x 3 (e1RM 99.17: a record)
//   06-07 Bench Press (Barbell) 90 x 3 x 3 (e1RM 99.0: no e1RM record; beats the 3-rep max 85)
FixtureMonth twoNamesMonth() {
    FixtureMonth month = simpleMonth(2024, 6, 100);
    FixtureDay day = month.days[0];
    month.days.clear();
    day.day = 3;
    day.lines = {lifted(1, "Bench Press (Barbell)", 3, 80, 5, 3), lifted(2, "Squat (Barbell)", 6, 100, 5, 3)};
    month.days.push_back(day);
    day.day = 5;
    day.lines = {lifted(1, "ベンチプレス", 3, 85, 5, 3)};
    month.days.push_back(day);
    day.day = 7;
    day.lines = {lifted(1, "Bench Press (Barbell)", 3, 90, 3, 3)};
    month.days.push_back(day);
    return month;
}

}  // namespace

TEST(ReportNames, SameAndTheNamesFileJoinHistoriesUnderTheNameGiven) {
    std::string folder = temporaryFolder("same-names");
    ASSERT_TRUE(writeBytes(folder + "/2024-06.pjt", encodeFixtureMonth(twoNamesMonth())));
    // The squat's joined name is in no line of the diary: its lines are counted under it.
    ASSERT_TRUE(writeBytes(folder + "/names.txt", "\xEF\xBB\xBF# the phone log's names\r\n\r\nsame: Squat (Barbell) = スクワット\r\n"));
    ProgramRun run = runReport({"export", "--format", "json", "--same", "Bench Press (Barbell)=ベンチプレス", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json document = json::parse(run.out);
    json joined = json::array({{{"name", "Bench Press (Barbell)"}, {"as", "ベンチプレス"}},
                               {{"name", "Squat (Barbell)"}, {"as", "スクワット"}}});
    EXPECT_EQ(document["sameNames"], joined);
    const json& exercises = document["exercises"];
    ASSERT_EQ(exercises.size(), 2u);
    EXPECT_EQ(exercises[0]["name"], "ベンチプレス");
    EXPECT_EQ(exercises[0]["sessions"], 3);
    EXPECT_EQ(exercises[0]["bestSet"], json({{"date", "2024-06-05"}, {"weightKg", 85}, {"reps", 5}, {"e1rmKg", 85.0 * 35 / 30}}));
    EXPECT_EQ(exercises[1]["name"], "スクワット");
    EXPECT_EQ(exercises[1]["sessions"], 1);
    // 06-07 is a rep-max record of 3 reps over 85 kg of 06-05; 06-05 and 06-03 e1RM records.
    const json& records = document["records"];
    ASSERT_EQ(records.size(), 4u);
    json repMax = {{"exercise", "ベンチプレス"}, {"kind", "repMax"}, {"reps", 3},
                   {"set", {{"date", "2024-06-07"}, {"weightKg", 90}, {"reps", 3}}},
                   {"beat", {{"date", "2024-06-05"}, {"weightKg", 85}}}};
    EXPECT_EQ(records[0], repMax);
    EXPECT_EQ(records[1]["set"]["date"], "2024-06-05");
    EXPECT_EQ(records[1]["beat"]["date"], "2024-06-03");
    EXPECT_EQ(records[2]["exercise"], "ベンチプレス");  // 06-03, in the order of the exercises
    EXPECT_EQ(records[3]["exercise"], "スクワット");
    // The lines keep the names they were written with.
    EXPECT_EQ(document["months"][0]["days"][2]["exercises"][0][1], "Bench Press (Barbell)");

    // Without the rules, three exercises.
    ASSERT_TRUE(writeBytes(folder + "/names.txt", ""));
    run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["exercises"].size(), 3u);
    EXPECT_EQ(json::parse(run.out)["sameNames"], json::array());
}

TEST(ReportNames, RulesThatAreNoneAreRefusedWithTheirPlace) {
    struct Case {
        const char* file;  // names.txt
        std::vector<std::string> options;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"same: A = B\nsam: Bench = ベンチプレス\n", {}, 1, "names.txt: 2行目"},
        {"same: A\n", {}, 1, "names.txt: 1行目"},
        {"bodyweight:\n", {}, 1, "names.txt: 1行目"},
        {"", {"--same", "ベンチプレス"}, 2, "--same ベンチプレス"},
        {"", {"--same", "=ベンチプレス"}, 2, "--same =ベンチプレス"},
    };
    for (const Case& c : cases) {
        std::string folder = temporaryFolder("bad-names");
        ASSERT_TRUE(writeBytes(folder + "/2024-06.pjt", encodeFixtureMonth(twoNamesMonth())));
        ASSERT_TRUE(writeBytes(folder + "/names.txt", c.file));
        for (const char* command : {"html", "export"}) {
            std::vector<std::string> arguments = {command, "-o", "out.txt"};
            if (std::string(command) == "export") arguments.insert(arguments.end(), {"--format", "json"});
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            arguments.push_back(".");
            ProgramRun run = runReport(arguments, folder);
            EXPECT_EQ(run.status, c.status) << command << " " << c.file << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << command << " " << run.err;
            EXPECT_FALSE(exists(folder + "/out.txt")) << command;
        }
    }
}

TEST(ReportNames, PullUpsChinUpsAndDipsAreKnownAsBodyWeightExercises) {
    struct Case {
        const char* name;
        bool bodyWeight;
    };
    const Case cases[] = {
        {"懸垂", true}, {"懸垂 (加重)", true}, {"チンニング", true}, {"ディップス", true},
        {"Pull Up", true}, {"pull-up", true}, {"Pullups", true}, {"Weighted Chin-Ups", true},
        {"Chin Up (Weighted)", true}, {"Dips", true}, {"Chest Dip", true}, {"Ｐｕｌｌ Ｕｐ", true},
        {"Lat Pulldown", false}, {"Romanian Deadlift", false}, {"Pullover", false}, {"Upright Row", false},
        {"Assisted Pull Up", false}, {"アシスト懸垂", false}, {"ベンチプレス", false}, {"Dipper", false},
    };
    for (const Case& c : cases) EXPECT_EQ(knownBodyWeightName(c.name), c.bodyWeight) << c.name;
}

namespace {

FixtureDay bodyDay(const FixtureDay& start, int dayOfMonth, int weight, std::vector<FixtureLine> lines) {
    FixtureDay day = start;
    day.day = dayOfMonth;
    day.weight = weight;
    day.lines = std::move(lines);
    return day;
}

}  // namespace

TEST(ReportNames, ABodyWeightExerciseLiftsTheDaysBodyWeightOrItsTrendBesidesTheWeight) {
    // July 2024, the days without a body weight unless given:
    //   07-01 65 kg: 懸垂 10 x 9 x 3 (load 75, e1RM 97.5); リングロウ 0 x 12 x 3 (in the names
    //         file: load 65, e1RM 91)
    //   07-02 none:  懸垂 0 x 10 x 2 (the trend, 65: e1RM 86.67)
    //   07-03 70 kg: Weighted Pull-Ups 5 x 5 x 3 (load 75, e1RM 87.5); Assisted Pull-Up 20 x 8 x 3
    //         (its own weight: e1RM 25.33)
    //   07-04 none:  懸垂 0 x 12 x 1 (the trend 65 + 0.1 x 5 = 65.5: e1RM 91.7, beating the
    //         10-rep max of 65 of 07-02)
    FixtureMonth month = simpleMonth(2024, 7, 100);
    month.weight = 0;
    FixtureDay start = month.days[0];
    month.days = {
        bodyDay(start, 1, 65, {lifted(1, "懸垂", 4, 10, 9, 3), lifted(2, "リングロウ", 4, 0, 12, 3)}),
        bodyDay(start, 2, 0, {lifted(1, "懸垂", 4, 0, 10, 2)}),
        bodyDay(start, 3, 70, {lifted(1, "Weighted Pull-Ups", 4, 5, 5, 3), lifted(2, "Assisted Pull-Up", 4, 20, 8, 3)}),
        bodyDay(start, 4, 0, {lifted(1, "懸垂", 4, 0, 12, 1)}),
    };
    std::string folder = temporaryFolder("body-weight");
    ASSERT_TRUE(writeBytes(folder + "/2024-07.pjt", encodeFixtureMonth(month)));
    ASSERT_TRUE(writeBytes(folder + "/names.txt", "bodyweight: リングロウ\n"));
    ProgramRun run = runReport({"export", "--format", "json", "."}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    json document = json::parse(run.out);
    auto exercise = [&](const char* name) {
        for (const json& e : document["exercises"])
            if (e["name"] == name) return e;
        return json();
    };
    json pullUp = exercise("懸垂");
    ASSERT_FALSE(pullUp.is_null());
    EXPECT_EQ(pullUp["bodyWeight"], true);
    // date, volume, best weight, reps, e1RM, record, heaviest weight, its reps
    json history = json::array({json::array({"2024-07-01", 270, 75, 9, 97.5, true, 75, 9}),
                                json::array({"2024-07-02", 0, 65, 10, 260000 / 3000.0, false, 65, 10}),
                                json::array({"2024-07-04", 0, 65.5, 12, 275100 / 3000.0, false, 65.5, 12})});
    EXPECT_EQ(pullUp["history"], history);
    EXPECT_EQ(exercise("リングロウ")["bestSet"], json({{"date", "2024-07-01"}, {"weightKg", 65}, {"reps", 12}, {"e1rmKg", 91.0}}));
    EXPECT_EQ(exercise("Weighted Pull-Ups")["bestSet"]["weightKg"], 75);
    EXPECT_EQ(exercise("Assisted Pull-Up")["bodyWeight"], false);
    EXPECT_EQ(exercise("Assisted Pull-Up")["bestSet"]["weightKg"], 20);
    // 懸垂's rep maxes: 75 for 1 to 9 reps (07-01), 65.5 for 10 to 12 (07-04); its records.
    for (const json& maxes : document["repMaxes"]) {
        if (maxes["name"] != "懸垂") continue;
        for (int reps = 1; reps <= 12; ++reps) {
            json want = reps <= 9 ? json({{"reps", reps}, {"weightKg", 75}, {"date", "2024-07-01"}})
                                  : json({{"reps", reps}, {"weightKg", 65.5}, {"date", "2024-07-04"}});
            EXPECT_EQ(maxes["maxes"][reps - 1], want) << reps;
        }
    }
    json repMax = {{"exercise", "懸垂"}, {"kind", "repMax"}, {"reps", 10},
                   {"set", {{"date", "2024-07-04"}, {"weightKg", 65.5}, {"reps", 12}}},
                   {"beat", {{"date", "2024-07-02"}, {"weightKg", 65}}}};
    EXPECT_EQ(document["records"][0], repMax);
}
