// Writing CSV rows.
#include "out/csv.h"

// Builds CSV output by appending to a string of the caller's. A row is made field by field through
// appendCsvField, which copies a plain field whole and otherwise wraps it in quotes and doubles
// the quotes inside. The formula guard is a separate step taken before the quoting, so its "'"
// ends up inside the quotes.
void appendCsvField(std::string& out, const char* field, size_t length) {
    const char* end = field + length;
    const char* p = field;
    while (p < end && *p != ',' && *p != '"' && *p != '\r' && *p != '\n') ++p;
    if (p == end) {
        out.append(field, length);
        return;
    }
    out.push_back('"');
    for (p = field; p < end; ++p) {
        if (*p == '"') out.push_back('"');
        out.push_back(*p);
    }
    out.push_back('"');
}

void appendCsvField(std::string& out, const std::string& field) { appendCsvField(out, field.data(), field.size()); }

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back(',');
        appendCsvField(out, fields[i]);
    }
    out += "\r\n";
}

namespace {

bool startsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// A cell that starts with "'" before a character that formulaSafe guards.
bool guarded(const std::string& text) {
    return text.size() >= 2 && text[0] == '\'' && (startsFormula(text[1]) || text[1] == '\'');
}

}  // namespace

std::string formulaSafe(const std::string& text) {
    if (text.empty() || !(startsFormula(text[0]) || guarded(text))) return text;
    return "'" + text;
}

void appendFormulaSafeField(std::string& out, const std::string& text) {
    if (!text.empty() && (startsFormula(text[0]) || guarded(text)))
        appendCsvField(out, "'" + text);
    else
        appendCsvField(out, text);
}

// Takes one "'" off where a guarded character follows: "'=1" gives "=1" and "''=1" gives "'=1",
// while "'a" stays as it is.
std::string withoutFormulaGuard(const std::string& cell) { return guarded(cell) ? cell.substr(1) : cell; }
