// Decodes any bytes as a routine file; after one encoding (which normalises numbers and cuts
// texts) the rows must come back as they were written and encode to the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "template_format.h"

namespace {

// Aborting, rather than returning a value, makes the fuzzer stop and report the input as a crash.
void failWith(const char* what) {
    std::fprintf(stderr, "fuzz_template: %s\n", what);
    std::abort();
}

// Compares all kExerciseColumns cells, not just the first cellCount, so text left in an unused
// cell counts as a difference too.
bool sameRows(const std::vector<TemplateRow>& a, const std::vector<TemplateRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].cellCount != b[i].cellCount) return false;
        for (int c = 0; c < kExerciseColumns; ++c) {
            if (a[i].cells[c] != b[i].cells[c]) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::vector<TemplateRow> rows;
    TemplateDecodeResult result = decodeTemplate(reinterpret_cast<const char*>(data), size, rows);
    if (result != TemplateDecodeResult::Ok) {
        if (!rows.empty()) failWith("rows left after a refused file");
        return 0;
    }
    // The count must stay within the cell array, even for a line with more cells than columns.
    for (const TemplateRow& row : rows) {
        if (row.cellCount < 1 || row.cellCount > kExerciseColumns) failWith("bad cell count");
    }
    std::string encoded = encodeTemplate(rows);
    std::vector<TemplateRow> second;
    if (decodeTemplate(encoded.data(), encoded.size(), second) != TemplateDecodeResult::Ok)
        failWith("re-decode failed");
    // Only the row count is held against the first decode, since the first encoding may change
    // cells and cell counts.
    if (second.size() != rows.size()) failWith("row count changed");
    // A row decoded with one cell is written with every column, so it must come back with
    // kExerciseColumns cells.
    for (const TemplateRow& row : second) {
        if (row.cellCount != kExerciseColumns) failWith("written row lost a cell");
    }
    std::string again = encodeTemplate(second);
    if (again != encoded) failWith("encoding is not stable");
    // The bytes are equal to the first encoding by now, so this checks that decoding them twice
    // gives equal rows.
    std::vector<TemplateRow> third;
    if (decodeTemplate(again.data(), again.size(), third) != TemplateDecodeResult::Ok ||
        !sameRows(second, third))
        failWith("rows differ after a round trip");
    return 0;
}
