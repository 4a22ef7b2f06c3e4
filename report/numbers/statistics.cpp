// Working out the report's numbers in integers: volumes in hundredths of a kg, e1RM in
// 3000ths of a kg.
#include "numbers/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>

#include "calendar_math.h"
#include "lift_numbers.h"
#include "numbers/dates.h"



// Takes the line's own weight, without the body weight. The best sets and records instead pass
// lineLoad100 to loadE1rm3000, so for a body-weight exercise the two differ.
int64_t lineE1rm3000(const ExerciseLine& line) { return loadE1rm3000(lineWeight100(line), line); }

// The flag is looked up by the joined name, so lines under either name get the same treatment. 20
// kg added on a day of 80.5 kg gives 2000 + 8050 = 10050. bodyLoad100 must already be filled for
// day d, as computeStatistics does before its first call.
int64_t lineLoad100(const Statistics& statistics, size_t d, const ExerciseLine& line) {
    int64_t weight = lineWeight100(line);
    uint32_t name = exerciseNameOf(statistics, line);
    if (name < statistics.bodyWeight.size() && statistics.bodyWeight[name]) weight += statistics.bodyLoad100[d];
    return weight;
}

int64_t loadE1rm3000(int64_t load100, const ExerciseLine& line) {
    return liftE1rm3000(load100, line.reps, line.sets);
}

namespace {

// The decimal digits of a magnitude, ending at `end`; the first digit's place. Most numbers
// fit in 64 bits, whose digits come far cheaper than those of 128.
char* digitsOf(unsigned __int128 magnitude, char* end) {
    char* at = end;
    while (magnitude > UINT64_MAX) {
        *--at = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    uint64_t rest = static_cast<uint64_t>(magnitude);
    // Runs at least once, so that 0 comes out as "0" and not as an empty text.
    do {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    return at;
}

}  // namespace

std::string volumeText(VolumeSum value) {
    bool negative = value < 0;
    // Negated after the cast: the lowest 128-bit value has no positive counterpart in the signed
    // type, while the unsigned negation gives its exact magnitude. That has at most 39 digits,
    // which with the sign fit in the buffer.
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    char text[48];
    char* end = text + sizeof text;
    char* at = digitsOf(magnitude, end);
    if (negative) *--at = '-';
    return std::string(at, end);
}

int64_t tenthsOf3000ths(int64_t value3000) { return liftTenthsOf3000ths(value3000); }

// The count must not be 0; computeDays checks it before each call. Two weights adding up to 16110
// hundredths average 80.55 kg: (322200 + 200) / 400 = 806 tenths. The division drops the
// remainder, so half up holds for sums of 0 or more.
int64_t averageTenths(int64_t sum, int64_t count, int64_t scale) {
    // sum * 10 / (count * scale), a half up.
    return (sum * 20 + count * scale) / (2 * count * scale);
}

std::string kgText(VolumeSum value100) {
    bool negative = value100 < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value100) : static_cast<unsigned __int128>(value100);
    int fraction = static_cast<int>(magnitude % 100);
    char text[48];
    // The digits grow to the left from here and the fraction to the right, into the three
    // characters held back for the point and two digits.
    char* end = text + sizeof text - 3;  // room for the fraction
    char* at = digitsOf(magnitude / 100, end);
    if (negative) *--at = '-';
    if (fraction != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 10);
        // Only a trailing zero is dropped: 150 becomes "1.5", while 105 keeps its inner zero and
        // becomes "1.05".
        if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
    }
    return std::string(at, end);
}

int bodyPartOf(const ExerciseLine& line) {
    return line.bodyPart < kBodyPartCount ? line.bodyPart : 0;
}

namespace {

// Whether set a beats set b as the best set: higher e1RM, then the heavier load.
bool betterSet(int64_t e1rmA, int64_t loadA, int64_t e1rmB, int64_t loadB) {
    // Equal sets beat each other in neither direction, so callers going through them in order keep
    // the first.
    if (e1rmA != e1rmB) return e1rmA > e1rmB;
    return loadA > loadB;
}

// An exercise while its lines are read. The counts per body part serve only to choose
// stats.bodyPart and are dropped afterwards.
struct Building {
    ExerciseStats stats;
    int64_t partCounts[kBodyPartCount] = {};
};

}  // namespace

// Each DayRef points into the diary, as does Session::best later, so the diary must outlive the
// statistics and its months, days and lines must not be moved meanwhile.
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
            // Each value has its own count, so a day without a weight does not pull the average
            // down. The weight is summed in hundredths and the other two in tenths, hence the
            // scales 100 and 10 below.
            if (weight > 0) sums[0] += weight, ++counts[0];
            if (bodyFat > 0) sums[1] += bodyFat, ++counts[1];
            if (lean >= 0) sums[2] += lean, ++counts[2];
        }
        if (counts[0] > 0) average.weight = averageTenths(sums[0], counts[0], 100);
        if (counts[1] > 0) average.bodyFat = averageTenths(sums[1], counts[1], 10);
        if (counts[2] > 0) average.leanBodyMass = averageTenths(sums[2], counts[2], 10);
        // Added even for a month without values, so that the averages keep the same index as
        // diary.months.
        statistics.monthAverages.push_back(average);
    }
}

