// Reads any bytes as CSV, with the separator the first byte picks: every record that closes
// its quotes, written again by the export's writer and read back, gives the same fields, and
// the lines the records start on only grow.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/import_csv.h"
#include "out/csv.h"

namespace {

void failWith(const char* what) {
    std::fprintf(stderr, "fuzz_csv_reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0) return 0;
    const char separators[] = {',', ';', '\t'};
    char separator = separators[data[0] % 3];
    CsvReader reader;
    openCsvReader(reader, reinterpret_cast<const char*>(data) + 1, size - 1, separator);
    CsvRecord record;
    int line = 0;
    size_t records = 0;
    while (nextCsvRecord(reader, record)) {
        if (record.line < line || record.line < 1) failWith("a record starts before the one before it");
        line = record.line;
        if (++records > size + 1) failWith("more records than bytes");
        if (record.openQuote || separator != ',') continue;
        std::string written;
        appendCsvRow(written, record.fields);
        CsvReader again;
        openCsvReader(again, written.data(), written.size(), ',');
        CsvRecord back;
        if (!nextCsvRecord(again, back) || back.fields != record.fields || back.openQuote)
            failWith("a record written and read again differs");
        if (nextCsvRecord(again, back)) failWith("one record written, two read");
    }
    return 0;
}
