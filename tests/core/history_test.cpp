#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "history.h"
#include "month_project.h"

namespace {

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override { resetMonth(month, 2024, 2, 10, 170, 65, 15); }
    void TearDown() override {
        releaseMonthExercises(month);
        releaseMonthExercises(other);
        releaseHistory();
    }
    MonthProject month{};
    MonthProject other{};
};

void setRows(DayRecord& day, const std::vector<ExerciseEntry>& rows) {
    delete[] day.exercises;
    day.exercises = nullptr;
    day.exerciseCount = static_cast<uint32_t>(rows.size());
    if (rows.empty()) return;
    day.exercises = new ExerciseEntry[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i) day.exercises[i] = rows[i];
}

ExerciseEntry entry(int32_t number, const char* name, uint16_t weight, const char* note) {
    ExerciseEntry e{};
    e.number = number;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.bodyPart = static_cast<uint8_t>(number % 11);
    e.weight = weight;
    e.weightFraction = 25;
    e.reps = 10;
    e.sets = 3;
    std::snprintf(e.note, sizeof e.note, "%s", note);
    return e;
}

// A change of one kind to the month, as the program makes them.
void change(MonthProject& m, int step) {
    DayRecord& day = m.days[step % 7];
    switch (step % 5) {
    case 0: day.weight = static_cast<uint16_t>(100 + step); break;
    case 1: std::snprintf(day.memo, sizeof day.memo, "メモ %d", step); break;
    case 2: std::snprintf(day.dateNote, sizeof day.dateNote, "note %d", step); break;
    case 3: setRows(day, {entry(step, "スクワット", 100, "重い"), entry(1, "ベンチ", 60, "")}); break;
    default:
        if (day.exerciseCount > 0)
            setRows(day, {});
        else
            setRows(day, {entry(step, "デッドリフト", 140, "")});
        break;
    }
}

TEST_F(HistoryTest, PackedDaysComeBackWithEveryFieldWhole) {
    DayRecord& first = month.days[0];
    first.heightFraction = 5;
    first.weightFraction = 99;
    first.bodyFatFraction = 9;
    first.intensity = 4;
    first.targets = -1;
    first.calories = -2147483647 - 1;
    first.protein = 2147483647;
    first.carbohydrate = 7;
    first.fat = -3;
    first.condition = 1;
    first.supplements = 15;
    std::memset(first.memo, 'm', sizeof first.memo - 1);  // 255 bytes
    std::memset(first.dateNote, 'd', sizeof first.dateNote - 1);
    std::string longName(59, 'n'), longNote(255, 'x');
    setRows(month.days[30], {entry(-5, longName.c_str(), 65535, longNote.c_str()),
                             entry(2, "", 0, "ソ表")});
    std::string packed = packMonthDays(month);
    resetMonth(other, 2024, 2, 10, 0, 0, 0);
    setRows(other.days[3], {entry(9, "消える", 1, "")});
    ASSERT_TRUE(unpackMonthDays(packed, other));
    EXPECT_TRUE(monthsEqual(month, other));
    EXPECT_EQ(packMonthDays(other), packed);

    // Bytes cut short or with more after them are refused, and the month stays as it was.
    for (size_t size : {size_t{0}, packed.size() / 2, packed.size() - 1}) {
        EXPECT_FALSE(unpackMonthDays(packed.substr(0, size), other)) << size;
        EXPECT_TRUE(monthsEqual(month, other)) << size;
    }
    EXPECT_FALSE(unpackMonthDays(packed + "x", other));
    EXPECT_TRUE(monthsEqual(month, other));
}

// Undo walks back through every state in order and redo forward again, each naming the day
// its step changed; a change that changes nothing is no step; a new change after an undo drops
// the steps that were undone.
TEST_F(HistoryTest, UndoAndRedoWalkTheStatesInOrder) {
    resetHistory(month);
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(recordHistory(month, 0));
    std::vector<std::string> states = {packMonthDays(month)};
    const int kSteps = 12;
    for (int step = 0; step < kSteps; ++step) {
        change(month, step);
        ASSERT_TRUE(recordHistory(month, step % 7)) << step;
        states.push_back(packMonthDays(month));
    }
    EXPECT_FALSE(recordHistory(month, 3));
    EXPECT_EQ(historyStepCount(), static_cast<size_t>(kSteps));
    EXPECT_FALSE(canRedo());
    for (int step = kSteps - 1; step >= 0; --step) {
        int32_t day = -1;
        ASSERT_TRUE(undoHistory(month, &day)) << step;
        EXPECT_EQ(day, step % 7);
        EXPECT_EQ(packMonthDays(month), states[step]) << step;
    }
    EXPECT_FALSE(undoHistory(month, nullptr));
    for (int step = 0; step < kSteps; ++step) {
        int32_t day = -1;
        ASSERT_TRUE(redoHistory(month, &day)) << step;
        EXPECT_EQ(day, step % 7);
        EXPECT_EQ(packMonthDays(month), states[step + 1]) << step;
    }
    EXPECT_FALSE(redoHistory(month, nullptr));

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(undoHistory(month, nullptr));
    month.days[20].height = 1;
    ASSERT_TRUE(recordHistory(month, 20));
    EXPECT_FALSE(canRedo());
    EXPECT_EQ(historyStepCount(), static_cast<size_t>(kSteps - 2));
    ASSERT_TRUE(undoHistory(month, nullptr));
    EXPECT_EQ(packMonthDays(month), states[kSteps - 3]);
}

