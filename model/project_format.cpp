#include "project_format.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "text.h"

namespace {

// "[Sthenolog file version β1.0.0.2]": the version text starts with the CP932 beta.
const char kMarkerLine[] = "[Sthenolog file version \x83\xC0" "1.0.0.2]";
const char kMarkerText[] = "Sthenolog file version";
const char kEmptyText[] = "NULL";
constexpr int kMostFields = 7;  // the exercise line

void appendLine(std::string& out, const char* text) {
    out += text;
    out += "\r\n";
}

// A text field as written: escaped, and "NULL" when nothing is left.
void appendText(std::string& out, const char* text, bool memo) {
    std::string escaped = escapeText(text, memo);
    out += escaped.empty() ? kEmptyText : escaped;
}

// In-place form of unescapeText; no escape turns into more bytes than it takes.
void unescapeInPlace(char* text, bool memo) {
    char* out = text;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '#') {
            char next = p[1];
            if (next == '#') { *out++ = '#'; ++p; continue; }
            if (next == ';') { *out++ = ','; ++p; continue; }
            if (next == ':') { *out++ = '/'; ++p; continue; }
            if (memo && next == '$') { *out++ = '\r'; *out++ = '\n'; ++p; continue; }
        }
        *out++ = *p;
    }
    *out = '\0';
}

// Stores a text token into its field: "NULL" is empty, escapes are undone ("#$" and CR LF
// have the same length, so all of it works in place), and the text is cut to the buffer
// without splitting a double-byte character.
void readText(char* token, bool memo, char* field, size_t size) {
    if (std::strcmp(token, kEmptyText) == 0) {
        field[0] = '\0';
        return;
    }
    unescapeInPlace(token, memo);
    copyTextWhole(field, size, token);
    // A cut between CR and LF would leave a CR that no longer belongs to a line break.
    size_t length = std::strlen(field);
    if (memo && length > 0 && field[length - 1] == '\r') field[length - 1] = '\0';
}

struct Reader {
    TextLines lines;
    char* tokens[kMostFields];
    int count = 0;
    bool present = false;  // the line was there
};

// Reads the next line into tokens; a line that is not there has none.
void readLine(Reader& reader, int maxTokens) {
    char* line = nullptr;
    size_t length = 0;
    bool hadBreak = false;
    reader.present = nextTextLine(reader.lines, line, length, hadBreak);
    reader.count = reader.present ? splitTokens(line, reader.tokens, maxTokens) : 0;
}

bool hasToken(const Reader& reader, int index) { return index < reader.count; }
int32_t number(const Reader& reader, int index) { return parseLong(reader.tokens[index]); }

void readBodyLine(Reader& reader, DayRecord& day) {
    readLine(reader, 6);
    if (hasToken(reader, 0)) day.height = lowWord(number(reader, 0));
    if (hasToken(reader, 1)) day.weight = lowWord(number(reader, 1));
    if (hasToken(reader, 2)) day.bodyFat = lowWord(number(reader, 2));
    if (hasToken(reader, 3)) day.intensity = lowByte(number(reader, 3));
    if (hasToken(reader, 4)) day.targets = static_cast<int16_t>(lowWord(number(reader, 4)));
    if (hasToken(reader, 5)) day.exerciseCount = static_cast<uint32_t>(number(reader, 5));
}

void readNutritionLine(Reader& reader, DayRecord& day) {
    readLine(reader, 6);
    if (hasToken(reader, 0)) day.calories = number(reader, 0);
    if (hasToken(reader, 1)) day.protein = number(reader, 1);
    if (hasToken(reader, 2)) day.carbohydrate = number(reader, 2);
    if (hasToken(reader, 3)) day.fat = number(reader, 3);
    if (hasToken(reader, 4)) day.condition = lowByte(number(reader, 4));
    if (hasToken(reader, 5)) day.supplements = lowByte(number(reader, 5));
}

void readTextLine(Reader& reader, DayRecord& day) {
    readLine(reader, 2);
    if (hasToken(reader, 0)) readText(reader.tokens[0], false, day.dateNote, sizeof day.dateNote);
    if (hasToken(reader, 1)) readText(reader.tokens[1], true, day.memo, sizeof day.memo);
}

void readExerciseLine(Reader& reader, ExerciseEntry& entry) {
    readLine(reader, kMostFields);
    if (hasToken(reader, 0)) entry.number = number(reader, 0);
    if (hasToken(reader, 1)) readText(reader.tokens[1], false, entry.name, sizeof entry.name);
    if (hasToken(reader, 2)) entry.bodyPart = lowByte(number(reader, 2));
    if (hasToken(reader, 3)) entry.weight = lowWord(number(reader, 3));
    if (hasToken(reader, 4)) entry.reps = lowWord(number(reader, 4));
    if (hasToken(reader, 5)) entry.sets = lowWord(number(reader, 5));
    if (hasToken(reader, 6)) readText(reader.tokens[6], false, entry.note, sizeof entry.note);
}

ProjectDecodeResult fail(Reader& reader, MonthProject& out, ProjectDecodeResult result) {
    closeTextLines(reader.lines);
    releaseMonthExercises(out);
    return result;
}

}  // namespace

