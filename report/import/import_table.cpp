// Recognising the tables by their headers and turning their rows into months.
#include "import/import_table.h"

#include <cstring>

#include "calendar_math.h"
#include "catalog.h"
#include "import/import_csv.h"
#include "import/import_names.h"
#include "import/import_texts.h"
#include "out/out_texts.h"
#include "platform/console.h"
#include "platform/text_convert.h"
#include "project_format.h"
#include "read/diary_texts.h"
#include "text.h"
#include "texts.h"

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";
const char kJoiner[] = "・";
const char kNoteJoiner[] = " / ";

// ---- columns ----

// The columns of this program's tables, as indices into the headers of out/out_texts.h.
enum ExerciseColumn {
    kExDate = 0, kExNumber = 2, kExName = 3, kExBodyPart = 4, kExWeight = 5, kExReps = 6,
    kExSets = 7, kExNote = 9, kExColumnCount = 10
};
enum DayColumn {
    kDayDate = 0, kDayHeight = 2, kDayWeight = 3, kDayBodyFat = 4, kDayIntensity = 6,
    kDayTargets = 7, kDayCalories = 8, kDayProtein = 9, kDayCarbohydrate = 10, kDayFat = 11,
    kDayCondition = 12, kDaySupplements = 13, kDayCount = 14, kDayDateNote = 15, kDayMemo = 16,
    kDayColumnCount = 17
};

// The columns of the one-row-per-set layout, matched without regard to case.
enum SetColumn { kSetDate, kSetName, kSetWeight, kSetReps, kSetOrder, kSetNotes, kSetUnit, kSetColumnCount };
const char* const kSetHeaders[kSetColumnCount] = {"Date", "Exercise Name", "Weight", "Reps",
                                                  "Set Order", "Notes", "Weight Unit"};

static_assert(sizeof kExerciseHeadersJa / sizeof kExerciseHeadersJa[0] == kExColumnCount,
              "the exercises table's columns");
static_assert(sizeof kDayHeadersJa / sizeof kDayHeadersJa[0] == kDayColumnCount,
              "the days table's columns");

// A file as the reader sees it: its bytes without a byte-order mark, its encoding and
// separator, and where each column of the recognised layout is (-1 when absent).
struct TableFile {
    const char* data = nullptr;
    size_t size = 0;
    bool utf8 = true;
    char separator = ',';
    CsvLayout layout = CsvLayout::Unknown;
    std::vector<int> columns;
    std::vector<std::string> headers;  // UTF-8, for the reasons of refused rows
    std::vector<std::string> missing;
};

std::string trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return text.substr(first, last - first);
}

