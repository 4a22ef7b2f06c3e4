// Decodes any bytes as a month file; a month that decodes, whole or as far as a cut file
// goes, must encode and decode again to the same month, and its encoding must be stable.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project_format.h"

namespace {

void failWith(const char* what) {
    std::fprintf(stderr, "fuzz_project: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static const LocalDate today = {2024, 2, 29};
    static MonthProject current{};
    static bool started = false;
    if (!started) {
        setTodayForTesting(&today);  // a year -1 in the file must not depend on the clock
        resetMonth(current, 2010, 7, 8, 0, 0, 0);
        started = true;
    }
    static MonthProject first{};
    static MonthProject second{};
    ProjectDecodeReport report;
    ProjectDecodeResult result =
        decodeProject(reinterpret_cast<const char*>(data), size, current, first, &report);
    if (result != ProjectDecodeResult::Ok && result != ProjectDecodeResult::Incomplete) {
        for (const DayRecord& day : first.days) {
            if (day.exercises != nullptr) failWith("arrays left after a failed decode");
        }
        if (result == ProjectDecodeResult::NotProject &&
            (report.firstLine.size() > size || report.firstLine.size() > 2023))
            failWith("first line longer than the input or the line buffer");
        return 0;
    }
    for (const DayRecord& day : first.days) {
        if ((day.exercises == nullptr) != (day.exerciseCount == 0)) failWith("array and count differ");
    }
    if (result == ProjectDecodeResult::Incomplete && report.line < 1) failWith("no line for a cut file");
    if (first.currentDay < 0 || first.currentDay >= first.daysInMonth || first.year < 1900 ||
        first.month < 1 || first.month > 12)
        failWith("calendar values out of range");
    std::string encoded = encodeProject(first);
    if (decodeProject(encoded.data(), encoded.size(), current, second, nullptr) !=
        ProjectDecodeResult::Ok)
        failWith("re-encoded month does not decode");
    if (!monthsEqual(first, second)) failWith("months differ after a round trip");
    if (encodeProject(second) != encoded) failWith("encoding is not stable");
    releaseMonthExercises(first);
    releaseMonthExercises(second);
    return 0;
}
