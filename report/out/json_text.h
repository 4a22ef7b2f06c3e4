// JSON values written directly as text, byte for byte as the JSON library writes them
// (compact, UTF-8 kept as it is, bytes that are no UTF-8 replaced by U+FFFD), so that a
// document is written as it goes without building a tree of it first.
#ifndef STHENOLOG_REPORT_JSON_TEXT_H
#define STHENOLOG_REPORT_JSON_TEXT_H

#include <cstdint>
#include <string>
#include <vector>

void jsonNull(std::string& out);
void jsonBool(std::string& out, bool value);
void jsonInteger(std::string& out, int64_t value);
// The shortest digits that read back as the value, "100.0" for a whole one; null when it is
// not finite.
void jsonDouble(std::string& out, double value);
void jsonString(std::string& out, const std::string& text);
void jsonStrings(std::string& out, const std::vector<std::string>& texts);

#endif
