// Test fixtures shared by the core and the GUI tests: filling a day of a month record.
#ifndef STHENOLOG_MONTH_FIXTURE_H
#define STHENOLOG_MONTH_FIXTURE_H

#include <cstdint>
#include <initializer_list>

#include "month_project.h"

// Gives the day exactly these exercise rows, releasing the array it had.
inline void setDayExercises(DayRecord& day, std::initializer_list<ExerciseEntry> entries) {
    delete[] day.exercises;
    day.exercises = nullptr;
    day.exerciseCount = static_cast<uint32_t>(entries.size());
    if (entries.size() == 0) return;
    day.exercises = new ExerciseEntry[entries.size()];
    uint32_t i = 0;
    for (const ExerciseEntry& e : entries) day.exercises[i++] = e;
}

#endif
