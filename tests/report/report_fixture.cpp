// report_fixture FOLDER [EXPECTED.json]: writes the fixture folder of the report's tests and,
// for the browser test, what its report must show, as the test works it out.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <fstream>

#include "fixture_diary.h"

namespace {

// Gives the best set of one session as an object, or null both for a missing session and for one
// without an e1RM, so callers can pass row.best unchecked.
nlohmann::json setJson(const ExpectedSession* session) {
    if (session == nullptr || !session->hasBest) return nullptr;
    return {{"date", session->date}, {"weight", session->bestWeight}, {"reps", session->bestReps}, {"e1rm", session->bestE1rm}};
}

// A set [weight, reps, date], or null.
nlohmann::json repSetJson(const ExpectedRepMax& set) {
    // Weight 0 stands for no set. The braces hold plain values and not key-value pairs, so the
    // JSON library makes an array of them, such as [90,3,"2024-06-07"].
    return set.weight == 0 ? nlohmann::json() : nlohmann::json{set.weight, set.reps, set.date};
}

// What the page shows of a period, as the test works it out.
nlohmann::json figuresJson(const Expected& expected, const std::string& from, const std::string& to) {
    ExpectedFigures f = expectedFigures(expected, from, to);
    nlohmann::json json;
    json["days"] = f.days;
    json["coveredDays"] = f.coveredDays;
    json["trainingDays"] = f.trainingDays;
    json["sets"] = f.sets;
    json["volume"] = f.volume;
    nlohmann::json parts = nlohmann::json::array();
    for (int part = 0; part < 11; ++part) {
        // A part without a line in the period gets no entry, so the array can be shorter than 11.
        // Each entry therefore carries its own part index.
        if (!f.partLined[part]) continue;
        parts.push_back({{"part", part}, {"sets", f.partSets[part]}, {"days", f.partDays[part]}, {"volume", f.partVolume[part]}});
    }
    json["parts"] = parts;
    nlohmann::json months = nlohmann::json::array();
    for (const ExpectedFigures::Average& m : f.months)
        months.push_back({{"year", m.year}, {"month", m.month}, {"weight", m.weight}, {"bodyFat", m.bodyFat}, {"lean", m.lean}});
    json["months"] = months;
    nlohmann::json exercises = nlohmann::json::array();
    for (const ExpectedExerciseRow& row : f.exercises) {
        // Exercises not trained in the period are left out. The skip has to come first, because
        // row.largest is dereferenced below without a null check.
        if (row.sessions == 0) continue;
        nlohmann::json maxes = nlohmann::json::array();
        for (const ExpectedRepMax& max : row.maxes)
            maxes.push_back(max.weight == 0 ? nlohmann::json() : nlohmann::json{max.weight, max.date});
        // The sessions of the period with an e1RM, and those that are records.
        int points = 0, records = 0;
        for (const ExpectedSession& session : row.exercise->sessions) {
            // Dates are compared as text, which gives calendar order because they are written as
            // year-month-day with leading zeros. Both ends of the period count, and sessions after
            // the last day with an entry do not, even when the period runs on past it.
            if (session.date < from || session.date > to || session.date > expected.days[expected.lastDay].date) continue;
            points += session.hasBest ? 1 : 0;
            records += session.record ? 1 : 0;
        }
        exercises.push_back({{"name", row.exercise->name}, {"part", row.exercise->bodyPart}, {"sessions", row.sessions},
                             {"first", row.first}, {"last", row.last}, {"best", setJson(row.best)},
                             {"largest", {{"volume", row.largest->volume}, {"date", row.largest->date}}},
                             {"maxes", maxes}, {"points", points}, {"records", records},
                             {"heaviest", repSetJson(row.heaviest)}, {"more", repSetJson(row.more)}});
    }
    json["exercises"] = exercises;
    nlohmann::json records = nlohmann::json::array();
    for (const ExpectedRecord* r : f.records) {
        // A first record beat nothing, so its beat is null. For the others it holds the set that
        // was beaten.
        nlohmann::json beat = r->first ? nlohmann::json()
                                       : nlohmann::json{{"date", r->beatDate}, {"weight", r->beatWeight},
                                                        {"reps", r->beatReps}, {"e1rm", r->beatE1rm}};
        records.push_back({{"date", r->date}, {"name", r->name}, {"weight", r->weight}, {"reps", r->reps},
                           {"e1rm", r->e1rm}, {"volume", r->volume}, {"beat", beat}, {"repMax", r->repMax}});
    }
    json["records"] = records;
    // A negative trend weight means there is none. The rates below can truly be negative when
    // weight is lost, so they need a flag of their own instead.
    json["trendWeight"] = f.trendWeight < 0 ? nlohmann::json() : nlohmann::json(f.trendWeight);
    json["weightRate"] = f.hasWeightRate ? nlohmann::json(f.weightRate) : nlohmann::json();
    json["leanRate"] = f.hasLeanRate ? nlohmann::json(f.leanRate) : nlohmann::json();
    return json;
}

// The lines of a day that were done (a set of a rep).
int done(const ExpectedDay& day) {
    int count = 0;
    // Both numbers must be at least 1: a line of 3 sets of 0 reps, or of 0 sets of 5 reps, adds
    // nothing.
    for (const ExpectedLine& line : day.lines) count += line.sets >= 1 && line.reps >= 1 ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    // report_fixture --months FOLDER COUNT: COUNT months from January 2020, each with body values
    // of its own on every day (weight 60 + i % 7, body fat 15 + i % 5 for month i) and one
    // training day; prints those values.
    if (argc == 4 && std::string(argv[1]) == "--months") {
        nlohmann::json months = nlohmann::json::array();
        bool ok = true;
        for (int i = 0; i < std::atoi(argv[3]); ++i) {
            // Month i counts on across years: i = 13 gives 2021 and month 2, so the file name
            // below becomes /2021-02.pjt.
            FixtureMonth month = simpleMonth(2020 + i / 12, i % 12 + 1, 60);
            // The weight repeats after 7 months and the body fat after 5, so the same pair returns
            // only after 35. Month i = 8 gets 61 and 18.
            month.weight = 60 + i % 7;
            month.bodyFat = 15 + i % 5;
            // A listed day carries body values of its own, apart from those of the month. Without
            // these two lines the training day would differ from the rest of its month.
            month.days[0].weight = month.weight;
            month.days[0].bodyFat = month.bodyFat;
            char name[32];
            std::snprintf(name, sizeof name, "/%04d-%02d.pjt", month.year, month.month);
            std::ofstream out(std::string(argv[2]) + name, std::ios::binary);
            out << encodeFixtureMonth(month);
            // One failed file makes the exit status 1, but the remaining months are still written
            // and listed.
            ok = ok && static_cast<bool>(out);
            months.push_back({{"year", month.year}, {"month", month.month}, {"weight", month.weight}, {"bodyFat", month.bodyFat}});
        }
        std::printf("%s\n", months.dump().c_str());
        return ok ? 0 : 1;
    }
    // report_fixture --largest FILE [LINES]: the largest month the diary can hold (largestMonth),
    // January 2023, or one of LINES such lines a day.
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--largest") {
        std::ofstream out(argv[2], std::ios::binary);
        out << encodeFixtureMonth(largestMonth(2023, 1, argc == 4 ? std::atoi(argv[3]) : 10000));
        return out ? 0 : 1;
    }
    // report_fixture --texts FOLDER plain|hostile: three months, April to June 2023, of the same
    // three exercises on the same days; "hostile" gives them and the files names that would end
    // the page's data block or its markup early if they were not escaped. Prints the names.
    if (argc == 4 && std::string(argv[1]) == "--texts") {
        bool hostile = std::string(argv[3]) == "hostile";
        // HTML matches end tags in any letter case and allows a space before the closing bracket,
        // so the third name catches an escape that looks only for the exact lower-case tag.
        const std::vector<std::string> names =
            hostile ? std::vector<std::string>{"</script><script>document.title='ran'</script>", "<!-- a <b> ]]> c",
                                               "x</SCRIPT >y<!--"}
                    : std::vector<std::string>{"Plain A", "Plain B", "Plain C"};
        // U+2028 is a line separator: JSON allows it raw inside a string, while older JavaScript
        // treats it as the end of a line.
        const std::vector<std::string> files = hostile ? std::vector<std::string>{"<!--04.pjt", "05]]>.pjt",
                                                                                  "06\u2028<x>.pjt"}
                                                       : std::vector<std::string>{"04.pjt", "05.pjt", "06.pjt"};
        bool ok = true;
        for (int m = 0; m < 3; ++m) {
            FixtureMonth month = simpleMonth(2023, 4 + m, 60);
            month.days.push_back(month.days[0]);
            month.days.back().day = 9;
            for (FixtureDay& day : month.days) {
                day.lines.clear();
                for (size_t i = 0; i < names.size(); ++i) {
                    // The weight differs by exercise, month and day, so a mixed-up line shows. The
                    // second exercise on June 9 has 40 + 10 + 10 + 9 = 69.
                    int weight = 40 + 10 * static_cast<int>(i) + 5 * m + day.day;
                    // Reps come before sets here: 5 reps in 3 sets. The body parts are 3, 4 and 5,
                    // one for each exercise.
                    day.lines.push_back({static_cast<int32_t>(i + 1), FIXTURE_TEXT(names[i].c_str()), 3 + static_cast<int>(i),
                                         weight, 5, 3, FIXTURE_TEXT("")});
                }
            }
            std::ofstream out(std::string(argv[2]) + "/" + files[m], std::ios::binary);
            out << encodeFixtureMonth(month);
            ok = ok && static_cast<bool>(out);
        }
        // Printed as JSON, so quotes inside the names are escaped and the caller can parse back
        // the exact text.
        std::printf("%s\n", nlohmann::json{{"names", names}, {"files", files}}.dump().c_str());
        return ok ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_fixture FOLDER [EXPECTED.json]\n");
        return 2;
    }
    if (!writeFixtureFolder(argv[1])) {
        std::fprintf(stderr, "cannot write the fixture folder %s\n", argv[1]);
        return 1;
    }
    // With a folder alone the work ends here; the expected figures are worked out only when a file
    // is named for them.
    if (argc < 3) return 0;

