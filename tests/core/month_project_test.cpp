#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "month_project.h"

namespace {

class MonthProjectTest : public ::testing::Test {
protected:
    void TearDown() override {
        setTodayForTesting(nullptr);
        releaseAllExercises();
        releaseMonthExercises(scratch);
    }
    MonthProject scratch{};
};

ExerciseEntry* newEntries(uint32_t count) { return new ExerciseEntry[count](); }

TEST(DaysInMonth, FebruaryFollowsTheCenturyRule) {
    struct Case {
        int32_t year;
        int32_t days;
    };
    const Case cases[] = {{1900, 28}, {2000, 29}, {2004, 29}, {2100, 28}, {2023, 28}, {2400, 29}};
    for (const Case& c : cases) {
        EXPECT_EQ(daysInMonthOf(c.year, 2), c.days) << c.year;
        MonthProject month{};
        resetMonth(month, c.year, 2, 1, 0, 0, 0);
        EXPECT_EQ(month.daysInMonth, c.days) << c.year;
    }
    const int32_t expected[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(daysInMonthOf(2023, m), expected[m]) << m;
}

TEST_F(MonthProjectTest, ResetClampsYearMonthAndDay) {
    struct Case {
        int32_t year, month, day;
        int32_t wantYear, wantMonth, wantDays, wantCurrent;
    };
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
        return LocalDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
    };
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
    resetMonth(scratch, 2023, 2, 1, 170, 65, 15);
    scratch.days[30].exercises = newEntries(2);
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
    resetMonth(scratch, 2023, 5, 1, 65536, 65537, -1);
    EXPECT_EQ(scratch.days[0].height, 0);
    EXPECT_EQ(scratch.days[0].weight, 1);
    EXPECT_EQ(scratch.days[0].bodyFat, 65535);
}

TEST_F(MonthProjectTest, ResetProjectRestartsTheDocumentStateButNotTrackChanges) {
    for (bool track : {false, true}) {
        trackChanges = track;
        isModified = true;
        std::strcpy(documentPath, "C:\\diary\\october.pjt");
        std::strcpy(documentTitle, "october.pjt");
        monthProject.days[4].exercises = newEntries(3);
        monthProject.days[4].exerciseCount = 3;
        resetMonthProject(2000, 10, 1, 170, 65, 15);
        EXPECT_FALSE(isModified);
        EXPECT_EQ(trackChanges, track);
        EXPECT_STREQ(documentPath, "");
        EXPECT_STREQ(documentTitle, "\x96\xB3\x91\xE8");  // 無題 in CP932
        EXPECT_STREQ(documentTitle, kUntitledTitle);
        EXPECT_EQ(monthProject.days[4].exercises, nullptr);
        EXPECT_EQ(monthProject.days[4].exerciseCount, 0u);
        EXPECT_EQ(monthProject.days[4].height, 170);
    }
    trackChanges = true;
}

TEST_F(MonthProjectTest, SelectorsReadAndWriteTheirFieldsOnly) {
    resetMonthProject(2000, 10, 3, 0, 0, 0);
    setProjectValue(4, 7, 12);
    EXPECT_EQ(getProjectValue(0, 0), 2000);
    EXPECT_EQ(getProjectValue(1, 0), 10);
    EXPECT_EQ(getProjectValue(2, 0), 2);
    EXPECT_EQ(getProjectValue(3, 0), 31);
    EXPECT_EQ(getProjectValue(4, 7), 12);
    EXPECT_EQ(getProjectValue(4, 6), 0);
    EXPECT_EQ(getProjectValue(4, 31), 0);
    EXPECT_EQ(getProjectValue(5, 0), 0);
    EXPECT_EQ(getProjectValue(-1, 0), 0);
    monthProject.days[7].exerciseCount = 0;

    MonthProject before = monthProject;
    setProjectValue(5, 1, 1);
    setProjectValue(-1, 1, 1);
    setProjectValue(4, 31, 5);
    EXPECT_TRUE(monthsEqual(before, monthProject));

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
    releaseDayExercises(31);
    releaseDayExercises(-1);
    EXPECT_EQ(monthProject.days[3].exercises, nullptr);
    EXPECT_EQ(monthProject.days[3].exerciseCount, 0u);
    EXPECT_NE(monthProject.days[4].exercises, nullptr);
}

TEST(MonthsEqual, ComparesContentNotPointers) {
    MonthProject a{}, b{};
    resetMonth(a, 2000, 1, 1, 1, 2, 3);
    resetMonth(b, 2000, 1, 1, 1, 2, 3);
    EXPECT_TRUE(monthsEqual(a, b));
    a.days[5].exercises = newEntries(1);
    a.days[5].exerciseCount = 1;
    b.days[5].exercises = newEntries(1);
    b.days[5].exerciseCount = 1;
    EXPECT_TRUE(monthsEqual(a, b));
    std::strcpy(b.days[5].exercises[0].note, "x");
    EXPECT_FALSE(monthsEqual(a, b));
    b.days[5].exercises[0].note[0] = '\0';
    b.days[30].supplements = 1;
    EXPECT_FALSE(monthsEqual(a, b));
    b.days[30].supplements = 0;
    b.currentDay = 3;
    EXPECT_FALSE(monthsEqual(a, b));
    releaseMonthExercises(a);
    releaseMonthExercises(b);
}

}  // namespace