bool sameIgnoringCase(const std::string& a, const char* b) {
    size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The position of the first header that is the Japanese text exactly or the English one in
// any case; -1 when there is none.
int findColumn(const std::vector<std::string>& headers, const char* japanese, const char* english) {
    for (size_t i = 0; i < headers.size(); ++i) {
        if ((japanese != nullptr && headers[i] == japanese) || sameIgnoringCase(headers[i], english))
            return static_cast<int>(i);
    }
    return -1;
}

// A field in UTF-8, for comparing it with the program's texts: a UTF-8 file's bytes as they
// are (a byte that is not UTF-8 matches no text), a CP932 file's converted.
std::string utf8Of(const std::string& field, bool utf8) { return utf8 ? field : cp932ToUtf8(field); }

// The headers, trimmed, for comparing them with the program's texts.
std::vector<std::string> comparedHeaders(const CsvRecord& record, bool utf8) {
    std::vector<std::string> headers;
    for (const std::string& field : record.fields) headers.push_back(utf8Of(trimmed(field), utf8));
    return headers;
}

template <size_t N>
std::vector<int> columnsOf(const std::vector<std::string>& headers, const char* const (&ja)[N],
                           const char* const (&en)[N]) {
    std::vector<int> columns(N);
    for (size_t i = 0; i < N; ++i) columns[i] = findColumn(headers, ja[i], en[i]);
    return columns;
}

// The layout a header row names, with the columns it needs and lacks.
void recognizeHeaders(const std::vector<std::string>& headers, TableFile& file) {
    file.missing.clear();
    std::vector<int> exercises = columnsOf(headers, kExerciseHeadersJa, kExerciseHeadersEn);
    std::vector<int> days = columnsOf(headers, kDayHeadersJa, kDayHeadersEn);
    if (exercises[kExDate] >= 0 && exercises[kExName] >= 0) {
        file.layout = CsvLayout::Exercises;
        file.columns = exercises;
        for (int needed : {kExWeight, kExReps, kExSets}) {
            if (exercises[needed] < 0) file.missing.push_back(std::string(kExerciseHeadersJa[needed]) + " (" + kExerciseHeadersEn[needed] + ")");
        }
        return;
    }
    if (days[kDayDate] >= 0) {
        for (int only : {kDayHeight, kDayBodyFat, kDayIntensity, kDayTargets, kDayCalories,
                         kDayProtein, kDayCarbohydrate, kDayFat, kDayCondition, kDaySupplements,
                         kDayCount, kDayDateNote}) {
            if (days[only] < 0) continue;
            file.layout = CsvLayout::Days;
            file.columns = days;
            return;
        }
    }
    std::vector<int> sets(kSetColumnCount);
    for (int i = 0; i < kSetColumnCount; ++i) sets[i] = findColumn(headers, nullptr, kSetHeaders[i]);
    if (sets[kSetDate] >= 0 && sets[kSetName] >= 0) {
        file.layout = CsvLayout::SetPerRow;
        file.columns = sets;
        for (int needed : {kSetWeight, kSetReps}) {
            if (sets[needed] < 0) file.missing.push_back(kSetHeaders[needed]);
        }
        return;
    }
    file.layout = CsvLayout::Unknown;
}

// True when the bytes read as UTF-8 more than they fail to: a stray byte in UTF-8 text does
// not make it CP932, while CP932 text hardly ever holds a valid UTF-8 sequence (its lead
// bytes 0x81..0x9F are UTF-8 continuation bytes).
bool looksLikeUtf8(const char* data, size_t size) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    size_t valid = 0, invalid = 0;
    while (p < end) {
        unsigned char first = *p;
        size_t length = first < 0x80 ? 1 : first >= 0xC2 && first <= 0xDF ? 2 : first >= 0xE0 && first <= 0xEF ? 3
                                         : first >= 0xF0 && first <= 0xF4 ? 4 : 0;
        bool whole = length > 0 && static_cast<size_t>(end - p) >= length;
        for (size_t i = 1; whole && i < length; ++i) whole = (p[i] & 0xC0) == 0x80;
        if (!whole) {
            ++invalid;
            ++p;
            continue;
        }
        if (length > 1) ++valid;
        p += length;
    }
    return invalid == 0 || valid > invalid;
}

// Finds the encoding, the separator and the layout. The byte-order mark, or text that reads
// as UTF-8, means UTF-8; anything else is CP932 (this program's export in CP932). The
// one-row-per-set layout is UTF-8 whatever its bytes: a byte that is not UTF-8 there
// becomes "?".
TableFile openTable(const std::string& bytes) {
    TableFile file;
    file.data = bytes.data();
    file.size = bytes.size();
    bool marked = bytes.compare(0, 3, kByteOrderMark) == 0;
    if (marked) {
        file.data += 3;
        file.size -= 3;
    }
    file.utf8 = marked || looksLikeUtf8(file.data, file.size);
    for (char separator : {',', ';'}) {
        CsvReader reader;
        openCsvReader(reader, file.data, file.size, separator);
        CsvRecord header;
        if (!nextCsvRecord(reader, header)) break;
        file.separator = separator;
        recognizeHeaders(comparedHeaders(header, file.utf8), file);
        if (file.layout == CsvLayout::Unknown) continue;
        if (file.layout == CsvLayout::SetPerRow) file.utf8 = true;
        for (const std::string& field : header.fields) {
            std::string text = trimmed(field);
            file.headers.push_back(file.utf8 ? validUtf8(text) : cp932ToUtf8(text));
        }
        return file;
    }
    file.layout = CsvLayout::Unknown;
    return file;
}

bool blankRecord(const CsvRecord& record) {
    for (const std::string& field : record.fields) {
        if (!trimmed(field).empty()) return false;
    }
    return true;
}

// ---- values ----

