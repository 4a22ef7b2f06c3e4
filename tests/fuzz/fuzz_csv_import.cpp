// Imports any bytes as the first CSV file of an import: the layout is recognised or not, the
// rows become months whose texts fit their fields, and every month made is a month file that
// the diary's decoder reads whole, with the same lines (a text "NULL" is the month file's
// empty text, as the diary writes an empty one).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "import/import_table.h"
#include "project_format.h"

namespace {

bool sameText(const char* written, const char* read) {
    return std::strcmp(written, read) == 0 || (std::strcmp(written, "NULL") == 0 && read[0] == '\0');
}

void failWith(const char* what) {
    std::fprintf(stderr, "fuzz_csv_import: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    TableResult table = recognizeTable(bytes);
    if (table.layout != CsvLayout::Unknown && !table.missing.empty()) failWith("a whole layout that lacks columns");
    Import import;
    import.pounds = size > 0 && (data[0] & 1);
    importTable(table, 0, import);
    if (table.layout == CsvLayout::Unknown && !import.months.empty()) failWith("rows taken without a layout");
    for (const RefusedRow& row : import.refused) {
        if (row.line < 2 || row.reason >= import.reasons.size()) failWith("a refused row without its line or reason");
    }
    static std::unique_ptr<MonthProject> record(new MonthProject());
    static std::unique_ptr<MonthProject> decoded(new MonthProject());
    for (const auto& entry : import.months) {
        const ImportedMonth& month = entry.second;
        for (const ImportedDay& day : month.days) {
            if (day.memo.size() > 255 || day.dateNote.size() > 59) failWith("a day's text beyond its field");
            for (const ImportedLine& line : day.lines) {
                if (line.name.size() > 59 || line.note.size() > 255) failWith("a line's text beyond its field");
                if (line.bodyPart > 10) failWith("a body part beyond the list");
                if (line.name.find('\0') != std::string::npos || line.note.find('\x1A') != std::string::npos)
                    failWith("a byte that would end a month file");
            }
        }
        buildMonthRecord(month, *record);
        std::string file = encodeProject(*record);
        if (decodeProject(file.data(), file.size(), *record, *decoded, nullptr) != ProjectDecodeResult::Ok)
            failWith("an imported month does not decode");
        for (int d = 0; d < kDaySlots; ++d) {
            const DayRecord& a = record->days[d];
            const DayRecord& b = decoded->days[d];
            if (a.exerciseCount != b.exerciseCount || !sameText(a.memo, b.memo) || !sameText(a.dateNote, b.dateNote))
                failWith("a day read back differs");
            for (uint32_t i = 0; i < a.exerciseCount; ++i) {
                if (!sameText(a.exercises[i].name, b.exercises[i].name) || !sameText(a.exercises[i].note, b.exercises[i].note) ||
                    a.exercises[i].sets != b.exercises[i].sets)
                    failWith("a line read back differs");
            }
        }
        releaseMonthExercises(*record);
        releaseMonthExercises(*decoded);
    }
    return 0;
}
