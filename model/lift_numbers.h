// The figures of a lifted set that the diary and the report both show, in integers:
//   - weights in hundredths of a kilogram;
//   - the estimated one-rep max (e1RM) of a set with a weight and at least one set and one rep:
//     reps 1 -> the weight, reps 2..12 -> weight x (1 + reps/30), more reps -> none. Kept
//     exactly in 3000ths of a kilogram (hundredths x thirtieths);
//   - rep maxes: the heaviest weight lifted for at least 1, 2, ... 12 reps; a set of more reps
//     counts for the fewer, one of more than 12 for 12.
#ifndef STHENOLOG_LIFT_NUMBERS_H
#define STHENOLOG_LIFT_NUMBERS_H

#include <cstdint>

constexpr int64_t kNoLiftE1rm = -1;
constexpr int kLiftRepMaxReps = 12;

// The e1RM of a set in 3000ths of a kg, kNoLiftE1rm for none.
inline int64_t liftE1rm3000(int64_t weight100, uint32_t reps, uint32_t sets) {
    if (weight100 <= 0 || sets < 1 || reps < 1) return kNoLiftE1rm;
    if (reps == 1) return weight100 * 30;
    if (reps <= static_cast<uint32_t>(kLiftRepMaxReps)) return weight100 * (30 + reps);
    return kNoLiftE1rm;
}

// The rep max a set of `reps` reps counts for at most: 1..kLiftRepMaxReps, 0 for no reps.
inline int liftRepMaxSlot(uint32_t reps) {
    return reps > static_cast<uint32_t>(kLiftRepMaxReps) ? kLiftRepMaxReps : static_cast<int>(reps);
}

// Whether a weight lifted takes the rep max held so far (0 when none is held): only a heavier
// weight does, so the earlier set keeps it on a tie.
inline bool liftBeatsRepMax(int64_t weight100, int64_t held100) { return weight100 > held100; }

// A value in 3000ths as tenths of a kilogram, rounded to the nearest, a half up.
inline int64_t liftTenthsOf3000ths(int64_t value3000) { return (value3000 + 150) / 300; }

#endif
