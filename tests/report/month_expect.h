// What the import tests expect of month files, built from lines the tests write down, and the
// small helpers of the report's tests.
#ifndef STHENOLOG_TESTS_REPORT_MONTH_EXPECT_H
#define STHENOLOG_TESTS_REPORT_MONTH_EXPECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "run_program.h"

inline std::string u8s(const char* text) { return text; }
#define U8(literal) u8s(reinterpret_cast<const char*>(u8##literal))

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr char kBom[] = "\xEF\xBB\xBF";

// The bytes of a UTF-8 text in another encoding, by iconv (not the program's converter).
std::string iconvTo(const char* encoding, const std::string& utf8);

struct Line {
    int day;
    int32_t number;
    std::string name;  // UTF-8, written in CP932
    int bodyPart;
    double weight;  // kg, to 0.01
    int reps, sets;
    std::string note;  // UTF-8, written in CP932
};

// A month as a new month has it (body values 0, intensity 休養日, condition 普通, the current
// day on the first day) with these lines on their days, in order.
std::string expectedMonth(int year, int month, const std::vector<Line>& lines);

// The same with these date notes.
struct DateNote {
    int day;
    std::string text;  // UTF-8, written in CP932
};
std::string expectedMonth(int year, int month, const std::vector<Line>& lines, const std::vector<DateNote>& notes);

// Compares month files line by line first, so that a difference shows where it is.
void expectSameMonth(const std::string& actual, const std::string& expected, const std::string& what);

// sthenolog-report import with these arguments, in the folder.
ProgramRun import(const std::vector<std::string>& arguments, const std::string& folder);

#endif
