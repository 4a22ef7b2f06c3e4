// Imports any bytes as the first CSV file of an import: the layout is recognised or not, the
// rows become months whose texts fit their fields, two different names of the file never
// share a stored name, and every month made is a month file that the diary's decoder reads
// whole, with the same lines (a text "NULL" is the month file's empty text, as the diary
// writes an empty one). The first byte also picks the options: the unit, the encoding, the
// order of day and month and whether duplicates are kept.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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
    unsigned options = size > 0 ? data[0] : 0;
    const ForcedEncoding encodings[] = {ForcedEncoding::Detect, ForcedEncoding::Detect, ForcedEncoding::Detect,
                                        ForcedEncoding::Utf8,   ForcedEncoding::Cp932,  ForcedEncoding::Cp1252,
                                        ForcedEncoding::Utf16,  ForcedEncoding::Detect};
    TableResult table = recognizeTable(bytes, encodings[(options >> 1) & 7]);
    if (table.layout != CsvLayout::Unknown && !table.missing.empty()) failWith("a whole layout that lacks columns");
    Import import;
    import.pounds = options & 1;
    import.dateOrder = (options >> 4 & 3) == 1 ? DateOrder::DayMonth
                       : (options >> 4 & 3) == 2 ? DateOrder::MonthDay
                                                 : DateOrder::Unknown;
    import.keepDuplicates = options & 0x40;
    importTable(table, 0, import);
    std::map<std::string, std::string> sourceOf;
    for (const auto& entry : import.sourceNames) {
        auto placed = sourceOf.emplace(entry.second, entry.first);
        if (!placed.second && placed.first->second != entry.first) failWith("two names of the file stored as one");
        if (entry.second.size() > 59) failWith("a stored name beyond its field");
    }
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
