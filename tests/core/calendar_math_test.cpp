/*
 * Checks the weekday on which each month from 1900 to 2100 starts against an independent running
 * day count, and the lean body mass text against its numeric form, fixed examples and integer
 * arithmetic. The mass tests get their text through one shared helper.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar_math.h"

namespace {

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

TEST(FirstWeekday, MatchesADayCountFromMonday1January1900) {
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long daysSince = 0;  // days from 1 January 1900, a Monday
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            ASSERT_EQ(firstWeekday(year, month), static_cast<int>((1 + daysSince) % 7))
                << year << "-" << month;
            // Added after the check, so the sum holds only the months already past: for March 1900
            // it is 31 + 28 = 59, and (1 + 59) % 7 gives 4, Thursday.
            daysSince += lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
        }
    }
}

TEST(FirstWeekday, WorkedExamples) {
    EXPECT_EQ(firstWeekday(2000, 10), 0);
    EXPECT_EQ(firstWeekday(2000, 2), 2);
    EXPECT_EQ(firstWeekday(1900, 1), 1);
    EXPECT_EQ(firstWeekday(1900, 3), 4);
    EXPECT_EQ(firstWeekday(2024, 1), 1);
    EXPECT_EQ(firstWeekday(2100, 12), 3);
    EXPECT_STREQ(kWeekdayNames[0], "日");
    EXPECT_STREQ(kWeekdayNames[2], "火");
    EXPECT_STREQ(kWeekdayNames[6], "土");
}

std::string lean(int weight, int bodyFat) {
    // Filled beforehand, so a call that writes nothing cannot pass for the empty text.
    char out[16] = "garbage";
    leanBodyMass(static_cast<uint16_t>(weight), static_cast<uint16_t>(bodyFat), out);
    return out;
}

TEST(LeanBodyMass, ValueIsTheTextAsANumberAndMinusOneForTheEmptyText) {
    const int cases[][2] = {{70, 20}, {65, 17}, {1, 50}, {80, 100}, {65535, 1},
                            {70, 0}, {70, 101}, {70, 65535}, {0, 20}};
    for (const auto& c : cases) {
        std::string shown = lean(c[0], c[1]);
        int32_t value = leanBodyMassValue(static_cast<uint16_t>(c[0]), static_cast<uint16_t>(c[1]));
        EXPECT_EQ(value, shown.empty() ? -1 : std::stoi(shown)) << c[0] << " kg at " << c[1] << "%";
    }
}

TEST(LeanBodyMass, ExamplesAndEmptyCases) {
    EXPECT_EQ(lean(70, 20), "56");
    // The fraction is dropped, not rounded: 83 * 65 / 100 is 53.95.
    EXPECT_EQ(lean(65, 17), "53");
    EXPECT_EQ(lean(1, 50), "0");
    EXPECT_EQ(lean(80, 100), "0");
    EXPECT_EQ(lean(65535, 1), "64879");
    EXPECT_EQ(lean(70, 0), "");
    EXPECT_EQ(lean(70, 101), "");
    EXPECT_EQ(lean(70, 65535), "");
    EXPECT_EQ(lean(0, 20), "");
}

TEST(LeanBodyMass, ExactWheneverTheProductIsAMultipleOfHundred) {
    for (int bodyFat = 1; bodyFat <= 100; ++bodyFat) {
        for (int weight = 1; weight <= 65535; ++weight) {
            long product = static_cast<long>(100 - bodyFat) * weight;
            // Only whole results are compared, such as 80 * 70 / 100 = 56, where a floating-point
            // result slightly too low would be cut to 55.
            if (product % 100 != 0) continue;
            ASSERT_EQ(lean(weight, bodyFat), std::to_string(product / 100))
                << weight << " kg at " << bodyFat << "%";
        }
    }
}

}  // namespace