void computeStatistics(const Diary& diary, Statistics& statistics) {
    // Has to come first, since it resets the whole of `statistics`. The joined names, flags and
    // body loads follow before any line is read, because exerciseNameOf and lineLoad100 depend on
    // them.
    computeDays(diary, statistics);
    statistics.sameAs = diary.sameAs;
    statistics.bodyWeight = diary.bodyWeight;
    // The body weight of each day for the loads: the day's own, else the trend carried on.
    statistics.bodyLoad100.assign(statistics.days.size(), 0);
    if (!diary.bodyWeight.empty()) {
        double trend = -1.0;
        for (size_t d = 0; d < statistics.days.size(); ++d) {
            int64_t weight = fixedUnits(statistics.days[d].day->weight, kWeightPlaces);
            if (weight > 0) {
                double kg = weight / 100.0;
                trend = trend < 0 ? kg : trend + kTrendSmoothing * (kg - trend);
            }
            // A day's own weight goes in unsmoothed. After 80.00 and 82.00 kg the second day uses
            // 8200, and a day without a weight after it uses the trend, 80.0 + 0.1 * 2.0 = 80.2
            // kg, so 8020.
            statistics.bodyLoad100[d] = weight > 0 ? weight : trend < 0 ? 0 : std::llround(trend * 100);
        }
    }

    // Sessions, exercise by exercise, in date order (the months are in date order).
    // The exercise of each name, by the name's index (SIZE_MAX: none yet).
    std::vector<size_t> index(diary.names.size(), SIZE_MAX);
    std::vector<Building> building;
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        const DayData& day = *statistics.days[d].day;
        for (const ExerciseLine& line : day.lines) {
            // A line not done is a plan: no session of its own.
            if (!lineLifted(line)) continue;
            uint32_t name = exerciseNameOf(diary, line);
            size_t& found = index[name];
            if (found == SIZE_MAX) {
                found = building.size();
                building.emplace_back();
                building.back().stats.name = name;
            }
            Building& exercise = building[found];
            ++exercise.partCounts[bodyPartOf(line)];
            std::vector<Session>& sessions = exercise.stats.sessions;
            // The days are visited in order, so a session of today can only be the last one.
            // Further lines of the exercise on the same day join it.
            if (sessions.empty() || sessions.back().day != d) {
                sessions.emplace_back();
                sessions.back().day = static_cast<uint32_t>(d);
            }
            Session& session = sessions.back();
            session.volume100 += lineVolume100(line);
            int64_t load = lineLoad100(statistics, d, line);
            // Tested only after the volume was added: a warm-up line, or one without an e1RM,
            // still counts for the session's volume but cannot be its best set.
            int64_t e1rm = lineWarmUp(line) ? kNoE1rm : loadE1rm3000(load, line);
            if (e1rm == kNoE1rm) continue;
            if (session.best == nullptr || betterSet(e1rm, load, session.e1rm3000, session.bestLoad100)) {
                session.best = &line;
                session.bestLoad100 = load;
                session.e1rm3000 = e1rm;
                session.bestReps = line.reps;
            }
        }
    }

    for (Building& exercise : building) {
        ExerciseStats& stats = exercise.stats;
        stats.bodyWeight = stats.name < diary.bodyWeight.size() && diary.bodyWeight[stats.name];
        // max_element returns the first of equal counts, which gives the lowest body part index on
        // a tie. The counts are of lines, not of sets.
        stats.bodyPart = static_cast<int>(
            std::max_element(exercise.partCounts, exercise.partCounts + kBodyPartCount) -
            exercise.partCounts);
        int64_t highest = kNoE1rm;
        for (size_t s = 0; s < stats.sessions.size(); ++s) {
            Session& session = stats.sessions[s];
            // Only a higher e1RM makes a record; equalling the old one does not. 100 kg x 5 gives
            // 10000 * 35 = 350000, and a later 102.5 kg x 4 gives 10250 * 34 = 348500, so the
            // heavier weight is no record here.
            if (session.best != nullptr && session.e1rm3000 > highest) {
                session.record = true;
                highest = session.e1rm3000;
            }
            int i = static_cast<int>(s);
            if (session.best != nullptr) {
                const Session* best = stats.bestSession < 0 ? nullptr : &stats.sessions[stats.bestSession];
                if (best == nullptr || betterSet(session.e1rm3000, session.bestLoad100, best->e1rm3000, best->bestLoad100))
                    stats.bestSession = i;
            }
            // Unlike the best session this needs no e1RM, so an exercise with sessions always has
            // a largest one.
            if (stats.largestSession < 0 || session.volume100 > stats.sessions[stats.largestSession].volume100)
                stats.largestSession = i;
        }
        stats.sessions.shrink_to_fit();  // no room left over beside each exercise's sessions
        statistics.exercises.push_back(std::move(stats));
    }
    const std::vector<std::string>& names = diary.nameBytes;
    std::sort(statistics.exercises.begin(), statistics.exercises.end(),
              [&names](const ExerciseStats& a, const ExerciseStats& b) {
                  // From here on an exercise is known by its place in this order, which Progress
                  // uses for its own lists. Sorting again later would break those indices.
                  if (a.sessions.size() != b.sessions.size()) return a.sessions.size() > b.sessions.size();
                  return names[a.name] < names[b.name];
              });

    // The ISO weeks that hold days read (a month not read leaves its weeks out, so that a
    // damaged month line far off in time costs nothing).
    for (const DayRef& day : statistics.days) {
        int64_t monday = mondayOf(day.date);
        // The days come in date order, so comparing with the last week is enough. A week is opened
        // by any day read, trained or not.
        if (statistics.weeks.empty() || statistics.weeks.back().monday != monday) {
            statistics.weeks.emplace_back();
            statistics.weeks.back().monday = monday;
        }
        WeekVolume& week = statistics.weeks.back();
        for (const ExerciseLine& line : day.day->lines) week.volume100[bodyPartOf(line)] += lineVolume100(line);
    }
}
