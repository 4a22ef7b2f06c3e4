// Building the CSV tables and the JSON document.
#include "out/export_data.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <unordered_map>

#include "calendar_math.h"
#include "catalog.h"
#include "numbers/dates.h"
#include "numbers/progress.h"
#include "out/csv.h"
#include "out/day_texts.h"
#include "out/json_text.h"
#include "out/out_texts.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "platform/text_convert.h"
#include "read/diary_texts.h"
#include "read/file_report.h"

namespace {

// Writes the diary as a CSV table, of exercise lines or of days, or as one JSON document. For CSV,
// startCsv makes the state and writes the header row, and addCsvMonth then appends a month's rows
// on each call, so the rows stand in the order of the calls. exportJson writes its whole document
// in one call and computes the progress numbers on the way. Both append to the bytes of an
// OutputPieces and call passOn between rows or elements. Texts that repeat are converted or
// escaped beforehand and then looked up by index.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

template <size_t N>
std::vector<std::string> headers(const char* const (&texts)[N]) {
    // N comes from the array's type, so the row has exactly as many headers as the array has
    // entries, without a count kept beside it.
    return std::vector<std::string>(texts, texts + N);
}

// The texts of a table in its encoding: UTF-8 as they are kept, or CP932 (the program's and
// the catalog's texts converted, the diary's texts in the bytes their files held). Each
// field on its own, so that a damaged character never reaches into the next field.
struct TableTexts {
    // A reference, not a copy: the diary must outlive this object, and names and notes are looked
    // up in it while the rows are written.
    const Diary& diary;
    bool utf8;
    // The texts that repeat, in the table's encoding once.
    std::string weekdays[7];
    std::string bodyParts[kBodyPartCount];
    std::string intensities[kIntensityCount];
    std::string conditions[kConditionCount];
    // Indexed by the bit mask itself: one joined text for each combination of the groups, so a day
    // needs a lookup and no joining.
    std::string targets[1 << kTargetGroupCount];
    std::string supplements[1 << kSupplementCount];
    // From a UTF-8 text to its converted form. Only texts without bytes of their own go in, see
    // file().
    std::unordered_map<std::string, std::string> converted;

