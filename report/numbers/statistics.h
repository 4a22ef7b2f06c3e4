// The numbers of the report, worked out from the months read:
//   - a day's date is the month's year and month with day = slot + 1; a training day has at
//     least one line done (lineLifted); a line not done is a plan and counts for nothing;
//   - weights are exact to 0.01 kg, and every figure made from them is worked out in whole
//     units of their last place;
//   - volume of a line = weight x reps x sets, in hundredths of a kg; weight 0 gives volume 0;
//   - e1RM of a line with weight > 0 and at least one set: reps 1 -> the weight, reps 2..12 ->
//     weight x (1 + reps/30), other reps -> none (a line of 0 sets was not done: it is no best
//     set and no record). Kept exactly in 3000ths of a kilogram (hundredths x thirtieths);
//   - the volumes of a day and beyond add up in 128 bits: the most a day can hold (10,000 lines
//     of 65535.99 kg x 65535 x 65535, in hundredths) is beyond 64 bits;
//   - an exercise is its name as the files hold it (or the name it was joined to, name_rules.h); its body part the one its lines carry most often (the
//     lowest index on a tie); a session is a day on which one of its lines was done, its best set
//     the line with the highest e1RM (the heavier weight on a tie, then the first line);
//   - a personal record is a session whose best e1RM is above that of every earlier session
//     of the exercise (the first session with an e1RM is the first record);
//   - weeks are ISO weeks, Monday first.
#ifndef STHENOLOG_REPORT_STATISTICS_H
#define STHENOLOG_REPORT_STATISTICS_H

#include <cstdint>
#include <string>
#include <vector>

#include "catalog.h"
#include "lift_numbers.h"
#include "read/diary_data.h"

constexpr int64_t kNoE1rm = kNoLiftE1rm;
// The trend's step: each day with a value moves it this part of the way to the value.
constexpr double kTrendSmoothing = 0.1;

// A sum of volumes: wide enough for any number of months of the largest days.
using VolumeSum = __int128;
// Its decimal digits.
std::string volumeText(VolumeSum value);

// A warm-up line (ExerciseLine::warmUp) makes no set of a body part's week, no rep max, best
// set or record.
inline bool lineWarmUp(const ExerciseLine& line) { return line.warmUp; }

// A line's weight in hundredths of a kilogram.
inline int64_t lineWeight100(const ExerciseLine& line) { return fixedUnits(line.weight, kWeightPlaces); }
// A line's volume in hundredths of a kilogram, and its e1RM in 3000ths (kNoE1rm for none).
inline int64_t lineVolume100(const ExerciseLine& line) { return lineWeight100(line) * line.reps * line.sets; }
int64_t lineE1rm3000(const ExerciseLine& line);
// A value in 3000ths as tenths of a kilogram, rounded to the nearest, a half up (a half comes
// only from a weight with a fraction).
int64_t tenthsOf3000ths(int64_t value3000);

// A day of the months read, in date order.
struct DayRef {
    int64_t date = 0;  // day number (dates.h)
    const MonthData* month = nullptr;
    const DayData* day = nullptr;
    VolumeSum volume100 = 0;
};

// In the order that packs it tightest: a diary holds one for each exercise of each day.
struct Session {
    VolumeSum volume100 = 0;     // of all the exercise's lines that day
    const ExerciseLine* best = nullptr;  // the best set, or nullptr when no line has an e1RM
    int64_t bestLoad100 = 0;     // its load (lineLoad100)
    int64_t e1rm3000 = kNoE1rm;  // of the best set
    uint32_t day = 0;            // index into Statistics::days
    // The best set's reps, kept beside its load so that what is written of every session need
    // not go back to its line (0 for none).
    uint16_t bestReps = 0;
    bool record = false;
};

struct ExerciseStats {
    uint32_t name = 0;  // index into Diary::names
    bool bodyWeight = false;  // its load includes the body weight (lineLoad100)
    int bodyPart = 0;
    std::vector<Session> sessions;  // by date
    int bestSession = -1;           // highest e1RM (heavier weight, then earlier, on a tie); -1: none
    int largestSession = -1;        // highest session volume (the earlier on a tie)
};

struct WeekVolume {
    int64_t monday = 0;
    VolumeSum volume100[kBodyPartCount] = {};
};

struct BodyAverage {
    // Averages of the month's days that have the value, in tenths (rounded half up); -1 when
    // none has it.
    int64_t weight = -1;
    int64_t bodyFat = -1;
    int64_t leanBodyMass = -1;
};

struct Statistics {
    std::vector<DayRef> days;             // every day of the months read
    std::vector<ExerciseStats> exercises; // by sessions (most first), then name (the files' bytes)
    std::vector<WeekVolume> weeks;        // the ISO weeks that hold days read, in order
    std::vector<BodyAverage> monthAverages;  // one per month of the diary
    int64_t trainingDays = 0;
    int64_t exerciseLines = 0;
    VolumeSum totalVolume100 = 0;
    VolumeSum maxDayVolume100 = 0;
    std::vector<uint32_t> sameAs;  // Diary::sameAs: the exercise a line's name counts as
    std::vector<bool> bodyWeight;  // Diary::bodyWeight, per name
    // Per day: the body weight a body-weight exercise's load includes, in hundredths of a kg:
    // the day's weight, else the weight trend that day (to 0.01 kg), 0 before the first weight.
    std::vector<int64_t> bodyLoad100;
};

// The load of a line done on day `d`, in hundredths of a kg: its weight, and for an exercise
// whose load includes the body weight (Diary::bodyWeight) the day's body weight besides; 0 for
// none. The e1RM, the best sets, the rep maxes and the records are of loads; volumes are of the
// lines' own weights.
int64_t lineLoad100(const Statistics& statistics, size_t d, const ExerciseLine& line);
// The e1RM (3000ths) of a lifted line of that load; kNoE1rm for none.
int64_t loadE1rm3000(int64_t load100, const ExerciseLine& line);

// The name of the exercise a line counts for, by the names joined (Diary::sameAs).
inline uint32_t exerciseNameOf(const Statistics& statistics, const ExerciseLine& line) {
    return statistics.sameAs.empty() ? line.name : statistics.sameAs[line.name];
}

void computeStatistics(const Diary& diary, Statistics& statistics);
// Only the days and what is added up over them (days, trainingDays, exerciseLines,
// totalVolume, maxDayVolume, monthAverages): all that a table of the days or lines needs.
void computeDays(const Diary& diary, Statistics& statistics);

// The body part a line counts for in the weekly volume: its own index, 0 for one out of range
// (as the diary shows it).
int bodyPartOf(const ExerciseLine& line);

// Rounded tenths of sum / count (half up), for averages; `scale` units make one (100 for a sum
// of hundredths, 10 for tenths, 1 for whole numbers).
int64_t averageTenths(int64_t sum, int64_t count, int64_t scale = 1);

// The kilograms of a value in hundredths as the exports write them: the shortest decimal
// ("1500", "1562.5", "0.01").
std::string kgText(VolumeSum value100);

#endif
