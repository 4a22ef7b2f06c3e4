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
    NotProject,  // the first line lacks the marker
    Corrupt,     // a day's exercise count beyond the bound
    Incomplete,  // the file ends before the last line of day 30's block: cut, or not whole
    NoMemory,
};

// What the decoder found, for messages and reports.
struct ProjectDecodeReport {
    // NotProject: the first line without its line break and CR bytes, at most the 2023 bytes
    // of the format's line buffer, cut at a whole CP932 character.
    std::string firstLine;
    // 1-based line of the file. Corrupt: the body line whose count is too large. Incomplete:
    // the first line the file does not hold whole; a last line without its line feed counts
    // as cut inside (every file the program writes ends in CR LF), and its values are kept.
    int line = 0;
    int cutTexts = 0;      // texts longer than their field, cut when read
    int firstCutLine = 0;  // the line of the first such text, 0 when none
    int cutValues = 0;          // numbers with more decimals than their field keeps, cut when read
    int firstCutValueLine = 0;  // the line of the first such number, 0 when none
};

// Decodes into `out`, whose exercise arrays are not released first (it must hold none).
// `current` gives the values of month-line tokens that are missing; it may be `out` itself.
// Incomplete leaves in `out` what was read: the days read so far (a day cut inside its
// exercise lines with the lines read and exerciseCount their number), the rest at their
// start values. Every other failure leaves `out` with no arrays. `report` may be nullptr.
ProjectDecodeResult decodeProject(const char* data, size_t size, const MonthProject& current,
                                  MonthProject& out, ProjectDecodeReport* report);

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
