// Calendar and body arithmetic in integers.
#ifndef STHENOLOG_CALENDAR_MATH_H
#define STHENOLOG_CALENDAR_MATH_H

#include <cstdint>

// Weekday of day 1 of the month, 0 Sunday .. 6 Saturday (year at least 1900).
int firstWeekday(int32_t year, int32_t month);

// Lean body mass as shown in the panel: the decimal of (100 - bodyFat) * weight / 100 when
// weight > 0 and 0 < bodyFat <= 100, else the empty text. `out` holds at least 16 bytes.
void leanBodyMass(uint16_t weight, uint16_t bodyFat, char* out);
// The same as a number; -1 where the panel shows the empty text.
int32_t leanBodyMassValue(uint16_t weight, uint16_t bodyFat);

extern const char* const kWeekdayNames[7];

#endif