// A decimal number as written: digits with at most one "." or "," and an optional sign,
// blanks around it. A "," is a decimal comma only before one or two digits: "1,000" could
// be a thousand and is no number here. The value is mantissa / 10^scale.
struct Decimal {
    unsigned __int128 mantissa = 0;
    int scale = 0;
    bool negative = false;
    bool empty = false;
    bool tooLarge = false;  // more whole digits than any field could take
};

constexpr int kMostIntegerDigits = 12;   // far above any field's range
constexpr int kMostFractionDigits = 12;  // later digits cannot change a rounding to whole kg

bool parseDecimal(const std::string& field, Decimal& value) {
    std::string text = trimmed(field);
    value = Decimal();
    if (text.empty()) {
        value.empty = true;
        return true;
    }
    size_t at = 0;
    if (text[at] == '-' || text[at] == '+') value.negative = text[at++] == '-';
    int digits = 0, integerDigits = 0, fractionDigits = 0;
    char point = '\0';
    for (; at < text.size(); ++at) {
        char c = text[at];
        if ((c == '.' || c == ',') && point == '\0') {
            point = c;
            continue;
        }
        if (c < '0' || c > '9') return false;
        ++digits;
        unsigned digit = static_cast<unsigned>(c - '0');
        if (point != '\0') {
            if (++fractionDigits > kMostFractionDigits) continue;
            ++value.scale;
        } else if (integerDigits > 0 || digit != 0) {
            if (++integerDigits > kMostIntegerDigits) value.tooLarge = true;
        }
        if (!value.tooLarge) value.mantissa = value.mantissa * 10 + digit;
    }
    if (point == ',' && (fractionDigits < 1 || fractionDigits > 2)) return false;
    return digits > 0;
}

unsigned __int128 powerOfTen(int n) {
    unsigned __int128 value = 1;
    while (n-- > 0) value *= 10;
    return value;
}

// Why a number does not fit a field from 0 to 65535, or nullptr; `value` gets it rounded
// (half away from zero) and `rounded` tells whether that changed it. Pounds are converted
// first (1 lb = 0.45359237 kg). An empty cell is 0.
const char* roundedValue(const std::string& field, bool pounds, bool whole, uint16_t& value, bool& rounded) {
    value = 0;
    rounded = false;
    Decimal number;
    if (!parseDecimal(field, number)) return kWhyNotNumber;
    if (number.empty || (number.mantissa == 0 && !number.tooLarge)) return nullptr;
    if (number.negative) return kWhyNegative;
    if (number.tooLarge) return kWhyAbove65535;
    unsigned __int128 numerator = number.mantissa;
    unsigned __int128 denominator = powerOfTen(number.scale);
    if (pounds) {
        numerator *= 45359237u;
        denominator *= 100000000u;
    }
    bool fraction = numerator % denominator != 0;
    if (whole && fraction) return kWhyNotWhole;
    unsigned __int128 result = (2 * numerator + denominator) / (2 * denominator);
    if (result > 65535) return kWhyAbove65535;
    rounded = fraction;
    value = static_cast<uint16_t>(result);
    return nullptr;
}

const char* wholeValue(const std::string& field, uint16_t& value) {
    bool rounded = false;
    return roundedValue(field, false, true, value, rounded);
}

// A whole number of the 32-bit range, negative ones too.
const char* signedValue(const std::string& field, int32_t& value) {
    value = 0;
    Decimal number;
    if (!parseDecimal(field, number)) return kWhyNotNumber;
    if (number.empty) return nullptr;
    if (number.tooLarge) return kWhyOutOfRange;
    unsigned __int128 denominator = powerOfTen(number.scale);
    if (number.mantissa % denominator != 0) return kWhyNotWhole;
    unsigned __int128 magnitude = number.mantissa / denominator;
    if (magnitude > (number.negative ? 2147483648u : 2147483647u)) return kWhyOutOfRange;
    value = number.negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                            : static_cast<int32_t>(magnitude);
    return nullptr;
}

