// Reading the tables' rows into months.
#include "import/import_table.h"

#include <cstdio>
#include <cstring>

#include "calendar_math.h"
#include "catalog.h"
#include "import/import_csv.h"
#include "import/import_names.h"
#include "import/import_texts.h"
#include "out/csv.h"
#include "platform/text_convert.h"
#include "project_format.h"
#include "read/diary_texts.h"
#include "text.h"
#include "texts.h"

namespace {

const char kJoiner[] = "・";
const char kNoteJoiner[] = " / ";
const char kSeparators[] = {',', ';', '\t'};

}  // namespace

// A file as the reader sees it: its text, separator and the columns of its layout.
struct TableFile {
    CsvText text;
    char separator = ',';
    LayoutColumns columns;
    CsvLayout lookalike = CsvLayout::Unknown;
    std::vector<std::string> headers;  // UTF-8, for the reasons of refused rows
    size_t headerFields = 0;
    bool utf8() const { return text.utf8(); }
};

namespace {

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

// A field in UTF-8, for comparing it with the program's texts: a UTF-8 file's bytes as they
// are, a CP932 file's converted.
std::string utf8Of(const std::string& field, bool utf8) { return utf8 ? field : cp932ToUtf8(field); }

// Finds the encoding, the separator and the layout: the first separator whose header row
// names a whole layout, else the one that comes closest.
void openTable(const std::string& bytes, TableFile& file) {
    decodeCsvText(bytes, file.text);
    if (!file.text.valid) return;
    bool found = false;
    for (char separator : kSeparators) {
        CsvReader reader;
        openCsvReader(reader, file.text.data, file.text.size, separator);
        CsvRecord header;
        if (!nextCsvRecord(reader, header)) break;
        std::vector<std::string> headers;
        for (const std::string& field : header.fields) headers.push_back(utf8Of(trimmed(field), file.utf8()));
        LayoutColumns columns = recognizeHeaders(headers);
        bool whole = columns.layout != CsvLayout::Unknown && columns.missing.empty();
        bool closer = columns.layout != CsvLayout::Unknown &&
                      (!found || columns.missing.size() < file.columns.missing.size());
        if (!whole && !closer) continue;
        found = true;
        file.separator = separator;
        file.columns = columns;
        file.headers.clear();
        for (const std::string& text : headers) file.headers.push_back(validUtf8(text));
        file.headerFields = header.fields.size();
        if (whole) return;
    }
    if (found) file.lookalike = file.columns.layout;
    file.columns.layout = CsvLayout::Unknown;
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
constexpr int kMostFractionDigits = 12;  // far beyond the 0.01 kg a weight keeps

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

// Why a number does not fit a field from 0 to 65535 with `places` decimals, or nullptr;
// `value` gets it rounded to those decimals (half up) and `rounded` tells whether that
// changed it. Pounds are converted first (1 lb = 0.45359237 kg). An empty cell is 0. With
// `exact`, a number with more decimals than the field keeps is refused instead.
const char* roundedValue(const std::string& field, bool pounds, int places, bool exact, FixedValue& value,
                         bool& rounded) {
    value = FixedValue();
    rounded = false;
    Decimal number;
    if (!parseDecimal(field, number)) return kWhyNotNumber;
    if (number.empty || (number.mantissa == 0 && !number.tooLarge)) return nullptr;
    if (number.negative) return kWhyNegative;
    if (number.tooLarge) return kWhyAbove65535;
    unsigned __int128 numerator = number.mantissa * powerOfTen(places);
    unsigned __int128 denominator = powerOfTen(number.scale);
    if (pounds) {
        numerator *= 45359237u;
        denominator *= 100000000u;
    }
    bool fraction = numerator % denominator != 0;
    if (exact && fraction) return places == 0 ? kWhyNotWhole : places == 1 ? kWhyOnePlace : kWhyTwoPlaces;
    unsigned __int128 result = (2 * numerator + denominator) / (2 * denominator);
    if (result / powerOfTen(places) > 65535) return kWhyAbove65535;
    rounded = fraction;
    value.whole = static_cast<uint16_t>(result / powerOfTen(places));
    value.fraction = static_cast<uint8_t>(result % powerOfTen(places));
    return nullptr;
}

const char* wholeValue(const std::string& field, uint16_t& value) {
    bool rounded = false;
    FixedValue fixed;
    const char* why = roundedValue(field, false, 0, true, fixed, rounded);
    value = fixed.whole;
    return why;
}

// A weight, to 0.01 kg.
const char* weightValue(const std::string& field, bool pounds, FixedValue& value, bool& rounded) {
    return roundedValue(field, pounds, kWeightPlaces, false, value, rounded);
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

// The month of an English month name's first three letters, 0 for none.
int monthOfName(const std::string& text, size_t at, size_t& length) {
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    length = 0;
    while (at + length < text.size() && ((text[at + length] | 0x20) >= 'a' && (text[at + length] | 0x20) <= 'z'))
        ++length;
    if (length < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        bool same = true;
        for (size_t i = 0; i < 3; ++i) same = same && static_cast<char>(text[at + i] | 0x20) == kMonths[m][i];
        if (same) return m + 1;
    }
    return 0;
}

// A date "YYYY-MM-DD" (or with "/", and months and days of one digit, as spreadsheet
// programs write them back), or "3 Oct 2021"; then optionally a time after a blank, a comma
// or "T".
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
    size_t nameLength = 0;
    if (digits(4, 4, year)) {
        if (at >= text.size() || (text[at] != '-' && text[at] != '/')) return kWhyNotDate;
        char separator = text[at++];
        if (!digits(1, 2, month) || at >= text.size() || text[at] != separator) return kWhyNotDate;
        ++at;
        if (!digits(1, 2, day)) return kWhyNotDate;
    } else {
        at = 0;
        if (!digits(1, 2, day) || at >= text.size() || text[at] != ' ') return kWhyNotDate;
        month = monthOfName(text, ++at, nameLength);
        at += nameLength;
        if (month == 0 || at >= text.size() || text[at] != ' ') return kWhyNotDate;
        ++at;
        if (!digits(4, 4, year)) return kWhyNotDate;
    }
    if (at < text.size() && text[at] != ' ' && text[at] != 'T' && text[at] != ',') return kWhyNotDate;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonthOf(year, month)) return kWhyNotDate;
    if (year < 1900) return kWhyYearRange;
    return nullptr;
}

// ---- texts ----

enum class TextKind { Line, Memo };

// A text of the file as the month file holds it: CP932 ("?" for what it cannot hold, the
// CP932 character for one that stands for it), a zero byte or 0x1A (which would end a month
// file read in text mode) as "?", line breaks as one blank in a one-line text and as CR LF in
// a memo; then cut at a whole character to `room` bytes when `cut` is set.
std::string fieldText(const std::string& field, bool utf8, TextKind kind, size_t room, ImportCounts& counts,
                      bool cut = true) {
    std::string text = utf8 ? utf8ToCp932(field, &counts.replaced, &counts.twins) : field;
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

void addCounts(ImportCounts& to, const ImportCounts& from) {
    to.replaced += from.replaced;
    to.twins += from.twins;
    to.cut += from.cut;
}

// "12:05" for 725 seconds, "1:02:05" from an hour on.
std::string durationText(uint64_t seconds) {
    char text[48];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02u:%02u", static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
    return text;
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
        int at = file.columns.at[static_cast<size_t>(column)];
        return at >= 0 && static_cast<size_t>(at) < record.fields.size() ? record.fields[static_cast<size_t>(at)] : none;
    }
    bool has(int column) const { return file.columns.at[static_cast<size_t>(column)] >= 0; }
    ColumnUnit unit(int column) const { return file.columns.units[static_cast<size_t>(column)]; }
    // A text field as it was before this program's export guarded it against formulas.
    std::string ownText(int column) const { return withoutFormulaGuard(field(column)); }
    // The reason with the header of the column it concerns, as the file names it.
    void refuse(int column, const std::string& why) const {
        std::string reason = why;
        int at = column >= 0 ? file.columns.at[static_cast<size_t>(column)] : -1;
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

// The index of a choice's text, -1 when it is none of them.
template <size_t N>
int choiceIndex(const std::string& utf8, const std::string (&choices)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (utf8 == choices[i]) return static_cast<int>(i);
    }
    return -1;
}

int bodyPartNamed(const std::string& utf8) { return choiceIndex(utf8, diaryTexts().bodyParts); }

// The weight of a row in its unit: the column's header, else a Weight Unit column, else the
// unit of the command line.
const char* rowWeight(const RowContext& row, FixedValue& weight, bool& rounded) {
    bool pounds = row.into.pounds;
    if (row.unit(kSetWeight) == ColumnUnit::Kilograms) pounds = false;
    if (row.unit(kSetWeight) == ColumnUnit::Pounds) pounds = true;
    std::string unit = row.has(kSetUnit) ? trimmed(row.field(kSetUnit)) : std::string();
    if (!unit.empty()) {
        if (sameIgnoringCase(unit, "kg") || sameIgnoringCase(unit, "kgs")) {
            pounds = false;
        } else if (sameIgnoringCase(unit, "lb") || sameIgnoringCase(unit, "lbs")) {
            pounds = true;
        } else {
            row.refuse(kSetUnit, kWhyUnknownUnit);
            return kWhyUnknownUnit;
        }
    }
    if (const char* why = weightValue(row.field(kSetWeight), pounds, weight, rounded)) {
        row.refuse(kSetWeight, why);
        return why;
    }
    return nullptr;
}

void exerciseRow(const RowContext& row) {
    DayKey key;
    if (!readDate(row, kExDate, key)) return;
    ImportedLine line;
    if (const char* why = signedValue(row.field(kExNumber), line.number)) return row.refuse(kExNumber, why);
    bool rounded = false;
    if (const char* why = weightValue(row.field(kExWeight), false, line.weight, rounded))
        return row.refuse(kExWeight, why);
    if (const char* why = wholeValue(row.field(kExReps), line.reps)) return row.refuse(kExReps, why);
    if (const char* why = wholeValue(row.field(kExSets), line.sets)) return row.refuse(kExSets, why);
    ImportedDay& day = monthOf(row.into, key).days[key.day - 1];
    if (!dayHasRoom(row, day)) return;

    // Without a number column the lines are numbered in their order, as in the diary.
    if (!row.has(kExNumber)) line.number = static_cast<int32_t>(day.lines.size() + 1);
    ImportCounts& counts = row.into.counts;
    if (rounded) ++counts.weightsRounded;
    line.name = nameText(row.ownText(kExName), row.file.utf8(), counts);
    std::string part = trimmed(row.field(kExBodyPart));
    int bodyPart = bodyPartNamed(utf8Of(part, row.file.utf8()));
    line.bodyPart = static_cast<uint8_t>(bodyPart >= 0 ? bodyPart : bodyPartOfName(cp932ToUtf8(line.name)));
    line.note = fieldText(row.ownText(kExNote), row.file.utf8(), TextKind::Line, kTextSize - 1, counts);
    day.lines.push_back(std::move(line));
}

// A row of a hand-made sheet: one line with its sets.
void sheetRow(const RowContext& row) {
    DayKey key;
    if (!readDate(row, kSetDate, key)) return;
    if (trimmed(row.field(kSetName)).empty()) return row.refuse(kSetName, kWhyNoName);
    ImportedLine line;
    bool rounded = false;
    if (rowWeight(row, line.weight, rounded) != nullptr) return;
    if (const char* why = wholeValue(row.field(kSetReps), line.reps)) return row.refuse(kSetReps, why);
    if (const char* why = wholeValue(row.field(kSetSets), line.sets)) return row.refuse(kSetSets, why);
    ImportedDay& day = monthOf(row.into, key).days[key.day - 1];
    if (!dayHasRoom(row, day)) return;
    ImportCounts& counts = row.into.counts;
    if (rounded) ++counts.weightsRounded;
    line.number = static_cast<int32_t>(day.lines.size() + 1);
    std::string name = trimmed(row.field(kSetName));
    line.name = nameText(name, row.file.utf8(), counts);
    line.bodyPart = static_cast<uint8_t>(bodyPartOfName(utf8Of(name, row.file.utf8())));
    line.note = fieldText(row.field(kSetNote), row.file.utf8(), TextKind::Line, kTextSize - 1, counts);
    day.lines.push_back(std::move(line));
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
    // The body values to the decimals their fields keep; one with more is refused, as the
    // program's own days table never holds one.
    const struct {
        int column;
        FixedValue* field;
        int places;
    } body[] = {{kDayHeight, &values.height, kBodyPlaces},
                {kDayWeight, &values.weight, kWeightPlaces},
                {kDayBodyFat, &values.bodyFat, kBodyPlaces}};
    for (const auto& item : body) {
        bool rounded = false;
        if (const char* why = roundedValue(row.field(item.column), false, item.places, true, *item.field, rounded))
            return row.refuse(item.column, why);
    }
    const struct {
        int column;
        int32_t* field;
    } wide[] = {{kDayCalories, &values.calories}, {kDayProtein, &values.protein},
                {kDayCarbohydrate, &values.carbohydrate}, {kDayFat, &values.fat}};
    for (const auto& item : wide) {
        if (const char* why = signedValue(row.field(item.column), *item.field)) return row.refuse(item.column, why);
    }
    auto textOf = [&](int column) { return utf8Of(trimmed(row.field(column)), row.file.utf8()); };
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
    values.dateNote = fieldText(row.ownText(kDayDateNote), row.file.utf8(), TextKind::Line, kNameSize - 1, counts);
    values.memo = fieldText(row.ownText(kDayMemo), row.file.utf8(), TextKind::Memo, kTextSize - 1, counts);
    values.hasValues = true;
    values.lines = std::move(day.lines);
    day = std::move(values);
}

// ---- sets ----

// A piece of a line's note: the note of one or more of its sets with the values that have no
// field (their places in `text`, to tell which ones the note's cut leaves out).
struct NotePart {
    std::string text;  // CP932
    std::vector<std::pair<size_t, size_t>> values;
};

// The line the last set went into, which the next set may join: one line at a time is open.
struct OpenLine {
    ImportedLine* line = nullptr;
    ImportedDay* day = nullptr;
    bool hasSetOrder = false;
    int32_t setOrder = 0;
    std::vector<NotePart> parts;  // of its sets, each once, in order; not yet cut
};

struct SetState {
    OpenLine open;
    std::string workout;  // the workout whose note was put into a line last
};

// Joins the parts of the open line's note into its note, cut to the field.
void closeLine(OpenLine& open, ImportCounts& counts) {
    if (open.line == nullptr) return;
    std::string note;
    std::vector<size_t> ends;
    for (const NotePart& part : open.parts) {
        if (!note.empty()) note += kNoteJoiner;
        for (const auto& value : part.values) ends.push_back(note.size() + value.second);
        note += part.text;
    }
    counts.keptInNote += ends.size();
    if (note.size() > kTextSize - 1) {
        note.resize(wholeCharactersFitting(note.data(), note.size(), kTextSize - 1));
        ++counts.cut;
        for (size_t end : ends) counts.notKept += end > note.size() ? 1 : 0;
    }
    open.line->note = note;
    open = OpenLine();
}

// A value without a field of its own, for the note: the number as written with its unit, or
// nothing for an empty or zero value.
std::string valueWithUnit(const std::string& field, const char* unit) {
    std::string text = trimmed(field);
    Decimal number;
    if (text.empty() || (parseDecimal(text, number) && number.mantissa == 0 && !number.tooLarge)) return "";
    return unit != nullptr && *unit != '\0' ? text + " " + unit : text;
}

// The values of a set that the line has no field for, in the order distance, duration, RPE.
std::vector<std::string> setValues(const RowContext& row) {
    std::vector<std::string> values;
    if (row.has(kSetDistance)) {
        std::string unit = row.unit(kSetDistance) == ColumnUnit::Miles ? "mi"
                           : row.unit(kSetDistance) == ColumnUnit::Kilometres ? "km"
                                                                              : "";
        if (unit.empty() && row.has(kSetDistanceUnit)) unit = validUtf8(trimmed(row.field(kSetDistanceUnit)));
        if (unit.empty()) unit = row.into.pounds ? "mi" : "km";
        std::string distance = valueWithUnit(row.field(kSetDistance), unit.c_str());
        if (!distance.empty()) values.push_back(distance);
    }
    for (int column : {kSetSeconds, kSetTime}) {
        if (!row.has(column)) continue;
        std::string text = trimmed(row.field(column));
        Decimal number;
        if (text.empty() || text.find(':') != std::string::npos) {
            // A time as written, "0:30:00"; none when it is all zeros.
            if (text.find_first_not_of("0:. ") != std::string::npos) values.push_back(text);
        } else if (parseDecimal(text, number) && !number.negative && !number.tooLarge) {
            unsigned __int128 seconds = (2 * number.mantissa + powerOfTen(number.scale)) / (2 * powerOfTen(number.scale));
            if (seconds > 0) values.push_back(durationText(static_cast<uint64_t>(seconds)));
        } else {
            values.push_back(text);
        }
    }
    if (row.has(kSetRpe)) {
        std::string rpe = valueWithUnit(row.field(kSetRpe), nullptr);
        if (!rpe.empty()) values.push_back(std::string(kTextRpe) + " " + rpe);
    }
    return values;
}

// A set of a set-per-row layout: joins the open line when it follows that line's last set in
// the file, on the same day, with the same exercise, weight and reps, and does not start the
// set count anew; else it begins a new line.
void setRow(const RowContext& row, SetState& state) {
    OpenLine& open = state.open;
    if (row.has(kSetOrder) && sameIgnoringCase(trimmed(row.field(kSetOrder)), "rest timer")) {
        ++row.into.counts.restRows;
        return;
    }
    DayKey key;
    if (!readDate(row, kSetDate, key)) return;
    std::string rawName = trimmed(row.field(kSetName));
    if (rawName.empty()) return row.refuse(kSetName, kWhyNoName);
    FixedValue weight;
    uint16_t reps = 0;
    bool rounded = false;
    if (rowWeight(row, weight, rounded) != nullptr) return;
    if (const char* why = wholeValue(row.field(kSetReps), reps)) return row.refuse(kSetReps, why);
    int32_t setOrder = 0;
    // A marker of a warm-up, drop or failure set ("W", "D", "F") is a set without an order.
    bool hasSetOrder = row.has(kSetOrder) && !trimmed(row.field(kSetOrder)).empty() &&
                       signedValue(row.field(kSetOrder), setOrder) == nullptr;

    ImportedMonth& month = monthOf(row.into, key);
    ImportedDay& day = month.days[key.day - 1];
    bool utf8 = row.file.utf8();
    // The texts of this set; their counts go to the summary only where they become a text of
    // the month file (a new line's name, a note part not yet in the line).
    ImportCounts nameCounts;
    std::string name = nameText(rawName, utf8, nameCounts);
    ImportedLine* line = open.line;
    bool joins = line != nullptr && open.day == &day && line->name == name && line->weight == weight &&
                 line->reps == reps && line->sets < 65535 &&
                 !(hasSetOrder && open.hasSetOrder && setOrder <= open.setOrder);
    ImportCounts& counts = row.into.counts;
    if (!joins) {
        if (!dayHasRoom(row, day)) return;
        closeLine(open, counts);
        addCounts(counts, nameCounts);
        ImportedLine fresh;
        fresh.number = static_cast<int32_t>(day.lines.size() + 1);
        fresh.name = name;
        int part = bodyPartOfName(utf8Of(rawName, utf8));
        if (part == 10 && row.has(kSetCategory)) {
            int category = bodyPartOfCategory(utf8Of(row.field(kSetCategory), utf8));
            if (category >= 0) part = category;
        }
        fresh.bodyPart = static_cast<uint8_t>(part);
        fresh.weight = weight;
        fresh.reps = reps;
        day.lines.push_back(std::move(fresh));
        open.line = &day.lines.back();
        open.day = &day;
    }
    ++open.line->sets;
    open.hasSetOrder = hasSetOrder;
    open.setOrder = setOrder;
    if (rounded) ++counts.weightsRounded;

    // The set's note, then its values that have no field, each a part of the line's note
    // (once: the note of an exercise that every set repeats is in it once).
    auto addPart = [&](const std::string& note, const std::vector<std::string>& values) {
        ImportCounts partCounts;
        NotePart part;
        part.text = trimmed(fieldText(note, utf8, TextKind::Line, 0, partCounts, false));
        for (const std::string& value : values) {
            if (!part.text.empty()) part.text += " ";
            size_t start = part.text.size();
            part.text += fieldText(value, utf8, TextKind::Line, 0, partCounts, false);
            part.values.emplace_back(start, part.text.size());
        }
        if (part.text.empty()) return;
        for (const NotePart& earlier : open.parts) {
            if (earlier.text == part.text) return;
        }
        addCounts(counts, partCounts);
        open.parts.push_back(std::move(part));
    };
    addPart(row.field(kSetNote), {});
    addPart("", setValues(row));
    // A workout's note, in the first line of the workout that the file gives it for.
    std::string workoutNote = trimmed(row.field(kSetWorkoutNote));
    if (!workoutNote.empty()) {
        std::string workout = std::to_string(key.year * 10000 + key.month * 100 + key.day) + "\n" +
                              row.field(kSetWorkout) + "\n" + workoutNote;
        if (workout != state.workout) {
            state.workout = workout;
            addPart("", {workoutNote});
        }
    }
}

}  // namespace

TableResult recognizeTable(const std::string& bytes) {
    auto opened = std::make_shared<TableFile>();
    TableFile& file = *opened;
    openTable(bytes, file);
    TableResult result;
    result.file = opened;
    result.encoding = file.text.encoding;
    result.validText = file.text.valid;
    result.badLine = file.text.badLine;
    result.separator = file.separator;
    result.layout = file.columns.layout;
    result.lookalike = file.lookalike;
    if (file.lookalike != CsvLayout::Unknown) result.missing = file.columns.missing;
    return result;
}

void importTable(const TableResult& table, int fileIndex, Import& into) {
    if (!table.file) return;
    const TableFile& file = *table.file;
    if (!file.text.valid || file.columns.layout == CsvLayout::Unknown) return;
    CsvReader reader;
    openCsvReader(reader, file.text.data, file.text.size, file.separator);
    CsvRecord record;
    nextCsvRecord(reader, record);  // the header row
    SetState sets;
    while (nextCsvRecord(reader, record)) {
        if (blankRecord(record)) continue;
        RowContext row{into, file, record, fileIndex};
        if (record.openQuote) {
            row.refuse(-1, kWhyOpenQuote);
            continue;
        }
        if (record.fields.size() > file.headerFields) {
            row.refuse(-1, kWhyTooManyFields);
            continue;
        }
        switch (file.columns.layout) {
        case CsvLayout::Exercises: exerciseRow(row); break;
        case CsvLayout::Days: dayRow(row); break;
        case CsvLayout::Sheet: sheetRow(row); break;
        case CsvLayout::SetOrder:
        case CsvLayout::SetType:
        case CsvLayout::Category: setRow(row, sets); break;
        case CsvLayout::Unknown: break;
        }
    }
    closeLine(sets.open, into.counts);
}

void buildMonthRecord(const ImportedMonth& month, MonthProject& out) {
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    resetMonth(out, month.year, month.month, 1, 0, 0, 0);
    for (int d = 0; d < out.daysInMonth; ++d) {
        const ImportedDay& day = month.days[d];
        DayRecord& record = out.days[d];
        if (day.hasValues) {
            setDayHeight(record, day.height);
            setDayWeight(record, day.weight);
            setDayBodyFat(record, day.bodyFat);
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
            setExerciseWeight(entry, line.weight);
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
