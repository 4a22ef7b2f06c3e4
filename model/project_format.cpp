#include "project_format.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "decimal.h"
#include "text.h"

namespace {

// "[Sthenolog file version β1.0.0.2]": the version text starts with the CP932 beta.
const char kMarkerLine[] = "[Sthenolog file version \x83\xC0" "1.0.0.2]";
const char kMarkerText[] = "Sthenolog file version";
const char kEmptyText[] = "NULL";
constexpr size_t kEmptyLength = sizeof kEmptyText - 1;
constexpr int kMostFields = 7;  // the exercise line

// Room for the longest line, an exercise line: its two texts may double in the escape, and
// five numbers of at most 11 bytes, the separators and CR LF fit in the rest. The day's
// text line (date note and memo) is shorter.
constexpr size_t kLineRoom = 2 * (kNameSize + kTextSize) + 64;

// Writes the values separated by ",".
char* writeNumbers(char* out, std::initializer_list<int32_t> values) {
    bool first = true;
    for (int32_t value : values) {
        if (!first) *out++ = ',';
        out = writeDecimal(out, value);
        first = false;
    }
    return out;
}

// A text field as written: escaped, and "NULL" when nothing is left.
char* writeText(char* out, const char* text, size_t size, bool memo) {
    char* end = writeEscaped(out, text, size, memo);
    if (end != out) return end;
    std::memcpy(out, kEmptyText, kEmptyLength);
    return out + kEmptyLength;
}

// Ends the line being built in `line` and appends it to the file.
void appendLine(std::string& out, const char* line, char* end) {
    *end++ = '\r';
    *end++ = '\n';
    out.append(line, static_cast<size_t>(end - line));
}

// Reads one escaped character at p, stores the one or two bytes it stands for and returns
// their count; p moves past it. A "#" that starts no escape stands for itself.
inline int nextUnescaped(const char*& p, const char* end, bool memo, char* bytes) {
    if (*p == '#' && end - p >= 2) {
        char escaped = '\0';
        switch (p[1]) {
        case '#': escaped = '#'; break;
        case ';': escaped = ','; break;
        case ':': escaped = '/'; break;
        case '$':
            if (!memo) break;
            bytes[0] = '\r';
            bytes[1] = '\n';
            p += 2;
            return 2;
        default: break;
        }
        if (escaped != '\0') {
            bytes[0] = escaped;
            p += 2;
            return 1;
        }
    }
    bytes[0] = *p++;
    return 1;
}

// Undoes the escapes of a token straight into its field, cut as copyTextWhole cuts the
// whole text: at most size-1 bytes, and never a lead byte without the trail byte that
// follows it. Returns the length stored; the field is terminated. `cut` is set when bytes
// of the text were left out.
size_t storeUnescaped(char* field, size_t size, const char* text, size_t length, bool memo,
                      bool& cut) {
    cut = false;
    if (length < size) {
        // No escape turns into more bytes than it takes, so all of it fits: nothing to cut.
        size_t stored = unescapeBytes(field, text, length, memo);
        field[stored] = '\0';
        return stored;
    }
    const char* p = text;
    const char* end = text + length;
    const size_t room = size - 1;
    size_t stored = 0;
    bool leadOpen = false;  // the last byte stored is a lead byte whose trail byte is next
    while (p < end) {
        char bytes[2];
        int count = nextUnescaped(p, end, memo, bytes);
        for (int k = 0; k < count; ++k) {
            if (stored == room) {
                // The text goes on past the cut: a lead byte at the cut goes with its trail.
                if (leadOpen) --stored;
                cut = true;
                field[stored] = '\0';
                return stored;
            }
            field[stored++] = bytes[k];
            leadOpen = !leadOpen && isLeadByte(static_cast<unsigned char>(bytes[k]));
        }
    }
    // A lead byte that ends the text has no partner and stays as a byte of its own.
    field[stored] = '\0';
    return stored;
}

// Stores a text token into its field: "NULL" is empty, escapes are undone, and the text is
// cut to the buffer without splitting a double-byte character. True when it was cut.
bool readText(const TextToken& token, bool memo, char* field, size_t size) {
    if (token.length == kEmptyLength && std::memcmp(token.text, kEmptyText, kEmptyLength) == 0) {
        field[0] = '\0';
        return false;
    }
    bool cut = false;
    size_t length = storeUnescaped(field, size, token.text, token.length, memo, cut);
    // A cut between CR and LF would leave a CR that no longer belongs to a line break.
    if (memo && length > 0 && field[length - 1] == '\r') field[length - 1] = '\0';
    return cut;
}

// True when the first line holds the marker text before its first zero byte (the marker is
// looked for as in a C string). The line is the raw one: its CR bytes are skipped here, as
// the text mode drops them, so that a line of any length is never copied.
bool holdsMarker(const char* line, size_t length) {
    const void* zero = std::memchr(line, '\0', length);
    const char* end = zero != nullptr ? static_cast<const char*>(zero) : line + length;
    const size_t markerLength = sizeof kMarkerText - 1;
    for (const char* p = line; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, kMarkerText[0], static_cast<size_t>(end - p)));
        if (p == nullptr) return false;
        size_t matched = 0;
        for (const char* q = p; matched < markerLength && q < end; ++q) {
            if (*q == '\r') continue;
            if (*q != kMarkerText[matched]) break;
            ++matched;
        }
        if (matched == markerLength) return true;
    }
    return false;
}

