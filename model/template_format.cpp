#include "template_format.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "month_project.h"
#include "project_format.h"
#include "text.h"

namespace {

const char kEmptyText[] = "NULL";
constexpr size_t kBodyPartCellSize = 260;  // the body-part cell is read into 259 bytes

// A text cell as written: cut to its buffer, escaped, and "NULL" when empty, so that no
// cell can vanish from the line and shift the others.
void appendCell(std::string& out, const std::string& cell, size_t size) {
    char buffer[kBodyPartCellSize];
    copyTextWhole(buffer, size, cell.c_str());
    std::string escaped = escapeText(buffer, false);
    out += escaped.empty() ? kEmptyText : escaped;
}

void appendNumber(std::string& out, const char* format, long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

}  // namespace

std::string encodeTemplate(const std::vector<TemplateRow>& rows) {
    std::string out;
    for (const TemplateRow& row : rows) {
        appendNumber(out, "%ld", static_cast<long>(parseLong(row.cells[0].c_str())));
        out += ',';
        appendCell(out, row.cells[1], kNameSize);
        out += ',';
        appendCell(out, row.cells[2], kBodyPartCellSize);
        for (int column = 3; column <= 5; ++column) {
            out += ',';
            appendNumber(out, "%ld", static_cast<long>(lowWord(parseLong(row.cells[column].c_str()))));
        }
        out += ',';
        appendCell(out, row.cells[6], kTextSize);
        out += "\r\n";
    }
    return out;
}

bool decodeTemplate(const char* data, size_t size, std::vector<TemplateRow>& rows) {
    rows.clear();
    TextLines lines;
    if (!openTextLines(lines, data != nullptr ? data : "", data != nullptr ? size : 0))
        return false;
    bool ok = true;
    try {
        char* line = nullptr;
        size_t length = 0;
        bool hadBreak = false;
        char* tokens[kExerciseColumns];
        while (nextTextLine(lines, line, length, hadBreak)) {
            int count = splitTokens(line, tokens, kExerciseColumns);
            if (count == 0) continue;
            TemplateRow row;
            row.cellCount = count;
            for (int column = 0; column < count; ++column) {
                if (std::strcmp(tokens[column], kEmptyText) != 0)
                    row.cells[column] = unescapeText(tokens[column], false);
            }
            rows.push_back(std::move(row));
        }
    } catch (const std::bad_alloc&) {
        rows.clear();
        ok = false;
    }
    closeTextLines(lines);
    return ok;
}
