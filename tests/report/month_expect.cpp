// Month files the import tests expect.
#include "month_expect.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <cstring>

#include "fixture_diary.h"
#include "month_project.h"
#include "project_format.h"

std::string expectedMonth(int year, int month, const std::vector<Line>& lines) { return expectedMonth(year, month, lines, {}); }

// Fills a whole MonthProject and lets encodeProject write it, so the test supplies the values and
// the program's own encoder the layout. Lines of one day keep their given order; a line whose day
// is outside 1 to 31 lands nowhere.
std::string expectedMonth(int year, int month, const std::vector<Line>& lines, const std::vector<DateNote>& notes) {
    MonthProject* record = new MonthProject();
    resetMonth(*record, year, month, 1, 0, 0, 0);
    // note.day is an index without a check, so it must be 1 to 31. A second note for the same day
    // replaces the first.
    for (const DateNote& note : notes) std::strcpy(record->days[note.day - 1].dateNote, cp932Of(note.text).c_str());
    for (int d = 1; d <= 31; ++d) {
        std::vector<const Line*> today;
        for (const Line& line : lines) {
            if (line.day == d) today.push_back(&line);
        }
        if (today.empty()) continue;
        DayRecord& day = record->days[d - 1];
        day.exerciseCount = static_cast<uint32_t>(today.size());
        day.exercises = new ExerciseEntry[today.size()];
        for (size_t i = 0; i < today.size(); ++i) {
            ExerciseEntry& entry = day.exercises[i];
            // new[] without an initialiser leaves plain fields unset; zeroing fixes the bytes
            // behind each text too.
            std::memset(&entry, 0, sizeof entry);
            entry.number = today[i]->number;
            std::strcpy(entry.name, cp932Of(today[i]->name).c_str());
            entry.bodyPart = static_cast<uint8_t>(today[i]->bodyPart);
            // Rounded, not cut: 0.29 * 100 is 28.999999999999996 as a double, which a plain cast
            // would make 28 hundredths.
            setExerciseWeight(entry, fixedFromUnits(static_cast<uint32_t>(std::llround(today[i]->weight * 100)), kWeightPlaces));
            entry.reps = static_cast<uint16_t>(today[i]->reps);
            entry.sets = static_cast<uint16_t>(today[i]->sets);
            std::strcpy(entry.note, cp932Of(today[i]->note).c_str());
        }
    }
    std::string bytes = encodeProject(*record);
    // Goes before the delete, which would take away the pointers to the exercise arrays.
    releaseMonthExercises(*record);
    delete record;
    return bytes;
}

// One offset serves both texts, since the lines passed so far were equal in both.
void expectSameMonth(const std::string& actual, const std::string& expected, const std::string& what) {
    size_t at = 0;
    int line = 1;
    while (at < actual.size() && at < expected.size()) {
        size_t endActual = actual.find('\n', at);
        size_t endExpected = expected.find('\n', at);
        // On a last line without '\n' the end is npos; the count is then larger than the rest, and
        // compare and substr stop at the end of the text.
        if (actual.compare(at, endActual - at, expected, at, endExpected - at) != 0) {
            ADD_FAILURE() << what << ": line " << line << " is \"" << actual.substr(at, endActual - at)
                          << "\", expected \"" << expected.substr(at, endExpected - at) << "\"";
            return;
        }
        if (endActual == std::string::npos) break;
        at = endActual + 1;
        ++line;
    }
    // Catches what the loop lets through, one text being the start of the other.
    EXPECT_TRUE(actual == expected) << what << ": " << actual.size() << " bytes, expected " << expected.size();
}

ProgramRun import(const std::vector<std::string>& arguments, const std::string& folder) {
    std::vector<std::string> words = {"import"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runReport(words, folder);
}

std::string iconvTo(const char* encoding, const std::string& utf8) {
    iconv_t handle = iconv_open(encoding, "UTF-8");
    EXPECT_NE(handle, reinterpret_cast<iconv_t>(-1)) << encoding;
    // Four bytes for each UTF-8 byte cover even UTF-32, and the 16 leave room for a byte order
    // mark.
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* target = &out[0];
    size_t outLeft = out.size();
    EXPECT_NE(iconv(handle, &in, &inLeft, &target, &outLeft), static_cast<size_t>(-1)) << encoding;
    iconv_close(handle);
    out.resize(out.size() - outLeft);
    return out;
}
