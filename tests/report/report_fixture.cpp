// report_fixture FOLDER [EXPECTED.json]: writes the fixture folder of the report's tests and,
// for the browser test, what its report must show, as the test works it out.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "fixture_diary.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_fixture FOLDER [EXPECTED.json]\n");
        return 2;
    }
    if (!writeFixtureFolder(argv[1])) {
        std::fprintf(stderr, "cannot write the fixture folder %s\n", argv[1]);
        return 1;
    }
    if (argc < 3) return 0;

    Expected expected = expectedReport();
    nlohmann::json json;
    int weight = 0, lean = 0, fat = 0;
    std::map<std::string, int> days, training;
    for (const ExpectedDay& day : expected.days) {
        if (day.weight > 0) ++weight;
        if (day.bodyFat > 0) ++fat;
        if (day.weight > 0 && day.bodyFat > 0 && day.bodyFat <= 100) ++lean;
        ++days[std::to_string(day.year)];
        if (!day.lines.empty()) ++training[std::to_string(day.year)];
    }
    json["bodyPoints"] = {{"weight", weight}, {"lean", lean}, {"fat", fat}};
    json["calendarDays"] = days;
    json["calendarTrainingDays"] = training;
    int bars = 0;
    for (const auto& week : expected.weekVolumes) {
        for (int64_t volume : week.second) bars += volume > 0 ? 1 : 0;
    }
    json["weeklyBars"] = bars;
    nlohmann::json charts = nlohmann::json::array();
    for (const ExpectedExercise& exercise : expected.exercises) {
        if (charts.size() == 8) break;
        int points = 0, records = 0;
        for (const ExpectedSession& session : exercise.sessions) {
            points += session.hasBest ? 1 : 0;
            records += session.record ? 1 : 0;
        }
        if (points == 0) continue;
        charts.push_back({{"name", exercise.name}, {"points", points}, {"records", records}});
    }
    json["e1rmCharts"] = charts;
    std::ofstream out(argv[2], std::ios::binary);
    out << json.dump(1) << "\n";
    return out ? 0 : 1;
}
