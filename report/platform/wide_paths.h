// Paths for the wide-character functions of Windows: the program keeps its paths in UTF-8,
// and Windows takes and gives them in UTF-16, so that every name a folder can hold is found.
#ifndef STHENOLOG_REPORT_WIDE_PATHS_H
#define STHENOLOG_REPORT_WIDE_PATHS_H

#ifdef _WIN32

#include <string>

std::wstring widePath(const std::string& utf8);
std::string utf8Path(const std::wstring& wide);
// A text of a code page as UTF-16, and back; what the code page cannot hold is the code
// page's default character.
std::wstring wideOf(const std::string& text, unsigned codePage);
std::string narrowOf(const std::wstring& wide, unsigned codePage);

#endif

#endif
