// Calendar and body arithmetic in integers.
#ifndef STHENOLOG_CALENDAR_MATH_H
#define STHENOLOG_CALENDAR_MATH_H

#include <cstdint>

#include "decimal.h"

// Weekday of day 1 of the month, 0 Sunday .. 6 Saturday (year at least 1900).
int firstWeekday(int32_t year, int32_t month);

// Lean body mass as shown in the panel: the decimal of (100 - bodyFat) * weight / 100 when
// weight > 0 and 0 < bodyFat <= 100, else the empty text. `out` holds at least 16 bytes.
void leanBodyMass(uint16_t weight, uint16_t bodyFat, char* out);
// The same as a number; -1 where the panel shows the empty text.
int32_t leanBodyMassValue(uint16_t weight, uint16_t bodyFat);

// Lean body mass of values with decimals (weight to 0.01 kg, body fat to 0.1 %), in tenths
// of a kg: for whole values ten times the whole-number figure above (70 and 20 % give 560),
// otherwise weight * (100 - bodyFat) / 100 to one decimal, cut towards zero (72.4 and 15.3
// give 613). -1 where there is none.
int32_t leanBodyMassTenths(FixedValue weight, FixedValue bodyFat);
// As the panel shows it: the whole-number text for whole values, otherwise the shortest
// decimal of the tenths ("61.3"); empty where there is none.
void leanBodyMassText(FixedValue weight, FixedValue bodyFat, char* out);

extern const char* const kWeekdayNames[7];

#endif