// A date "YYYY-MM-DD" (or with "/", and months and days of one digit, as spreadsheet
// programs write them back), then optionally a time after a blank or "T".
const char* dateValue(const std::string& field, int32_t& year, int32_t& month, int32_t& day) {
    std::string text = trimmed(field);
    size_t at = 0;
    auto digits = [&](size_t least, size_t most, int32_t& value) {
        size_t start = at;
        value = 0;
        while (at < text.size() && at - start < most && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        return at - start >= least;
    };
    if (!digits(4, 4, year) || at >= text.size() || (text[at] != '-' && text[at] != '/')) return kWhyNotDate;
    char separator = text[at++];
    if (!digits(1, 2, month) || at >= text.size() || text[at] != separator) return kWhyNotDate;
    ++at;
    if (!digits(1, 2, day)) return kWhyNotDate;
    if (at < text.size() && text[at] != ' ' && text[at] != 'T') return kWhyNotDate;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonthOf(year, month)) return kWhyNotDate;
    if (year < 1900) return kWhyYearRange;
    return nullptr;
}

// ---- texts ----

enum class TextKind { Line, Memo };

// A text of the file as the month file holds it: CP932 ("?" for what it cannot hold), a zero
// byte or 0x1A (which would end a month file read in text mode) as "?", line breaks as one
// blank in a one-line text and as CR LF in a memo; then cut at a whole character to `room`
// bytes when `cut` is set.
std::string fieldText(const std::string& field, bool utf8, TextKind kind, size_t room, ImportCounts& counts,
                      bool cut = true) {
    std::string text = utf8 ? utf8ToCp932(field, &counts.replaced) : field;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\0' || c == '\x1A') {
            out.push_back('?');
            ++counts.replaced;
            continue;
        }
        if (c != '\r' && c != '\n') {
            out.push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += kind == TextKind::Memo ? "\r\n" : " ";
    }
    if (cut && out.size() > room) {
        out.resize(wholeCharactersFitting(out.data(), out.size(), room));
        ++counts.cut;
    }
    return out;
}

std::string nameText(const std::string& field, bool utf8, ImportCounts& counts) {
    return fieldText(field, utf8, TextKind::Line, kNameSize - 1, counts);
}

// ---- the rows ----

struct DayKey {
    int32_t year = 0, month = 0, day = 0;
};

ImportedMonth& monthOf(Import& into, const DayKey& key) {
    ImportedMonth& month = into.months[key.year * 100 + key.month];
    month.year = key.year;
    month.month = key.month;
    return month;
}

struct RowContext {
    Import& into;
    const TableFile& file;
    const CsvRecord& record;
    int fileIndex;

    const std::string& field(int column) const {
        static const std::string none;
        int at = file.columns[static_cast<size_t>(column)];
        return at >= 0 && static_cast<size_t>(at) < record.fields.size() ? record.fields[static_cast<size_t>(at)] : none;
    }
    bool has(int column) const { return file.columns[static_cast<size_t>(column)] >= 0; }
    // The reason with the header of the column it concerns, as the file names it.
    void refuse(int column, const std::string& why) const {
        std::string reason = why;
        int at = column >= 0 ? file.columns[static_cast<size_t>(column)] : -1;
        if (at >= 0) reason = file.headers[static_cast<size_t>(at)] + ": " + why;
        uint32_t index = 0;
        while (index < into.reasons.size() && into.reasons[index] != reason) ++index;
        if (index == into.reasons.size()) into.reasons.push_back(reason);
        into.refused.push_back({fileIndex, record.line, index});
    }
    void refuse(int column, const char* why) const { refuse(column, std::string(why)); }
};

bool readDate(const RowContext& row, int column, DayKey& key) {
    const char* why = dateValue(row.field(column), key.year, key.month, key.day);
    if (why != nullptr) row.refuse(column, why);
    return why == nullptr;
}

bool dayHasRoom(const RowContext& row, const ImportedDay& day) {
    if (day.lines.size() < kMaxExercisesPerDay) return true;
    row.refuse(-1, kMsgTooManyExercises);
    return false;
}

int bodyPartNamed(const std::string& utf8) {
    for (int i = 0; i < kBodyPartCount; ++i) {
        if (utf8 == diaryTexts().bodyParts[i]) return i;
    }
    return -1;
}

