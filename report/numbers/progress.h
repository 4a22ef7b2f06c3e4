// The numbers a lifter steers by, worked out from the statistics of the whole diary:
//   - a set: a lifted line (lineLifted) counts its `sets` (one of 0 sets or 0 reps makes none);
//     a body part's sets of a day or week are the sets of its lines, and it is trained on a day
//     that has one of its sets;
//   - the productive range of hard sets per body part and week, kSetsBandLow..kSetsBandHigh;
//   - rep maxes (weights in hundredths of a kg): per exercise the heaviest weight lifted for at
//     least 1, 2, ... 12 reps (a set of more reps counts for the fewer, one of more than 12 for
//     12), by lines with a weight that make a set; the earliest session on a tie. Beside them
//     the best set of more than 12 reps: the heaviest (the earliest on a tie);
//   - the records timeline, newest first: every session the statistics mark as an e1RM record,
//     with the record it beat (the exercise's record before it); and every other session that
//     beats a rep max an earlier session set, as a rep-max record of the most reps it beat,
//     with the rep max it beat;
//   - the trend: an exponentially smoothed average of the daily values, each day moving it
//     kTrendSmoothing of the way to that day's value, from the first day with a value on; a day
//     without a value carries it on unchanged. Weight and lean body mass each have their own,
//     from the exact values (kg).
//     Its rate: the change over the kRateDays days up to the last day, per week, when a value
//     was entered in them;
//   - the report's last day: the last day read that holds anything besides the body values a
//     month starts with (a line done, a memo, a note, nutrition, a choice); the last day
//     read when none does. The rest of a month after it is the diary's empty days to come.
//   - the days a rate per week stands on: the calendar days of the period from the diary's
//     first day with an entry (as above) to the report's last day; a month without a file
//     counts as days without training (coveredDays). A rate over fewer than
//     kShortRateDays days is shown as such, not weighed against the band.
#ifndef STHENOLOG_REPORT_PROGRESS_H
#define STHENOLOG_REPORT_PROGRESS_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/statistics.h"

constexpr int kSetsBandLow = 10;
constexpr int kSetsBandHigh = 20;
constexpr int kRepMaxReps = kLiftRepMaxReps;
constexpr int kRateDays = 28;
constexpr int kShortRateDays = 14;

// The sets a line makes (none for a warm-up line).
int64_t lineSets(const ExerciseLine& line);

// Whether a day holds anything besides the body values a new month starts with.
bool dayHasEntries(const DayData& day);

// A body part's sets and volume on one training day.
struct DayPartSets {
    size_t day = 0;  // index into Statistics::days
    int part = 0;
    int64_t sets = 0;
    VolumeSum volume100 = 0;
};

struct WeekSets {
    int64_t monday = 0;
    int64_t sets[kBodyPartCount] = {};
    int64_t days[kBodyPartCount] = {};  // days with a set of the body part
};

// A set that counts for the rep maxes (more than kRepMaxReps reps count as kRepMaxReps).
struct RepSet {
    int reps = 0;
    int weight100 = 0;
};

struct RepMax {
    int weight100 = 0;   // 0: none
    size_t session = 0;  // index into the exercise's sessions
};

struct RecordEntry {
    size_t exercise = 0;   // index into Statistics::exercises
    size_t session = 0;    // index into its sessions
    int64_t previous = -1; // the session of the record it beat; -1 for the first
    int reps = 0;          // 0: an e1RM record; else a rep-max record of this many reps
    int beatenWeight100 = 0;  // of a rep-max record: the rep max it beat
};

struct Progress {
    size_t lastDay = 0;   // index into Statistics::days
    size_t firstDay = 0;  // the first day with an entry (the last day when none has one)
    std::vector<DayPartSets> dayParts;   // by day, then body part
    std::vector<WeekSets> weeks;         // the weeks of Statistics::weeks, in the same order
    std::vector<std::array<RepMax, kRepMaxReps>> repMaxes;  // per Statistics::exercises
    std::vector<RepMax> moreReps;  // the best set of more than kRepMaxReps reps, per exercise
    std::vector<RecordEntry> records;    // newest first, then in the order of Statistics::exercises
    // Per day of Statistics::days; negative before the first value.
    std::vector<double> trendWeight;
    std::vector<double> trendLean;
    // The sets of each session that can hold a rep max (repSetsOf), per exercise of
    // Statistics::exercises: session s has sets[setStart[s]] .. sets[setStart[s + 1] - 1].
    struct SessionSets {
        std::vector<RepSet> sets;
        std::vector<uint32_t> setStart;
    };
    std::vector<SessionSets> sessionSets;
    bool hasWeightRate = false;
    bool hasLeanRate = false;
    double weightRate = 0;  // kg per week over the last kRateDays days up to lastDay
    double leanRate = 0;
};

void computeProgress(const Statistics& statistics, Progress& progress);

// The trend's rate (kg per week) over the kRateDays days up to day `last` (an index into
// Statistics::days), of the weight or of the lean body mass; false when no value was entered
// in them. progress.weightRate and leanRate are those up to the report's last day.
bool trendRate(const Statistics& statistics, const Progress& progress, size_t last, bool lean, double& rate);

// The calendar days of [from, to] (day numbers) that the diary covers: those from its first
// day with an entry to the report's last day. 0 for an empty diary.
int64_t coveredDays(const Statistics& statistics, const Progress& progress, int64_t from, int64_t to);

// The periods the report offers: "4w", "3m", "12m" (the last 4 weeks, 3 and 12 months up to the
// report's last day), a year such as "2024", and "all".
bool isPeriodText(const std::string& text);
// Whether the diary has days of the period: a year needs a day read up to the last day.
bool diaryHasPeriod(const std::string& text, const Statistics& statistics, const Progress& progress);
// The last 12 months when the diary reaches further back, else all of it.
std::string defaultPeriod(const Statistics& statistics, const Progress& progress);

// The sets of session `s` of exercise `e` that can hold a rep max: for each number of reps the
// heaviest (those of more than kRepMaxReps reps as one, with the most reps at its weight), and
// only those that no other set of the session beats in both weight and reps; by reps, fewest
// first. The first is the session's heaviest set.
struct RepSetRange {
    const RepSet* begin;
    const RepSet* end;
    size_t size() const { return static_cast<size_t>(end - begin); }
};
RepSetRange repSetsOf(const Progress& progress, size_t e, size_t s);

#endif
