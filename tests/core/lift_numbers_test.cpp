#include <gtest/gtest.h>

#include "lift_numbers.h"

namespace {

// Sets worked out by hand: weight x (1 + reps/30), shown in tenths of a kg, a half up.
TEST(LiftNumbers, E1rmOfSets) {
    struct Case {
        int64_t weight100;
        uint32_t reps;
        uint32_t sets;
        int64_t e1rm3000;
        int64_t tenths;
    };
    const Case cases[] = {
        {7000, 5, 1, 245000, 817},     // 70 kg x 5: 81.67 -> 81.7
        {6500, 8, 3, 247000, 823},     // 65 kg x 8: 82.33 -> 82.3
        {10000, 1, 1, 300000, 1000},   // a single is the weight itself
        {6250, 12, 2, 262500, 875},    // 62.5 kg x 12: 87.5, the last reps with an e1RM
        {5, 1, 1, 150, 1},             // 0.05 kg: exactly half a tenth, rounded up
        {1, 2, 1, 32, 0},              // 0.01 kg x 2: 0.0107 kg
        {6553599, 12, 65535, 275251158, 917504},  // the largest weight the diary keeps
        {6000, 13, 3, kNoLiftE1rm, 0},  // beyond 12 reps: none
        {6000, 10, 0, kNoLiftE1rm, 0},  // no set done
        {6000, 0, 3, kNoLiftE1rm, 0},   // no rep done
        {0, 10, 3, kNoLiftE1rm, 0},     // no weight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight100 << " x " << c.reps << " x " << c.sets);
        EXPECT_EQ(liftE1rm3000(c.weight100, c.reps, c.sets), c.e1rm3000);
        if (c.e1rm3000 != kNoLiftE1rm) {
            EXPECT_EQ(liftTenthsOf3000ths(c.e1rm3000), c.tenths);
        }
    }
}

TEST(LiftNumbers, RepMaxSlotsAndTies) {
    const std::pair<uint32_t, int> slots[] = {{0, 0}, {1, 1}, {5, 5}, {12, 12}, {13, 12}, {65535, 12}};
    for (const auto& slot : slots) EXPECT_EQ(liftRepMaxSlot(slot.first), slot.second) << slot.first;
    EXPECT_TRUE(liftBeatsRepMax(6250, 6000));
    EXPECT_TRUE(liftBeatsRepMax(1, 0));       // the first weight takes an empty rep max
    EXPECT_FALSE(liftBeatsRepMax(6000, 6000));  // a tie leaves it with the earlier set
    EXPECT_FALSE(liftBeatsRepMax(5999, 6000));
}

}  // namespace