void exerciseRow(const RowContext& row) {
    DayKey key;
    if (!readDate(row, kExDate, key)) return;
    ImportedLine line;
    if (const char* why = signedValue(row.field(kExNumber), line.number)) return row.refuse(kExNumber, why);
    bool rounded = false;
    if (const char* why = roundedValue(row.field(kExWeight), false, false, line.weight, rounded))
        return row.refuse(kExWeight, why);
    if (const char* why = wholeValue(row.field(kExReps), line.reps)) return row.refuse(kExReps, why);
    if (const char* why = wholeValue(row.field(kExSets), line.sets)) return row.refuse(kExSets, why);
    ImportedDay& day = monthOf(row.into, key).days[key.day - 1];
    if (!dayHasRoom(row, day)) return;

    // Without a number column the lines are numbered in their order, as in the diary.
    if (!row.has(kExNumber)) line.number = static_cast<int32_t>(day.lines.size() + 1);
    ImportCounts& counts = row.into.counts;
    if (rounded) ++counts.weightsRounded;
    line.name = nameText(row.field(kExName), row.file.utf8, counts);
    std::string part = trimmed(row.field(kExBodyPart));
    int bodyPart = bodyPartNamed(utf8Of(part, row.file.utf8));
    line.bodyPart = static_cast<uint8_t>(bodyPart >= 0 ? bodyPart : bodyPartOfName(cp932ToUtf8(line.name)));
    line.note = fieldText(row.field(kExNote), row.file.utf8, TextKind::Line, kTextSize - 1, counts);
    day.lines.push_back(std::move(line));
}

// The index of a choice's text, -1 when it is none of them.
template <size_t N>
int choiceIndex(const std::string& utf8, const std::string (&choices)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (utf8 == choices[i]) return static_cast<int>(i);
    }
    return -1;
}

template <size_t N>
std::string choiceList(const std::string (&choices)[N]) {
    std::string list;
    for (size_t i = 0; i < N; ++i) list += (i > 0 ? ", " : "") + choices[i];
    return list;
}

// The bits of texts joined with "・"; false for a part that is none of the choices. In UTF-8
// the joiner's bytes are never part of another character.
template <size_t N>
bool joinedBits(const std::string& utf8, const std::string (&choices)[N], int& bits) {
    bits = 0;
    const size_t joiner = sizeof kJoiner - 1;
    size_t start = 0;
    size_t at = 0;
    while (true) {
        bool end = at >= utf8.size();
        if (end || utf8.compare(at, joiner, kJoiner) == 0) {
            std::string part = trimmed(utf8.substr(start, at - start));
            if (!part.empty()) {
                int index = choiceIndex(part, choices);
                if (index < 0) return false;
                bits |= 1 << index;
            }
            if (end) return true;
            at += joiner;
            start = at;
            continue;
        }
        ++at;
    }
}

void dayRow(const RowContext& row) {
    DayKey key;
    if (!readDate(row, kDayDate, key)) return;
    ImportedDay values;
    const struct {
        int column;
        uint16_t* field;
    } sixteen[] = {{kDayHeight, &values.height}, {kDayWeight, &values.weight}, {kDayBodyFat, &values.bodyFat}};
    for (const auto& item : sixteen) {
        if (const char* why = wholeValue(row.field(item.column), *item.field)) return row.refuse(item.column, why);
    }
    const struct {
        int column;
        int32_t* field;
    } wide[] = {{kDayCalories, &values.calories}, {kDayProtein, &values.protein},
                {kDayCarbohydrate, &values.carbohydrate}, {kDayFat, &values.fat}};
    for (const auto& item : wide) {
        if (const char* why = signedValue(row.field(item.column), *item.field)) return row.refuse(item.column, why);
    }
    auto textOf = [&](int column) { return utf8Of(trimmed(row.field(column)), row.file.utf8); };
    const DiaryTexts& texts = diaryTexts();
    // An empty choice keeps the start value; a text that is none of the choices refuses.
    std::string intensity = textOf(kDayIntensity);
    if (!intensity.empty()) {
        int index = choiceIndex(intensity, texts.intensities);
        if (index < 0)
            return row.refuse(kDayIntensity, std::string(kWhyChoiceOf) + " " + choiceList(texts.intensities));
        values.intensity = static_cast<uint8_t>(index);
    }
    std::string condition = textOf(kDayCondition);
    if (!condition.empty()) {
        int index = choiceIndex(condition, texts.conditions);
        if (index < 0)
            return row.refuse(kDayCondition, std::string(kWhyChoiceOf) + " " + choiceList(texts.conditions));
        values.condition = static_cast<uint8_t>(index);
    }
    int bits = 0;
    if (!joinedBits(textOf(kDayTargets), texts.targetGroups, bits))
        return row.refuse(kDayTargets, std::string(kWhyJoinedChoicesOf) + " " + choiceList(texts.targetGroups));
    values.targets = static_cast<int16_t>(bits);
    if (!joinedBits(textOf(kDaySupplements), texts.supplements, bits))
        return row.refuse(kDaySupplements, std::string(kWhyJoinedChoicesOf) + " " + choiceList(texts.supplements));
    values.supplements = static_cast<uint8_t>(bits);

    ImportedDay& day = monthOf(row.into, key).days[key.day - 1];
    if (day.hasValues) return row.refuse(-1, kWhySameDayAgain);
    ImportCounts& counts = row.into.counts;
    values.dateNote = fieldText(row.field(kDayDateNote), row.file.utf8, TextKind::Line, kNameSize - 1, counts);
    values.memo = fieldText(row.field(kDayMemo), row.file.utf8, TextKind::Memo, kTextSize - 1, counts);
    values.hasValues = true;
    values.lines = std::move(day.lines);
    day = std::move(values);
}

