/*
 * Works out the weekday a month starts on and a lean body mass as a number or text, all in
 * integers. The text functions format what the number functions return, and a negative result
 * becomes the empty text. When neither value has a fraction, the versions for decimals hand over
 * to the whole-number ones.
 */
#include "calendar_math.h"

#include <cstring>

#include <cstdio>

const char* const kWeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

int firstWeekday(int32_t year, int32_t month) {
    if (month < 1 || month > 12) month = 1;
    // January and February count as months 13 and 14 of the previous year.
    int64_t m = month;
    int64_t y = year;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    int64_t monthTerm = (13 * m + 8) / 5;  // floor(2.6 m + 1.6) without floating point
    // January 2024 counts as month 13 of 2023: monthTerm is 177 / 5 = 35, the sum 35 + 2023 + 505
    // - 20 + 5 + 1 = 2549, and 2549 % 7 = 1, a Monday.
    int64_t first = (monthTerm + y + y / 4 - y / 100 + y / 400 + 1) % 7;
    if (first < 0) first += 7;  // only for years the model never holds (below 1900)
    return static_cast<int>(first);
}

int32_t leanBodyMassValue(uint16_t weight, uint16_t bodyFat) {
    if (weight == 0 || bodyFat == 0 || bodyFat > 100) return -1;
    return (100 - static_cast<int32_t>(bodyFat)) * static_cast<int32_t>(weight) / 100;
}

void leanBodyMass(uint16_t weight, uint16_t bodyFat, char* out) {
    if (out == nullptr) return;
    int32_t lean = leanBodyMassValue(weight, bodyFat);
    // Body fat of 100 gives 0, which is a real result and is printed; only -1 means no value.
    if (lean < 0) {
        out[0] = '\0';
        return;
    }
    std::snprintf(out, 16, "%d", static_cast<int>(lean));
}

int32_t leanBodyMassTenths(FixedValue weight, FixedValue bodyFat) {
    // Whole inputs are cut to whole kilograms before scaling: 71 and 20 % give 56, so 560 and not
    // 568.
    if (weight.fraction == 0 && bodyFat.fraction == 0) {
        int32_t lean = leanBodyMassValue(weight.whole, bodyFat.whole);
        return lean < 0 ? -1 : lean * 10;
    }
    uint32_t weightUnits = fixedUnits(weight, kWeightPlaces);  // 0.01 kg
    uint32_t fatUnits = fixedUnits(bodyFat, kBodyPlaces);      // 0.1 %
    // The upper limit also keeps the unsigned 1000 - fatUnits from wrapping.
    if (weightUnits == 0 || fatUnits == 0 || fatUnits > 1000) return -1;
    // weight/100 kg * (1000 - fat)/1000, in tenths of a kg.
    uint64_t lean = static_cast<uint64_t>(weightUnits) * (1000 - fatUnits) / 10000;
    return static_cast<int32_t>(lean);
}

void leanBodyMassText(FixedValue weight, FixedValue bodyFat, char* out) {
    if (out == nullptr) return;
    if (weight.fraction == 0 && bodyFat.fraction == 0) {
        leanBodyMass(weight.whole, bodyFat.whole, out);
        return;
    }
    int32_t tenths = leanBodyMassTenths(weight, bodyFat);
    if (tenths < 0) {
        out[0] = '\0';
        return;
    }
    std::snprintf(out, 16, "%d", static_cast<int>(tenths / 10));
    if (tenths % 10 != 0) {
        size_t length = std::strlen(out);
        out[length] = '.';
        out[length + 1] = static_cast<char>('0' + tenths % 10);
        out[length + 2] = '\0';
    }
}
