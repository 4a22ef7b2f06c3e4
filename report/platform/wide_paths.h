// Paths for the wide-character functions of Windows: the program keeps its paths in UTF-8,
// and Windows takes and gives them in UTF-16, so that every name a folder can hold is found.
#ifndef STHENOLOG_REPORT_WIDE_PATHS_H
#define STHENOLOG_REPORT_WIDE_PATHS_H

#ifdef _WIN32

#include <string>

std::wstring widePath(const std::string& utf8);
std::string utf8Path(const std::wstring& wide);

#endif

#endif
