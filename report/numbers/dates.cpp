// Day numbers after the well-known days-from-civil algorithm (eras of 400 years).
#include "numbers/dates.h"

#include <algorithm>
#include <cstdio>

#include "month_project.h"

namespace {

// Turns calendar dates into a running count of days and back, and builds weekdays, ISO weeks,
// month steps and texts on that count. Both conversions let the year start in March, so that the
// leap day comes last. They rely on a division that rounds down, for positive divisors: -1 by 400
// gives -1, not 0, which keeps early dates in the right era.
int64_t floorDiv(int64_t a, int64_t b) { return (a >= 0 ? a : a - b + 1) / b; }

std::string padded(int64_t value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

}  // namespace

int64_t dayNumber(int32_t year, int32_t month, int32_t day) {
    int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    int64_t era = floorDiv(y, 400);
    int64_t yearOfEra = y - era * 400;
    int64_t m = month;
    // Days before the month in a year that starts in March; March to July have 153 days together.
    // January counts as month 10: (153 * 10 + 2) / 5 = 306.
    int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void dateOfDayNumber(int64_t number, int32_t& year, int32_t& month, int32_t& day) {
    int64_t z = number + 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The era's last day gives 146096 - 100 + 4 -
    // 1 = 145999, so year 399; without the last term it would be 146000 and year 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int weekdayOf(int64_t number) {
    // 1970-01-01 was a Thursday.
    int64_t weekday = (number + 4) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

int64_t mondayOf(int64_t number) {
    int mondayFirst = (weekdayOf(number) + 6) % 7;  // 0 Monday .. 6 Sunday
    return number - mondayFirst;
}

IsoWeek isoWeekOf(int64_t number) {
    // The week belongs to the year of its Thursday.
    int64_t thursday = mondayOf(number) + 3;
    int32_t year, month, day;
    dateOfDayNumber(thursday, year, month, day);
    IsoWeek week;
    week.year = year;
    // 2021-01-01, a Friday, has its Thursday on 2020-12-31, 365 days after January 1: 365 / 7 + 1
    // = 53, so week 53 of 2020.
    week.week = static_cast<int32_t>((thursday - dayNumber(year, 1, 1)) / 7 + 1);
    return week;
}

std::string dateText(int64_t number) {
    int32_t year, month, day;
    dateOfDayNumber(number, year, month, day);
    // The sign is set apart so that it takes none of the four places: year -5 gives -0005, not
    // -005.
    std::string text = year < 0 ? "-" + padded(-static_cast<int64_t>(year), 4) : padded(year, 4);
    return text + "-" + padded(month, 2) + "-" + padded(day, 2);
}

std::string isoWeekText(const IsoWeek& week) {
    std::string year = week.year < 0 ? "-" + padded(-static_cast<int64_t>(week.year), 4)
                                     : padded(week.year, 4);
    return year + "-W" + padded(week.week, 2);
}

int64_t monthsBefore(int64_t number, int32_t months) {
    int32_t year, month, day;
    dateOfDayNumber(number, year, month, day);
    int64_t index = static_cast<int64_t>(year) * 12 + (month - 1) - months;
    int32_t y = static_cast<int32_t>(floorDiv(index, 12));
    int32_t m = static_cast<int32_t>(index - static_cast<int64_t>(y) * 12) + 1;
    // One month before 2024-03-31 takes min(31, 29) in February: 2024-02-29.
    return dayNumber(y, m, 1) + std::min<int64_t>(day, daysInMonthOf(y, m)) - 1;
}