// The line the last set went into, which the next set may join: one line at a time is open.
struct OpenLine {
    ImportedLine* line = nullptr;
    ImportedDay* day = nullptr;
    bool hasSetOrder = false;
    int32_t setOrder = 0;
    std::vector<std::string> notes;  // of its sets, each once, in order; not yet cut
};

// Joins the notes of the open line's sets into its note, cut to the field.
void closeLine(OpenLine& open, ImportCounts& counts) {
    if (open.line == nullptr) return;
    std::string note;
    for (const std::string& part : open.notes) note += (note.empty() ? "" : kNoteJoiner) + part;
    if (note.size() > kTextSize - 1) {
        note.resize(wholeCharactersFitting(note.data(), note.size(), kTextSize - 1));
        ++counts.cut;
    }
    open.line->note = note;
    open = OpenLine();
}

void setRow(const RowContext& row, OpenLine& open) {
    DayKey key;
    if (!readDate(row, kSetDate, key)) return;
    if (trimmed(row.field(kSetName)).empty()) return row.refuse(kSetName, kWhyNoName);
    bool pounds = row.into.pounds;
    std::string unit = trimmed(row.field(kSetUnit));
    if (!unit.empty()) {
        if (sameIgnoringCase(unit, "kg") || sameIgnoringCase(unit, "kgs")) {
            pounds = false;
        } else if (sameIgnoringCase(unit, "lb") || sameIgnoringCase(unit, "lbs")) {
            pounds = true;
        } else {
            return row.refuse(kSetUnit, kWhyUnknownUnit);
        }
    }
    uint16_t weight = 0, reps = 0;
    bool rounded = false;
    if (const char* why = roundedValue(row.field(kSetWeight), pounds, false, weight, rounded))
        return row.refuse(kSetWeight, why);
    if (const char* why = wholeValue(row.field(kSetReps), reps)) return row.refuse(kSetReps, why);
    int32_t setOrder = 0;
    bool hasSetOrder = row.has(kSetOrder) && signedValue(row.field(kSetOrder), setOrder) == nullptr &&
                       !trimmed(row.field(kSetOrder)).empty();

    ImportCounts& counts = row.into.counts;
    ImportedMonth& month = monthOf(row.into, key);
    ImportedDay& day = month.days[key.day - 1];
    // Counted once the row is taken, so these are the ones the lines hold.
    ImportCounts before = counts;
    std::string name = nameText(trimmed(row.field(kSetName)), true, counts);
    std::string note = fieldText(row.field(kSetNotes), true, TextKind::Line, 0, counts, false);
    // The set joins the open line when it follows that line's last set in the file, on the
    // same day, with the same exercise, weight and reps, and does not start the set count anew.
    ImportedLine* line = open.line;
    bool joins = line != nullptr && open.day == &day && line->name == name && line->weight == weight &&
                 line->reps == reps && line->sets < 65535 &&
                 !(hasSetOrder && open.hasSetOrder && setOrder <= open.setOrder);
    if (!joins) {
        if (!dayHasRoom(row, day)) {
            counts = before;
            return;
        }
        closeLine(open, counts);
        ImportedLine fresh;
        fresh.number = static_cast<int32_t>(day.lines.size() + 1);
        fresh.name = name;
        fresh.bodyPart = static_cast<uint8_t>(bodyPartOfName(cp932ToUtf8(name)));
        fresh.weight = weight;
        fresh.reps = reps;
        day.lines.push_back(std::move(fresh));
        open.line = &day.lines.back();
        open.day = &day;
    }
    ++open.line->sets;
    open.hasSetOrder = hasSetOrder;
    open.setOrder = setOrder;
    std::string part = trimmed(note);
    bool known = part.empty();
    for (const std::string& earlier : open.notes) known = known || earlier == part;
    if (!known) open.notes.push_back(part);
    if (rounded) ++counts.weightsRounded;
}

}  // namespace