    // The tables are filled through own(), which reads utf8; the initializer list has set it
    // before the body runs.
    TableTexts(const Diary& d, bool u) : diary(d), utf8(u) {
        for (int i = 0; i < 7; ++i) weekdays[i] = own(diaryTexts().weekdays[i]);
        for (int i = 0; i < kBodyPartCount; ++i) bodyParts[i] = own(bodyPartText(i));
        for (int i = 0; i < kIntensityCount; ++i) intensities[i] = own(intensityText(static_cast<uint8_t>(i)));
        for (int i = 0; i < kConditionCount; ++i) conditions[i] = own(conditionText(static_cast<uint8_t>(i)));
        for (int bits = 0; bits < (1 << kTargetGroupCount); ++bits)
            targets[bits] = own(joinedTexts(targetTexts(static_cast<int16_t>(bits))));
        for (int bits = 0; bits < (1 << kSupplementCount); ++bits)
            supplements[bits] = own(joinedTexts(supplementTexts(static_cast<uint8_t>(bits))));
    }
    std::string own(const std::string& text) const { return utf8 ? text : utf8ToCp932(text, nullptr); }
    // Takes the list by value, so the caller's texts stay as they are and each one is converted on
    // its own.
    std::vector<std::string> own(std::vector<std::string> texts) const {
        for (std::string& text : texts) text = own(text);
        return texts;
    }
    // For UTF-8 the name the line is counted under; for CP932 the bytes belonging to this very
    // line, which can differ between lines with the same name index.
    const std::string& name(const ExerciseLine& line) const {
        return utf8 ? diary.names[line.name] : lineNameBytes(diary, line);
    }
    // Gives a diary text in the table's encoding. A `bytes` above 0 refers to bytes held for this
    // text in particular, so the result bypasses the cache: its key is the UTF-8 text alone and
    // could not tell apart two texts that read the same but have different bytes.
    std::string file(const std::string& text, uint32_t bytes) {
        if (utf8 || text.empty()) return text;
        if (bytes > 0) return fileText(diary, text, bytes);
        // Notes and memos repeat: each text is converted once.
        auto found = converted.find(text);
        if (found == converted.end()) found = converted.emplace(text, fileText(diary, text, 0)).first;
        return found->second;
    }
    // An index outside the body parts falls back to entry 0, so the lookup stays inside the array.
    const std::string& bodyPart(int index) const { return bodyParts[index >= 0 && index < kBodyPartCount ? index : 0]; }
    const std::string& weekday(int64_t date) const { return weekdays[weekdayOf(date)]; }
    // The texts of the day panels' choices; empty for a value outside them, and the groups of
    // the bits the panels have.
    std::string intensity(uint8_t value) const { return value < kIntensityCount ? intensities[value] : ""; }
    std::string condition(uint8_t value) const { return value < kConditionCount ? conditions[value] : ""; }
    // The mask keeps the index inside the table for any value: higher bits drop out, and a
    // negative one such as -1 becomes the last entry, with all groups set.
    const std::string& targetGroups(int16_t bits) const { return targets[bits & ((1 << kTargetGroupCount) - 1)]; }
    const std::string& supplementGroups(uint8_t bits) const { return supplements[bits & ((1 << kSupplementCount) - 1)]; }
};

std::string monthText(int32_t year, int32_t month) {
    // Formats the first day of the month and cuts the last three characters, the "-01", so that
    // March 2024 gives "2024-03".
    std::string text = dateText(dayNumber(year, month, 1));
    return text.substr(0, text.size() - 3);
}

// A body value for a table cell: its shortest decimal, empty when it is 0.
std::string cellText(FixedValue value, int places) {
    if (value == FixedValue{}) return "";
    char text[16];
    formatFixed(text, value, places);
    return text;
}

// The JSON document's values, each written straight into the output (json_text.h).

void text(std::string& out, const std::string& value) { jsonString(out, value); }

// A text, or null when there is none.
void textOrNull(std::string& out, bool any, const std::string& value) {
    // `value` is built by the caller before this test runs, so a caller whose text makes no sense
    // without `any` has to test the same condition in its argument too, as fileJson does for the
    // month and the modified time.
    if (any)
        jsonString(out, value);
    else
        jsonNull(out);
}

// A date as its text: the digits and dashes need no escape.
void dateJson(std::string& out, int64_t date) {
    out.push_back('"');
    out += dateText(date);
    out.push_back('"');
}

// A whole number that is null when it is not above 0.
void positiveOrNull(std::string& out, int64_t value) {
    if (value > 0)
        jsonInteger(out, value);
    else
        jsonNull(out);
}

// A number the panels show as an empty field when it is 0: null then.
void shownValue(std::string& out, int64_t value) {
    if (value == 0)
        jsonNull(out);
    else
        jsonInteger(out, value);
}

// A value counted in 1/scale: a whole number as an integer, as whole values always were,
// otherwise the double nearest it (written as its shortest decimal: 62.5, 61.25).
// The digits of units / scale (scale 10, 100 or 1000) at p: the whole part, and for a value
// with a fraction the point and the fraction without the zeros at its end.
char* putDecimal(char* p, uint64_t units, uint32_t scale) {
    // A 64-bit number has at most 20 digits. With the point and three decimals at scale 1000 that
    // makes 24 bytes, the most a caller's buffer needs; no ending zero is written, the returned
    // pointer marks the end.
    p = std::to_chars(p, p + 21, units / scale).ptr;
    uint32_t fraction = static_cast<uint32_t>(units % scale);
    if (fraction == 0) return p;
    *p++ = '.';
    // Writes a digit per place until nothing is left, which drops the zeros at the end but keeps
    // those inside. With scale 100, 6250 leaves fraction 50 and gives "62.5"; 6205 leaves 5, so
    // place 10 writes "0" and place 1 writes "5": "62.05". The fraction is 0 at the latest after
    // place 1, so `place` is never divided by as 0.
    for (uint32_t place = scale / 10; fraction != 0; place /= 10) {
        *p++ = static_cast<char>('0' + fraction / place);
        fraction %= place;
    }
    return p;
}

// The order of the cases matters: whole values go first and come out without a point, 0 among
// them. 6000 at scale 100 gives 60, 6250 gives 62.5 by the second case, and -625 gives -6.25 by
// the last one, since putDecimal takes no sign.
void decimalValue(std::string& out, VolumeSum units, int64_t scale) {
    // The quotient is tested against the 64-bit range before the cast, because a VolumeSum can
    // hold more than an int64_t.
    if (units % scale == 0 && units / scale >= INT64_MIN && units / scale <= INT64_MAX) {
        jsonInteger(out, static_cast<int64_t>(units / scale));
    } else if (units > 0 && units < 200000000 && (scale == 10 || scale == 100)) {
        // There the shortest digits of the double are the value's own decimals (checked
        // against jsonDouble for every such value).
        char text[24];
        out.append(text, putDecimal(text, static_cast<uint64_t>(units), static_cast<uint32_t>(scale)));
    } else {
        jsonDouble(out, static_cast<double>(units) / static_cast<double>(scale));
    }
}
void kgValue(std::string& out, VolumeSum value100) { decimalValue(out, value100, 100); }

// A body value with decimals, null when it is 0.
void shownValue(std::string& out, FixedValue value, int places) {
    // The value goes on as a count of its smallest decimal place, with the matching scale, so that
    // decimalValue works on whole units and not on a rounded double.
    if (value == FixedValue{})
        jsonNull(out);
    else
        decimalValue(out, fixedUnits(value, places), placeScale(places));
}

// The estimate is counted in 1/3000 kg: 300000 is written as 100 kg. kNoE1rm stands for no
// estimate and has to be tested before the division, or it would appear as a weight.
void e1rmValue(std::string& out, int64_t e1rm3000) {
    if (e1rm3000 == kNoE1rm)
        jsonNull(out);
    else
        jsonDouble(out, static_cast<double>(e1rm3000) / 3000.0);
}

// A trend value to the gram, or null before the first value.
void trendValue(std::string& out, double value) {
    // A negative number marks a day before the first value, so it becomes null and not a weight. 0
    // is not treated that way.
    if (value < 0) {
        jsonNull(out);
        return;
    }
    // Rounds to whole grams first, so the digits can be made from an integer: 70.1234 becomes
    // 70123 and is written as 70.123.
    int64_t thousandths = std::llround(value * 1000);
    // Below 200,000 kg the shortest digits of thousandths / 1000 are its decimal digits without
    // the zeros at the end (checked against jsonDouble for every value there); above, the
    // double's own digits.
    if (thousandths >= 200000000) {
        jsonDouble(out, static_cast<double>(thousandths) / 1000.0);
        return;
    }
    char text[24];
    out.append(text, putDecimal(text, static_cast<uint64_t>(thousandths), 1000));
    // putDecimal writes no point for a whole value, so 70000 gives "70" and this makes it "70.0",
    // in the form jsonDouble gives a whole double.
    if (thousandths % 1000 == 0) out += ".0";
}

// A number of kilograms of any size, given in hundredths: one a double cannot hold exactly
// (a whole one beyond 64 bits, one with a fraction beyond 2^53 hundredths) as its digits.
constexpr VolumeSum kExactDouble = VolumeSum(1) << 53;

// Used for sums, which can grow past what kgValue writes exactly. 9007199254740993 hundredths,
// which is 2^53 + 1, has a fraction and lies beyond the limit, so its digits come from kgText,
// still as a number without quotes.
void wideKg(std::string& out, VolumeSum value100) {
    bool whole = value100 % 100 == 0;
    if ((whole && value100 / 100 >= INT64_MIN && value100 / 100 <= INT64_MAX) ||
        (!whole && value100 < kExactDouble && value100 > -kExactDouble))
        kgValue(out, value100);
    else
        out += kgText(value100);
}

template <size_t N>
void textsJson(std::string& out, const char* const (&texts)[N]) {
    out.push_back('[');
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) out.push_back(',');
        text(out, texts[i]);
    }
    out.push_back(']');
}

// The caller answers for `count`: the array comes as a bare pointer, and the weekly numbers have
// one entry per body part.
void numbersJson(std::string& out, const int64_t* values, size_t count) {
    out.push_back('[');
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out.push_back(',');
        jsonInteger(out, values[i]);
    }
    out.push_back(']');
}

// Starts the next element of a list: on a line of its own.
void nextElement(std::string& out, bool first) { out += first ? "\n" : ",\n"; }

// These words are values in the JSON document, so changing one changes the format for whoever
// reads it. The switch has no default; a value outside the listed states ends at the empty text
// below.
const char* statusName(FileState state) {
    switch (state) {
    case FileState::Read: return "read";
    case FileState::Superseded: return "superseded";
    case FileState::CannotOpen: return "cannot-open";
    case FileState::TooLarge: return "too-large";
    case FileState::NoMemory: return "no-memory";
    case FileState::NotProject: return "not-project";
    case FileState::Corrupt: return "corrupt";
    case FileState::Incomplete: return "incomplete";
    case FileState::Utf8Text: return "utf-8";
    case FileState::NotMonth: return "not-month";
    }
    return "";
}