// The first line as a caption shows it: CR bytes dropped, at most the 2023 bytes the line
// buffer of the format holds, and no double-byte character split at the cut.
std::string captionLine(const char* line, size_t length) {
    constexpr size_t kMostBytes = 2023;
    std::string out;
    out.reserve(length < kMostBytes ? length : kMostBytes);
    const char* p = line;
    const char* end = line + length;
    while (p < end) {
        if (*p == '\r') {
            ++p;
            continue;
        }
        const char* trail = nullptr;
        if (isLeadByte(static_cast<unsigned char>(*p))) {
            trail = p + 1;
            while (trail < end && *trail == '\r') ++trail;
            if (trail == end) trail = nullptr;  // a lone lead byte at the end stands alone
        }
        if (out.size() + (trail != nullptr ? 2 : 1) > kMostBytes) break;
        out.push_back(*p);
        if (trail != nullptr) {
            out.push_back(*trail);
            p = trail;
        }
        ++p;
    }
    return out;
}

struct Reader {
    TextReader text;
    TextToken tokens[kMostFields];
    int count = 0;
    int line = 1;              // the 1-based number of the line last read
    bool present = false;      // the line was there
    bool hadBreak = false;     // a line feed ended it
    bool outOfMemory = false;  // a line could not be read for want of memory
    ProjectDecodeReport* report = nullptr;
};

// Reads the next line into tokens; a line that is not there has none.
void readLine(Reader& reader, int maxTokens) {
    ++reader.line;
    reader.hadBreak = false;
    TextRead read = nextTokens(reader.text, reader.tokens, maxTokens, reader.count, &reader.hadBreak);
    if (read == TextRead::NoMemory) reader.outOfMemory = true;
    reader.present = read == TextRead::Line;
}

// False when the file ends at the line just read: it is not there, or it is the last line
// and lacks its line feed, so it may be cut inside.
bool whole(const Reader& reader) { return reader.present && reader.hadBreak; }

bool hasToken(const Reader& reader, int index) { return index < reader.count; }
int32_t number(const Reader& reader, int index) {
    return parseLong(reader.tokens[index].text, reader.tokens[index].length);
}

// A number with decimals, counting the values that held more decimals than the field keeps.
FixedValue fixedNumber(Reader& reader, int index, int places) {
    bool cut = false;
    FixedValue value =
        parseFixed(reader.tokens[index].text, reader.tokens[index].length, places, &cut);
    if (cut && reader.report != nullptr && reader.report->cutValues++ == 0)
        reader.report->firstCutValueLine = reader.line;
    return value;
}

// A text token into its field, counting the texts that do not fit.
void readTextToken(Reader& reader, int index, bool memo, char* field, size_t size) {
    if (!readText(reader.tokens[index], memo, field, size) || reader.report == nullptr) return;
    if (reader.report->cutTexts++ == 0) reader.report->firstCutLine = reader.line;
}

void readBodyLine(Reader& reader, DayRecord& day) {
    readLine(reader, 6);
    if (hasToken(reader, 0)) setDayHeight(day, fixedNumber(reader, 0, kBodyPlaces));
    if (hasToken(reader, 1)) setDayWeight(day, fixedNumber(reader, 1, kWeightPlaces));
    if (hasToken(reader, 2)) setDayBodyFat(day, fixedNumber(reader, 2, kBodyPlaces));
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
    if (hasToken(reader, 0)) readTextToken(reader, 0, false, day.dateNote, sizeof day.dateNote);
    if (hasToken(reader, 1)) readTextToken(reader, 1, true, day.memo, sizeof day.memo);
}

// The values of an exercise whose line leaves fields out: numbers 0 and texts empty. Only
// the fields are set, not all bytes of the record: nothing reads past a text's terminator,
// and the records of a large month would otherwise be written over twice.
void clearEntry(ExerciseEntry& entry) {
    entry.number = 0;
    entry.name[0] = '\0';
    entry.bodyPart = 0;
    entry.weight = 0;
    entry.weightFraction = 0;
    entry.reps = 0;
    entry.sets = 0;
    entry.note[0] = '\0';
}

