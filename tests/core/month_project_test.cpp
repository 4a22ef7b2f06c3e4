/*
 * Checks the month model: how a reset clamps a date and fills the day slots, which fields the
 * numbered selectors reach, who owns the exercise arrays, and when two months count as equal.
 * Tests work on a local month or on the global monthProject, which keeps its state from one test
 * to the next. Arrays come from newEntries, are hung on a day together with their count, and are
 * freed by a reset, a release or an adopt. filledMonth, copyMonth and appendEntry serve the last
 * test, which alters one field per row and compares again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "month_project.h"

namespace {

class MonthProjectTest : public ::testing::Test {
protected:
    // Undoes what outlives a test. Passing nullptr ends a pinned date, without which
    // YearMinusOneReadsTheRealClock would depend on the order in which the tests run.
    void TearDown() override {
        setTodayForTesting(nullptr);
        releaseAllExercises();
        releaseMonthExercises(scratch);
    }
    // Value-initialised because resetMonth frees the arrays it finds: the first reset must meet
    // null pointers and zero counts.
    MonthProject scratch{};
};

// The trailing parentheses zero every row, so numbers are 0 and texts empty. The caller owns the
// array until it is hung on a day.
ExerciseEntry* newEntries(uint32_t count) { return new ExerciseEntry[count](); }

TEST(DaysInMonth, FebruaryFollowsTheCenturyRule) {
    struct Case {
        int32_t year;
        int32_t days;
    };
    // 1900 and 2100 divide by 100 but not by 400 and have 28 days, while 2000 and 2400 divide by
    // 400 and have 29.
    const Case cases[] = {{1900, 28}, {2000, 29}, {2004, 29}, {2100, 28}, {2023, 28}, {2400, 29}};
    for (const Case& c : cases) {
        EXPECT_EQ(daysInMonthOf(c.year, 2), c.days) << c.year;
        MonthProject month{};
        resetMonth(month, c.year, 2, 1, 0, 0, 0);
        EXPECT_EQ(month.daysInMonth, c.days) << c.year;
    }
    // Index 0 is a filler, so that month numbers 1 to 12 index the table directly.
    const int32_t expected[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(daysInMonthOf(2023, m), expected[m]) << m;
}

TEST_F(MonthProjectTest, ResetClampsYearMonthAndDay) {
    struct Case {
        int32_t year, month, day;
        int32_t wantYear, wantMonth, wantDays, wantCurrent;
    };
    // A month outside 1..12 becomes 1, not the nearest end: 13 gives January. The day is held
    // within the month and stored from 0, so 31 February 2021 becomes day 28 and is kept as 27.
    // INT32_MIN is there because subtracting 1 from it before clamping would overflow.
    const Case cases[] = {
        {1850, 13, 5, 1900, 1, 31, 4},
        {1899, 0, 1, 1900, 1, 31, 0},
        {2020, 6, 5, 2020, 6, 30, 4},
        {2020, 2, 0, 2020, 2, 29, 0},   // a missing day part
        {2021, 2, 31, 2021, 2, 28, 27},
        {2021, 4, 99, 2021, 4, 30, 29},
        {2021, 4, -5, 2021, 4, 30, 0},
        {2021, 4, INT32_MIN, 2021, 4, 30, 0},
        {2021, 4, INT32_MAX, 2021, 4, 30, 29},
        {INT32_MIN, INT32_MAX, 1, 1900, 1, 31, 0},
    };
    for (const Case& c : cases) {
        resetMonth(scratch, c.year, c.month, c.day, 0, 0, 0);
        EXPECT_EQ(scratch.year, c.wantYear) << c.year;
        EXPECT_EQ(scratch.month, c.wantMonth) << c.month;
        EXPECT_EQ(scratch.daysInMonth, c.wantDays) << c.year << "/" << c.month;
        EXPECT_EQ(scratch.currentDay, c.wantCurrent) << c.day;
    }
}

// Year -1 asks for today's date, and the month and day arguments then have no effect, whether in
// range (7, 1) or not (13, -5). With 29 February 2024 pinned, a month taken from the arguments
// would show up in daysInMonth as well.
TEST_F(MonthProjectTest, YearMinusOneTakesTodayWhateverMonthAndDay) {
    const LocalDate leapDay = {2024, 2, 29};
    setTodayForTesting(&leapDay);
    const int32_t arguments[][2] = {{0, 99}, {13, -5}, {7, 1}};
    for (const auto& a : arguments) {
        resetMonth(scratch, -1, a[0], a[1], 0, 0, 0);
        EXPECT_EQ(scratch.year, 2024);
        EXPECT_EQ(scratch.month, 2);
        EXPECT_EQ(scratch.daysInMonth, 29);
        EXPECT_EQ(scratch.currentDay, 28);
    }
}

TEST_F(MonthProjectTest, YearMinusOneReadsTheRealClock) {
    auto now = [] {
        std::time_t t = std::time(nullptr);
        std::tm parts{};
        localtime_r(&t, &parts);
        // std::tm counts years from 1900 and months from 0, LocalDate holds the calendar numbers.
        return LocalDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
    };
    // The clock is read on both sides of the reset. If midnight passes in between, the reset may
    // have seen either date, and one reading alone would make the test fail now and then.
    LocalDate before = now();
    resetMonthProject(-1, 0, 99, 0, 0, 0);
    LocalDate after = now();
    auto matches = [](const LocalDate& d) {
        return monthProject.year == d.year && monthProject.month == d.month &&
               monthProject.currentDay == d.day - 1;
    };
    EXPECT_TRUE(matches(before) || matches(after))
        << monthProject.year << "-" << monthProject.month << " day " << monthProject.currentDay;
}

TEST_F(MonthProjectTest, EverySlotGetsTheStartValuesAlsoBeyondTheMonth) {
    // February 2023 has 28 days, so slot 30 filled below lies outside the month and would keep its
    // old values if a reset stopped at daysInMonth.
    resetMonth(scratch, 2023, 2, 1, 170, 65, 15);
    scratch.days[30].exercises = newEntries(2);
    // The count has to be set along with the pointer, since the two together describe the array.
    scratch.days[30].exerciseCount = 2;
    scratch.days[30].calories = 9;
    std::strcpy(scratch.days[30].memo, "old");
    resetMonth(scratch, 2023, 2, 1, 170, 65, 15);  // releases the array (ASan sees a leak otherwise)
    for (int d = 0; d < kDaySlots; ++d) {
        const DayRecord& day = scratch.days[d];
        SCOPED_TRACE(d);
        EXPECT_EQ(day.height, 170);
        EXPECT_EQ(day.weight, 65);
        EXPECT_EQ(day.bodyFat, 15);
        // Intensity 3 and condition 2 are the start values that are neither zero nor taken from
        // the arguments.
        EXPECT_EQ(day.intensity, 3);
        EXPECT_EQ(day.targets, 0);
        EXPECT_EQ(day.calories, 0);
        EXPECT_EQ(day.protein, 0);
        EXPECT_EQ(day.carbohydrate, 0);
        EXPECT_EQ(day.fat, 0);
        EXPECT_EQ(day.condition, 2);
        EXPECT_EQ(day.supplements, 0);
        EXPECT_STREQ(day.memo, "");
        EXPECT_STREQ(day.dateNote, "");
        EXPECT_EQ(day.exerciseCount, 0u);
        EXPECT_EQ(day.exercises, nullptr);
    }
}

TEST_F(MonthProjectTest, BodyValuesKeepTheirLow16Bits) {
    // The values are cut to 16 bits and not clamped: 65536 leaves 0, 65537 leaves 1 and -1 becomes
    // 65535.
    resetMonth(scratch, 2023, 5, 1, 65536, 65537, -1);
    EXPECT_EQ(scratch.days[0].height, 0);
    EXPECT_EQ(scratch.days[0].weight, 1);
    EXPECT_EQ(scratch.days[0].bodyFat, 65535);
}

TEST_F(MonthProjectTest, ResetProjectRestartsTheDocumentStateButNotTrackChanges) {
    // Both values are tried, as a reset that forced the flag to either one would pass with the
    // other.
    for (bool track : {false, true}) {
        trackChanges = track;
        isModified = true;
        std::strcpy(documentPath, "C:\\diary\\october.pjt");
        std::strcpy(documentTitle, "october.pjt");
        // An array on the old document shows that the reset also drops what the previous month
        // owned.
        monthProject.days[4].exercises = newEntries(3);
        monthProject.days[4].exerciseCount = 3;
        resetMonthProject(2000, 10, 1, 170, 65, 15);
        EXPECT_FALSE(isModified);
        EXPECT_EQ(trackChanges, track);
        EXPECT_STREQ(documentPath, "");
        // The bytes are spelled out because the comparison with kUntitledTitle below would hold
        // whatever that constant contained.
        EXPECT_STREQ(documentTitle, "\x96\xB3\x91\xE8");  // 無題 in CP932
        EXPECT_STREQ(documentTitle, kUntitledTitle);
        EXPECT_EQ(monthProject.days[4].exercises, nullptr);
        EXPECT_EQ(monthProject.days[4].exerciseCount, 0u);
        EXPECT_EQ(monthProject.days[4].height, 170);
    }
    // TearDown does not restore this flag, so it is left true here, whatever the last round used.
    trackChanges = true;
}

TEST_F(MonthProjectTest, SelectorsReadAndWriteTheirFieldsOnly) {
    resetMonthProject(2000, 10, 3, 0, 0, 0);
    // Selector 4 is the exercise count of the day given second. It stores the bare number, so day
    // 7 now claims 12 rows without an array.
    setProjectValue(4, 7, 12);
    EXPECT_EQ(getProjectValue(0, 0), 2000);
    EXPECT_EQ(getProjectValue(1, 0), 10);
    EXPECT_EQ(getProjectValue(2, 0), 2);
    EXPECT_EQ(getProjectValue(3, 0), 31);
    EXPECT_EQ(getProjectValue(4, 7), 12);
    EXPECT_EQ(getProjectValue(4, 6), 0);
    // Day slots run from 0 to 30. Index 31 reads as 0, just like the unknown selectors 5 and -1.
    EXPECT_EQ(getProjectValue(4, 31), 0);
    EXPECT_EQ(getProjectValue(5, 0), 0);
    EXPECT_EQ(getProjectValue(-1, 0), 0);
    // Takes the false count back before months are compared or released, as there are no 12 rows
    // behind it.
    monthProject.days[7].exerciseCount = 0;

    // A plain copy would share array pointers with the document, but after the reset there are
    // none, so nothing is owned twice.
    MonthProject before = monthProject;
    setProjectValue(5, 1, 1);
    setProjectValue(-1, 1, 1);
    setProjectValue(4, 31, 5);
    EXPECT_TRUE(monthsEqual(before, monthProject));

    // For selectors 1 and 2 the new value is the second argument. With selector 4 the second is
    // the day and the third carries the value.
    setProjectValue(2, 14, 0);
    EXPECT_EQ(monthProject.currentDay, 14);
    setProjectValue(1, 2, 0);  // a raw store: the day count is not recomputed
    EXPECT_EQ(monthProject.month, 2);
    EXPECT_EQ(monthProject.daysInMonth, 31);
}

TEST_F(MonthProjectTest, AdoptMonthMovesTheArrays) {
    resetMonthProject(2000, 10, 1, 0, 0, 0);
    monthProject.days[0].exercises = newEntries(1);
    monthProject.days[0].exerciseCount = 1;
    resetMonth(scratch, 2001, 3, 2, 180, 0, 0);
    // The pointer is kept so that the checks below can tell a moved array from a copied one.
    ExerciseEntry* entries = newEntries(2);
    entries[1].number = 5;
    scratch.days[2].exercises = entries;
    scratch.days[2].exerciseCount = 2;
    adoptMonth(scratch);  // the document's old array is freed
    EXPECT_EQ(monthProject.year, 2001);
    EXPECT_EQ(monthProject.currentDay, 1);
    EXPECT_EQ(monthProject.days[0].exercises, nullptr);
    EXPECT_EQ(monthProject.days[2].exercises, entries);
    EXPECT_EQ(monthProject.days[2].exercises[1].number, 5);
    // The source must give up its pointer and count: TearDown releases both months and would
    // otherwise free the array twice.
    EXPECT_EQ(scratch.days[2].exercises, nullptr);
    EXPECT_EQ(scratch.days[2].exerciseCount, 0u);
}

TEST_F(MonthProjectTest, ReleaseDayFreesOneSlot) {
    resetMonthProject(2000, 10, 1, 0, 0, 0);
    monthProject.days[3].exercises = newEntries(2);
    monthProject.days[3].exerciseCount = 2;
    monthProject.days[4].exercises = newEntries(1);
    monthProject.days[4].exerciseCount = 1;
    releaseDayExercises(3);
    // Indexes just outside 0..30 have to leave the month alone.
    releaseDayExercises(31);
    releaseDayExercises(-1);
    EXPECT_EQ(monthProject.days[3].exercises, nullptr);
    EXPECT_EQ(monthProject.days[3].exerciseCount, 0u);
    EXPECT_NE(monthProject.days[4].exercises, nullptr);
}

// Runs without the fixture, so both months are released by hand at the end.
TEST(MonthsEqual, ComparesContentNotPointers) {
    MonthProject a{}, b{};
    resetMonth(a, 2000, 1, 1, 1, 2, 3);
    resetMonth(b, 2000, 1, 1, 1, 2, 3);
    EXPECT_TRUE(monthsEqual(a, b));
    // Each month gets its own zeroed array, so the pointers differ while the content is the same.
    a.days[5].exercises = newEntries(1);
    a.days[5].exerciseCount = 1;
    b.days[5].exercises = newEntries(1);
    b.days[5].exerciseCount = 1;
    EXPECT_TRUE(monthsEqual(a, b));
    std::strcpy(b.days[5].exercises[0].note, "x");
    EXPECT_FALSE(monthsEqual(a, b));
    // Each change is taken back before the next, so that the following comparison fails because of
    // one difference alone.
    b.days[5].exercises[0].note[0] = '\0';
    b.days[30].supplements = 1;
    EXPECT_FALSE(monthsEqual(a, b));
    b.days[30].supplements = 0;
    b.currentDay = 3;
    EXPECT_FALSE(monthsEqual(a, b));
    releaseMonthExercises(a);
    releaseMonthExercises(b);
}

// A month with a value in every field: day 0 and day 30 each with exercises, texts of their
// full length on day 30 and its last exercise.
void filledMonth(MonthProject& month) {
    // Overwrites pointers without freeing them, so the month passed in must own no arrays. It may
    // be uninitialised, since this runs before resetMonth looks for arrays to free.
    month = MonthProject{};
    resetMonth(month, 2000, 10, 3, 170, 65, 15);
    // Day 15 gets values but no exercises, which the row that adds an exercise to a day without
    // any relies on.
    for (int d : {0, 15, 30}) {
        DayRecord& day = month.days[d];
        day.height = 171;
        day.weight = 66;
        day.bodyFat = 14;
        day.intensity = 2;
        day.targets = 0x15;
        day.calories = 2400;
        day.protein = 160;
        day.carbohydrate = 300;
        day.fat = 70;
        day.condition = 1;
        day.supplements = 5;
        std::strcpy(day.memo, "memo");
        std::strcpy(day.dateNote, "note");
    }
    DayRecord& last = month.days[30];
    // 255 characters and the terminator, so the last text byte is at index 254, where the
    // comparison test changes it.
    std::memset(last.memo, 'm', 255);
    last.memo[255] = '\0';
    std::memset(last.dateNote, 'd', 59);
    last.dateNote[59] = '\0';
    month.days[0].exerciseCount = 2;
    month.days[0].exercises = newEntries(2);
    last.exerciseCount = 3;
    last.exercises = newEntries(3);
    for (DayRecord* day : {&month.days[0], &last}) {
        for (uint32_t i = 0; i < day->exerciseCount; ++i) {
            ExerciseEntry& e = day->exercises[i];
            // Rows are numbered from 1, so the third row of day 30 holds 3 before the comparison
            // test sets it to 4.
            e.number = static_cast<int32_t>(i + 1);
            std::strcpy(e.name, "name");
            e.bodyPart = 3;
            e.weight = 60;
            e.reps = 10;
            e.sets = 3;
            std::strcpy(e.note, "note");
        }
    }
    ExerciseEntry& lastEntry = last.exercises[2];
    std::memset(lastEntry.name, 'n', 59);
    lastEntry.name[59] = '\0';
    std::memset(lastEntry.note, 'o', 255);
    lastEntry.note[255] = '\0';
}

// An independent copy: the same values, arrays of its own.
void copyMonth(const MonthProject& source, MonthProject& copy) {
    // Copies the source's pointers too, and the loop below replaces each of them. Arrays the
    // target already owned would be lost, so it must come without any.
    copy = source;
    for (int d = 0; d < kDaySlots; ++d) {
        // Cleared ahead of the count check, so that a day without exercises does not keep a
        // pointer borrowed from the source.
        copy.days[d].exercises = nullptr;
        uint32_t count = source.days[d].exerciseCount;
        if (count == 0) continue;
        copy.days[d].exercises = newEntries(count);
        std::memcpy(copy.days[d].exercises, source.days[d].exercises,
                    sizeof(ExerciseEntry) * count);
    }
}

// Gives a day one more exercise row than it has, a copy of its last one (or a first one).
void appendEntry(DayRecord& day) {
    // The old rows are still read after this, so the new array is made first and the old one freed
    // last. Three rows become four, with row 3 a copy of row 2, while for an empty day the single
    // new row stays zeroed.
    ExerciseEntry* grown = newEntries(day.exerciseCount + 1);
    if (day.exerciseCount > 0) {
        std::memcpy(grown, day.exercises, sizeof(ExerciseEntry) * day.exerciseCount);
        grown[day.exerciseCount] = grown[day.exerciseCount - 1];
    }
    delete[] day.exercises;
    day.exercises = grown;
    ++day.exerciseCount;
}

// One field changed per row, on the first, a middle or the last day slot and the last entry,
// so that each compared field, each end of the loops and each whole text length is seen.
TEST(MonthsEqual, EveryFieldOfMonthDayAndExerciseCounts) {
    using Change = void (*)(MonthProject&);
    // One row of the table: the change is applied to a fresh copy, and stillEqual tells whether
    // the comparison should overlook it. It is true for the rows that write behind a text's
    // terminator.
    struct Case {
        const char* field;
        Change change;
        bool stillEqual;
    } cases[] = {
        {"year", [](MonthProject& m) { m.year = 2001; }, false},
        {"month", [](MonthProject& m) { m.month = 11; }, false},
        {"currentDay", [](MonthProject& m) { m.currentDay = 4; }, false},
        {"daysInMonth", [](MonthProject& m) { m.daysInMonth = 30; }, false},
        {"height", [](MonthProject& m) { m.days[30].height = 172; }, false},
        {"weight", [](MonthProject& m) { m.days[0].weight = 67; }, false},
        {"bodyFat", [](MonthProject& m) { m.days[15].bodyFat = 13; }, false},
        {"intensity", [](MonthProject& m) { m.days[30].intensity = 3; }, false},
        {"targets", [](MonthProject& m) { m.days[30].targets = 0x14; }, false},
        {"calories", [](MonthProject& m) { m.days[30].calories = 2401; }, false},
        {"protein", [](MonthProject& m) { m.days[30].protein = 161; }, false},
        {"carbohydrate", [](MonthProject& m) { m.days[30].carbohydrate = 301; }, false},
        {"fat", [](MonthProject& m) { m.days[30].fat = 71; }, false},
        {"condition", [](MonthProject& m) { m.days[30].condition = 0; }, false},
        {"supplements", [](MonthProject& m) { m.days[30].supplements = 4; }, false},
        {"memo, its last byte", [](MonthProject& m) { m.days[30].memo[254] = 'x'; }, false},
        {"dateNote, its last byte", [](MonthProject& m) { m.days[30].dateNote[58] = 'x'; }, false},
        {"exerciseCount, one row more", [](MonthProject& m) { appendEntry(m.days[30]); }, false},
        {"exerciseCount, one row less", [](MonthProject& m) { m.days[30].exerciseCount = 2; }, false},
        {"exercises on a day without", [](MonthProject& m) { appendEntry(m.days[15]); }, false},
        {"number", [](MonthProject& m) { m.days[30].exercises[2].number = 4; }, false},
        {"name, its last byte", [](MonthProject& m) { m.days[30].exercises[2].name[58] = 'x'; }, false},
        {"bodyPart", [](MonthProject& m) { m.days[30].exercises[2].bodyPart = 4; }, false},
        {"entry weight", [](MonthProject& m) { m.days[30].exercises[2].weight = 61; }, false},
        {"reps", [](MonthProject& m) { m.days[30].exercises[2].reps = 11; }, false},
        {"sets", [](MonthProject& m) { m.days[30].exercises[2].sets = 4; }, false},
        {"note, its last byte", [](MonthProject& m) { m.days[30].exercises[2].note[254] = 'x'; }, false},
        {"first entry of day 0", [](MonthProject& m) { m.days[0].exercises[0].reps = 9; }, false},
        // The texts count up to their terminator only.
        {"bytes after a memo's end", [](MonthProject& m) { m.days[0].memo[10] = 'x'; }, true},
        {"bytes after a note's end",
         [](MonthProject& m) { m.days[0].exercises[1].note[10] = 'x'; }, true},
        {"bytes after a name's end",
         [](MonthProject& m) { m.days[0].exercises[1].name[10] = 'x'; }, true},
        {"bytes after a date note's end", [](MonthProject& m) { m.days[0].dateNote[10] = 'x'; },
         true},
    };
    MonthProject base;
    filledMonth(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        MonthProject changed;
        copyMonth(base, changed);
        // Shows that the copy starts out equal, so that a difference found afterwards comes from
        // the change.
        EXPECT_TRUE(monthsEqual(base, changed)) << "an unchanged copy";
        c.change(changed);
        EXPECT_EQ(monthsEqual(base, changed), c.stillEqual);
        // Compared in both orders, since a loop that went by the counts of one side could miss an
        // extra row on the other.
        EXPECT_EQ(monthsEqual(changed, base), c.stillEqual);
        releaseMonthExercises(changed);
    }
    releaseMonthExercises(base);
}

}  // namespace
