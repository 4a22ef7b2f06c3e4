/*
 * Works out a set's estimate, its rep-max slot and display rounding in integers, so nothing is
 * rounded before the last division.
 */
#include "lift_numbers.h"

int64_t liftE1rm3000(int64_t weight100, uint32_t reps, uint32_t sets) {
    if (weight100 <= 0 || sets < 1 || reps < 1) return kNoLiftE1rm;
    if (reps == 1) return weight100 * 30;
    if (reps <= static_cast<uint32_t>(kLiftRepMaxReps)) return weight100 * (30 + reps);
    return kNoLiftE1rm;
}

int liftRepMaxSlot(uint32_t reps) {
    return reps > static_cast<uint32_t>(kLiftRepMaxReps) ? kLiftRepMaxReps : static_cast<int>(reps);
}

bool liftBeatsRepMax(int64_t weight100, int64_t held100) { return weight100 > held100; }

// Adding half the divisor rounds: 149 gives 0, 150 gives 1.
int64_t liftTenthsOf3000ths(int64_t value3000) { return (value3000 + 150) / 300; }
