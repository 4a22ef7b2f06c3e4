// Day numbers after the well-known days-from-civil algorithm (eras of 400 years).
#include "numbers/dates.h"

#include <algorithm>

#include "month_project.h"

namespace {

// Rounds down where plain division rounds toward zero: floorDiv(-1, 400) is (-1 - 399) / 400 = -1,
// not 0. `b` must be positive.
int64_t floorDiv(int64_t a, int64_t b) { return (a >= 0 ? a : a - b + 1) / b; }

// A number not below 0 in at least `width` digits, zeros in front.
void appendPadded(std::string& out, int64_t value, int width) {
    // A uint64_t has at most 20 digits, so 24 are enough as long as `width` is not above 24.
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    uint64_t rest = static_cast<uint64_t>(value);
    // Runs at least once, so that 0 still gives a digit.
    do {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    while (end - at < width) *--at = '0';
    out.append(at, end);
}

void appendYear(std::string& out, int32_t year) {
    if (year < 0) out.push_back('-');
    // Widened before the sign is turned, as the lowest int32_t has no positive counterpart in 32
    // bits.
    appendPadded(out, year < 0 ? -static_cast<int64_t>(year) : year, 4);
}

}  // namespace

int64_t dayNumber(int32_t year, int32_t month, int32_t day) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    int64_t era = floorDiv(y, 400);
    int64_t yearOfEra = y - era * 400;
    int64_t m = month;
    // Gives the days before each month counted from March: March 0, April 155 / 5 = 31, May 308 /
    // 5 = 61.
    int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void dateOfDayNumber(int64_t number, int32_t& year, int32_t& month, int32_t& day) {
    int64_t z = number + 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing. The last term matters on day 146096 only: 145999 /
    // 365 is 399, where 146000 would give year 400.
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
    // The remainder is negative for early dates: -5 gives -1, which becomes 6, a Saturday (0 is
    // Sunday).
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
    // 2021-01-01 is a Friday; its Thursday is 2020-12-31, 365 days after January 1, so 365 / 7 + 1
    // makes it 2020-W53.
    week.week = static_cast<int32_t>((thursday - dayNumber(year, 1, 1)) / 7 + 1);
    return week;
}

std::string dateText(int64_t number) {
    int32_t year, month, day;
    dateOfDayNumber(number, year, month, day);
    std::string text;
    appendYear(text, year);
    text.push_back('-');
    appendPadded(text, month, 2);
    text.push_back('-');
    appendPadded(text, day, 2);
    return text;
}

std::string isoWeekText(const IsoWeek& week) {
    std::string text;
    appendYear(text, week.year);
    text += "-W";
    appendPadded(text, week.week, 2);
    return text;
}

int64_t monthsBefore(int64_t number, int32_t months) {
    int32_t year, month, day;
    dateOfDayNumber(number, year, month, day);
    int64_t index = static_cast<int64_t>(year) * 12 + (month - 1) - months;
    int32_t y = static_cast<int32_t>(floorDiv(index, 12));
    int32_t m = static_cast<int32_t>(index - static_cast<int64_t>(y) * 12) + 1;
    // The day is held to the target month's length: one month before 2024-03-31 is 2024-02-29.
    return dayNumber(y, m, 1) + std::min<int64_t>(day, daysInMonthOf(y, m)) - 1;
}
