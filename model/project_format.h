// The month file (.pjt): encoding to bytes and decoding from bytes. No file access here;
// the windows read and write the bytes.
#ifndef STHENOLOG_PROJECT_FORMAT_H
#define STHENOLOG_PROJECT_FORMAT_H

#include <cstddef>
#include <string>

#include "month_project.h"

constexpr uint32_t kMaxExercisesPerDay = 10000;

// The whole file: marker line, month line, 31 day blocks, CR LF line ends.
std::string encodeProject(const MonthProject& month);

enum class ProjectDecodeResult {
    Ok,
    NotProject,  // the first line lacks the marker; firstLine holds it as read
    Corrupt,     // a count beyond the bound, or the file ends before its exercise lines
    NoMemory,
};

// Decodes into `out`, which must hold no exercise arrays; on anything but Ok `out` is left
// with no arrays. `current` gives the values of month-line tokens that are missing.
ProjectDecodeResult decodeProject(const char* data, size_t size, const MonthProject& current,
                                  MonthProject& out, std::string* firstLine);

// The text escape of both formats: "#" as "##", "," as "#;", "/" as "#:", and in the memo
// CR LF as "#$". unescape turns them back; any other "#" stays.
std::string escapeText(const char* text, bool memo);
std::string unescapeText(const std::string& token, bool memo);

#endif
