// Writing the page's numbers directly as JSON text: integers as digits, names through the JSON
// library's string escaping.
#include "out/page_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "calendar_math.h"
#include "numbers/dates.h"
#include "read/diary_texts.h"

namespace {

void number(std::string& out, int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) *--at = '-';
    out.append(at, end);
}

// The largest whole number a double holds exactly (2^53 - 1), and the largest number of
// hundredths whose decimal the script turns back into those hundredths exactly (10^15).
constexpr int64_t kExactInScript = 9007199254740991;
constexpr int64_t kExactHundredthsInScript = 1000000000000000;

// A number of kilograms in hundredths as its shortest decimal.
void kg(std::string& out, VolumeSum value100) { out += kgText(value100); }

// A volume in hundredths of a kg: its shortest decimal, in quotes where the script would not
// read it exactly.
void volume(std::string& out, VolumeSum value100) {
    VolumeSum magnitude = value100 < 0 ? -value100 : value100;
    bool quoted = magnitude % 100 == 0 ? magnitude / 100 > kExactInScript : magnitude > kExactHundredthsInScript;
    if (quoted) out.push_back('"');
    kg(out, value100);
    if (quoted) out.push_back('"');
}

// A value with decimals as its shortest decimal.
void fixed(std::string& out, FixedValue value, int places) {
    char text[16];
    formatFixed(text, value, places);
    out += text;
}

// A text as a JSON string, with "<" escaped for the script element.
void text(std::string& out, const std::string& utf8) {
    std::string quoted = nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    size_t start = 0;
    for (size_t at = quoted.find('<'); at != std::string::npos; at = quoted.find('<', start)) {
        out.append(quoted, start, at - start);
        out += "\\u003c";
        start = at + 1;
    }
    out.append(quoted, start, std::string::npos);
}

// A column of the days: write(out, d) writes day d's entry.
template <typename Write>
void column(std::string& out, const char* name, const Statistics& statistics, Write write) {
    out += ",\n\"";
    out += name;
    out += "\":[";
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        if (d > 0) out.push_back(',');
        write(out, d);
    }
    out.push_back(']');
}

// A whole number, null for INT64_MIN.
void numberOrNull(std::string& out, int64_t value) {
    if (value == INT64_MIN)
        out += "null";
    else
        number(out, value);
}

int64_t grams(double trend) { return trend < 0 ? INT64_MIN : std::llround(trend * 1000); }

}  // namespace