TableResult recognizeTable(const std::string& bytes) {
    TableFile file = openTable(bytes);
    TableResult result;
    result.layout = file.layout;
    result.missing = file.missing;
    return result;
}

void importTable(const std::string& bytes, int fileIndex, Import& into) {
    TableFile file = openTable(bytes);
    if (file.layout == CsvLayout::Unknown || !file.missing.empty()) return;
    CsvReader reader;
    openCsvReader(reader, file.data, file.size, file.separator);
    CsvRecord record;
    nextCsvRecord(reader, record);  // the header row
    OpenLine open;
    while (nextCsvRecord(reader, record)) {
        if (blankRecord(record)) continue;
        RowContext row{into, file, record, fileIndex};
        if (record.openQuote) {
            row.refuse(-1, kWhyOpenQuote);
            continue;
        }
        switch (file.layout) {
        case CsvLayout::Exercises: exerciseRow(row); break;
        case CsvLayout::Days: dayRow(row); break;
        case CsvLayout::SetPerRow: setRow(row, open); break;
        case CsvLayout::Unknown: break;
        }
    }
    closeLine(open, into.counts);
}

void buildMonthRecord(const ImportedMonth& month, MonthProject& out) {
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    resetMonth(out, month.year, month.month, 1, 0, 0, 0);
    for (int d = 0; d < out.daysInMonth; ++d) {
        const ImportedDay& day = month.days[d];
        DayRecord& record = out.days[d];
        if (day.hasValues) {
            record.height = day.height;
            record.weight = day.weight;
            record.bodyFat = day.bodyFat;
            record.intensity = day.intensity;
            record.targets = day.targets;
            record.calories = day.calories;
            record.protein = day.protein;
            record.carbohydrate = day.carbohydrate;
            record.fat = day.fat;
            record.condition = day.condition;
            record.supplements = day.supplements;
            copyText(record.memo, sizeof record.memo, day.memo.c_str());
            copyText(record.dateNote, sizeof record.dateNote, day.dateNote.c_str());
        }
        if (day.lines.empty()) continue;
        record.exerciseCount = static_cast<uint32_t>(day.lines.size());
        record.exercises = new ExerciseEntry[day.lines.size()];
        for (size_t i = 0; i < day.lines.size(); ++i) {
            const ImportedLine& line = day.lines[i];
            ExerciseEntry& entry = record.exercises[i];
            std::memset(&entry, 0, sizeof entry);
            entry.number = line.number;
            copyText(entry.name, sizeof entry.name, line.name.c_str());
            entry.bodyPart = line.bodyPart;
            entry.weight = line.weight;
            entry.reps = line.reps;
            entry.sets = line.sets;
            copyText(entry.note, sizeof entry.note, line.note.c_str());
        }
    }
}

std::string monthFileName(int32_t year, int32_t month) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d.pjt", static_cast<int>(year), static_cast<int>(month));
    return name;
}

MonthTotals monthTotals(const ImportedMonth& month) {
    MonthTotals totals;
    for (const ImportedDay& day : month.days) {
        if (day.hasValues) ++totals.valueDays;
        if (!day.lines.empty()) ++totals.trainingDays;
        totals.lines += day.lines.size();
        for (const ImportedLine& line : day.lines) totals.sets += line.sets;
    }
    return totals;
}
