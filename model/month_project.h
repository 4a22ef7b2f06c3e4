// The month document: 31 day slots with their exercise rows, and the document state.
// Platform-free: builds natively and for Windows.
#ifndef STHENOLOG_MONTH_PROJECT_H
#define STHENOLOG_MONTH_PROJECT_H

#include <cstdint>

#include "decimal.h"

constexpr int kDaySlots = 31;
constexpr int kNameSize = 60;    // exercise names and date notes: 59 bytes and the zero
constexpr int kTextSize = 256;   // memos and notes: 255 bytes and the zero
constexpr int kPathSize = 260;   // paths, file titles, the window title
// The intensity and condition every day of a new month starts with.
constexpr uint8_t kRestDay = 3;         // 休養日
constexpr uint8_t kPlainCondition = 2;  // 普通

struct ExerciseEntry {
    int32_t number;
    char name[kNameSize];
    uint8_t bodyPart;
    uint16_t weight;  // whole kg; weightFraction holds the hundredths
    uint16_t reps;
    uint16_t sets;
    char note[kTextSize];
    uint8_t weightFraction;  // hundredths of a kg beyond `weight`
};

struct DayRecord {
    uint16_t height;   // whole cm, kg and %; the fractions below hold the decimals
    uint16_t weight;
    uint16_t bodyFat;
    uint8_t heightFraction;   // tenths of a cm
    uint8_t weightFraction;   // hundredths of a kg
    uint8_t bodyFatFraction;  // tenths of a %
    uint8_t intensity;     // 0 高強度 .. 4 その他
    int16_t targets;       // bit i: target group i
    int32_t calories;
    int32_t protein;
    int32_t carbohydrate;
    int32_t fat;
    uint8_t condition;     // 0 絶好調 .. 3 不調
    uint8_t supplements;   // bit 0 プロテイン .. bit 3 クレアチン
    char memo[kTextSize];  // line breaks as CR LF
    char dateNote[kNameSize];
    uint32_t exerciseCount;
    ExerciseEntry* exercises;  // owned; nullptr while exerciseCount is 0
};

struct MonthProject {
    int32_t year;
    int32_t month;
    int32_t currentDay;    // 0-based
    int32_t daysInMonth;
    DayRecord days[kDaySlots];
};

// The fields with decimals as values, and back.
inline FixedValue exerciseWeight(const ExerciseEntry& entry) {
    return FixedValue{entry.weight, entry.weightFraction};
}
inline void setExerciseWeight(ExerciseEntry& entry, FixedValue value) {
    entry.weight = value.whole;
    entry.weightFraction = value.fraction;
}
inline FixedValue dayHeight(const DayRecord& day) { return FixedValue{day.height, day.heightFraction}; }
inline FixedValue dayWeight(const DayRecord& day) { return FixedValue{day.weight, day.weightFraction}; }
inline FixedValue dayBodyFat(const DayRecord& day) {
    return FixedValue{day.bodyFat, day.bodyFatFraction};
}
inline void setDayHeight(DayRecord& day, FixedValue value) {
    day.height = value.whole;
    day.heightFraction = value.fraction;
}
inline void setDayWeight(DayRecord& day, FixedValue value) {
    day.weight = value.whole;
    day.weightFraction = value.fraction;
}
inline void setDayBodyFat(DayRecord& day, FixedValue value) {
    day.bodyFat = value.whole;
    day.bodyFatFraction = value.fraction;
}

// The one document of the run and its state.
extern MonthProject monthProject;
extern bool isModified;
extern bool trackChanges;
extern char documentTitle[kPathSize];
extern char documentPath[kPathSize];

extern const char kUntitledTitle[];  // "無題"

// Number of days of a month; February follows the Gregorian leap-year rule.
int32_t daysInMonthOf(int32_t year, int32_t month);

// Starts a new month in the given record (no document state is touched). year -1 takes
// today's date from the local clock and ignores month and day. A day outside the month is
// clamped into 0..daysInMonth-1 so that currentDay always indexes a real day. The record's
// exercise arrays are released first, so it must hold valid pointers or none (a
// zero-initialised record holds none).
void resetMonth(MonthProject& month, int32_t year, int32_t monthNumber, int32_t day,
                int32_t height, int32_t weight, int32_t bodyFat);
// The same with body values that may hold decimals.
void resetMonth(MonthProject& month, int32_t year, int32_t monthNumber, int32_t day,
                FixedValue height, FixedValue weight, FixedValue bodyFat);

// resetMonth on the document, then path empty, title "無題", isModified clear.
void resetMonthProject(int32_t year, int32_t month, int32_t day, int32_t height,
                       int32_t weight, int32_t bodyFat);
void resetMonthProject(int32_t year, int32_t month, int32_t day, FixedValue height,
                       FixedValue weight, FixedValue bodyFat);

// Frees the exercise arrays of a month record (every slot) and sets them to none, with an
// exercise count of 0 (callers that allocate a new array set the count afterwards).
void releaseMonthExercises(MonthProject& month);
// The same on the document, for every slot or for one day (an index outside 0..30 does
// nothing).
void releaseAllExercises();
void releaseDayExercises(int day);

// Moves a whole month into the document: the document's arrays are released first and the
// source is left with no arrays.
void adoptMonth(MonthProject& source);

// True when two month records hold the same calendar values and the same content in every
// slot (texts compared up to their terminator, exercises entry by entry).
bool monthsEqual(const MonthProject& a, const MonthProject& b);

// Selector accessors used by the day list: 0 year, 1 month, 2 currentDay, 3 daysInMonth,
// 4 exerciseCount of a day.
int32_t getProjectValue(int selector, int day);
void setProjectValue(int selector, int32_t a, int32_t b);

// Today's local date, overridable by tests through setTodayForTesting.
struct LocalDate {
    int32_t year;
    int32_t month;
    int32_t day;
};
LocalDate localToday();
void setTodayForTesting(const LocalDate* date);  // nullptr restores the clock

#endif
