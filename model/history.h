// The undo history of the month: the states the month's days went through since the last New
// or Open, each step kept as the bytes that differ between two packed states, with the day it
// changed. Platform-free; one history for the run, like the month itself.
#ifndef STHENOLOG_HISTORY_H
#define STHENOLOG_HISTORY_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "month_project.h"

// The history keeps the last kHistoryStepLimit steps; older ones are dropped first. Steps that
// together hold more than kHistoryByteLimit bytes (thousands of rows changed at once, again and
// again) drop their oldest earlier, though never the newest step.
constexpr size_t kHistoryStepLimit = 1000;
constexpr size_t kHistoryByteLimit = size_t{64} << 20;

// Every field of the 31 days as a compact byte string (texts up to their terminator); the
// calendar values and the current day are not part of it.
std::string packMonthDays(const MonthProject& month);
// Puts packed days back into the month, its exercise arrays replaced; false, and the month
// left as it was, when the bytes are no packed days or memory runs out.
bool unpackMonthDays(const std::string& packed, MonthProject& month);

// Starts the history at the month as it is: no steps, and this state is the saved one.
void resetHistory(const MonthProject& month);
// A step when the month differs from the history's present state; `day` is the day the change
// was made on. Steps that had been undone are dropped. True when a step was added.
bool recordHistory(const MonthProject& month, int32_t day);
bool canUndo();
bool canRedo();
// The month goes back (or forward) one step; `day` receives the day that step changed. False,
// and nothing changed, when there is no step or it cannot be applied.
bool undoHistory(MonthProject& month, int32_t* day);
bool redoHistory(MonthProject& month, int32_t* day);
// The present state is the one a file holds now (after a save), or no state is (a month read
// only in part).
void markHistorySaved();
void forgetHistorySaved();
// True while the present state is the saved one.
bool historyAtSaved();
size_t historyStepCount();  // steps kept, undone ones included
size_t historyUndoCount();  // steps that can be undone
size_t historyBytes();      // bytes the kept steps hold
// Frees every step and the present state.
void releaseHistory();

#endif
