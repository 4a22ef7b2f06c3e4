// Calendar arithmetic for the report: day numbers, weekdays, ISO weeks.
#ifndef STHENOLOG_REPORT_DATES_H
#define STHENOLOG_REPORT_DATES_H

#include <cstdint>
#include <string>

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (any year).
int64_t dayNumber(int32_t year, int32_t month, int32_t day);
void dateOfDayNumber(int64_t number, int32_t& year, int32_t& month, int32_t& day);

// 0 Sunday .. 6 Saturday, the index of kWeekdayNames.
int weekdayOf(int64_t number);

// The ISO week (Monday first; week 1 holds the year's first Thursday) of a day.
struct IsoWeek {
    int32_t year = 0;
    int32_t week = 0;
};
IsoWeek isoWeekOf(int64_t number);
// The Monday of the ISO week that holds the day.
int64_t mondayOf(int64_t number);

// The same day `months` months earlier (the last day of that month when it is shorter).
int64_t monthsBefore(int64_t number, int32_t months);

// "YYYY-MM-DD" (more digits for a year above 9999, a sign below 0), and "2024-W05".
std::string dateText(int64_t number);
std::string isoWeekText(const IsoWeek& week);

#endif