const char* lineEndsName(LineEnds ends) {
    switch (ends) {
    case LineEnds::CrLf: return "crlf";
    case LineEnds::LastLineOpen: return "last-line-open";
    case LineEnds::CrOnly: return "cr";
    }
    return "";
}

const char* problemName(PathFinding finding) {
    switch (finding) {
    case PathFinding::Found: return "";
    case PathFinding::Missing: return "missing";
    case PathFinding::NoMonthFile: return "no-month-file";
    case PathFinding::Unreadable: return "unreadable";
    case PathFinding::NoAccess: return "no-access";
    case PathFinding::BrokenLink: return "broken-link";
    case PathFinding::LinkLoop: return "link-loop";
    }
    return "";
}

// Tells whether year and month of the file can be used. An incomplete file counts only when its
// month was found, which a year other than 0 shows.
bool holdsMonth(const MonthFile& file) {
    return file.state == FileState::Read || file.state == FileState::Superseded ||
           (file.state == FileState::Incomplete && file.year != 0);
}

void fileJson(std::string& out, const Diary& diary, size_t index) {
    const MonthFile& file = diary.files[index];
    out += "{\"path\":";
    text(out, file.outputPath);
    out += ",\"status\":";
    text(out, statusName(file.state));
    out += ",\"message\":";
    text(out, describeFile(diary, index, Naming::InOutput));
    out += ",\"month\":";
    // monthText is called only for a file that holds a month: both arguments are evaluated before
    // textOrNull decides, and a year of 0 must not reach the date functions.
    textOrNull(out, holdsMonth(file), holdsMonth(file) ? monthText(file.year, file.month) : "");
    out += ",\"line\":";
    // A line number of 0 or below means that no line is to be named and becomes null. The count of
    // cut texts, by contrast, is written even when it is 0.
    positiveOrNull(out, file.line);
    out += ",\"cutTexts\":";
    jsonInteger(out, file.cutTexts);
    out += ",\"firstCutLine\":";
    positiveOrNull(out, file.firstCutLine);
    out += ",\"modified\":";
    textOrNull(out, file.modified != 0, file.modified != 0 ? localTimeText(file.modified) : "");
    out += ",\"otherFile\":";
    // otherFile is an index into diary.files, negative when no other file is concerned; the test
    // has to come before the cast to size_t.
    if (file.otherFile >= 0)
        text(out, diary.files[static_cast<size_t>(file.otherFile)].outputPath);
    else
        jsonNull(out);
    out += ",\"lineEnds\":";
    // Only files read or superseded get here. An incomplete one may have a month, yet its line
    // ends are left null.
    if (holdsMonth(file) && file.state != FileState::Incomplete)
        text(out, lineEndsName(file.lineEnds));
    else
        jsonNull(out);
    out.push_back('}');
}

// An exercise line as an array in the order of kLineColumns.
const char* const kHistoryColumns[] = {"date", "volumeKg", "bestWeightKg", "bestReps",
                                       "bestE1rmKg", "record", "topWeightKg", "topReps"};

// These names go into the document once, as "exerciseColumns", and lineJson writes bare arrays
// whose meaning lies in the position alone. A column added or moved here needs the same change in
// lineJson.
const char* const kLineColumns[] = {"number", "name", "bodyPart", "weightKg", "reps",
                                    "sets",   "volumeKg", "e1rmKg", "note"};

// The texts that repeat from day to day and line to line, each escaped once.
struct RepeatedTexts {
    // Kept for the notes and memos, which are looked up per line and day; the diary has to live as
    // long as this object.
    const Diary* diary;
    std::string weekdays[7];
    std::string intensities[kIntensityCount];
    std::string conditions[kConditionCount];
    std::string targets[1 << kTargetGroupCount];
    std::string supplements[1 << kSupplementCount];
    // In the order of diary.names and already quoted and escaped, so an entry is appended as it
    // stands; passing it through text() would escape it twice.
    std::vector<std::string> names;
    // The dates of statistics.days, each in its quotes: day d's from dateStarts[d] to
    // dateStarts[d + 1].
    std::string dates;
    // Has one entry more than there are days, so the last day's end can be read like any other.
    std::vector<size_t> dateStarts;

    RepeatedTexts(const Diary& diary, const Statistics& statistics) : diary(&diary), names(diary.names.size()) {
        for (int i = 0; i < 7; ++i) text(weekdays[i], diaryTexts().weekdays[i]);
        for (int i = 0; i < kIntensityCount; ++i) {
            std::string choice = intensityText(static_cast<uint8_t>(i));
            // A choice without a text is stored as null here, so the lookups later need no test
            // for it.
            textOrNull(intensities[i], !choice.empty(), choice);
        }
        for (int i = 0; i < kConditionCount; ++i) {
            std::string choice = conditionText(static_cast<uint8_t>(i));
            textOrNull(conditions[i], !choice.empty(), choice);
        }
        // Each entry is a finished JSON list of the group names, unlike the joined text that the
        // CSV table uses.
        for (int bits = 0; bits < (1 << kTargetGroupCount); ++bits)
            jsonStrings(targets[bits], targetTexts(static_cast<int16_t>(bits)));
        for (int bits = 0; bits < (1 << kSupplementCount); ++bits)
            jsonStrings(supplements[bits], supplementTexts(static_cast<uint8_t>(bits)));
        for (size_t i = 0; i < diary.names.size(); ++i) text(names[i], diary.names[i]);
        dateStarts.reserve(statistics.days.size() + 1);
        for (const DayRef& ref : statistics.days) {
            dateStarts.push_back(dates.size());
            dateJson(dates, ref.date);
        }
        // The end of the last date. With quoted dates of 12 bytes, two days give the starts 0, 12
        // and 24, and day 1 is the bytes from 12 to 24.
        dateStarts.push_back(dates.size());
    }
    // The date of day `index` of statistics.days.
    void date(std::string& out, size_t index) const {
        out.append(dates, dateStarts[index], dateStarts[index + 1] - dateStarts[index]);
    }
    // The index is not looked at when `any` is false, so a caller may pass a meaningless one for
    // an empty diary.
    void dateOrNull(std::string& out, bool any, size_t index) const {
        if (any)
            date(out, index);
        else
            jsonNull(out);
    }
    // The texts of the day panels' choices, null for a value outside them; the bits above the
    // panels' groups name nothing.
    const char* intensity(uint8_t value) const { return value < kIntensityCount ? intensities[value].c_str() : "null"; }
    const char* condition(uint8_t value) const { return value < kConditionCount ? conditions[value].c_str() : "null"; }
    const std::string& targetGroups(int16_t bits) const { return targets[bits & ((1 << kTargetGroupCount) - 1)]; }
    const std::string& supplementGroups(uint8_t bits) const { return supplements[bits & ((1 << kSupplementCount) - 1)]; }
};

