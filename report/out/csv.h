// CSV after RFC 4180: fields separated by ",", a field holding a comma, a quote, CR or LF in
// quotes with its quotes doubled (a memo keeps its line breaks inside them), rows ending in
// CR LF. The bytes of a field are taken as they stand: in CP932 and in UTF-8 none of these
// four characters is ever part of another character.
#ifndef STHENOLOG_REPORT_CSV_H
#define STHENOLOG_REPORT_CSV_H

#include <string>
#include <vector>

void appendCsvField(std::string& out, const std::string& field);
void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

#endif
