// The export: the exercises table or the days table as CSV, and the whole diary with the
// report's numbers as one JSON document (the same document the HTML report carries).
#ifndef STHENOLOG_REPORT_EXPORT_DATA_H
#define STHENOLOG_REPORT_EXPORT_DATA_H

#include <string>

#include "numbers/statistics.h"
#include "out/output_pieces.h"
#include "read/diary_data.h"

enum class CsvTable { Exercises, Days };

struct CsvOptions {
    CsvTable table = CsvTable::Exercises;
    bool utf8 = true;      // UTF-8 with a byte-order mark; else CP932 without one
    bool english = false;  // the English headers
};

// Written as it goes, row by row.
void exportCsv(const Diary& diary, const Statistics& statistics, const CsvOptions& options, OutputPieces& out);

// UTF-8, one line per day and per exercise, no byte-order mark; written as it goes, line by line.
void exportJson(const Diary& diary, const Statistics& statistics, OutputPieces& out);

#endif