// Writes the nine values in the order of kLineColumns. The body part goes out as its number, whose
// name the reader finds in the document's "bodyParts" list.
void lineJson(std::string& out, const RepeatedTexts& texts, const ExerciseLine& line) {
    out.push_back('[');
    jsonInteger(out, line.number);
    out.push_back(',');
    out += texts.names[line.name];
    out.push_back(',');
    jsonInteger(out, line.bodyPart);
    out.push_back(',');
    kgValue(out, lineWeight100(line));
    out.push_back(',');
    jsonInteger(out, line.reps);
    out.push_back(',');
    jsonInteger(out, line.sets);
    out.push_back(',');
    kgValue(out, lineVolume100(line));
    out.push_back(',');
    e1rmValue(out, lineE1rm3000(line));
    out.push_back(',');
    text(out, diaryText(*texts.diary, line.note));
    out.push_back(']');
}

// `index` counts in statistics.days over all months. The date text, the volume and the day itself
// all hang on it, so it must belong to the month being written.
void dayJson(std::string& out, const RepeatedTexts& texts, const Statistics& statistics, size_t index) {
    const DayRef& ref = statistics.days[index];
    const DayData& day = *ref.day;
    out += "{\"date\":";
    texts.date(out, index);
    out += ",\"weekday\":";
    out += texts.weekdays[weekdayOf(ref.date)];
    out += ",\"height\":";
    shownValue(out, day.height, kBodyPlaces);
    out += ",\"weight\":";
    shownValue(out, day.weight, kWeightPlaces);
    out += ",\"bodyFat\":";
    shownValue(out, day.bodyFat, kBodyPlaces);
    out += ",\"leanBodyMass\":";
    int32_t lean = leanBodyMassTenths(day.weight, day.bodyFat);
    // A negative result means that no lean body mass could be given for this weight and body fat,
    // and becomes null. Otherwise it is in tenths: 561 gives 56.1.
    if (lean >= 0)
        decimalValue(out, lean, 10);
    else
        jsonNull(out);
    out += ",\"intensity\":";
    // The raw number is written beside its text, so a value outside the choices is not lost: it
    // has null for a text but keeps its number. In the same way "targets" keeps bits that
    // "targetTexts" has no name for.
    jsonInteger(out, day.intensity);
    out += ",\"intensityText\":";
    out += texts.intensity(day.intensity);
    out += ",\"targets\":";
    jsonInteger(out, day.targets);
    out += ",\"targetTexts\":";
    out += texts.targetGroups(day.targets);
    out += ",\"calories\":";
    shownValue(out, day.calories);
    out += ",\"protein\":";
    shownValue(out, day.protein);
    out += ",\"carbohydrate\":";
    shownValue(out, day.carbohydrate);
    out += ",\"fat\":";
    shownValue(out, day.fat);
    out += ",\"condition\":";
    jsonInteger(out, day.condition);
    out += ",\"conditionText\":";
    out += texts.condition(day.condition);
    out += ",\"supplements\":";
    jsonInteger(out, day.supplements);
    out += ",\"supplementTexts\":";
    out += texts.supplementGroups(day.supplements);
    out += ",\"dateNote\":";
    text(out, diaryText(*texts.diary, day.dateNote));
    out += ",\"memo\":";
    text(out, diaryText(*texts.diary, day.memo));
    out += ",\"volumeKg\":";
    kgValue(out, ref.volume100);
    out += ",\"exercises\":[";
    for (size_t i = 0; i < day.lines.size(); ++i) {
        if (i > 0) out.push_back(',');
        lineJson(out, texts, day.lines[i]);
    }
    out += "]}";
}

void setJson(std::string& out, const RepeatedTexts& texts, const Session& session) {
    // A session without a best set has no weight or reps to show, so the whole object is null.
    if (session.best == nullptr) {
        jsonNull(out);
        return;
    }
    out += "{\"date\":";
    texts.date(out, session.day);
    out += ",\"weightKg\":";
    kgValue(out, session.bestLoad100);
    out += ",\"reps\":";
    jsonInteger(out, session.bestReps);
    out += ",\"e1rmKg\":";
    e1rmValue(out, session.e1rm3000);
    out.push_back('}');
}

// A set of the rep maxes' sets with its date.
void repSetJson(std::string& out, const RepeatedTexts& texts, const ExerciseStats& stats, size_t session,
                const RepSet& set) {
    out += "{\"date\":";
    // Two steps lead to the date: the session's place in the exercise's history gives the session,
    // and its `day` is an index into statistics.days.
    texts.date(out, stats.sessions[session].day);
    out += ",\"weightKg\":";
    kgValue(out, set.weight100);
    out += ",\"reps\":";
    jsonInteger(out, set.reps);
    out.push_back('}');
}

