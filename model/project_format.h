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

// The same escape without a string of its own, for the encoders. writeEscaped writes the
// text (at most `size` bytes, up to its zero byte) escaped, without a terminator, and
// returns the end: at most 2 * size bytes. unescapeBytes undoes the escapes of `length`
// bytes into `out` and returns the length written, not terminated; `out` may be `text`
// itself, since no escape turns into more bytes than it takes.
char* writeEscaped(char* out, const char* text, size_t size, bool memo);
size_t unescapeBytes(char* out, const char* text, size_t length, bool memo);

#endif
