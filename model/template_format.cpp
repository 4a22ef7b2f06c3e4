#include "template_format.h"

#include <cstring>
#include <new>

#include "month_project.h"
#include "project_format.h"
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

// A cell as read: "NULL" is empty, and the escapes are undone in the cell's own buffer,
// which a row decoded before may lend.
void readCell(std::string& cell, const TextToken& token) {
    if (token.length == kEmptyLength && std::memcmp(token.text, kEmptyText, kEmptyLength) == 0) {
        cell.clear();
        return;
    }
    cell.assign(token.text, token.length);
    cell.resize(unescapeBytes(&cell[0], cell.data(), cell.size(), false));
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
        for (int column = 3; column <= 5; ++column) {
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

bool decodeTemplate(const char* data, size_t size, std::vector<TemplateRow>& rows) {
    // The rows already in `rows` are overwritten in place, so that reading a list again
    // reuses the buffers of its cells; those left over are removed at the end.
    size_t used = 0;
    TextReader reader;
    openTextReader(reader, data, size);
    bool ok = true;
    try {
        TextToken tokens[kExerciseColumns];
        int count = 0;
        TextRead read;
        while ((read = nextTokens(reader, tokens, kExerciseColumns, count)) == TextRead::Line) {
            if (count == 0) continue;
            if (used == rows.size()) rows.emplace_back();
            TemplateRow& row = rows[used++];
            row.cellCount = count;
            for (int column = 0; column < count; ++column) readCell(row.cells[column], tokens[column]);
            for (int column = count; column < kExerciseColumns; ++column) row.cells[column].clear();
        }
        ok = read == TextRead::End;
        rows.resize(ok ? used : 0);
    } catch (const std::bad_alloc&) {
        rows.clear();
        ok = false;
    }
    closeTextReader(reader);
    return ok;
}