    Expected expected = expectedReport();
    nlohmann::json json;
    int weight = 0, lean = 0, fat = 0;
    std::map<std::string, int> days, training;
    for (const ExpectedDay& day : expected.days) {
        if (day.weight > 0) ++weight;
        if (day.bodyFat > 0) ++fat;
        // Lean body mass needs both values and a body fat of at most 100. A day with 120 % still
        // counts as a fat point, but not as a lean one.
        if (day.weight > 0 && day.bodyFat > 0 && day.bodyFat <= 100) ++lean;
        ++days[std::to_string(day.year)];
        // Days with any line count, done or not. A year without such a day has no key here, though
        // it has one in calendarDays.
        if (!day.lines.empty()) ++training[std::to_string(day.year)];
    }
    json["bodyPoints"] = {{"weight", weight}, {"lean", lean}, {"fat", fat}};
    json["calendarDays"] = days;
    json["calendarTrainingDays"] = training;
    int bars = 0;
    for (const auto& week : expected.weekVolumes) {
        // One bar for each body part with volume in a week: a week with volume on two parts adds
        // 2.
        for (int64_t volume : week.second) bars += volume > 0 ? 1 : 0;
    }
    json["weeklyBars"] = bars;
    nlohmann::json charts = nlohmann::json::array();
    for (const ExpectedExercise& exercise : expected.exercises) {
        // The limit is on charts made, not exercises looked at, so an exercise without points,
        // skipped below, does not use up one of the 8 places.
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

    // The periods the browser test chooses, with what the page must show for each.
    nlohmann::json periods;
    for (const char* key : {"12m", "4w", "3m", "2021", "2024", "all"}) {
        ExpectedPeriod period = expectedPeriod(expected, key);
        nlohmann::json p;
        p["from"] = period.from;
        p["to"] = period.to;
        p["previousFrom"] = period.previousFrom;
        p["previousTo"] = period.previousTo;
        p["now"] = figuresJson(expected, period.from, period.to);
        // An empty previousFrom means that the period has none before it, so no figures may be
        // asked for those dates.
        ExpectedFigures before = period.previousFrom.empty() ? ExpectedFigures{}
                                                             : expectedFigures(expected, period.previousFrom, period.previousTo);
        // Null also when the earlier period has dates but no days in the diary.
        p["previous"] = before.days > 0 ? figuresJson(expected, period.previousFrom, period.previousTo) : nlohmann::json();
        periods[key] = p;
    }
    json["periods"] = periods;
    nlohmann::json allDays = nlohmann::json::array();
    // Goes by index because the two trend lists run parallel to the days. A negative trend,
    // meaning none, is written here as it is, while figuresJson turns that of the weight into
    // null.
    for (size_t i = 0; i < expected.days.size(); ++i) {
        const ExpectedDay& day = expected.days[i];
        allDays.push_back({{"date", day.date}, {"weekday", day.weekday}, {"weight", day.weight}, {"bodyFat", day.bodyFat},
                        {"lines", day.lines.size()}, {"done", done(day)}, {"volume", day.volume}, {"isoWeek", day.isoWeek},
                        {"trendWeight", expected.trendWeight[i]}, {"trendLean", expected.trendLean[i]}});
    }
    json["days"] = allDays;
    // This is the last day with an entry, which can come before the final element of the days
    // list, as a month's remaining days are listed too.
    json["lastDay"] = expected.days[expected.lastDay].date;
    json["weekVolumes"] = expected.weekVolumes;
    json["weekSets"] = expected.weekSets;
    std::ofstream out(argv[2], std::ios::binary);
    out << json.dump(1) << "\n";
    return out ? 0 : 1;
}