// An exercise, its history handed on as it goes: a history can be long.
void exerciseJson(OutputPieces& pieces, const RepeatedTexts& texts, const Statistics& statistics, const Progress& progress,
                  size_t e) {
    // The reference stays usable across passOn, since it names the member and not its contents.
    // What was appended before a passOn may be gone from it afterwards, so nothing here goes back
    // to change earlier text.
    std::string& out = pieces.bytes;
    const ExerciseStats& stats = statistics.exercises[e];
    out += "{\"name\":";
    out += texts.names[stats.name];
    out += ",\"bodyPart\":";
    jsonInteger(out, stats.bodyPart);
    out += ",\"bodyPartName\":";
    text(out, bodyPartText(stats.bodyPart));
    out += ",\"bodyWeight\":";
    jsonBool(out, stats.bodyWeight);
    out += ",\"sessions\":";
    jsonInteger(out, static_cast<int64_t>(stats.sessions.size()));
    out += ",\"firstDate\":";
    // The first and last session are taken without a test, as is the largest one below: an
    // exercise in the statistics must have at least one session, in order of date.
    texts.date(out, stats.sessions.front().day);
    out += ",\"lastDate\":";
    texts.date(out, stats.sessions.back().day);
    out += ",\"bestSet\":";
    // The index is negative when no session has a best set, so it is tested before the cast.
    if (stats.bestSession >= 0)
        setJson(out, texts, stats.sessions[static_cast<size_t>(stats.bestSession)]);
    else
        jsonNull(out);
    const Session& largest = stats.sessions[static_cast<size_t>(stats.largestSession)];
    out += ",\"largestSessionVolume\":{\"date\":";
    texts.date(out, largest.day);
    out += ",\"volumeKg\":";
    kgValue(out, largest.volume100);
    out += "},\"heaviestSet\":";
    // The heaviest set of all: the most reps at its weight, then the earliest.
    const RepSet* heaviest = nullptr;
    size_t heaviestSession = 0;
    // Looks only at the first set of each session, which relies on repSetsOf giving the heaviest
    // first. Both comparisons are strict: after 100 kg x 5, a later 100 kg x 6 takes over, and
    // another 100 kg x 6 after that does not, so the earliest stays.
    for (size_t s = 0; s < stats.sessions.size(); ++s) {
        RepSetRange sets = repSetsOf(progress, e, s);
        if (sets.size() == 0) continue;
        const RepSet& top = *sets.begin;
        if (heaviest == nullptr || top.weight100 > heaviest->weight100 ||
            (top.weight100 == heaviest->weight100 && top.reps > heaviest->reps)) {
            heaviest = &top;
            heaviestSession = s;
        }
    }
    if (heaviest != nullptr)
        repSetJson(out, texts, stats, heaviestSession, *heaviest);
    else
        jsonNull(out);
    out += ",\"history\":[";
    for (size_t s = 0; s < stats.sessions.size(); ++s) {
        // In the order of kHistoryColumns.
        const Session& session = stats.sessions[s];
        RepSetRange sets = repSetsOf(progress, e, s);
        out += s == 0 ? "[" : ",[";
        texts.date(out, session.day);
        out.push_back(',');
        kgValue(out, session.volume100);
        out.push_back(',');
        if (session.best != nullptr) {
            kgValue(out, session.bestLoad100);
            out.push_back(',');
            jsonInteger(out, session.bestReps);
        } else {
            // Two nulls, one for each missing column: the values are told apart by position, and a
            // single null would shift all that follow.
            out += "null,null";
        }
        out.push_back(',');
        e1rmValue(out, session.e1rm3000);
        out.push_back(',');
        jsonBool(out, session.record);
        out.push_back(',');
        // The top set is separate from the best one above: it is the session's first rep set, and
        // a session can lack it.
        if (sets.size() > 0) {
            kgValue(out, sets.begin->weight100);
            out.push_back(',');
            jsonInteger(out, sets.begin->reps);
        } else {
            out += "null,null";
        }
        out.push_back(']');
        // Called after each session, in the middle of the exercise's object, so a long history
        // does not have to gather in memory as a whole.
        passOn(pieces);
    }
    out += "]}";
}

void summaryJson(std::string& out, const RepeatedTexts& texts, const Diary& diary, const Statistics& statistics,
                 const Progress& progress) {
    bool any = !statistics.days.empty();
    out += "{\"firstDate\":";
    texts.dateOrNull(out, any, 0);
    out += ",\"lastDate\":";
    // For an empty diary size() - 1 wraps round to a huge index; dateOrNull then writes null
    // without using it.
    texts.dateOrNull(out, any, statistics.days.size() - 1);
    out += ",\"months\":";
    jsonInteger(out, static_cast<int64_t>(diary.months.size()));
    out += ",\"days\":";
    jsonInteger(out, static_cast<int64_t>(statistics.days.size()));
    out += ",\"trainingDays\":";
    jsonInteger(out, statistics.trainingDays);
    out += ",\"exerciseLines\":";
    jsonInteger(out, statistics.exerciseLines);
    out += ",\"totalVolumeKg\":";
    // The total over the whole diary is the largest sum in the document, so it goes through
    // wideKg, which keeps its digits at any size.
    wideKg(out, statistics.totalVolume100);
    // Per week of the calendar days from the first day with an entry to the report's last day.
    int64_t covered = any ? coveredDays(statistics, progress, statistics.days.front().date, statistics.days.back().date) : 0;
    out += ",\"firstEntryDate\":";
    texts.dateOrNull(out, any, progress.firstDay);
    out += ",\"coveredDays\":";
    jsonInteger(out, covered);
    out += ",\"trainingDaysPerWeek\":";
    // 12 training days in 28 covered days give 12 * 7 / 28 = 3.0 a week. With no covered day the
    // rate is 0.0, which avoids a division by 0.
    jsonDouble(out, covered > 0 ? static_cast<double>(statistics.trainingDays) * 7.0 / static_cast<double>(covered) : 0.0);
    out.push_back('}');
}

