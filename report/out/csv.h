// CSV after RFC 4180: fields separated by ",", a field holding a comma, a quote, CR or LF in
// quotes with its quotes doubled (a memo keeps its line breaks inside them), rows ending in
// CR LF. The bytes of a field are taken as they stand: in CP932 and in UTF-8 none of these
// four characters is ever part of another character.
#ifndef STHENOLOG_REPORT_CSV_H
#define STHENOLOG_REPORT_CSV_H

#include <string>
#include <vector>

void appendCsvField(std::string& out, const char* field, size_t length);
void appendCsvField(std::string& out, const std::string& field);

// A text of the diary for a cell that a spreadsheet program must not take for a formula: one
// that starts with "=", "+", "-", "@", a tab or a CR gets a "'" before it, as spreadsheet-safe
// exports do. So that the import can take exactly that "'" away again, a text that starts with
// "'" before one of those (or before another "'") gets one too. The bytes are looked at as they
// stand: in CP932 and in UTF-8 these characters are never part of another one.
std::string formulaSafe(const std::string& text);
// The field of formulaSafe(text), without making that text when it needs no guard.
void appendFormulaSafeField(std::string& out, const std::string& text);
// The text that formulaSafe made the cell from.
std::string withoutFormulaGuard(const std::string& cell);
void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

#endif
