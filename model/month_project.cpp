/*
 * Keeps the single month document and the operations that start, replace, compare and read it. A
 * day owns its exercise array through a raw pointer, so arrays are freed before a record is
 * overwritten, and a month taken over leaves its source without pointers. Both a reset of the
 * document and a reset of a separate record end in the same start routine, which clamps the
 * calendar values and fills the day slots. Today's date comes from the clock unless an override is
 * set.
 */
#include "month_project.h"

#include <cstring>
#include <ctime>

#include "text.h"

MonthProject monthProject;
bool isModified = false;
bool trackChanges = true;
char documentTitle[kPathSize] = "無題";
char documentPath[kPathSize] = "";

const char kUntitledTitle[] = "無題";

namespace {

bool todayOverridden = false;
LocalDate todayOverride = {0, 0, 0};

}  // namespace

// A month outside 1..12 counts as January, which keeps the table index in range; entry 0 is only
// padding.
int32_t daysInMonthOf(int32_t year, int32_t month) {
    static const int32_t kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) month = 1;
    if (month != 2) return kDays[month];
    // The comparisons add as 0 or 1: 2024 gives 28+1-0+0 = 29, 1900 gives 28+1-1+0 = 28, 2000
    // gives 28+1-1+1 = 29.
    return 28 + (year % 4 == 0) - (year % 100 == 0) + (year % 400 == 0);
}

// Fills the record without freeing anything: the old exercise pointers are overwritten, so the
// caller must release them first or they leak. `dayIndex` is 0-based.
static void startMonth(MonthProject& month, int32_t year, int32_t monthNumber, int64_t dayIndex,
                FixedValue height, FixedValue weight, FixedValue bodyFat) {
    if (year == -1) {
        LocalDate today = localToday();
        year = today.year;
        monthNumber = today.month;
        dayIndex = static_cast<int64_t>(today.day) - 1;
    } else if (year < 1900) {
        // Only -1 means today; other years below 1900, 0 included, become 1900.
        year = 1900;
    }
    if (monthNumber < 1 || monthNumber > 12) monthNumber = 1;
    month.year = year;
    month.month = monthNumber;
    month.daysInMonth = daysInMonthOf(year, monthNumber);
    if (dayIndex < 0) dayIndex = 0;
    // Day 31 asked for in February 2023 arrives as index 30 and ends as 27, the last real day.
    if (dayIndex > month.daysInMonth - 1) dayIndex = month.daysInMonth - 1;
    month.currentDay = static_cast<int32_t>(dayIndex);
    // All 31 slots are filled, also those past the end of a short month.
    for (DayRecord& day : month.days) {
        std::memset(&day, 0, sizeof day);
        setDayHeight(day, height);
        setDayWeight(day, weight);
        setDayBodyFat(day, bodyFat);
        day.intensity = kRestDay;
        day.condition = kPlainCondition;
        day.exercises = nullptr;
    }
}

void resetMonth(MonthProject& month, int32_t year, int32_t monthNumber, int32_t day,
                FixedValue height, FixedValue weight, FixedValue bodyFat) {
    releaseMonthExercises(month);
    // The day is widened before 1 is subtracted, so even the lowest int32_t cannot overflow; the
    // clamp then makes it 0.
    startMonth(month, year, monthNumber, static_cast<int64_t>(day) - 1, height, weight, bodyFat);
}

void resetMonth(MonthProject& month, int32_t year, int32_t monthNumber, int32_t day,
                int32_t height, int32_t weight, int32_t bodyFat) {
    resetMonth(month, year, monthNumber, day, FixedValue{lowWord(height), 0},
               FixedValue{lowWord(weight), 0}, FixedValue{lowWord(bodyFat), 0});
}

void resetMonthProject(int32_t year, int32_t month, int32_t day, int32_t height,
                       int32_t weight, int32_t bodyFat) {
    resetMonthProject(year, month, day, FixedValue{lowWord(height), 0},
                      FixedValue{lowWord(weight), 0}, FixedValue{lowWord(bodyFat), 0});
}

void resetMonthProject(int32_t year, int32_t month, int32_t day, FixedValue height,
                       FixedValue weight, FixedValue bodyFat) {
    isModified = false;
    resetMonth(monthProject, year, month, day, height, weight, bodyFat);
    documentPath[0] = '\0';
    copyText(documentTitle, sizeof documentTitle, kUntitledTitle);
}