// The sections of the progress numbers: weekly sets, rep maxes, records and the trend.
void appendProgressJson(OutputPieces& pieces, const RepeatedTexts& texts, const Statistics& statistics,
                        const Progress& progress) {
    std::string& out = pieces.bytes;
    // Starts with the comma, because exportJson has just closed its "weeks" list without one. The
    // section adds members to the still open outer object.
    out += ",\n\"setsBand\":{\"low\":";
    jsonInteger(out, kSetsBandLow);
    out += ",\"high\":";
    jsonInteger(out, kSetsBandHigh);
    out += "},\n\"weeklySets\":[";
    for (size_t i = 0; i < progress.weeks.size(); ++i) {
        const WeekSets& week = progress.weeks[i];
        nextElement(out, i == 0);
        out += "{\"week\":";
        text(out, isoWeekText(isoWeekOf(week.monday)));
        out += ",\"monday\":";
        dateJson(out, week.monday);
        out += ",\"sets\":";
        // Both lists have a place for each body part, in the order of the document's "bodyParts",
        // zeros included.
        numbersJson(out, week.sets, kBodyPartCount);
        out += ",\"daysTrained\":";
        numbersJson(out, week.days, kBodyPartCount);
        out.push_back('}');
        passOn(pieces);
    }
    out += "],\n\"repMaxes\":[";
    // repMaxes and moreReps run parallel to statistics.exercises: the same index e picks the
    // exercise, its maxes and its sets.
    for (size_t e = 0; e < statistics.exercises.size(); ++e) {
        const ExerciseStats& exercise = statistics.exercises[e];
        nextElement(out, e == 0);
        out += "{\"name\":";
        out += texts.names[exercise.name];
        out += ",\"maxes\":[";
        for (int reps = 1; reps <= kRepMaxReps; ++reps) {
            if (reps > 1) out.push_back(',');
            const RepMax& max = progress.repMaxes[e][static_cast<size_t>(reps - 1)];
            // A weight of 0 marks a rep count without a max. Its place is filled with null, so the
            // entry for r reps stays at position r - 1 of the list.
            if (max.weight100 == 0) {
                jsonNull(out);
                continue;
            }
            out += "{\"reps\":";
            jsonInteger(out, reps);
            out += ",\"weightKg\":";
            kgValue(out, max.weight100);
            out += ",\"date\":";
            texts.date(out, exercise.sessions[max.session].day);
            out.push_back('}');
        }
        out += "],\"moreReps\":";
        // The last set of the session above the rep maxes' reps.
        const RepMax& more = progress.moreReps[e];
        const RepSet* moreSet = nullptr;
        // Tested before the sets are fetched, as more.session tells nothing when the weight is 0.
        if (more.weight100 > 0) {
            RepSetRange sets = repSetsOf(progress, e, more.session);
            // Runs to the end instead of stopping at the first match, so the last set above
            // kRepMaxReps is kept. The sets lie heaviest first, so that is the lightest of them.
            for (const RepSet* set = sets.begin; set != sets.end; ++set)
                if (set->reps > kRepMaxReps) moreSet = set;
        }
        if (moreSet != nullptr)
            repSetJson(out, texts, exercise, more.session, *moreSet);
        else
            jsonNull(out);
        out.push_back('}');
        passOn(pieces);
    }
    out += "],\n\"records\":[";
    for (size_t i = 0; i < progress.records.size(); ++i) {
        const RecordEntry& record = progress.records[i];
        const ExerciseStats& exercise = statistics.exercises[record.exercise];
        nextElement(out, i == 0);
        out += "{\"exercise\":";
        out += texts.names[exercise.name];
        // 0 reps marks a record of the estimated max, whose set is the session's best one. Any
        // other number is the rep count whose max was raised.
        if (record.reps == 0) {
            out += ",\"kind\":\"e1rm\",\"set\":";
            setJson(out, texts, exercise.sessions[record.session]);
            out += ",\"beat\":";
            // A negative `previous` means that there is no earlier session to compare with, so
            // "beat" is null.
            if (record.previous < 0)
                jsonNull(out);
            else
                setJson(out, texts, exercise.sessions[static_cast<size_t>(record.previous)]);
        } else {
            // The set that holds the new rep max: the heaviest of at least that many reps.
            out += ",\"kind\":\"repMax\",\"reps\":";
            jsonInteger(out, record.reps);
            RepSetRange sets = repSetsOf(progress, record.exercise, record.session);
            // The sets lie heaviest first, so the first with enough reps is the heaviest that
            // counts. With 100 kg x 3 and 90 kg x 8, a record for 5 reps passes over the first and
            // names 90 kg x 8. The search rests on the record's session holding such a set.
            const RepSet* set = sets.begin;
            while (std::min(set->reps, kRepMaxReps) < record.reps) ++set;
            out += ",\"set\":";
            repSetJson(out, texts, exercise, record.session, *set);
            out += ",\"beat\":{\"date\":";
            texts.date(out, exercise.sessions[static_cast<size_t>(record.previous)].day);
            out += ",\"weightKg\":";
            // The beaten weight is taken from the record, only its date from the earlier session.
            kgValue(out, record.beatenWeight100);
            out.push_back('}');
        }
        out.push_back('}');
        passOn(pieces);
    }
    bool any = !statistics.days.empty();
    out += "],\n\"trend\":{\"lastDay\":";
    texts.dateOrNull(out, any, progress.lastDay);
    out += ",\"smoothing\":";
    jsonDouble(out, kTrendSmoothing);
    out += ",\"rateDays\":";
    jsonInteger(out, kRateDays);
    out += ",\"weightKgPerWeek\":";
    // The flag decides, not the number: a rate of 0 is a real result and is written as such.
    if (progress.hasWeightRate)
        jsonDouble(out, progress.weightRate);
    else
        jsonNull(out);
    out += ",\"leanBodyMassKgPerWeek\":";
    if (progress.hasLeanRate)
        jsonDouble(out, progress.leanRate);
    else
        jsonNull(out);
    out += ",\"columns\":[\"date\",\"weightKg\",\"leanBodyMassKg\"],\"days\":[";
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        nextElement(out, d == 0);
        out.push_back('[');
        texts.date(out, d);
        out.push_back(',');
        // The trend lists have an entry for each day of statistics.days, so the day's index serves
        // for the date and for both values.
        trendValue(out, progress.trendWeight[d]);
        out.push_back(',');
        trendValue(out, progress.trendLean[d]);
        out.push_back(']');
        passOn(pieces);
    }
    out += "]}";
}

}  // namespace

