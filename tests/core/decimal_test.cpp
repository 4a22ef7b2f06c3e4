/*
 * Checks fixed-point decimals from single texts up to whole files. The first tests parse a text
 * into a whole part and a fraction and write it back; the next cover what an edit field accepts
 * and how lean body mass is cut. The last two put such values through the month file and the
 * template line, where surplus decimals are dropped. A fraction counts the smallest unit its field
 * keeps, so .5 is 50 in a weight but 5 in a height or body fat, and a mix-up still compiles.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar_math.h"
#include "decimal.h"
#include "month_fixture.h"
#include "project_format.h"
#include "template_format.h"

namespace {

// Weight texts as a file or a cell holds them, what the two-place reader makes of them and
// what the writer writes back.
TEST(WeightTexts, ReadAndWrittenBack) {
    struct Case {
        const char* text;
        uint16_t whole;
        uint8_t hundredths;
        // Set when a dropped digit was not 0, which tells a changed value from one that was merely
        // written longer.
        bool cut;
        const char* written;
    };
    // The fraction is scaled to two places: "62.5" gives 50, " 7.05x" gives 5. Reading ends at the
    // first character that cannot continue the number, so "62,5" gives 62, and a text without
    // digits gives 0. For "-62.5" the whole part wraps to 65536 - 62 = 65474 and the fraction is
    // lost, while "65536.5" wraps to 0 and keeps its 50.
    const Case cases[] = {
        {"62.5", 62, 50, false, "62.5"},
        {"61.25", 61, 25, false, "61.25"},
        {"0.01", 0, 1, false, "0.01"},
        {"65535.99", 65535, 99, false, "65535.99"},
        {"62.50", 62, 50, false, "62.5"},
        {"62.", 62, 0, false, "62"},
        {".5", 0, 50, false, "0.5"},
        {"62.567", 62, 56, true, "62.56"},  // cut, never rounded up
        {"62.560", 62, 56, false, "62.56"},  // a dropped 0 changes nothing
        {"1e3", 1, 0, false, "1"},
        {"-62.5", 65474, 0, false, "65474"},  // a negative number reads as its low 16 bits
        {"65536.5", 0, 50, false, "0.5"},     // the whole part keeps its field's 16 bits
        {" 7.05x", 7, 5, false, "7.05"},
        {"62,5", 62, 0, false, "62"},
        {"", 0, 0, false, "0"},
        {"abc", 0, 0, false, "0"},
    };
    for (const Case& c : cases) {
        bool cut = false;
        FixedValue value = parseFixed(c.text, kWeightPlaces, &cut);
        EXPECT_EQ(value.whole, c.whole) << c.text;
        EXPECT_EQ(value.fraction, c.hundredths) << c.text;
        EXPECT_EQ(cut, c.cut) << c.text;
        // The longest result, "65535.99", needs 9 bytes with its terminator.
        char written[16];
        formatFixed(written, value, kWeightPlaces);
        EXPECT_STREQ(written, c.written) << c.text;
    }
}

// With one place the fraction counts tenths: "15.35" stops at 3 and reports the cut, and "170.0"
// loses both its 0 and its point when written.
TEST(BodyTexts, OnePlaceIsKept) {
    struct Case {
        const char* text;
        uint16_t whole;
        uint8_t tenths;
        bool cut;
        const char* written;
    };
    const Case cases[] = {
        {"172.5", 172, 5, false, "172.5"},
        {"15.3", 15, 3, false, "15.3"},
        {"15.35", 15, 3, true, "15.3"},
        {"0.1", 0, 1, false, "0.1"},
        {"170.0", 170, 0, false, "170"},
    };
    for (const Case& c : cases) {
        bool cut = false;
        FixedValue value = parseFixed(c.text, kBodyPlaces, &cut);
        EXPECT_EQ(value.whole, c.whole) << c.text;
        EXPECT_EQ(value.fraction, c.tenths) << c.text;
        EXPECT_EQ(cut, c.cut) << c.text;
        char written[16];
        formatFixed(written, value, kBodyPlaces);
        EXPECT_STREQ(written, c.written) << c.text;
    }
}

TEST(NumberEdits, WhatAFieldTakes) {
    struct Case {
        const char* text;
        int places;
        NumberTextCheck check;
    };
    // Stricter than parseFixed, which takes "62,5" as 62 and wraps a negative number: here both
    // are refused. An empty field and a half-typed "62." pass. With 0 places the point itself is
    // refused, so "72.5" is NotANumber and not TooManyPlaces.
    const Case cases[] = {
        {"", 2, NumberTextCheck::Ok},
        {"62.5", 2, NumberTextCheck::Ok},
        {"62.25", 2, NumberTextCheck::Ok},
        {"62.", 2, NumberTextCheck::Ok},
        {".5", 2, NumberTextCheck::Ok},
        {"62.567", 2, NumberTextCheck::TooManyPlaces},
        {"62.5.5", 2, NumberTextCheck::TooManyPoints},
        {"62,5", 2, NumberTextCheck::NotANumber},
        {"-62", 2, NumberTextCheck::NotANumber},
        {"172.5", 1, NumberTextCheck::Ok},
        {"172.55", 1, NumberTextCheck::TooManyPlaces},
        {"72.5", 0, NumberTextCheck::NotANumber},
        {"725", 0, NumberTextCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkNumberText(c.text, std::strlen(c.text), c.places), c.check) << c.text;
}

TEST(NumberEdits, FullWidthDigitsAndPointBecomeHalfWidth) {
    char text[32];
    std::strcpy(text, "６２．５");
    // The text is rewritten in place and gets shorter, four double-byte characters becoming four
    // single bytes, so only the returned length says where it ends.
    size_t length = narrowNumberText(text, std::strlen(text));
    EXPECT_EQ(std::string(text, length), "62.5");
    std::strcpy(text, "6あ");  // other double-byte characters stay whole
    length = narrowNumberText(text, std::strlen(text));
    EXPECT_EQ(std::string(text, length), "6あ");
}

TEST(LeanBodyMass, WholeInputsAsBeforeAndOneDecimalCutOtherwise) {
    struct Case {
        FixedValue weight;
        FixedValue bodyFat;
        const char* shown;
        // -1 stands for no result and goes with an empty text, whereas 0 is a real result shown as
        // "0".
        int32_t tenths;
    };
    // Weights are in hundredths and body fat in tenths. One decimal in either input switches the
    // result from whole numbers to tenths: 65 at 15 % gives 55, but 72 at 15.3 % gives 60.9. A
    // weight or body fat of zero gives no result, nor does body fat above 100 %; exactly 100 %
    // gives 0.
    const Case cases[] = {
        {{70, 0}, {20, 0}, "56", 560},
        {{65, 0}, {15, 0}, "55", 550},    // 55.25 as a whole number, as before
        {{72, 40}, {15, 3}, "61.3", 613},  // 72.4 * 0.847 = 61.3228
        {{72, 0}, {15, 3}, "60.9", 609},   // 60.984, cut
        {{60, 50}, {10, 0}, "54.4", 544},  // 54.45, cut
        {{80, 0}, {12, 5}, "70", 700},     // exactly 70.0
        {{0, 1}, {50, 0}, "0", 0},
        {{0, 0}, {15, 3}, "", -1},
        {{60, 50}, {0, 0}, "", -1},
        {{60, 50}, {100, 0}, "0", 0},
        {{60, 50}, {100, 1}, "", -1},
    };
    for (const Case& c : cases) {
        char shown[16];
        leanBodyMassText(c.weight, c.bodyFat, shown);
        EXPECT_STREQ(shown, c.shown) << c.weight.whole << "." << int(c.weight.fraction);
        EXPECT_EQ(leanBodyMassTenths(c.weight, c.bodyFat), c.tenths)
            << c.weight.whole << "." << int(c.weight.fraction);
    }
}

// A month with decimals in every field that keeps them: written with the shortest decimals,
// read back exactly, and a file with more decimals than a field keeps is read cut and said so.
TEST(DecimalMonthFile, DecimalsAreWrittenShortAndReadBackExactly) {
    MonthProject source{};
    resetMonth(source, 2025, 1, 1, FixedValue{172, 5}, FixedValue{72, 40}, FixedValue{15, 3});
    ExerciseEntry bench{};
    bench.number = 1;
    std::strcpy(bench.name, "ベンチプレス");
    bench.bodyPart = 3;
    setExerciseWeight(bench, FixedValue{62, 50});
    bench.reps = 8;
    bench.sets = 3;
    // The copy keeps the name, so both rows are expected in the file as ベンチプレス and differ only in
    // number and weight.
    ExerciseEntry curl = bench;
    curl.number = 2;
    setExerciseWeight(curl, FixedValue{11, 25});
    setDayExercises(source.days[0], {bench, curl});
    std::string bytes = encodeProject(source);
    // The line breaks in the searched text pin the whole line; without them a longer value at
    // either end could still match.
    EXPECT_NE(bytes.find("\r\n172.5,72.4,15.3,3,0,2\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n1,ベンチプレス,3,62.5,8,3,NULL\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n2,ベンチプレス,3,11.25,8,3,NULL\r\n"), std::string::npos);

    MonthProject decoded{};
    ProjectDecodeReport report;
    ASSERT_EQ(decodeProject(bytes.data(), bytes.size(), source, decoded, &report),
              ProjectDecodeResult::Ok);
    EXPECT_TRUE(monthsEqual(source, decoded));
    EXPECT_EQ(report.cutValues, 0);
    EXPECT_EQ(encodeProject(decoded), bytes);

    // Three decimals of weights, two of a height: cut to what the field keeps, and counted.
    std::string more = bytes;
    // The 10 is the length of "172.5,72.4" and the 6 below that of ",62.5,", whose commas make it
    // match a whole cell.
    more.replace(more.find("172.5,72.4"), 10, "172.55,72.409");
    more.replace(more.find(",62.5,"), 6, ",62.507,");
    MonthProject cut{};
    ASSERT_EQ(decodeProject(more.data(), more.size(), source, cut, &report), ProjectDecodeResult::Ok);
    // Dropping the extra digits leads back to the source values: 172.55 to 172.5, 72.409 to 72.40
    // and 62.507 to 62.50, which are the three cuts counted.
    EXPECT_TRUE(monthsEqual(source, cut));
    EXPECT_EQ(report.cutValues, 3);
    EXPECT_EQ(report.firstCutValueLine, 3);  // the body line of day 1
    // A month's exercise rows are allocated apart from it, so the three months are released one by
    // one.
    releaseMonthExercises(source);
    releaseMonthExercises(decoded);
    releaseMonthExercises(cut);
}

TEST(DecimalTemplate, TheWeightCellKeepsTwoDecimals) {
    TemplateRow row;
    const char* cells[kExerciseColumns] = {"1", "ベンチプレス", "胸筋郡", "62.50", "8", "3", ""};
    // cellCount is not set here, yet all seven cells are expected in the line.
    for (int i = 0; i < kExerciseColumns; ++i) row.cells[i] = cells[i];
    // The weight is parsed and written anew, not copied, which shortens "62.50"; the empty note
    // becomes NULL.
    EXPECT_EQ(encodeTemplate({row}), "1,ベンチプレス,胸筋郡,62.5,8,3,NULL\r\n");
    row.cells[3] = "61.257";
    EXPECT_EQ(encodeTemplate({row}), "1,ベンチプレス,胸筋郡,61.25,8,3,NULL\r\n");
    row.cells[3] = "60";
    EXPECT_EQ(encodeTemplate({row}), "1,ベンチプレス,胸筋郡,60,8,3,NULL\r\n");
    std::vector<TemplateRow> rows;
    std::string file = "1,ベンチプレス,胸筋郡,62.5,8,3,NULL\r\n";
    ASSERT_EQ(decodeTemplate(file.data(), file.size(), rows), TemplateDecodeResult::Ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[3], "62.5");
}

}  // namespace
