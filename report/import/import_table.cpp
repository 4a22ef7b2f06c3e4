// Reading the tables' rows into months.
#include "import/import_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "calendar_math.h"
#include "catalog.h"
#include "import/import_csv.h"
#include "import/import_names.h"
#include "import/import_texts.h"
#include "numbers/statistics.h"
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
    size_t headerOffset = 0;  // where the header row starts in the text
    int headerLine = 1;
    bool separatorLine = false;
    bool titleRow = false;  // the first line holds one value only, as a table's title does
    bool utf8() const { return text.utf8(); }
};

namespace {

// A text without the blanks and tabs around it, as a view of it.
std::string_view trimmedView(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return std::string_view(text.data() + first, last - first);
}

std::string trimmed(const std::string& text) { return std::string(trimmedView(text)); }

// Whether a text is blanks and tabs only.
bool blank(const std::string& text) { return trimmedView(text).empty(); }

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

// A first line "sep=;" as spreadsheet programs write it: the separator it names, or '\0'.
char separatorOfLine(const char* data, size_t size) {
    if (size < 5 || (data[0] | 0x20) != 's' || (data[1] | 0x20) != 'e' || (data[2] | 0x20) != 'p' || data[3] != '=')
        return '\0';
    char separator = data[4];
    bool known = separator == ',' || separator == ';' || separator == '\t';
    bool ends = size == 5 || data[5] == '\r' || data[5] == '\n';
    return known && ends ? separator : '\0';
}

// The rows above a header that a table's title and notes may take.
constexpr int kMostRowsAboveHeader = 5;

// Finds the encoding, the separator and the layout: the first separator whose header row
// names a whole layout, else the one that comes closest. The header may stand below a
// "sep=" line and below a few rows of a title.
void openTable(const std::string& bytes, TableFile& file, ForcedEncoding forced) {
    decodeCsvText(bytes, file.text, forced);
    if (!file.text.valid) return;
    size_t start = 0;
    int startLine = 1;
    std::vector<char> separators(std::begin(kSeparators), std::end(kSeparators));
    if (char named = separatorOfLine(file.text.data, file.text.size)) {
        file.separatorLine = true;
        separators = {named};
        CsvReader skip;
        openCsvReader(skip, file.text.data, file.text.size, named);
        CsvRecord line;
        nextCsvRecord(skip, line);
        start = static_cast<size_t>(skip.position - file.text.data);
        startLine = skip.line;
    }
    bool found = false;
    file.titleRow = true;
    for (char separator : separators) {
        CsvReader reader;
        openCsvReader(reader, file.text.data + start, file.text.size - start, separator);
        reader.line = startLine;
        for (int row = 0; row <= kMostRowsAboveHeader; ++row) {
            size_t offset = start + static_cast<size_t>(reader.position - (file.text.data + start));
            CsvRecord header;
            if (!nextCsvRecord(reader, header)) break;
            std::vector<std::string> headers;
            size_t filled = 0;
            for (const std::string& field : header.fields) {
                headers.push_back(utf8Of(trimmed(field), file.utf8()));
                filled += headers.back().empty() ? 0 : 1;
            }
            if (row == 0) file.titleRow = file.titleRow && filled == 1;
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
            file.headerOffset = offset;
            file.headerLine = header.line;
            if (whole) return;
        }
    }
    if (found) file.lookalike = file.columns.layout;
    file.columns.layout = CsvLayout::Unknown;
}

bool blankRecord(const CsvRecord& record) {
    for (const std::string& field : record.fields) {
        if (!blank(field)) return false;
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
    std::string_view text = trimmedView(field);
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

// The rounding of roundedValue in the integer type `Int`, wide enough for the numbers given.
template <typename Int>
const char* roundedFraction(Int numerator, Int denominator, int places, bool exact, FixedValue& value,
                            bool& rounded) {
    bool fraction = numerator % denominator != 0;
    if (exact && fraction) return places == 0 ? kWhyNotWhole : places == 1 ? kWhyOnePlace : kWhyTwoPlaces;
    Int result = (2 * numerator + denominator) / (2 * denominator);
    Int unit = static_cast<Int>(powerOfTen(places));
    if (result / unit > 65535) return kWhyAbove65535;
    rounded = fraction;
    value.whole = static_cast<uint16_t>(result / unit);
    value.fraction = static_cast<uint8_t>(result % unit);
    return nullptr;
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
    // The numbers people write fit 64 bits all through: at most 10^9 / 10^9, times 100 and
    // the pound's factor.
    if (number.mantissa <= 1000000000u && number.scale <= 9 && places <= 2) {
        uint64_t numerator = static_cast<uint64_t>(number.mantissa) * static_cast<uint64_t>(powerOfTen(places));
        uint64_t denominator = static_cast<uint64_t>(powerOfTen(number.scale));
        if (pounds) {
            numerator *= 45359237u;
            denominator *= 100000000u;
        }
        return roundedFraction(numerator, denominator, places, exact, value, rounded);
    }
    unsigned __int128 numerator = number.mantissa * powerOfTen(places);
    unsigned __int128 denominator = powerOfTen(number.scale);
    if (pounds) {
        numerator *= 45359237u;
        denominator *= 100000000u;
    }
    return roundedFraction(numerator, denominator, places, exact, value, rounded);
}

// A field of one to `most` ASCII digits and nothing else, as counts and most weights are
// written: true with its value (what parseDecimal makes of it, without its general way).
bool plainDigits(const char* text, size_t size, size_t most, uint32_t& value) {
    if (size == 0 || size > most) return false;
    value = 0;
    for (size_t i = 0; i < size; ++i) {
        unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    return true;
}

const char* wholeValue(const std::string& field, uint16_t& value) {
    uint32_t plain = 0;
    if (plainDigits(field.data(), field.size(), 4, plain)) {
        value = static_cast<uint16_t>(plain);
        return nullptr;
    }
    bool rounded = false;
    FixedValue fixed;
    const char* why = roundedValue(field, false, 0, true, fixed, rounded);
    value = fixed.whole;
    return why;
}

// A weight, to 0.01 kg.
const char* weightValue(const std::string& field, bool pounds, FixedValue& value, bool& rounded) {
    // Kilograms of at most four whole digits and two decimals after a point: as written.
    if (!pounds) {
        size_t point = field.find('.');
        size_t decimals = point == std::string::npos ? 0 : field.size() - point - 1;
        uint32_t whole = 0, fraction = 0;
        if (plainDigits(field.data(), std::min(point, field.size()), 4, whole) &&
            (point == std::string::npos ||
             (decimals >= 1 && plainDigits(field.data() + point + 1, decimals, 2, fraction)))) {
            value = FixedValue();
            value.whole = static_cast<uint16_t>(whole);
            value.fraction = static_cast<uint8_t>(decimals == 1 ? fraction * 10 : fraction);
            rounded = false;
            return nullptr;
        }
    }
    return roundedValue(field, pounds, kWeightPlaces, false, value, rounded);
}

// A whole number of the 32-bit range, negative ones too.
const char* signedValue(const std::string& field, int32_t& value) {
    uint32_t plain = 0;
    if (plainDigits(field.data(), field.size(), 9, plain)) {
        value = static_cast<int32_t>(plain);
        return nullptr;
    }
    value = 0;
    Decimal number;
    if (!parseDecimal(field, number)) return kWhyNotNumber;
    if (number.empty) return nullptr;
    if (number.tooLarge) return kWhyOutOfRange;
    unsigned __int128 magnitude = number.mantissa;
    if (number.scale > 0) {
        unsigned __int128 denominator = powerOfTen(number.scale);
        if (number.mantissa % denominator != 0) return kWhyNotWhole;
        magnitude = number.mantissa / denominator;
    }
    if (magnitude > (number.negative ? 2147483648u : 2147483647u)) return kWhyOutOfRange;
    value = number.negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                            : static_cast<int32_t>(magnitude);
    return nullptr;
}

// The month of an English month name (its first three letters or all of it), 0 for none.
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

// A date as a row writes it, before the file's other rows say its year or order.
struct DateParts {
    int32_t year = 0;  // 0: none written
    int32_t month = 0, day = 0;
    bool ordered = true;  // false: "A/B/YYYY" with both at most 12, day and month unknown
    bool numbered = false;  // "A/B/YYYY" (or "-"): its first and second numbers
    int32_t first = 0, second = 0;
};

// The Japanese eras by their letter and name, with the year before their first.
struct Era {
    const char* letter;
    const char* name;
    int32_t base;
};
constexpr Era kEras[] = {{"r", "令和", 2018}, {"h", "平成", 1988}, {"s", "昭和", 1925},
                         {"t", "大正", 1911}, {"m", "明治", 1867}};

// Reads the forms people type (the text folded: full-width digits as ASCII, letters lower
// case): "YYYY-MM-DD" (or "/" or "."; months and days of one digit), "YYYY年M月D日", "M月D日"
// (no year), an era "R6.1.15" or "令和6年1月15日", "D.M.YYYY", "A/B/YYYY" (day and month
// in the order the file shows), "3 Oct 2021", "Jan 15, 2024"; then optionally a time or a
// weekday after a blank, a comma, "T" or "(".
const char* dateParts(const std::string& text, DateParts& parts) {
    parts = DateParts();
    size_t at = 0;
    auto digits = [&](size_t least, size_t most, int32_t& value) {
        size_t start = at;
        value = 0;
        while (at < text.size() && at - start < most && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        return at - start >= least;
    };
    auto word = [&](const char* w) {
        size_t length = std::strlen(w);
        if (text.compare(at, length, w) != 0) return false;
        at += length;
        return true;
    };
    auto kanjiDate = [&]() {  // after the year: "年M月D日"
        return word("年") && digits(1, 2, parts.month) && word("月") && digits(1, 2, parts.day) && word("日");
    };
    int32_t first = 0, second = 0;
    size_t nameLength = 0;
    bool read = false;
    for (const Era& era : kEras) {
        at = 0;
        if (!word(era.letter) && !word(era.name)) continue;
        int32_t year = 0;
        if (word("元")) year = 1;
        else if (!digits(1, 2, year)) return kWhyNotDate;
        if (at < text.size() && (text[at] == '.' || text[at] == '/' || text[at] == '-')) {
            char separator = text[at++];
            if (!digits(1, 2, parts.month) || at >= text.size() || text[at++] != separator || !digits(1, 2, parts.day))
                return kWhyNotDate;
        } else if (!kanjiDate()) {
            return kWhyNotDate;
        }
        if (year < 1) return kWhyNotDate;
        parts.year = era.base + year;
        read = true;
        break;
    }
    if (!read) {
        at = 0;
        if (digits(4, 4, parts.year)) {
            if (at < text.size() && (text[at] == '-' || text[at] == '/' || text[at] == '.')) {
                char separator = text[at++];
                if (!digits(1, 2, parts.month) || at >= text.size() || text[at] != separator) return kWhyNotDate;
                ++at;
                if (!digits(1, 2, parts.day)) return kWhyNotDate;
            } else if (!kanjiDate()) {
                return kWhyNotDate;
            }
        } else if (at = 0, digits(1, 2, first)) {
            if (word("月")) {  // "M月D日": the year comes from the other rows
                parts.year = 0;
                parts.month = first;
                if (!digits(1, 2, parts.day) || !word("日")) return kWhyNotDate;
            } else if (at < text.size() && (text[at] == '.' || text[at] == '/' || text[at] == '-')) {
                char separator = text[at++];
                if (!digits(1, 2, second) || at >= text.size() || text[at++] != separator || !digits(4, 4, parts.year))
                    return kWhyNotDate;
                parts.numbered = separator != '.';
                parts.first = first;
                parts.second = second;
                if (separator == '.' || first > 12) {
                    parts.day = first;
                    parts.month = second;
                } else if (second > 12) {
                    parts.month = first;
                    parts.day = second;
                } else {
                    parts.ordered = false;
                    parts.month = first;
                    parts.day = second;
                }
            } else if (at < text.size() && text[at] == ' ') {
                parts.day = first;
                parts.month = monthOfName(text, ++at, nameLength);
                at += nameLength;
                if (parts.month == 0 || at >= text.size() || text[at] != ' ') return kWhyNotDate;
                ++at;
                if (!digits(4, 4, parts.year)) return kWhyNotDate;
            } else {
                return kWhyNotDate;
            }
        } else {
            at = 0;
            parts.month = monthOfName(text, at, nameLength);
            at += nameLength;
            if (parts.month == 0 || at >= text.size() || text[at++] != ' ' || !digits(1, 2, parts.day))
                return kWhyNotDate;
            if (at < text.size() && text[at] == ',') ++at;
            if (at >= text.size() || text[at++] != ' ' || !digits(4, 4, parts.year)) return kWhyNotDate;
        }
    }
    if (at < text.size() && text[at] != ' ' && text[at] != 't' && text[at] != ',' && text[at] != '(')
        return kWhyNotDate;
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31) return kWhyNotDate;
    if (!parts.ordered && (parts.day > 12 || parts.month > 12)) return kWhyNotDate;
    return nullptr;
}

// What the file's other rows say of a date: the one year they all have, and the order of
// day and month that a day above 12 shows. Read from the file only when a date needs it: most
// files write every date whole, and their rows are then read once.
struct DateContext {
    int32_t year = 0;  // 0: no row gives one; -1: they give more than one
    DateOrder order = DateOrder::Unknown;  // as given, until the file's dates are read
    const TableFile* file = nullptr;
    bool read = false;  // the file's dates have been read
};

// Reads the file's dates into the context, once.
void readDateContext(DateContext& context);

// A date field made ready for dateParts: in UTF-8, folded, without blanks around it.
std::string dateText(const std::string& field, bool utf8) {
    std::string folded = foldedName(trimmed(utf8 ? field : cp932ToUtf8(field)));
    return trimmed(folded);
}

const char* dateValue(const std::string& text, DateContext& context, int32_t& year, int32_t& month,
                      int32_t& day) {
    DateParts parts;
    if (const char* why = dateParts(text, parts)) return why;
    if (parts.year == 0 || (!parts.ordered && context.order == DateOrder::Unknown)) readDateContext(context);
    if (!parts.ordered) {
        if (context.order == DateOrder::Unknown) return kWhyDateOrder;
        if (context.order == DateOrder::DayMonth) std::swap(parts.month, parts.day);
    }
    if (parts.year == 0) {
        if (context.year <= 0) return kWhyNoYear;
        parts.year = context.year;
    }
    year = parts.year;
    month = parts.month;
    day = parts.day;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonthOf(year, month)) return kWhyNotDate;
    if (year < 1900) return kWhyYearRange;
    return nullptr;
}

// A number field made ready for the number readers: in UTF-8 with full-width digits and
// signs as ASCII, a thousands grouping "1,200" (which only a quoted field of a comma file can
// hold) without its commas, and a unit after it ("12kg", "10回", "3セット") taken off when it
// is one of `units`; `disagrees` is set for one of `others` (a unit that is not the column's).
std::string numberText(const std::string& field, bool utf8, char separator, std::initializer_list<const char*> units,
                       std::initializer_list<const char*> others, bool& disagrees) {
    disagrees = false;
    std::string text = trimmed(foldedName(utf8 ? field : cp932ToUtf8(field)));
    auto endsWith = [&](const char* unit) {
        size_t length = std::strlen(unit);
        if (text.size() <= length || text.compare(text.size() - length, length, unit) != 0) return false;
        char before = text[text.size() - length - 1];
        return (before >= '0' && before <= '9') || before == ' ' || before == '.';
    };
    for (const char* unit : units) {
        if (!endsWith(unit)) continue;
        text = trimmed(text.substr(0, text.size() - std::strlen(unit)));
        break;
    }
    for (const char* unit : others) disagrees = disagrees || endsWith(unit);
    // "1,200" and "12,345,678.5": groups of three digits after a first of one to three.
    if (separator == ',' && text.find(',') != std::string::npos) {
        size_t digitsEnd = text.find('.');
        std::string whole = text.substr(0, digitsEnd);
        if (whole.empty()) return text;
        size_t at = whole[0] == '-' || whole[0] == '+' ? 1 : 0;
        size_t comma = whole.find(',');
        bool grouped = comma > at && comma - at <= 3;
        std::string plain = whole.substr(0, comma);
        for (size_t group = comma; grouped && group < whole.size(); group += 4) {
            grouped = whole[group] == ',' && group + 4 <= whole.size() &&
                      whole.find_first_not_of("0123456789", group + 1) >= group + 4;
            plain += whole.substr(group + 1, 3);
        }
        if (grouped) text = plain + (digitsEnd == std::string::npos ? "" : text.substr(digitsEnd));
    }
    return text;
}

// ---- texts ----

enum class TextKind { Line, Memo };

// A text of the file as the month file holds it: CP932 ("?" for what it cannot hold, the
// CP932 character for one that stands for it), a zero byte or 0x1A (which would end a month
// file read in text mode) as "?", line breaks as one blank in a one-line text and as CR LF in
// a memo; then cut at a whole character to `room` bytes when `cut` is set.
std::string fieldText(const std::string& field, bool utf8, TextKind kind, size_t room, ImportCounts& counts,
                      bool cut = true) {
    if (field.empty()) return std::string();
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

// The date field of the row before and what it gave: the rows of a day follow each other.
struct LastDate {
    bool known = false;
    std::string field;
    const char* why = nullptr;
    DayKey key;
    // The month a row was last taken into, by year * 100 + month.
    int32_t monthAt = 0;
    ImportedMonth* month = nullptr;
    // The lines of the day a line was last added to: room for as many is made at once for
    // the next day's lines, as days of a file mostly hold alike many.
    size_t dayLines = 0;
};

const std::string kNoField;

struct RowContext {
    Import& into;
    const TableFile& file;
    const CsvRecord& record;
    int fileIndex;
    DateContext& dates;
    LastDate& lastDate;

    const std::string& field(int column) const {
        int at = file.columns.at[static_cast<size_t>(column)];
        return at >= 0 && static_cast<size_t>(at) < record.fields.size() ? record.fields[static_cast<size_t>(at)]
                                                                         : kNoField;
    }
    bool has(int column) const { return file.columns.at[static_cast<size_t>(column)] >= 0; }
    ColumnUnit unit(int column) const { return file.columns.units[static_cast<size_t>(column)]; }
    // A text field as it was before this program's export guarded it against formulas.
    std::string ownText(int column) const { return withoutFormulaGuard(field(column)); }
    // The same without a copy where the field has no guard; `copy` holds it where it has one.
    const std::string& ownText(int column, std::string& copy) const {
        const std::string& text = field(column);
        if (text.empty() || text[0] != '\'') return text;
        copy = withoutFormulaGuard(text);
        return copy;
    }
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
    // A number field of a set layout or sheet as numberText makes it, or nullptr after
    // refusing the row for a unit that is not the column's.
    bool numberField(int column, std::initializer_list<const char*> units, std::initializer_list<const char*> others,
                     std::string& text) const {
        bool disagrees = false;
        text = numberText(field(column), file.utf8(), file.separator, units, others, disagrees);
        if (disagrees) refuse(column, kWhyUnitDisagrees);
        return !disagrees;
    }
    // Reps or sets, with "回" or "セット" after them as people type.
    const char* countField(int column, uint16_t& value) const {
        std::string text;
        bool reps = column == kSetReps;
        if (!numberField(column, reps ? std::initializer_list<const char*>{"回", "reps", "rep", "レップ"}
                                      : std::initializer_list<const char*>{"セット", "sets", "set"},
                         {}, text))
            return kWhyUnitDisagrees;
        const char* why = wholeValue(text, value);
        if (why != nullptr) refuse(column, why);
        return why;
    }
};

// The month of a row's day, looked up again only when it is not the last row's.
ImportedMonth& monthOf(const RowContext& row, const DayKey& key) {
    LastDate& last = row.lastDate;
    int32_t at = key.year * 100 + key.month;
    if (last.month == nullptr || last.monthAt != at) {
        last.month = &monthOf(row.into, key);
        last.monthAt = at;
    }
    return *last.month;
}

bool readDate(const RowContext& row, int column, DayKey& key) {
    LastDate& last = row.lastDate;
    const std::string& field = row.field(column);
    if (!last.known || last.field != field) {
        last.why = dateValue(dateText(field, row.file.utf8()), row.dates, last.key.year, last.key.month, last.key.day);
        last.field = field;
        last.known = true;
    }
    const char* why = last.why;
    key = last.key;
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
    std::string number;
    const std::initializer_list<const char*> kilograms = {"kg", "kgs", "キロ", "㎏"};
    const std::initializer_list<const char*> pound = {"lb", "lbs"};
    if (!row.numberField(kSetWeight, pounds ? pound : kilograms, pounds ? kilograms : pound, number))
        return kWhyUnitDisagrees;
    if (const char* why = weightValue(number, pounds, weight, rounded)) {
        row.refuse(kSetWeight, why);
        return why;
    }
    return nullptr;
}

// The name a line stores for a name of the file: `stored` as nameText made it, unless another
// name of the file is stored so already; then with an ending " (2)", " (3)", ... that keeps
// them apart (cut to make room for it). A name stored other than the file has it is listed.
std::string distinctName(const RowContext& row, const std::string& raw, const std::string& stored) {
    Import& into = row.into;
    bool utf8 = row.file.utf8();
    std::string source = std::string(utf8 ? "u" : "c") + raw;
    auto known = into.sourceNames.find(source);
    if (known != into.sourceNames.end()) return known->second;
    ImportCounts changes;
    nameText(raw, utf8, changes);
    bool changed = changes.replaced > 0 || changes.cut > 0;
    std::string name = stored;
    for (int n = 2; into.storedNames.count(name) > 0; ++n) {
        std::string ending = " (" + std::to_string(n) + ")";
        size_t room = kNameSize - 1 - ending.size();
        name = stored.substr(0, wholeCharactersFitting(stored.data(), stored.size(), room)) + ending;
        changed = true;
    }
    into.storedNames[name] = source;
    into.sourceNames[source] = name;
    if (changed) into.renamed.push_back({validUtf8(utf8Of(raw, utf8)), name, row.fileIndex, row.record.line});
    return name;
}

// A name of the file as it is stored, with what storing it changed and its body parts, once
// per name.
Import::KnownName& knownName(const RowContext& row, const std::string& raw) {
    bool utf8 = row.file.utf8();
    std::unordered_map<std::string, Import::KnownName>& names = row.into.knownNames[utf8 ? 0 : 1];
    auto found = names.find(raw);
    if (found != names.end()) return found->second;
    Import::KnownName known;
    std::string stored = nameText(raw, utf8, known.changes);
    known.stored = distinctName(row, raw, stored);
    return names.emplace(raw, std::move(known)).first->second;
}

// The body part of a name by the catalog, as the name is stored or as the file has it.
int storedBodyPart(Import::KnownName& known) {
    if (known.storedPart < 0) known.storedPart = bodyPartOfName(cp932ToUtf8(known.stored));
    return known.storedPart;
}
int sourceBodyPart(Import::KnownName& known, const std::string& raw, bool utf8) {
    if (known.sourcePart < 0) known.sourcePart = bodyPartOfName(utf8Of(raw, utf8));
    return known.sourcePart;
}

// A line's note, kept by the Import where the line points.
std::string_view keptNote(Import& into, std::string&& note) {
    if (note.empty()) return std::string_view();
    return into.notes.emplace_back(std::move(note));
}

// Adds a line to a day's lines.
void addLine(const RowContext& row, ImportedDay& day, ImportedLine&& line) {
    if (day.lines.empty()) day.lines.reserve(row.lastDate.dayLines);
    day.lines.push_back(std::move(line));
    row.lastDate.dayLines = day.lines.size();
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
    ImportedDay& day = monthOf(row, key).days[key.day - 1];
    if (!dayHasRoom(row, day)) return;

    // Without a number column the lines are numbered in their order, as in the diary.
    if (!row.has(kExNumber)) line.number = static_cast<int32_t>(day.lines.size() + 1);
    ImportCounts& counts = row.into.counts;
    if (rounded) ++counts.weightsRounded;
    std::string copy;
    Import::KnownName& known = knownName(row, row.ownText(kExName, copy));
    addCounts(counts, known.changes);
    line.name = known.stored;
    // The body-part column's part when it names one, else the stored name's.
    const std::string& partField = row.field(kExBodyPart);
    if (known.partOfField < 0 || known.partField != partField) {
        int bodyPart = bodyPartNamed(utf8Of(trimmed(partField), row.file.utf8()));
        known.partField = partField;
        known.partOfField = bodyPart >= 0 ? bodyPart : storedBodyPart(known);
    }
    line.bodyPart = static_cast<uint8_t>(known.partOfField);
    line.note = keptNote(row.into, fieldText(row.ownText(kExNote, copy), row.file.utf8(), TextKind::Line, kTextSize - 1, counts));
    addLine(row, day, std::move(line));
}

// The body part of a row: its body-part column when that names one, else its name's own.
int rowBodyPart(const RowContext& row, const std::string& rawName, Import::KnownName& known) {
    bool utf8 = row.file.utf8();
    if (!row.has(kSetCategory)) return sourceBodyPart(known, rawName, utf8);
    const std::string& field = row.field(kSetCategory);
    if (known.partOfField < 0 || known.partField != field) {
        int category = bodyPartOfCategory(utf8Of(field, utf8));
        known.partField = field;
        known.partOfField = category >= 0 ? category : sourceBodyPart(known, rawName, utf8);
    }
    return known.partOfField;
}

// A row of a hand-made sheet: one line with its sets.
void sheetRow(const RowContext& row) {
    DayKey key;
    if (!readDate(row, kSetDate, key)) return;
    if (trimmed(row.field(kSetName)).empty()) return row.refuse(kSetName, kWhyNoName);
    ImportedLine line;
    bool rounded = false;
    if (rowWeight(row, line.weight, rounded) != nullptr) return;
    if (row.countField(kSetReps, line.reps) != nullptr) return;
    if (row.countField(kSetSets, line.sets) != nullptr) return;
    ImportedDay& day = monthOf(row, key).days[key.day - 1];
    if (!dayHasRoom(row, day)) return;
    ImportCounts& counts = row.into.counts;
    if (rounded) ++counts.weightsRounded;
    line.number = static_cast<int32_t>(day.lines.size() + 1);
    std::string name = trimmed(row.field(kSetName));
    Import::KnownName& known = knownName(row, name);
    addCounts(counts, known.changes);
    line.name = known.stored;
    line.bodyPart = static_cast<uint8_t>(rowBodyPart(row, name, known));
    line.note = keptNote(row.into, fieldText(row.field(kSetNote), row.file.utf8(), TextKind::Line, kTextSize - 1, counts));
    addLine(row, day, std::move(line));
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

    ImportedDay& day = monthOf(row, key).days[key.day - 1];
    if (day.hasValues) return row.refuse(-1, kWhySameDayAgain);
    ImportCounts& counts = row.into.counts;
    values.dateNote = fieldText(row.ownText(kDayDateNote), row.file.utf8(), TextKind::Line, kNameSize - 1, counts);
    values.memo = fieldText(row.ownText(kDayMemo), row.file.utf8(), TextKind::Memo, kTextSize - 1, counts);
    if (values.dateNote.empty()) values.dateNote = std::move(day.dateNote);  // a workout's name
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
    bool warmUp = false;  // a line of warm-up sets, which work sets do not join
    std::vector<NotePart> parts;  // of its sets, each once, in order; not yet cut
};

struct SetState {
    OpenLine open;
    std::string workout;  // the workout whose note was put into a line last
    std::set<std::string> workoutNames;  // each day's workout names met, "YYYYMMDD\nname"
};

enum class SetKind { Work, WarmUp, Drop, Failure, Other };

// The kind of a set by its set_type ("warmup", "dropset", "failure", "normal") or by the
// marker in its Set Order ("W", "D", "F").
SetKind setKind(const std::string& text) {
    std::string key;
    for (char c : foldedName(trimmed(text))) {
        if (c != ' ' && c != '-' && c != '_') key.push_back(c);
    }
    if (key.empty() || key == "normal" || key == "work" || key == "n") return SetKind::Work;
    if (key == "warmup" || key == "w") return SetKind::WarmUp;
    if (key == "dropset" || key == "drop" || key == "d") return SetKind::Drop;
    if (key == "failure" || key == "f") return SetKind::Failure;
    return SetKind::Other;
}

// Joins the parts of the open line's note into its note, cut to the field.
void closeLine(OpenLine& open, Import& into) {
    if (open.line == nullptr) return;
    ImportCounts& counts = into.counts;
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
    open.line->note = keptNote(into, std::move(note));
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

// The workout's name into the day's date note when the day has none; a day's other workout
// names are counted as not kept.
void workoutName(const RowContext& row, const DayKey& key, ImportedDay& day, SetState& state) {
    std::string name = trimmed(row.field(kSetWorkout));
    if (name.empty()) return;
    std::string seen = std::to_string(key.year * 10000 + key.month * 100 + key.day) + "\n" + name;
    if (!state.workoutNames.insert(seen).second) return;
    ImportCounts& counts = row.into.counts;
    if (!day.dateNote.empty()) {
        ++counts.workoutNamesNotKept;
        return;
    }
    day.dateNote = fieldText(name, row.file.utf8(), TextKind::Line, kNameSize - 1, counts);
    ++counts.workoutNames;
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
    if (row.countField(kSetReps, reps) != nullptr) return;
    int32_t setOrder = 0;
    // A marker of a warm-up, drop or failure set ("W", "D", "F") is a set without an order.
    bool hasSetOrder = row.has(kSetOrder) && !trimmed(row.field(kSetOrder)).empty() &&
                       signedValue(row.field(kSetOrder), setOrder) == nullptr;
    SetKind kind = row.has(kSetType) ? setKind(row.field(kSetType))
                   : row.has(kSetOrder) && !hasSetOrder ? setKind(row.field(kSetOrder))
                                                        : SetKind::Work;
    bool warmUp = kind == SetKind::WarmUp;

    ImportedMonth& month = monthOf(row, key);
    ImportedDay& day = month.days[key.day - 1];
    bool utf8 = row.file.utf8();
    // The texts of this set; their counts go to the summary only where they become a text of
    // the month file (a new line's name, a note part not yet in the line).
    Import::KnownName& known = knownName(row, rawName);
    const ImportCounts& nameCounts = known.changes;
    const std::string& name = known.stored;
    ImportedLine* line = open.line;
    bool joins = line != nullptr && open.day == &day && line->name == name && line->weight == weight &&
                 line->reps == reps && line->sets < 65535 &&
                 !(hasSetOrder && open.hasSetOrder && setOrder <= open.setOrder) && open.warmUp == warmUp;
    ImportCounts& counts = row.into.counts;
    if (!joins) {
        if (!dayHasRoom(row, day)) return;
        closeLine(open, row.into);
        addCounts(counts, nameCounts);
        ImportedLine fresh;
        fresh.number = static_cast<int32_t>(day.lines.size() + 1);
        fresh.name = name;
        fresh.bodyPart = static_cast<uint8_t>(rowBodyPart(row, rawName, known));
        fresh.weight = weight;
        fresh.reps = reps;
        addLine(row, day, std::move(fresh));
        open.line = &day.lines.back();
        open.day = &day;
        open.warmUp = warmUp;
    }
    ++open.line->sets;
    if (warmUp) ++counts.warmUpSets;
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
    // A warm-up line's note starts with its mark; a drop or failure set's type comes first.
    if (warmUp) addPart(kWarmUpMark, {});
    if (kind == SetKind::Drop) addPart("", {kTextDropSet});
    if (kind == SetKind::Failure) addPart("", {kTextFailureSet});
    if (kind == SetKind::Other) addPart("", {trimmed(row.field(row.has(kSetType) ? kSetType : kSetOrder))});
    addPart(row.field(kSetNote), {});
    addPart("", setValues(row));
    workoutName(row, key, day, state);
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

TableResult recognizeTable(const std::string& bytes, ForcedEncoding forced) {
    auto opened = std::make_shared<TableFile>();
    TableFile& file = *opened;
    TableResult result;
    result.workbook = bytes.compare(0, 4, "PK\x03\x04") == 0;
    result.empty = bytes.find_first_not_of(" \t\r\n") == std::string::npos;
    if (result.workbook || result.empty) return result;
    openTable(bytes, file, forced);
    result.file = opened;
    result.encoding = file.text.encoding;
    result.validText = file.text.valid;
    result.badLine = file.text.badLine;
    result.ambiguous = file.text.ambiguous;
    result.separator = file.separator;
    result.separatorLine = file.separatorLine;
    result.headerLine = file.headerLine;
    result.layout = file.columns.layout;
    result.lookalike = file.lookalike;
    if (file.lookalike != CsvLayout::Unknown) result.missing = file.columns.missing;
    if (result.layout == CsvLayout::Unknown && file.lookalike == CsvLayout::Unknown) result.titleRow = file.titleRow;
    result.unitNamed = !weightsWithoutUnit(result.layout) ||
                       (result.layout != CsvLayout::Unknown &&
                        (file.columns.units[kSetWeight] != ColumnUnit::None || file.columns.at[kSetUnit] >= 0));
    return result;
}

namespace {

// Whether a record has values beyond the header's fields (empty fields after them are
// what a spreadsheet program writes for a column that once had something).
bool beyondHeader(const CsvRecord& record, size_t headerFields) {
    for (size_t i = headerFields; i < record.fields.size(); ++i) {
        if (!blank(record.fields[i])) return true;
    }
    return false;
}

// The date column of a layout.
int dateColumn(CsvLayout layout) {
    return layout == CsvLayout::Exercises ? static_cast<int>(kExDate)
           : layout == CsvLayout::Days    ? static_cast<int>(kDayDate)
                                          : static_cast<int>(kSetDate);
}

// What the file's dates say of the others: the year they all share, the order of day and
// month a day above 12 shows (unless the command line gave the order).
void readDateContext(DateContext& context) {
    if (context.read) return;
    context.read = true;
    const TableFile& file = *context.file;
    DateOrder given = context.order;
    int at = file.columns.at[static_cast<size_t>(dateColumn(file.columns.layout))];
    CsvReader reader;
    openCsvReader(reader, file.text.data + file.headerOffset, file.text.size - file.headerOffset, file.separator);
    CsvRecord record;
    nextCsvRecord(reader, record);
    bool dayFirst = false, monthFirst = false;
    std::string previous;  // the rows of a day follow each other: a date once for them all
    bool any = false;
    while (nextCsvRecord(reader, record)) {
        if (at < 0 || static_cast<size_t>(at) >= record.fields.size()) continue;
        const std::string& field = record.fields[static_cast<size_t>(at)];
        if (any && field == previous) continue;
        previous = field;
        any = true;
        std::string text = dateText(field, file.utf8());
        DateParts parts;
        if (dateParts(text, parts) != nullptr) continue;
        if (parts.year != 0 && context.year == 0) context.year = parts.year;
        if (parts.year != 0 && context.year != parts.year) context.year = -1;
        // "A/B/YYYY" with A above 12 is day first, with B above 12 month first.
        dayFirst = dayFirst || (parts.numbered && parts.first > 12);
        monthFirst = monthFirst || (parts.numbered && parts.second > 12);
    }
    if (given == DateOrder::Unknown && dayFirst != monthFirst)
        context.order = dayFirst ? DateOrder::DayMonth : DateOrder::MonthDay;
}

// The header of each field that no column of the layout reads.
std::vector<int> unreadFields(const TableFile& file) {
    std::vector<bool> read(file.headerFields, false);
    for (int at : file.columns.at) {
        if (at >= 0 && static_cast<size_t>(at) < read.size()) read[static_cast<size_t>(at)] = true;
    }
    std::vector<int> unread;
    for (size_t i = 0; i < read.size(); ++i) {
        if (!read[i] && !file.headers[i].empty() && !derivedColumn(file.columns.layout, file.headers[i]))
            unread.push_back(static_cast<int>(i));
    }
    return unread;
}

// Whether duplicates of a row can be told from sets: rows of one exercise per line, and rows
// of sets that carry their place in the workout. (Without a set order two equal sets that
// follow each other are two sets.)
bool duplicatesKnown(const TableFile& file) {
    switch (file.columns.layout) {
    case CsvLayout::Exercises:
    case CsvLayout::Sheet: return true;
    case CsvLayout::SetOrder:
    case CsvLayout::SetType: return file.columns.at[kSetOrder] >= 0;
    default: return false;
    }
}

// The rows met so far, each by the hash of its key (its trimmed fields, each ended by 0x1F) and
// the place in the text where it starts: a row is read again from there only when its hash
// comes again, so that the keys take no memory of their own and a file of many rows costs no
// allocation per row.
struct RowKeys {
    struct Slot {
        uint32_t hash = 0;
        uint32_t row = 0;  // 1 + the row's index in `places`; 0: no row here
    };
    std::vector<Slot> slots;
    std::vector<uint64_t> places;  // where each row met starts in the text, in their order
    CsvRecord record;     // a row met before, read again when its hash comes again
    std::string key;      // room for making the key of the row at hand, for its hash
};

// A row read from the file, with the hash of its key when duplicates are looked for.
struct ReadRow {
    CsvRecord record;
    uint64_t at = 0;  // where it starts in the text
    uint32_t hash = 0;
};

// Sets `key` to the key of a record of `fields` fields.
void setRowKey(const CsvRecord& record, size_t fields, std::string& key) {
    size_t length = fields;
    for (size_t i = 0; i < fields && i < record.fields.size(); ++i) length += record.fields[i].size();
    key.resize(length);
    char* out = &key[0];
    for (size_t i = 0; i < fields; ++i) {
        if (i < record.fields.size()) {
            const std::string& text = record.fields[i];
            size_t first = 0, last = text.size();
            while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
            while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
            std::memcpy(out, text.data() + first, last - first);
            out += last - first;
        }
        *out++ = '\x1F';
    }
    key.resize(static_cast<size_t>(out - key.data()));
}

// Whether two records have the same key: the same trimmed fields, field by field (a field
// missing is an empty one), so that a 0x1F inside a field never makes two rows alike.
bool sameRowKey(const CsvRecord& a, const CsvRecord& b, size_t fields) {
    auto trimmed = [](const CsvRecord& record, size_t i) {
        if (i >= record.fields.size()) return std::string_view();
        std::string_view text = record.fields[i];
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        return text;
    };
    for (size_t i = 0; i < fields; ++i) {
        if (trimmed(a, i) != trimmed(b, i)) return false;
    }
    return true;
}

// A hash of bytes, eight at a time, and whether the byte 0x1F is among them.
uint64_t wordHash(const char* data, size_t size, bool& unitSeparator) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    constexpr uint64_t kUnits = 0x1F * kOnes;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    uint64_t hash = 0x9E3779B97F4A7C15u ^ size;
    uint64_t found = 0;  // a byte 0x1F is where a byte of this has its high bit
    auto mix = [&hash](uint64_t value) {
        hash = (hash ^ value) * 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 32;
    };
    for (; size >= 8; p += 8, size -= 8) {
        uint64_t value = 0;
        for (unsigned k = 0; k < 8; ++k) value |= static_cast<uint64_t>(p[k]) << (8 * k);
        uint64_t marked = value ^ kUnits;
        found |= (marked - kOnes) & ~marked & kHighs;
        mix(value);
    }
    if (size > 0) {
        uint64_t value = 0;
        for (unsigned k = 0; k < size; ++k) value |= static_cast<uint64_t>(p[k]) << (8 * k);
        // Only the bytes given: the lowest byte 0x1F is marked exactly, whatever stands above.
        uint64_t marked = value ^ (kUnits >> (8 * (8 - size)));
        found |= (marked - kOnes) & ~marked & (kHighs >> (8 * (8 - size)));
        mix(value);
    }
    unitSeparator = found != 0;
    hash *= 0xC4CEB9FE1A85EC53u;
    return hash ^ hash >> 29;
}

// The hash of the key that setRowKey makes, as a function of the key: that of the key with its
// 0x1F bytes as the file's separator and without the last. A row of the header's fields, none
// quoted and none with blanks around it, is that text itself, and is hashed where it stands in
// the file; another row's text is made. A key with 0x1F inside a field has more of them than
// fields and so can equal only another such key: for those the key itself is hashed.
void hashRow(ReadRow& row, const TableFile& file, const char* end, std::string& key) {
    const CsvRecord& record = row.record;
    size_t fields = file.headerFields;
    // The row's text without its line break.
    const char* start = file.text.data + row.at;
    if (end > start && end[-1] == '\n') --end;
    if (end > start && end[-1] == '\r') --end;
    size_t joined = fields > 0 ? fields - 1 : 0;
    bool plain = record.fields.size() == fields;
    for (size_t i = 0; plain && i < fields; ++i) {
        const std::string& text = record.fields[i];
        joined += text.size();
        plain = text.empty() || (text.front() != ' ' && text.front() != '\t' && text.back() != ' ' && text.back() != '\t');
    }
    // A quoted field is longer in the file than its text.
    plain = plain && static_cast<size_t>(end - start) == joined;
    bool unitSeparator = false;
    uint64_t hash = 0;
    if (plain) {
        hash = wordHash(start, joined, unitSeparator);
    } else {
        setRowKey(record, fields, key);
        size_t units = 0;
        for (char& c : key) {
            if (c != '\x1F') continue;
            ++units;
            c = file.separator;
        }
        hash = wordHash(key.data(), key.empty() ? 0 : key.size() - 1, unitSeparator);
        unitSeparator = units > fields;
    }
    if (unitSeparator) {
        setRowKey(record, fields, key);
        hash = std::hash<std::string_view>()(key);
    }
    row.hash = static_cast<uint32_t>(hash ^ hash >> 32);
}

// Every row looks into the table at a place of its own, which is rarely in the cache: the next
// row's place is fetched while this row is taken.
void prefetchRow(const RowKeys& keys, const ReadRow& row) {
    if (!keys.slots.empty()) __builtin_prefetch(&keys.slots[row.hash & (keys.slots.size() - 1)]);
}

// True when no row before it has the key of `row` (hashRow made it): then it is kept among the
// rows met.
bool firstRowKey(RowKeys& keys, const TableFile& file, const ReadRow& row) {
    uint32_t hash = row.hash;
    if ((keys.places.size() + 1) * 2 > keys.slots.size()) {
        // Twice the slots; at the first growth, room for the rows the rest of the file holds
        // if they are as long as the rows so far, so that the table is rarely made anew (the
        // table never more than half the text's bytes, should the first rows be short ones).
        size_t slots = std::max<size_t>(1024, keys.slots.size() * 2);
        if (keys.slots.size() == 1024) {
            uint64_t text = file.text.size - file.headerOffset;
            uint64_t rows = keys.places.size() * text / (row.at - file.headerOffset + 1);
            while (slots < rows * 2 + rows / 4 && slots * 2 * sizeof(RowKeys::Slot) <= text / 2) slots *= 2;
            keys.places.reserve(static_cast<size_t>(std::min<uint64_t>(rows + rows / 8, slots / 2)));
        }
        std::vector<RowKeys::Slot> old = std::move(keys.slots);
        keys.slots.assign(slots, RowKeys::Slot());
        for (const RowKeys::Slot& slot : old) {
            if (slot.row == 0) continue;
            size_t place = slot.hash & (keys.slots.size() - 1);
            while (keys.slots[place].row != 0) place = (place + 1) & (keys.slots.size() - 1);
            keys.slots[place] = slot;
        }
    }
    size_t place = hash & (keys.slots.size() - 1);
    for (; keys.slots[place].row != 0; place = (place + 1) & (keys.slots.size() - 1)) {
        const RowKeys::Slot& slot = keys.slots[place];
        if (slot.hash != hash) continue;
        uint64_t earlier = keys.places[slot.row - 1];
        CsvReader reader;
        openCsvReader(reader, file.text.data + earlier, file.text.size - earlier, file.separator);
        nextCsvRecord(reader, keys.record);
        if (sameRowKey(keys.record, row.record, file.headerFields)) return false;
    }
    keys.places.push_back(row.at);
    keys.slots[place] = {hash, static_cast<uint32_t>(keys.places.size())};
    return true;
}

}  // namespace

void importTable(const TableResult& table, int fileIndex, Import& into) {
    if (!table.file) return;
    const TableFile& file = *table.file;
    if (!file.text.valid || file.columns.layout == CsvLayout::Unknown) return;
    DateContext dates;
    dates.order = into.dateOrder;
    dates.file = &file;
    std::vector<int> unread = unreadFields(file);
    std::vector<size_t> unreadValues(unread.size(), 0);
    bool findDuplicates = !into.keepDuplicates && duplicatesKnown(file);
    RowKeys rowsSeen;
    LastDate lastDate;
    CsvReader reader;
    openCsvReader(reader, file.text.data + file.headerOffset, file.text.size - file.headerOffset, file.separator);
    reader.line = file.headerLine;
    SetState sets;
    // The rows are read one ahead of the row being taken (see prefetchRow).
    ReadRow rows[2];
    bool hashed = findDuplicates && file.columns.layout != CsvLayout::Days;
    auto readRow = [&](ReadRow& row) {
        row.at = static_cast<uint64_t>(reader.position - file.text.data);
        if (!nextCsvRecord(reader, row.record)) return false;
        if (hashed) {
            hashRow(row, file, reader.position, rowsSeen.key);
            prefetchRow(rowsSeen, row);
        }
        return true;
    };
    nextCsvRecord(reader, rows[0].record);  // the header row
    bool more = readRow(rows[0]);
    for (size_t at = 0; more; at ^= 1) {
        const ReadRow& read = rows[at];
        more = readRow(rows[at ^ 1]);
        const CsvRecord& record = read.record;
        if (blankRecord(record)) continue;
        RowContext row{into, file, record, fileIndex, dates, lastDate};
        if (record.openQuote) {
            row.refuse(-1, kWhyOpenQuote);
            continue;
        }
        if (beyondHeader(record, file.headerFields)) {
            row.refuse(-1, kWhyTooManyFields);
            continue;
        }
        for (size_t i = 0; i < unread.size(); ++i) {
            size_t at = static_cast<size_t>(unread[i]);
            if (at < record.fields.size() && !blank(record.fields[at])) ++unreadValues[i];
        }
        bool restTimer = row.has(kSetOrder) && sameIgnoringCase(trimmed(row.field(kSetOrder)), "rest timer");
        if (hashed && !restTimer) {
            if (!firstRowKey(rowsSeen, file, read)) {
                into.duplicates.push_back({fileIndex, record.line});
                continue;
            }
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
    closeLine(sets.open, into);
    for (size_t i = 0; i < unread.size(); ++i) {
        if (unreadValues[i] > 0)
            into.dropped.push_back({fileIndex, file.headers[static_cast<size_t>(unread[i])], unreadValues[i]});
    }
}

namespace {

// copyText for a text that no zero byte ends: up to its first zero byte, cut to the target.
void copyText(char* target, size_t size, std::string_view source) {
    size_t length = std::min(std::min(source.size(), source.find('\0')), size - 1);
    if (length > 0) std::memcpy(target, source.data(), length);
    target[length] = '\0';
}

}  // namespace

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
        }
        // A workout's name is a date note without a row of the days table.
        copyText(record.dateNote, sizeof record.dateNote, day.dateNote.c_str());
        if (day.lines.empty()) continue;
        record.exerciseCount = static_cast<uint32_t>(day.lines.size());
        record.exercises = new ExerciseEntry[day.lines.size()];
        for (size_t i = 0; i < day.lines.size(); ++i) {
            const ImportedLine& line = day.lines[i];
            ExerciseEntry& entry = record.exercises[i];
            std::memset(&entry, 0, sizeof entry);
            entry.number = line.number;
            copyText(entry.name, sizeof entry.name, line.name);
            entry.bodyPart = line.bodyPart;
            setExerciseWeight(entry, line.weight);
            entry.reps = line.reps;
            entry.sets = line.sets;
            copyText(entry.note, sizeof entry.note, line.note);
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
