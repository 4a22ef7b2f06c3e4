// Reading CSV for the import: RFC 4180 records separated by "," or ";", a field in quotes
// holding the separator, quotes (doubled) and line breaks. Records end in CR LF, LF or a lone
// CR. The reader works on bytes: in UTF-8 and in CP932 none of the separators, the quote, CR
// or LF is ever part of another character.
#ifndef STHENOLOG_REPORT_IMPORT_CSV_H
#define STHENOLOG_REPORT_IMPORT_CSV_H

#include <cstddef>
#include <string>
#include <vector>

struct CsvRecord {
    std::vector<std::string> fields;
    // The line of the file where the record starts, as an editor counts them (1 is the first
    // line; CR LF, LF and a lone CR each end a line, also inside a quoted field).
    int line = 0;
    // The record's quoted field never closed: it runs to the end of the file.
    bool openQuote = false;
};

struct CsvReader {
    const char* position = nullptr;
    const char* end = nullptr;
    char separator = ',';
    int line = 1;  // the line at `position`
};

void openCsvReader(CsvReader& reader, const char* data, size_t size, char separator);

// Reads the next record; false at the end of the data. Lenient where RFC 4180 is strict, as
// spreadsheet programs are: a quote inside a field that did not start with one is a quote,
// and text after the closing quote of a field belongs to the field.
bool nextCsvRecord(CsvReader& reader, CsvRecord& record);

#endif