void appendPageData(std::string& out, const Diary& diary, const Statistics& statistics,
                    const Progress& progress, const std::string& defaultPeriod) {
    out += "{\"version\":1,\n\"bodyParts\":[";
    for (int p = 0; p < kBodyPartCount; ++p) {
        if (p > 0) out.push_back(',');
        text(out, bodyPartText(p));
    }
    out += "],\n\"band\":[";
    number(out, kSetsBandLow);
    out.push_back(',');
    number(out, kSetsBandHigh);
    out += "],\n\"defaultPeriod\":";
    text(out, defaultPeriod);
    out += ",\n\"months\":[";
    for (size_t m = 0; m < diary.months.size(); ++m) {
        const MonthData& month = diary.months[m];
        if (m > 0) out.push_back(',');
        out.push_back('[');
        number(out, month.year);
        out.push_back(',');
        number(out, month.month);
        out.push_back(',');
        number(out, dayNumber(month.year, month.month, 1));
        out.push_back(']');
    }
    out += "],\n\"lastDay\":";
    number(out, static_cast<int64_t>(progress.lastDay));
    out += ",\n\"firstDay\":";
    number(out, static_cast<int64_t>(progress.firstDay));
    const std::vector<DayRef>& days = statistics.days;
    column(out, "weight", statistics, [&](std::string& o, size_t d) { fixed(o, days[d].day->weight, kWeightPlaces); });
    column(out, "bodyFat", statistics, [&](std::string& o, size_t d) { fixed(o, days[d].day->bodyFat, kBodyPlaces); });
    column(out, "lean", statistics, [&](std::string& o, size_t d) {
        char lean[16];
        leanBodyMassText(days[d].day->weight, days[d].day->bodyFat, lean);
        o += lean[0] == '\0' ? "null" : lean;
    });
    column(out, "trendWeight", statistics, [&](std::string& o, size_t d) { numberOrNull(o, grams(progress.trendWeight[d])); });
    column(out, "trendLean", statistics, [&](std::string& o, size_t d) { numberOrNull(o, grams(progress.trendLean[d])); });
    column(out, "volume", statistics, [&](std::string& o, size_t d) { volume(o, days[d].volume100); });
    // The lines done and the lines planned (not done) of each day.
    auto linesDone = [&](size_t d, bool done) {
        int64_t count = 0;
        for (const ExerciseLine& line : days[d].day->lines) count += lineLifted(line) == done ? 1 : 0;
        return count;
    };
    column(out, "lines", statistics, [&](std::string& o, size_t d) { number(o, linesDone(d, true)); });
    column(out, "planned", statistics, [&](std::string& o, size_t d) { number(o, linesDone(d, false)); });

    out += ",\n\"parts\":[";
    for (size_t i = 0; i < progress.dayParts.size(); ++i) {
        const DayPartSets& entry = progress.dayParts[i];
        if (i > 0) out.push_back(',');
        number(out, static_cast<int64_t>(entry.day) - (i > 0 ? static_cast<int64_t>(progress.dayParts[i - 1].day) : 0));
        out.push_back(',');
        number(out, entry.part);
        out.push_back(',');
        number(out, entry.sets);
        out.push_back(',');
        volume(out, entry.volume100);
    }

    // The exercises by their names' bytes, so that the script breaks ties of sessions as the
    // statistics do.
    std::vector<size_t> order(statistics.exercises.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return diary.nameBytes[statistics.exercises[a].name] < diary.nameBytes[statistics.exercises[b].name];
    });
    std::vector<size_t> position(order.size());
    for (size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
    out += "],\n\"exercises\":[";
    for (size_t i = 0; i < order.size(); ++i) {
        const ExerciseStats& exercise = statistics.exercises[order[i]];
        out += i == 0 ? "\n{\"name\":" : ",\n{\"name\":";
        text(out, diary.names[exercise.name]);
        out += ",\"part\":";
        number(out, exercise.bodyPart);
        const std::vector<Session>& sessions = exercise.sessions;
        auto columnOf = [&out, &sessions](const char* name, auto write) {
            out += ",\"";
            out += name;
            out += "\":[";
            for (size_t s = 0; s < sessions.size(); ++s) {
                if (s > 0) out.push_back(',');
                write(s);
            }
            out.push_back(']');
        };
        columnOf("day", [&](size_t s) {
            number(out, static_cast<int64_t>(sessions[s].day) - (s > 0 ? static_cast<int64_t>(sessions[s - 1].day) : 0));
        });
        columnOf("volume", [&](size_t s) { volume(out, sessions[s].volume100); });
        // Thirtieths to two decimals: the 3000ths as hundredths.
        columnOf("e1rm30", [&](size_t s) {
            if (sessions[s].e1rm3000 == kNoE1rm)
                number(out, kNoE1rm);
            else
                kg(out, sessions[s].e1rm3000);
        });
        // Each session's best set; 0 reps and weight for none.
        auto bestOf = [&sessions](size_t s) {
            const auto* best = sessions[s].best;
            return best == nullptr ? RepSet{} : RepSet{best->reps, static_cast<int>(lineWeight100(*best))};
        };
        columnOf("weight", [&](size_t s) { kg(out, bestOf(s).weight100); });
        columnOf("reps", [&](size_t s) { number(out, bestOf(s).reps); });
        // The sessions whose sets for the rep maxes are more than their best set alone.
        out += ",\"sets\":[";
        bool first = true;
        for (size_t s = 0; s < sessions.size(); ++s) {
            RepSet best = bestOf(s);
            RepSetRange sets = repSetsOf(progress, order[i], s);
            bool bestAlone = sets.size() == 1 && best.weight100 > 0 && best.reps <= kRepMaxReps &&
                             sets.begin->reps == best.reps && sets.begin->weight100 == best.weight100;
            if (bestAlone || (sets.size() == 0 && best.weight100 == 0)) continue;
            if (!first) out.push_back(',');
            first = false;
            number(out, static_cast<int64_t>(s));
            out.push_back(',');
            number(out, static_cast<int64_t>(sets.size()));
            for (const RepSet* set = sets.begin; set != sets.end; ++set) {
                out.push_back(',');
                number(out, set->reps);
                out.push_back(',');
                kg(out, set->weight100);
            }
        }
        out.push_back(']');
        out += "}";
    }
    out += "],\n\"records\":[";
    for (size_t i = 0; i < progress.records.size(); ++i) {
        const RecordEntry& record = progress.records[i];
        if (i > 0) out.push_back(',');
        out.push_back('[');
        number(out, static_cast<int64_t>(position[record.exercise]));
        out.push_back(',');
        number(out, static_cast<int64_t>(record.session));
        out.push_back(',');
        number(out, record.previous);
        out.push_back(',');
        number(out, record.reps);
        out.push_back(']');
    }
    out += "]}\n";
}