namespace {

// The numbers of an exercise row: the line number (11 bytes at most), weight (9), reps and
// sets (5 each), volume (20) and their commas.
constexpr size_t kNumberRoom = 64;

// Copies without an ending zero and without a check of the room, which the caller must have made
// beforehand. Returns the place for the next byte.
char* put(char* p, const std::string& text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// A value in hundredths of a kilogram as kgText writes it, at p (24 bytes at most).
char* putKg(char* p, int64_t value100) {
    // The sign is taken off in unsigned arithmetic, which also holds for the smallest int64_t,
    // whose positive counterpart a signed one cannot hold. -250 gives the magnitude 250 and the
    // text "-2.5".
    uint64_t magnitude = value100 < 0 ? 0 - static_cast<uint64_t>(value100) : static_cast<uint64_t>(value100);
    if (value100 < 0) *p++ = '-';
    return putDecimal(p, magnitude, 100);
}

void appendCell(std::string& out, const std::string& cell) {
    // Puts the comma in front, so the first cell of a row has to be written without this function
    // and no comma is left over at the row's end.
    out.push_back(',');
    appendCsvField(out, cell);
}

// A cell of the program's own texts, made once: the field as the row holds it.
std::string fieldOf(const std::string& text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

}  // namespace

// What a CSV export keeps from month to month: the cells that repeat, each made once.
struct CsvState {
    // The members are set up in the order of their declaration, so `texts` is complete when the
    // body takes its cells from it.
    CsvState(const Diary& diary, const CsvOptions& options) : diary(diary), options(options), texts(diary, options.utf8) {
        for (int i = 0; i < 7; ++i) weekdays[i] = fieldOf(texts.weekdays[i]);
        for (int i = 0; i < kBodyPartCount; ++i) bodyParts[i] = fieldOf(texts.bodyParts[i]);
    }
    // Held by reference from startCsv to the last addCsvMonth, so the diary must stay in place for
    // the whole export.
    const Diary& diary;
    CsvOptions options;
    TableTexts texts;
    std::string weekdays[7];
    std::string bodyParts[kBodyPartCount];
    std::vector<std::string> names;  // the name cells, made when first met
    // Tells whether a name's cell has been made; the cell being empty could not tell that, since
    // an empty name gives an empty cell.
    std::vector<bool> named;
};

CsvExport::CsvExport() = default;
// Defined here, below CsvState, because deleting the state through its smart pointer needs the
// complete type.
CsvExport::~CsvExport() = default;

namespace {

void exerciseRows(CsvState& state, const MonthData& month, OutputPieces& out) {
    TableTexts& texts = state.texts;
    // Makes room for every name index before any line is looked up: on the first month, and again
    // should the diary have more names by a later one. Cells already made are kept.
    if (state.names.size() < state.diary.names.size()) {
        state.names.resize(state.diary.names.size());
        state.named.resize(state.diary.names.size(), false);
    }
    for (const DayData& day : month.days) {
        // A day without exercise lines gives no row in this table; dayRows gives it one.
        if (day.lines.empty()) continue;
        int64_t date = dayNumber(month.year, month.month, day.day);
        std::string dateCell = dateText(date);
        const std::string& weekday = state.weekdays[weekdayOf(date)];
        for (const ExerciseLine& line : day.lines) {
            // A line whose name bytes are its own (not the exercise's) is written from them.
            std::string ownName;
            // Points at ownName, which is filled just below, or is turned to the cached cell. The
            // pointer spares a copy of the cell for each row.
            const std::string* nameCell = &ownName;
            // Only in a CP932 table can two lines with the same name index differ in their bytes,
            // so only there is the cache passed over.
            if (!texts.utf8 && line.nameBytes > 0) {
                appendFormulaSafeField(ownName, texts.name(line));
            } else {
                if (!state.named[line.name]) {
                    // The guard comes before the quoting: "=A,B" first becomes "'=A,B" and then
                    // goes into quotes because of its comma. The other way round the "'" would
                    // stand before the opening quote and break the field.
                    state.names[line.name] = fieldOf(formulaSafe(texts.name(line)));
                    state.named[line.name] = true;
                }
                nameCell = &state.names[line.name];
            }
            const std::string& part = state.bodyParts[line.bodyPart < kBodyPartCount ? line.bodyPart : 0];
            // The cells up to the note straight into the row: the texts as made above, and
            // the numbers, which take at most kNumberRoom bytes.
            std::string& row = out.bytes;
            // Kept as an offset, because the resize may move the bytes. `row` is the whole output
            // gathered so far, not only this row.
            size_t at = row.size();
            // Reserves the most this row can need before its note: the four text cells at their
            // true sizes and kNumberRoom for the numbers and all commas. A new column before the
            // note has to be counted here, since the writes below do not check for the end.
            row.resize(at + kNumberRoom + dateCell.size() + weekday.size() + nameCell->size() + part.size());
            char* p = &row[at];
            p = put(p, dateCell);
            *p++ = ',';
            p = put(p, weekday);
            *p++ = ',';
            // The end pointer allows 12 bytes, one more than the 11 that the longest number with
            // its sign takes; reps and sets get 6 in the same way.
            p = std::to_chars(p, p + 12, line.number).ptr;
            *p++ = ',';
            p = put(p, *nameCell);
            *p++ = ',';
            p = put(p, part);
            *p++ = ',';
            p = putKg(p, lineWeight100(line));
            *p++ = ',';
            p = std::to_chars(p, p + 6, line.reps).ptr;
            *p++ = ',';
            p = std::to_chars(p, p + 6, line.sets).ptr;
            *p++ = ',';
            p = putKg(p, lineVolume100(line));
            *p++ = ',';
            // Cuts off the room that was not used. It has to come before the note, which is
            // appended at the end of the string and would otherwise follow the unused bytes.
            row.resize(static_cast<size_t>(p - row.data()));
            // The comma before the note is already written, so a line without a note ends in an
            // empty cell and the row keeps its number of columns.
            if (line.note != 0) {
                const std::string& note = diaryText(state.diary, line.note);
                if (texts.utf8)
                    appendFormulaSafeField(row, note);
                else
                    appendFormulaSafeField(row, texts.file(note, state.diary.textBytes[line.note]));
            }
            row += "\r\n";
            passOn(out);
        }
    }
}

void dayRows(CsvState& state, const MonthData& month, OutputPieces& out) {
    TableTexts& texts = state.texts;
    // Each day gets a row, with or without exercise lines. The cells have to stay in the order of
    // the day headers that startCsv writes.
    for (const DayData& day : month.days) {
        int64_t date = dayNumber(month.year, month.month, day.day);
        char lean[16];
        leanBodyMassText(day.weight, day.bodyFat, lean);
        std::string& row = out.bytes;
        row += dateText(date);
        appendCell(row, texts.weekday(date));
        appendCell(row, cellText(day.height, kBodyPlaces));
        appendCell(row, cellText(day.weight, kWeightPlaces));
        appendCell(row, cellText(day.bodyFat, kBodyPlaces));
        // leanBodyMassText has filled the buffer above with the text for this cell; the value is
        // worked out from weight and body fat and not stored with the day.
        appendCell(row, lean);
        appendCell(row, texts.intensity(day.intensity));
        appendCell(row, texts.targetGroups(day.targets));
        appendCell(row, valueOrEmpty(day.calories));
        appendCell(row, valueOrEmpty(day.protein));
        appendCell(row, valueOrEmpty(day.carbohydrate));
        appendCell(row, valueOrEmpty(day.fat));
        appendCell(row, texts.condition(day.condition));
        appendCell(row, texts.supplementGroups(day.supplements));
        // A day without lines shows an empty cell here, not 0, as the other numbers do.
        appendCell(row, valueOrEmpty(static_cast<int64_t>(day.lines.size())));
        // The text and its byte entry are looked up with the same index, so they belong together.
        // Of the cells in this row only the date note and the memo are free text, and only these
        // two get the formula guard; the quoting by appendCell follows it.
        appendCell(row, formulaSafe(texts.file(diaryText(state.diary, day.dateNote), state.diary.textBytes[day.dateNote])));
        appendCell(row, formulaSafe(texts.file(diaryText(state.diary, day.memo), state.diary.textBytes[day.memo])));
        row += "\r\n";
        passOn(out);
    }
}

}  // namespace

void startCsv(const Diary& diary, const CsvOptions& options, OutputPieces& out, CsvExport& csv) {
    // A new state replaces the one of an earlier export, along with its cached cells, which may be
    // in another encoding.
    csv.state = std::make_unique<CsvState>(diary, options);
    TableTexts& texts = csv.state->texts;
    // The mark tells a reader that the file is UTF-8 and has to be its very first bytes, so it
    // goes out before the header row. A CP932 table gets none.
    if (options.utf8) out.bytes += kByteOrderMark;
    // The headers are kept in UTF-8 and pass through own(), so that they end up in the same
    // encoding as the rows.
    if (options.table == CsvTable::Exercises)
        appendCsvRow(out.bytes, texts.own(options.english ? headers(kExerciseHeadersEn) : headers(kExerciseHeadersJa)));
    else
        appendCsvRow(out.bytes, texts.own(options.english ? headers(kDayHeadersEn) : headers(kDayHeadersJa)));
}

void addCsvMonth(CsvExport& csv, const MonthData& month, OutputPieces& out) {
    // Needs a startCsv on the same object first, since the state is used without a test. The table
    // chosen there holds for all months, so rows and headers match.
    if (csv.state->options.table == CsvTable::Exercises)
        exerciseRows(*csv.state, month, out);
    else
        dayRows(*csv.state, month, out);
}

void exportJson(const Diary& diary, const Statistics& statistics, OutputPieces& pieces) {
    std::string& out = pieces.bytes;
    // Built before anything is written, since the days, exercises and records below all take their
    // escaped texts from it.
    RepeatedTexts texts(diary, statistics);
    out += "{\"generator\":\"sthenolog-report\",\"version\":1,\n\"files\":[";
    for (size_t i = 0; i < diary.files.size(); ++i) {
        nextElement(out, i == 0);
        fileJson(out, diary, i);
        passOn(pieces);
    }
    out += "],\n\"pathProblems\":[";
    for (size_t i = 0; i < diary.problems.size(); ++i) {
        const PathArgument& problem = diary.problems[i];
        nextElement(out, i == 0);
        out += "{\"path\":";
        text(out, problem.outputPath);
        out += ",\"problem\":";
        text(out, problemName(problem.finding));
        out += ",\"message\":";
        text(out, describeFinding(problem.finding));
        out.push_back('}');
        passOn(pieces);
    }
    out += "],\n\"conflicts\":[";
    // Gathers the superseded files by year and month, so each month below finds its own in one
    // lookup. The indices are added in the order of diary.files, which is the order they are
    // listed in.
    std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> superseded;
    for (size_t i = 0; i < diary.files.size(); ++i) {
        const MonthFile& file = diary.files[i];
        if (file.state == FileState::Superseded) superseded[{file.year, file.month}].push_back(i);
    }
    // The loop's position cannot tell whether a comma is due, because months without a superseded
    // file are skipped; this flag turns false with the first element written.
    bool first = true;
    for (const MonthData& month : diary.months) {
        auto found = superseded.find({month.year, month.month});
        if (found == superseded.end()) continue;
        nextElement(out, first);
        out += "{\"month\":";
        text(out, monthText(month.year, month.month));
        out += ",\"used\":";
        text(out, diary.files[month.file].outputPath);
        out += ",\"superseded\":[";
        for (size_t k = 0; k < found->second.size(); ++k) {
            if (k > 0) out.push_back(',');
            text(out, diary.files[found->second[k]].outputPath);
        }
        out += "],\"sameTime\":";
        jsonBool(out, diary.files[month.file].sameTime);
        out.push_back('}');
        passOn(pieces);
        first = false;
    }
    Progress progress;
    // Has to run before the summary, which takes the first day with an entry and the covered days
    // from it.
    computeProgress(statistics, progress);
    out += "],\n\"summary\":";
    summaryJson(out, texts, diary, statistics, progress);
    out += ",\n\"bodyParts\":";
    jsonStrings(out, std::vector<std::string>(diaryTexts().bodyParts, diaryTexts().bodyParts + kBodyPartCount));
    out += ",\n\"exerciseColumns\":";
    textsJson(out, kLineColumns);
    out += ",\n\"historyColumns\":";
    textsJson(out, kHistoryColumns);
    // The names joined, each with the name its lines count under.
    out += ",\n\"sameNames\":[";
    for (size_t i = 0; i < diary.joins.size(); ++i) {
        if (i > 0) out.push_back(',');
        out += "{\"name\":";
        // A join holds two indices into the names: first the name as joined, then the one its
        // lines count under.
        out += texts.names[diary.joins[i].first];
        out += ",\"as\":";
        out += texts.names[diary.joins[i].second];
        out.push_back('}');
    }
    out += "],\n\"months\":[";
    // Runs on across the months and is never set back: after a first month of 20 days, the second
    // month's first day is index 20. Skipping a day in the loop below would give all later days
    // the wrong data.
    size_t next = 0;  // the days of the months lie in statistics.days in the same order
    for (size_t m = 0; m < diary.months.size(); ++m) {
        const MonthData& month = diary.months[m];
        nextElement(out, m == 0);
        out += "{\"month\":";
        text(out, monthText(month.year, month.month));
        out += ",\"file\":";
        text(out, diary.files[month.file].outputPath);
        out += ",\"days\":[";
        for (size_t d = 0; d < month.days.size(); ++d, ++next) {
            nextElement(out, d == 0);
            dayJson(out, texts, statistics, next);
            passOn(pieces);
        }
        out += "]}";
    }
    out += "],\n\"exercises\":[";
    for (size_t i = 0; i < statistics.exercises.size(); ++i) {
        nextElement(out, i == 0);
        exerciseJson(pieces, texts, statistics, progress, i);
        passOn(pieces);
    }
    out += "],\n\"weeks\":[";
    for (size_t i = 0; i < statistics.weeks.size(); ++i) {
        const WeekVolume& week = statistics.weeks[i];
        nextElement(out, i == 0);
        out += "{\"week\":";
        text(out, isoWeekText(isoWeekOf(week.monday)));
        out += ",\"monday\":";
        dateJson(out, week.monday);
        out += ",\"volumeKg\":[";
        for (int p = 0; p < kBodyPartCount; ++p) {
            if (p > 0) out.push_back(',');
            // A body part without volume in the week is written as 0, so each list has the same
            // length and the order of "bodyParts".
            wideKg(out, week.volume100[p]);
        }
        out += "]}";
        passOn(pieces);
    }
    out += "]";
    appendProgressJson(pieces, texts, statistics, progress);
    out += "}\n";
    // The one call with true, made when the document is closed and nothing more will be appended.
    passOn(pieces, true);
}
