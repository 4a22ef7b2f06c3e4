// Working out the report's numbers in integers: volumes in hundredths of a kg, e1RM in
// 3000ths of a kg.
#include "numbers/statistics.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "calendar_math.h"
#include "lift_numbers.h"
#include "numbers/dates.h"

int64_t lineWeight100(const ExerciseLine& line) { return fixedUnits(line.weight, kWeightPlaces); }

int64_t lineVolume100(const ExerciseLine& line) {
    return lineWeight100(line) * line.reps * line.sets;
}

bool lineWarmUp(const ExerciseLine& line) {
    const size_t length = sizeof kWarmUpMark - 1;
    if (line.note.compare(0, length, kWarmUpMark) != 0) return false;
    // The mark is a word of its own: the note ends there, or a blank or a sign follows.
    if (line.note.size() == length) return true;
    char next = line.note[length];
    return next == ' ' || next == '/' || next == ',' || next == ':' || next == '(' ||
           line.note.compare(length, 3, "\u3000") == 0 || line.note.compare(length, 3, "、") == 0;
}

int64_t lineE1rm3000(const ExerciseLine& line) {
    return liftE1rm3000(lineWeight100(line), line.reps, line.sets);
}

std::string volumeText(VolumeSum value) {
    bool negative = value < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    return negative ? "-" + digits : digits;
}

int64_t tenthsOf3000ths(int64_t value3000) { return liftTenthsOf3000ths(value3000); }

int64_t averageTenths(int64_t sum, int64_t count, int64_t scale) {
    // sum * 10 / (count * scale), a half up.
    return (sum * 20 + count * scale) / (2 * count * scale);
}

std::string kgText(VolumeSum value100) {
    bool negative = value100 < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value100) : static_cast<unsigned __int128>(value100);
    std::string text = volumeText(static_cast<VolumeSum>(magnitude / 100));
    int fraction = static_cast<int>(magnitude % 100);
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return negative ? "-" + text : text;
}

int bodyPartOf(const ExerciseLine& line) {
    return line.bodyPart < kBodyPartCount ? line.bodyPart : 0;
}

namespace {

// Whether set a beats set b as the best set: higher e1RM, then the heavier weight.
bool betterSet(int64_t e1rmA, const ExerciseLine& a, int64_t e1rmB, const ExerciseLine& b) {
    if (e1rmA != e1rmB) return e1rmA > e1rmB;
    return lineWeight100(a) > lineWeight100(b);
}

struct Building {
    ExerciseStats stats;
    int64_t partCounts[kBodyPartCount] = {};
};

}  // namespace

void computeDays(const Diary& diary, Statistics& statistics) {
    statistics = Statistics();
    for (const MonthData& month : diary.months) {
        BodyAverage average;
        int64_t sums[3] = {};
        int64_t counts[3] = {};
        for (const DayData& day : month.days) {
            DayRef ref;
            ref.date = dayNumber(month.year, month.month, day.day);
            ref.month = &month;
            ref.day = &day;
            for (const ExerciseLine& line : day.lines) ref.volume100 += lineVolume100(line);
            statistics.days.push_back(ref);
            if (dayTrained(day)) ++statistics.trainingDays;
            statistics.exerciseLines += static_cast<int64_t>(day.lines.size());
            statistics.totalVolume100 += ref.volume100;
            statistics.maxDayVolume100 = std::max(statistics.maxDayVolume100, ref.volume100);
            int64_t weight = fixedUnits(day.weight, kWeightPlaces);
            int64_t bodyFat = fixedUnits(day.bodyFat, kBodyPlaces);
            int32_t lean = leanBodyMassTenths(day.weight, day.bodyFat);
            if (weight > 0) sums[0] += weight, ++counts[0];
            if (bodyFat > 0) sums[1] += bodyFat, ++counts[1];
            if (lean >= 0) sums[2] += lean, ++counts[2];
        }
        if (counts[0] > 0) average.weight = averageTenths(sums[0], counts[0], 100);
        if (counts[1] > 0) average.bodyFat = averageTenths(sums[1], counts[1], 10);
        if (counts[2] > 0) average.leanBodyMass = averageTenths(sums[2], counts[2], 10);
        statistics.monthAverages.push_back(average);
    }
}

void computeStatistics(const Diary& diary, Statistics& statistics) {
    computeDays(diary, statistics);

    // Sessions, exercise by exercise, in date order (the months are in date order).
    std::unordered_map<uint32_t, size_t> index;
    std::vector<Building> building;
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        const DayData& day = *statistics.days[d].day;
        for (const ExerciseLine& line : day.lines) {
            // A line not done is a plan: no session of its own.
            if (!lineLifted(line)) continue;
            auto found = index.find(line.name);
            if (found == index.end()) {
                found = index.emplace(line.name, building.size()).first;
                building.emplace_back();
                building.back().stats.name = line.name;
            }
            Building& exercise = building[found->second];
            ++exercise.partCounts[bodyPartOf(line)];
            std::vector<Session>& sessions = exercise.stats.sessions;
            if (sessions.empty() || sessions.back().day != d) {
                sessions.emplace_back();
                sessions.back().day = d;
            }
            Session& session = sessions.back();
            session.volume100 += lineVolume100(line);
            int64_t e1rm = lineWarmUp(line) ? kNoE1rm : lineE1rm3000(line);
            if (e1rm == kNoE1rm) continue;
            if (session.best == nullptr || betterSet(e1rm, line, session.e1rm3000, *session.best)) {
                session.best = &line;
                session.e1rm3000 = e1rm;
            }
        }
    }

    for (Building& exercise : building) {
        ExerciseStats& stats = exercise.stats;
        stats.bodyPart = static_cast<int>(
            std::max_element(exercise.partCounts, exercise.partCounts + kBodyPartCount) -
            exercise.partCounts);
        int64_t highest = kNoE1rm;
        for (size_t s = 0; s < stats.sessions.size(); ++s) {
            Session& session = stats.sessions[s];
            if (session.best != nullptr && session.e1rm3000 > highest) {
                session.record = true;
                highest = session.e1rm3000;
            }
            int i = static_cast<int>(s);
            if (session.best != nullptr) {
                const Session* best = stats.bestSession < 0 ? nullptr : &stats.sessions[stats.bestSession];
                if (best == nullptr || betterSet(session.e1rm3000, *session.best, best->e1rm3000, *best->best))
                    stats.bestSession = i;
            }
            if (stats.largestSession < 0 || session.volume100 > stats.sessions[stats.largestSession].volume100)
                stats.largestSession = i;
        }
        statistics.exercises.push_back(std::move(stats));
    }
    const std::vector<std::string>& names = diary.nameBytes;
    std::sort(statistics.exercises.begin(), statistics.exercises.end(),
              [&names](const ExerciseStats& a, const ExerciseStats& b) {
                  if (a.sessions.size() != b.sessions.size()) return a.sessions.size() > b.sessions.size();
                  return names[a.name] < names[b.name];
              });

    // The ISO weeks that hold days read (a month not read leaves its weeks out, so that a
    // damaged month line far off in time costs nothing).
    for (const DayRef& day : statistics.days) {
        int64_t monday = mondayOf(day.date);
        if (statistics.weeks.empty() || statistics.weeks.back().monday != monday) {
            statistics.weeks.emplace_back();
            statistics.weeks.back().monday = monday;
        }
        WeekVolume& week = statistics.weeks.back();
        for (const ExerciseLine& line : day.day->lines) week.volume100[bodyPartOf(line)] += lineVolume100(line);
    }
}