std::string escapeText(const char* text, bool memo) {
    std::string out;
    if (text == nullptr) return out;
    for (const char* p = text; *p != '\0'; ++p) {
        switch (*p) {
        case '#': out += "##"; break;
        case ',': out += "#;"; break;
        case '/': out += "#:"; break;
        case '\n':
            // Only the memo holds line breaks; a stray one elsewhere would split the line.
            if (memo) out += "#$";
            break;
        case '\r':
        case '\x1A':
            // A CR is dropped on reading anyway (the memo's CR LF becomes "#$" with its
            // line feed), and 0x1A would end the file for the reader.
            break;
        default: out += *p; break;
        }
    }
    return out;
}

std::string unescapeText(const std::string& token, bool memo) {
    std::string out(token.c_str());
    unescapeInPlace(&out[0], memo);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string encodeProject(const MonthProject& month) {
    std::string out;
    char line[128];
    appendLine(out, kMarkerLine);
    std::snprintf(line, sizeof line, "%d,%d,%d,%d", static_cast<int>(month.year),
                  static_cast<int>(month.month), static_cast<int>(month.currentDay),
                  static_cast<int>(month.daysInMonth));
    appendLine(out, line);
    for (const DayRecord& day : month.days) {
        uint32_t count = day.exercises != nullptr ? day.exerciseCount : 0;
        std::snprintf(line, sizeof line, "%u,%u,%u,%u,%d,%d", static_cast<unsigned>(day.height),
                      static_cast<unsigned>(day.weight), static_cast<unsigned>(day.bodyFat),
                      static_cast<unsigned>(day.intensity), static_cast<int>(day.targets),
                      static_cast<int>(static_cast<int32_t>(count)));
        appendLine(out, line);
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%u,%u", static_cast<int>(day.calories),
                      static_cast<int>(day.protein), static_cast<int>(day.carbohydrate),
                      static_cast<int>(day.fat), static_cast<unsigned>(day.condition),
                      static_cast<unsigned>(day.supplements));
        appendLine(out, line);
        appendText(out, day.dateNote, false);
        out += ',';
        appendText(out, day.memo, true);
        out += "\r\n";
        for (uint32_t i = 0; i < count; ++i) {
            const ExerciseEntry& entry = day.exercises[i];
            std::snprintf(line, sizeof line, "%d,", static_cast<int>(entry.number));
            out += line;
            appendText(out, entry.name, false);
            std::snprintf(line, sizeof line, ",%u,%u,%u,%u,", static_cast<unsigned>(entry.bodyPart),
                          static_cast<unsigned>(entry.weight), static_cast<unsigned>(entry.reps),
                          static_cast<unsigned>(entry.sets));
            out += line;
            appendText(out, entry.note, false);
            out += "\r\n";
        }
    }
    return out;
}

ProjectDecodeResult decodeProject(const char* data, size_t size, const MonthProject& current,
                                  MonthProject& out, std::string* firstLine) {
    // `current` may be `out` itself: take what is needed from it before `out` is cleared.
    int32_t year = current.year;
    int32_t monthNumber = current.month;
    int32_t currentDay = current.currentDay;
    std::memset(static_cast<void*>(&out), 0, sizeof out);

    Reader reader;
    if (!openTextLines(reader.lines, data != nullptr ? data : "", data != nullptr ? size : 0))
        return fail(reader, out, ProjectDecodeResult::NoMemory);

    char* line = nullptr;
    size_t length = 0;
    bool hadBreak = false;
    bool present = nextTextLine(reader.lines, line, length, hadBreak);
    if (!present || std::strstr(line, kMarkerText) == nullptr) {
        if (firstLine != nullptr) {
            firstLine->clear();
            if (present) {
                firstLine->assign(line, length);
                if (hadBreak) firstLine->push_back('\n');
            }
        }
        return fail(reader, out, ProjectDecodeResult::NotProject);
    }

    readLine(reader, 3);
    if (hasToken(reader, 0)) year = number(reader, 0);
    if (hasToken(reader, 1)) monthNumber = number(reader, 1);
    if (hasToken(reader, 2)) currentDay = number(reader, 2);
    // The record was zeroed above, so resetting it releases nothing. The day is passed
    // 1-based and kept in 1..31 here; resetMonth clamps it into the month.
    int32_t day = currentDay < 0 ? 0 : (currentDay >= kDaySlots ? kDaySlots : currentDay + 1);
    resetMonth(out, year, monthNumber, day, 0, 0, 0);

    for (DayRecord& record : out.days) {
        readBodyLine(reader, record);
        readNutritionLine(reader, record);
        readTextLine(reader, record);
        uint32_t count = record.exerciseCount;
        record.exerciseCount = 0;
        if (count > kMaxExercisesPerDay) return fail(reader, out, ProjectDecodeResult::Corrupt);
        if (count == 0) continue;
        ExerciseEntry* entries = new (std::nothrow) ExerciseEntry[count]();
        if (entries == nullptr) return fail(reader, out, ProjectDecodeResult::NoMemory);
        record.exercises = entries;
        record.exerciseCount = count;
        for (uint32_t i = 0; i < count; ++i) {
            readExerciseLine(reader, entries[i]);
            if (!reader.present) return fail(reader, out, ProjectDecodeResult::Corrupt);
        }
    }
    closeTextLines(reader.lines);
    return ProjectDecodeResult::Ok;
}