// The saved mark follows the state: undoing back to the saved state reaches it again, redoing
// away leaves it; once the steps after it are replaced by new ones, no state is the saved one.
TEST_F(HistoryTest, TheSavedStateIsFoundAgainByUndoAndRedo) {
    resetHistory(month);
    EXPECT_TRUE(historyAtSaved());
    change(month, 0);
    recordHistory(month, 0);
    EXPECT_FALSE(historyAtSaved());
    ASSERT_TRUE(undoHistory(month, nullptr));
    EXPECT_TRUE(historyAtSaved());

    ASSERT_TRUE(redoHistory(month, nullptr));
    change(month, 1);
    recordHistory(month, 1);
    markHistorySaved();  // saved after two steps
    change(month, 2);
    recordHistory(month, 2);
    const bool expected[] = {true, false, false};  // after each of three undos
    for (bool atSaved : expected) {
        ASSERT_TRUE(undoHistory(month, nullptr));
        EXPECT_EQ(historyAtSaved(), atSaved);
    }
    ASSERT_TRUE(redoHistory(month, nullptr));
    ASSERT_TRUE(redoHistory(month, nullptr));
    EXPECT_TRUE(historyAtSaved());

    // Back one step and a different change: the saved state cannot be reached any more.
    ASSERT_TRUE(undoHistory(month, nullptr));
    change(month, 3);
    recordHistory(month, 3);
    while (undoHistory(month, nullptr)) EXPECT_FALSE(historyAtSaved());
    while (redoHistory(month, nullptr)) EXPECT_FALSE(historyAtSaved());

    forgetHistorySaved();
    EXPECT_FALSE(historyAtSaved());
    resetHistory(month);
    EXPECT_TRUE(historyAtSaved());
    EXPECT_EQ(historyStepCount(), 0u);
}

// The history keeps the last 1,000 steps: the 1,001st undo of 1,500 steps finds none, and the
// month is then as it was after step 500. The saved state dropped with the oldest steps is
// never reached.
TEST_F(HistoryTest, TheLastThousandStepsAreKept) {
    resetHistory(month);
    std::string afterFiveHundred;
    for (int step = 1; step <= 1500; ++step) {
        month.days[step % 31].calories = step;
        ASSERT_TRUE(recordHistory(month, step % 31));
        if (step == 500) afterFiveHundred = packMonthDays(month);
    }
    EXPECT_EQ(historyStepCount(), kHistoryStepLimit);
    size_t undone = 0;
    while (undoHistory(month, nullptr)) {
        ++undone;
        EXPECT_FALSE(historyAtSaved());
    }
    EXPECT_EQ(undone, kHistoryStepLimit);
    EXPECT_EQ(packMonthDays(month), afterFiveHundred);
    while (redoHistory(month, nullptr)) {
    }
    EXPECT_EQ(month.days[1500 % 31].calories, 1500);
}

// Steps of thousands of rows each drop the oldest steps before the byte limit is passed; the
// newest step always stays and can be undone.
TEST_F(HistoryTest, HugeStepsStayWithinTheByteLimit) {
    std::string note(255, 'x');
    std::vector<ExerciseEntry> rows(10000, entry(1, "スクワット", 100, note.c_str()));
    resetHistory(month);
    const int kSteps = 40;
    for (int step = 0; step < kSteps; ++step) {
        for (ExerciseEntry& row : rows) row.number = step;  // every row changes
        setRows(month.days[0], rows);
        ASSERT_TRUE(recordHistory(month, 0)) << step;
        EXPECT_LE(historyBytes(), kHistoryByteLimit) << step;
    }
    EXPECT_LT(historyStepCount(), static_cast<size_t>(kSteps));
    EXPECT_GE(historyStepCount(), 1u);
    ASSERT_TRUE(undoHistory(month, nullptr));
    EXPECT_EQ(month.days[0].exerciseCount, 10000u);
    EXPECT_EQ(month.days[0].exercises[9999].number, kSteps - 2);
}

}  // namespace
