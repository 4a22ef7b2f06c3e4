// The numbers the report page draws, as one compact JSON document for its script: every day
// read as columns of numbers, the body parts' sets of each training day, the exercises with
// their sessions, the records. The script works out every period from them; the definitions of
// the numbers stay here (numbers/), the script only filters, adds up and draws.
//
//   version, bodyParts, band [low, high], defaultPeriod ("4w", "3m", "12m", "all" or a year),
//   months [[year, month, first day number], ...] (the days follow in that order; a day
//   number counts days from 1970-01-01), lastDay (index of the report's last day), firstDay
//   (of the first day with an entry: the rates per week count the calendar days from it),
//   weight, bodyFat (0: none), lean (null: none), volume, lines (done), planned (lines not
//   done): one entry per day (the weight
//   to 0.01 kg, body fat and lean body mass to 0.1, each written as its shortest decimal);
//   trendWeight, trendLean: the trend in grams, null before the first value;
//   parts: flat [day, bodyPart, sets, volume, ...] per training day and body part;
//   (every list of day indexes, here and in the exercises' `day`, holds each one as the step
//   from the one before it, the first from 0: most steps are a digit or two);
//   exercises: by name, [{name, part, and a column per session: day, volume, e1rm30 (the best
//     set's e1RM in thirtieths of a kilogram, to two decimals, -1: none), weight and reps of
//     the best set (0: none);
//     sets: [session, count, reps, weight, ...] for the sessions whose sets for the rep maxes are
//     more than their best set alone}];
//   records: [[exercise, session, beaten session or -1, reps], ...] newest first: reps 0 for an
//     e1RM record, else a rep-max record of that many reps (the session beaten holds the rep
//     max it beat). A set of the rep maxes' sets of more than 12 reps has its own reps.
//   Weights and volumes (kg) are exact to 0.01 kg, as their shortest decimals ("1500",
//   "1562.5"); a whole volume beyond 2^53 - 1 and one with a fraction beyond 10^13 kg, which
//   a double would not give back exactly, are strings of their digits.
#ifndef STHENOLOG_REPORT_PAGE_DATA_H
#define STHENOLOG_REPORT_PAGE_DATA_H

#include <string>

#include "numbers/progress.h"
#include "numbers/statistics.h"
#include "read/diary_data.h"

// Appends the document (UTF-8; "<" written as \u003c so that it can stand in a script element).
void appendPageData(std::string& out, const Diary& diary, const Statistics& statistics,
                    const Progress& progress, const std::string& defaultPeriod);

#endif
