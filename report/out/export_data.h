// The export: the exercises table or the days table as CSV, and the whole diary with the
// report's numbers as one JSON document (the same document the HTML report carries).
#ifndef STHENOLOG_REPORT_EXPORT_DATA_H
#define STHENOLOG_REPORT_EXPORT_DATA_H

#include <memory>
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

// A table written as the months are read, row by row: startCsv writes the byte-order mark and
// the header, addCsvMonth the rows of a month (the months in date order). The texts of the
// diary come from `diary`, which may grow as more months are read.
struct CsvState;
struct CsvExport {
    CsvExport();
    ~CsvExport();
    std::unique_ptr<CsvState> state;
};
void startCsv(const Diary& diary, const CsvOptions& options, OutputPieces& out, CsvExport& csv);
void addCsvMonth(CsvExport& csv, const MonthData& month, OutputPieces& out);

// UTF-8, one line per day and per exercise, no byte-order mark; written as it goes, line by line.
void exportJson(const Diary& diary, const Statistics& statistics, OutputPieces& out);

#endif
