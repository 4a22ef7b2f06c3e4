#include "calendar_math.h"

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
    if (lean < 0) {
        out[0] = '\0';
        return;
    }
    std::snprintf(out, 16, "%d", static_cast<int>(lean));
}
