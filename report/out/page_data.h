// The numbers the report page draws, packed for its script: every day read as columns of
// numbers, the body parts' sets of each training day, the exercises with their sessions, the
// records. The script works out every period from them; the definitions of the numbers stay
// here (numbers/), the script only filters, adds up and draws.
//
// The bytes (out/packed_stream.h: varints, zigzag for signed, texts as length and UTF-8) are
// compressed with raw DEFLATE and written as Base64. They are an object: fields, each a name
// (a text) and a kind byte with its value, ended by a name of no bytes:
//   'i' a signed number; 't' a text; 'n' null;
//   'W' a column of whole numbers in a fixed width: a byte of the width (1, 2 or 4) + 16 when
//     they are signed (two's complement) + 32 when each is the step from the number before it
//     (the first from 0); its length; zero bytes up to a multiple of the width from the
//     start; each number, little-endian;
//   'U' / 'S' / 'D' the same for numbers that need more bytes, as varints: unsigned, signed,
//     steps (every signed number, here and in 'i', 'Z' and 'X', lies within 2^53 of 0);
//   'Z' a column of steps with gaps: 0 for none, else the zigzag step from the last number + 1;
//   'X' a column mostly 0: its length, the number of the others, and for each of them the
//     step from the index of the one before (the first from 0) and its signed value;
//   'T' a column of texts; 'F' a column of 8-byte doubles (little-endian), NaN for none;
//   'L' a list of objects: its length, then each object.
// The fields (the columns of whole numbers 'W', or 'U', 'S', 'D' when wider; "steps": written
// as steps):
//   version (2), bodyParts (T), band (low, high), defaultPeriod ("4w", "3m", "12m", "all" or a
//   year), mainLifts (the exercises, as indexes of `exercises`, that the summary shows the e1RM
//   of, in that order; 'n' for the default: the four of the period with the most sessions that
//   have an e1RM in it);
//   monthYear, monthOfYear, monthFirstDay (steps: the months; the days follow in that order; a
//   day number counts days from 1970-01-01), lastDay (index of the report's last day),
//   firstDay (of the first day with an entry: the rates per week count the calendar days
//   from it);
//   one entry per day: weight (Z, in hundredths of a kg), bodyFat, lean (Z, in tenths),
//   trendWeight, trendLean (Z, the trend in grams, none before the first value), volume
//   (hundredths of a kg), lines (done), planned (lines not done);
//   rateDay, rateWeight, rateLean (F): the trends' rates in kg per week up to the last day of
//   each period (the report's last day, each year's last day read up to it);
//   partDay (steps), partPart, partSets, partVolume (hundredths): per training day and body part;
//   exercises (L, by name): name, part, bodyWeight (1 when its load includes the body weight;
//     else absent), and a column per session: day (steps, the day's index), volume
//     (hundredths), weight (steps, hundredths) and reps of the best set (0: none), e1rm (X, the
//     best set's e1RM in 3000ths of a kg, -1: none, written as its difference from the guess
//     of the best set: -1 without a weight or of more than 12 reps, else weight x 30 for one
//     rep and weight x (30 + reps) for more); listedSession (steps), listedSets: the sessions
//     whose sets for the rep maxes are more than their best set alone and how many they are,
//     and their sets, in that order: setReps, setWeight (hundredths);
//   recordExercise, recordSession, recordBeaten (the beaten session or -1), recordReps: newest
//     first; reps 0 for an e1RM record, else a rep-max record of that many reps (the session
//     beaten holds the rep max it beat). A set of the rep maxes' sets of more than 12 reps has
//     its own reps.
#ifndef STHENOLOG_REPORT_PAGE_DATA_H
#define STHENOLOG_REPORT_PAGE_DATA_H

#include <string>
#include <vector>

#include "numbers/progress.h"
#include "numbers/statistics.h"
#include "read/diary_data.h"

// What the page shows first, as the command line chose it.
struct PageChoices {
    std::string period;  // isPeriodText
    bool mainLiftsChosen = false;
    std::vector<size_t> mainLifts;  // indexes into Statistics::exercises
};

// Appends the data, Base64 (so that it can stand in a script element as it is).
void appendPageData(std::string& out, const Diary& diary, const Statistics& statistics,
                    const Progress& progress, const PageChoices& choices);

#endif
