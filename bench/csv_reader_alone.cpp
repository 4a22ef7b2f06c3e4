// The import's reading of a CSV file and nothing more: the file read whole, its encoding
// found and every record split by the import's own CSV reader. The baseline of the import's
// row: what an import cannot do without before it looks at a single field.
//   csv_reader_alone FILE   exit code 1 when the file could not be read
#include <cstdio>
#include <string>

#include "import/import_csv.h"
#include "import/import_encoding.h"
#include "platform/file_access.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string bytes;
    int64_t modified = 0;
    if (readFileBounded(argv[1], kMaxMonthFileSize, bytes, modified) != ReadStatus::Ok) return 1;
    CsvText text;
    decodeCsvText(bytes, text);
    CsvReader reader;
    openCsvReader(reader, text.data, text.size, ',');
    CsvRecord record;
    long long records = 0, fields = 0;
    while (nextCsvRecord(reader, record)) {
        ++records;
        fields += static_cast<long long>(record.fields.size());
    }
    // The counts keep the reading from being left out as unused work.
    std::printf("%lld records, %lld fields\n", records, fields);
    return 0;
}