void readExerciseLine(Reader& reader, ExerciseEntry& entry) {
    clearEntry(entry);
    readLine(reader, kMostFields);
    if (hasToken(reader, 0)) entry.number = number(reader, 0);
    if (hasToken(reader, 1)) readTextToken(reader, 1, false, entry.name, sizeof entry.name);
    if (hasToken(reader, 2)) entry.bodyPart = lowByte(number(reader, 2));
    if (hasToken(reader, 3)) setExerciseWeight(entry, fixedNumber(reader, 3, kWeightPlaces));
    if (hasToken(reader, 4)) entry.reps = lowWord(number(reader, 4));
    if (hasToken(reader, 5)) entry.sets = lowWord(number(reader, 5));
    if (hasToken(reader, 6)) readTextToken(reader, 6, false, entry.note, sizeof entry.note);
}

// A day cut inside its exercise lines keeps the `read` entries it got, in an array of
// exactly that size (the larger one stays when no memory is left for the smaller).
void keepExercisesRead(DayRecord& day, uint32_t read) {
    if (read == 0) {
        delete[] day.exercises;
        day.exercises = nullptr;
    } else if (ExerciseEntry* kept = new (std::nothrow) ExerciseEntry[read]) {
        std::memcpy(static_cast<void*>(kept), day.exercises, read * sizeof *kept);
        delete[] day.exercises;
        day.exercises = kept;
    }
    day.exerciseCount = read;
}

ProjectDecodeResult finish(Reader& reader, ProjectDecodeResult result) {
    closeTextReader(reader.text);
    if (reader.report != nullptr && result == ProjectDecodeResult::Incomplete)
        reader.report->line = reader.line;
    return result;
}

ProjectDecodeResult fail(Reader& reader, MonthProject& out, ProjectDecodeResult result) {
    closeTextReader(reader.text);
    releaseMonthExercises(out);
    if (reader.report != nullptr && result == ProjectDecodeResult::Corrupt)
        reader.report->line = reader.line;
    return result;
}

}  // namespace

char* writeEscaped(char* out, const char* text, size_t size, bool memo) {
    if (text == nullptr) return out;
    for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
        char byte = text[i];
        switch (byte) {
        case '#': *out++ = '#'; *out++ = '#'; break;
        case ',': *out++ = '#'; *out++ = ';'; break;
        case '/': *out++ = '#'; *out++ = ':'; break;
        case '\n':
            // Only the memo holds line breaks; a stray one elsewhere would split the line.
            if (memo) {
                *out++ = '#';
                *out++ = '$';
            }
            break;
        case '\r':
        case '\x1A':
            // A CR is dropped on reading anyway (the memo's CR LF becomes "#$" with its
            // line feed), and 0x1A would end the file for the reader.
            break;
        default: *out++ = byte; break;
        }
    }
    return out;
}

size_t unescapeBytes(char* out, const char* text, size_t length, bool memo) {
    const char* p = text;
    const char* end = text + length;
    size_t written = 0;
    while (p < end) {
        if (*p != '#') {
            out[written++] = *p++;
            continue;
        }
        // Both bytes are read before either is written, so `out` may trail `p` in place.
        char bytes[2];
        int count = nextUnescaped(p, end, memo, bytes);
        for (int k = 0; k < count; ++k) out[written++] = bytes[k];
    }
    return written;
}

std::string escapeText(const char* text, bool memo) {
    std::string out;
    if (text == nullptr) return out;
    size_t length = std::strlen(text);
    out.resize(2 * length);
    out.resize(static_cast<size_t>(writeEscaped(&out[0], text, length, memo) - out.data()));
    return out;
}

std::string unescapeText(const std::string& token, bool memo) {
    std::string out(token.c_str());
    out.resize(unescapeBytes(&out[0], out.data(), out.size(), memo));
    return out;
}

