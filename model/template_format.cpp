#include "template_format.h"

#include <cstring>
#include <new>

#include "month_project.h"
#include "project_format.h"
#include "decimal.h"
#include "text.h"

namespace {

const char kEmptyText[] = "NULL";
constexpr size_t kEmptyLength = sizeof kEmptyText - 1;
constexpr size_t kBodyPartCellSize = 260;  // the body-part cell is read into 259 bytes

// Room for the longest line: the three text cells cut to their buffers may double in the
// escape; four numbers of at most 11 bytes, the separators and CR LF fit in the rest.
constexpr size_t kLineRoom = 2 * (kNameSize + kBodyPartCellSize + kTextSize) + 64;

// A text cell as written: cut to its buffer, escaped, and "NULL" when empty, so that no
// cell can vanish from the line and shift the others.
char* writeCell(char* out, const std::string& cell, size_t size) {
    char buffer[kBodyPartCellSize];
    copyTextWhole(buffer, size, cell.c_str());
    char* end = writeEscaped(out, buffer, size, false);
    if (end != out) return end;
    std::memcpy(out, kEmptyText, kEmptyLength);
    return out + kEmptyLength;
}

// The size each cell is kept at, as the exercise list keeps it: the name and the note as
// the day stores them, the body-part name and the numbers in a path-sized buffer.
constexpr size_t kCellSizes[kExerciseColumns] = {kBodyPartCellSize, kNameSize, kBodyPartCellSize,
                                                 kBodyPartCellSize, kBodyPartCellSize,
                                                 kBodyPartCellSize, kTextSize};

// A cell as read: "NULL" is empty, the escapes are undone in the cell's own buffer (which a
// row decoded before may lend), and the text is cut to its size. Only a bounded start of a
// long token is taken: once unescaped it still holds more than the cell keeps, and its last
// byte, which may be half of an escape, lies past the cut.
void readCell(std::string& cell, const TextToken& token, size_t size) {
    if (token.length == kEmptyLength && std::memcmp(token.text, kEmptyText, kEmptyLength) == 0) {
        cell.clear();
        return;
    }
    size_t taken = token.length < 2 * size + 2 ? token.length : 2 * size + 2;
    cell.assign(token.text, taken);
    size_t length = unescapeBytes(&cell[0], cell.data(), cell.size(), false);
    // The reader drops CR bytes, so no cell holds a line break that could count as one character.
    if (length >= size) length = wholeCharactersFitting(cell.data(), length, size - 1);
    cell.resize(length);
}

}  // namespace

std::string encodeTemplate(const std::vector<TemplateRow>& rows) {
    std::string out;
    out.reserve(rows.size() * 48);  // a first guess, so that a long list is not copied often
    char line[kLineRoom];
    for (const TemplateRow& row : rows) {
        char* p = writeDecimal(line, parseLong(row.cells[0].c_str()));
        *p++ = ',';
        p = writeCell(p, row.cells[1], kNameSize);
        *p++ = ',';
        p = writeCell(p, row.cells[2], kBodyPartCellSize);
        *p++ = ',';
        p = writeFixed(p, parseFixed(row.cells[3].c_str(), kWeightPlaces), kWeightPlaces);
        for (int column = 4; column <= 5; ++column) {
            *p++ = ',';
            p = writeDecimal(p, lowWord(parseLong(row.cells[column].c_str())));
        }
        *p++ = ',';
        p = writeCell(p, row.cells[6], kTextSize);
        *p++ = '\r';
        *p++ = '\n';
        out.append(line, static_cast<size_t>(p - line));
    }
    return out;
}

TemplateDecodeResult decodeTemplate(const char* data, size_t size, std::vector<TemplateRow>& rows) {
    // The rows already in `rows` are overwritten in place, so that reading a list again
    // reuses the buffers of its cells; those left over are removed at the end.
    size_t used = 0;
    TextReader reader;
    openTextReader(reader, data, size);
    TemplateDecodeResult result = TemplateDecodeResult::Ok;
    try {
        TextToken tokens[kExerciseColumns];
        int count = 0;
        TextRead read;
        while ((read = nextTokens(reader, tokens, kExerciseColumns, count)) == TextRead::Line) {
            if (count == 0) continue;
            if (used == kMaxTemplateRows) {
                result = TemplateDecodeResult::TooManyRows;
                break;
            }
            if (used == rows.size()) rows.emplace_back();
            TemplateRow& row = rows[used++];
            row.cellCount = count;
            for (int column = 0; column < count; ++column)
                readCell(row.cells[column], tokens[column], kCellSizes[column]);
            for (int column = count; column < kExerciseColumns; ++column) row.cells[column].clear();
        }
        if (read == TextRead::NoMemory) result = TemplateDecodeResult::NoMemory;
        rows.resize(result == TemplateDecodeResult::Ok ? used : 0);
    } catch (const std::bad_alloc&) {
        rows.clear();
        result = TemplateDecodeResult::NoMemory;
    }
    closeTextReader(reader);
    return result;
}