void releaseMonthExercises(MonthProject& month) {
    for (DayRecord& day : month.days) {
        delete[] day.exercises;
        day.exercises = nullptr;
        day.exerciseCount = 0;
    }
}

void releaseAllExercises() { releaseMonthExercises(monthProject); }

void releaseDayExercises(int day) {
    if (day < 0 || day >= kDaySlots) return;
    delete[] monthProject.days[day].exercises;
    monthProject.days[day].exercises = nullptr;
    monthProject.days[day].exerciseCount = 0;
}

// Copies the record with its pointers, so the arrays change owner without being copied. Adopting
// the document itself must do nothing, since the release would free the very arrays to be kept.
void adoptMonth(MonthProject& source) {
    if (&source == &monthProject) return;
    releaseAllExercises();
    monthProject = source;
    // Both records point at the same arrays now; clearing the source keeps a later release of it
    // from freeing them again.
    for (DayRecord& day : source.days) {
        day.exercises = nullptr;
        day.exerciseCount = 0;
    }
}

// `day` matters only for selector 4; an unknown selector or a day outside the slots gives 0.
int32_t getProjectValue(int selector, int day) {
    switch (selector) {
    case 0: return monthProject.year;
    case 1: return monthProject.month;
    case 2: return monthProject.currentDay;
    case 3: return monthProject.daysInMonth;
    case 4:
        if (day < 0 || day >= kDaySlots) return 0;
        return static_cast<int32_t>(monthProject.days[day].exerciseCount);
    default: return 0;
    }
}

// For selector 4, `a` is the day and `b` the count. The array is left alone, so it must already
// hold that many entries.
void setProjectValue(int selector, int32_t a, int32_t b) {
    switch (selector) {
    case 0: monthProject.year = a; break;
    case 1: monthProject.month = a; break;
    case 2: monthProject.currentDay = a; break;
    case 3: monthProject.daysInMonth = a; break;
    case 4:
        if (a >= 0 && a < kDaySlots) monthProject.days[a].exerciseCount = static_cast<uint32_t>(b);
        break;
    default: break;
    }
}

// Bytes after the terminator are ignored, so leftovers of a longer text don't make two fields
// differ.
static bool sameText(const char* a, const char* b, size_t size) {
    return std::strncmp(a, b, size) == 0;
}

static bool sameEntry(const ExerciseEntry& a, const ExerciseEntry& b) {
    return a.number == b.number && sameText(a.name, b.name, kNameSize) &&
           a.bodyPart == b.bodyPart && a.weight == b.weight &&
           a.weightFraction == b.weightFraction && a.reps == b.reps &&
           a.sets == b.sets && sameText(a.note, b.note, kTextSize);
}

static bool sameDay(const DayRecord& a, const DayRecord& b) {
    if (a.height != b.height || a.weight != b.weight || a.bodyFat != b.bodyFat ||
        a.heightFraction != b.heightFraction || a.weightFraction != b.weightFraction ||
        a.bodyFatFraction != b.bodyFatFraction ||
        a.intensity != b.intensity || a.targets != b.targets || a.calories != b.calories ||
        a.protein != b.protein || a.carbohydrate != b.carbohydrate || a.fat != b.fat ||
        a.condition != b.condition || a.supplements != b.supplements ||
        !sameText(a.memo, b.memo, kTextSize) || !sameText(a.dateNote, b.dateNote, kNameSize))
        return false;
    // A count without an array is taken as 0, so the loop below never follows a null pointer.
    uint32_t countA = a.exercises ? a.exerciseCount : 0;
    uint32_t countB = b.exercises ? b.exerciseCount : 0;
    if (countA != countB) return false;
    for (uint32_t i = 0; i < countA; ++i) {
        if (!sameEntry(a.exercises[i], b.exercises[i])) return false;
    }
    return true;
}

bool monthsEqual(const MonthProject& a, const MonthProject& b) {
    if (a.year != b.year || a.month != b.month || a.currentDay != b.currentDay ||
        a.daysInMonth != b.daysInMonth)
        return false;
    for (int d = 0; d < kDaySlots; ++d) {
        if (!sameDay(a.days[d], b.days[d])) return false;
    }
    return true;
}

LocalDate localToday() {
    if (todayOverridden) return todayOverride;
    std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    // The C library counts years from 1900 and months from 0.
    return LocalDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

// A null date only clears the flag; the stored date stays but is no longer read.
void setTodayForTesting(const LocalDate* date) {
    todayOverridden = date != nullptr;
    if (date != nullptr) todayOverride = *date;
}