std::string encodeProject(const MonthProject& month) {
    // A first guess at the size, so that a large month is not copied while it grows.
    size_t exercises = 0;
    for (const DayRecord& day : month.days)
        exercises += day.exercises != nullptr ? day.exerciseCount : 0;
    std::string out;
    out.reserve(64 + kDaySlots * 48 + exercises * 40);

    char line[kLineRoom];
    out.append(kMarkerLine);
    out.append("\r\n");
    appendLine(out, line, writeNumbers(line, {month.year, month.month, month.currentDay,
                                              month.daysInMonth}));
    for (const DayRecord& day : month.days) {
        uint32_t count = day.exercises != nullptr ? day.exerciseCount : 0;
        char* p = writeFixed(line, dayHeight(day), kBodyPlaces);
        *p++ = ',';
        p = writeFixed(p, dayWeight(day), kWeightPlaces);
        *p++ = ',';
        p = writeFixed(p, dayBodyFat(day), kBodyPlaces);
        *p++ = ',';
        appendLine(out, line, writeNumbers(p, {day.intensity, day.targets,
                                               static_cast<int32_t>(count)}));
        appendLine(out, line, writeNumbers(line, {day.calories, day.protein, day.carbohydrate,
                                                  day.fat, day.condition, day.supplements}));
        p = writeText(line, day.dateNote, sizeof day.dateNote, false);
        *p++ = ',';
        appendLine(out, line, writeText(p, day.memo, sizeof day.memo, true));
        for (uint32_t i = 0; i < count; ++i) {
            const ExerciseEntry& entry = day.exercises[i];
            p = writeDecimal(line, entry.number);
            *p++ = ',';
            p = writeText(p, entry.name, sizeof entry.name, false);
            *p++ = ',';
            p = writeDecimal(p, entry.bodyPart);
            *p++ = ',';
            p = writeFixed(p, exerciseWeight(entry), kWeightPlaces);
            *p++ = ',';
            p = writeNumbers(p, {entry.reps, entry.sets});
            *p++ = ',';
            appendLine(out, line, writeText(p, entry.note, sizeof entry.note, false));
        }
    }
    return out;
}

ProjectDecodeResult decodeProject(const char* data, size_t size, const MonthProject& current,
                                  MonthProject& out, ProjectDecodeReport* report) {
    // `current` may be `out` itself: take what is needed from it before `out` is cleared.
    int32_t year = current.year;
    int32_t monthNumber = current.month;
    int32_t currentDay = current.currentDay;
    std::memset(static_cast<void*>(&out), 0, sizeof out);

    Reader reader;
    reader.report = report;
    if (report != nullptr) *report = ProjectDecodeReport();
    openTextReader(reader.text, data, size);

    // The first line is looked at where it lies: it may be of any length.
    const char* line = nullptr;
    size_t length = 0;
    bool markerBreak = false;
    bool present = nextRawLine(reader.text, line, length, markerBreak) == TextRead::Line;
    if (!present || !holdsMarker(line, length)) {
        if (report != nullptr && present) report->firstLine = captionLine(line, length);
        return fail(reader, out, ProjectDecodeResult::NotProject);
    }

    // A marker line without its line feed is all the file holds (a file with CR line ends
    // is one line): it is read as a month line that is not there.
    if (markerBreak) {
        readLine(reader, 3);
        if (reader.outOfMemory) return fail(reader, out, ProjectDecodeResult::NoMemory);
        if (hasToken(reader, 0)) year = number(reader, 0);
        if (hasToken(reader, 1)) monthNumber = number(reader, 1);
        if (hasToken(reader, 2)) currentDay = number(reader, 2);
    }
    // The record was zeroed above, so resetting it releases nothing. The day is passed
    // 1-based and kept in 1..31 here; resetMonth clamps it into the month.
    int32_t day = currentDay < 0 ? 0 : (currentDay >= kDaySlots ? kDaySlots : currentDay + 1);
    resetMonth(out, year, monthNumber, day, 0, 0, 0);
    if (!markerBreak || !whole(reader)) return finish(reader, ProjectDecodeResult::Incomplete);

    for (DayRecord& record : out.days) {
        readBodyLine(reader, record);
        if (reader.outOfMemory) return fail(reader, out, ProjectDecodeResult::NoMemory);
        uint32_t count = record.exerciseCount;
        record.exerciseCount = 0;
        if (!whole(reader)) return finish(reader, ProjectDecodeResult::Incomplete);
        if (count > kMaxExercisesPerDay) return fail(reader, out, ProjectDecodeResult::Corrupt);
        readNutritionLine(reader, record);
        if (reader.outOfMemory) return fail(reader, out, ProjectDecodeResult::NoMemory);
        if (!whole(reader)) return finish(reader, ProjectDecodeResult::Incomplete);
        readTextLine(reader, record);
        if (reader.outOfMemory) return fail(reader, out, ProjectDecodeResult::NoMemory);
        if (!whole(reader)) return finish(reader, ProjectDecodeResult::Incomplete);
        if (count == 0) continue;
        ExerciseEntry* entries = new (std::nothrow) ExerciseEntry[count];
        if (entries == nullptr) return fail(reader, out, ProjectDecodeResult::NoMemory);
        record.exercises = entries;
        record.exerciseCount = count;
        for (uint32_t i = 0; i < count; ++i) {
            readExerciseLine(reader, entries[i]);
            if (reader.outOfMemory) return fail(reader, out, ProjectDecodeResult::NoMemory);
            if (!whole(reader)) {
                keepExercisesRead(record, reader.present ? i + 1 : i);
                return finish(reader, ProjectDecodeResult::Incomplete);
            }
        }
    }
    closeTextReader(reader.text);
    return ProjectDecodeResult::Ok;
}
