// Building the CSV tables and the JSON document.
#include "out/export_data.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <unordered_map>

#include "calendar_math.h"
#include "catalog.h"
#include "numbers/dates.h"
#include "numbers/progress.h"
#include "out/csv.h"
#include "out/day_texts.h"
#include "out/out_texts.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "platform/text_convert.h"
#include "read/diary_texts.h"
#include "read/file_report.h"

using Json = nlohmann::ordered_json;

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

template <size_t N>
std::vector<std::string> headers(const char* const (&texts)[N]) {
    return std::vector<std::string>(texts, texts + N);
}

// The texts of a table in its encoding: UTF-8 as they are kept, or CP932 (the program's and
// the catalog's texts converted, the diary's texts in the bytes their files held). Each
// field on its own, so that a damaged character never reaches into the next field.
struct TableTexts {
    const Diary& diary;
    bool utf8;
    // The texts that repeat, in the table's encoding once.
    std::string weekdays[7];
    std::string bodyParts[kBodyPartCount];
    std::string intensities[kIntensityCount];
    std::string conditions[kConditionCount];
    std::string targets[1 << kTargetGroupCount];
    std::string supplements[1 << kSupplementCount];
    std::unordered_map<std::string, std::string> converted;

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
    std::vector<std::string> own(std::vector<std::string> texts) const {
        for (std::string& text : texts) text = own(text);
        return texts;
    }
    const std::string& name(const ExerciseLine& line) const {
        return utf8 ? diary.names[line.name] : lineNameBytes(diary, line);
    }
    std::string file(const std::string& text, uint32_t bytes) {
        if (utf8 || text.empty()) return text;
        if (bytes > 0) return fileText(diary, text, bytes);
        // Notes and memos repeat: each text is converted once.
        auto found = converted.find(text);
        if (found == converted.end()) found = converted.emplace(text, fileText(diary, text, 0)).first;
        return found->second;
    }
    const std::string& bodyPart(int index) const { return bodyParts[index >= 0 && index < kBodyPartCount ? index : 0]; }
    const std::string& weekday(int64_t date) const { return weekdays[weekdayOf(date)]; }
    // The texts of the day panels' choices; empty for a value outside them, and the groups of
    // the bits the panels have.
    std::string intensity(uint8_t value) const { return value < kIntensityCount ? intensities[value] : ""; }
    std::string condition(uint8_t value) const { return value < kConditionCount ? conditions[value] : ""; }
    const std::string& targetGroups(int16_t bits) const { return targets[bits & ((1 << kTargetGroupCount) - 1)]; }
    const std::string& supplementGroups(uint8_t bits) const { return supplements[bits & ((1 << kSupplementCount) - 1)]; }
};

std::string monthText(int32_t year, int32_t month) {
    std::string text = dateText(dayNumber(year, month, 1));
    return text.substr(0, text.size() - 3);
}

// A number the panels show as an empty field when it is 0: null then.
Json shownValue(int64_t value) { return value == 0 ? Json(nullptr) : Json(value); }

// A value counted in 1/scale: a whole number as an integer, as whole values always were,
// otherwise the double nearest it (written as its shortest decimal: 62.5, 61.25).
Json decimalValue(VolumeSum units, int64_t scale) {
    if (units % scale == 0 && units / scale >= INT64_MIN && units / scale <= INT64_MAX)
        return Json(static_cast<int64_t>(units / scale));
    return Json(static_cast<double>(units) / static_cast<double>(scale));
}
Json kgValue(VolumeSum value100) { return decimalValue(value100, 100); }

// A body value with decimals, null when it is 0.
Json shownValue(FixedValue value, int places) {
    return value == FixedValue{} ? Json(nullptr) : decimalValue(fixedUnits(value, places), placeScale(places));
}

// A body value for a table cell: its shortest decimal, empty when it is 0.
std::string cellText(FixedValue value, int places) {
    if (value == FixedValue{}) return "";
    char text[16];
    formatFixed(text, value, places);
    return text;
}

Json e1rmValue(int64_t e1rm3000) {
    return e1rm3000 == kNoE1rm ? Json(nullptr) : Json(static_cast<double>(e1rm3000) / 3000.0);
}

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

// A number of kilograms of any size, given in hundredths: the JSON library holds 64 bits and
// a double 53, so one it cannot hold exactly is put in as a marker and written out in its
// digits by dumpedWide.
const char kWideMarker[] = "\x01wide:";
constexpr VolumeSum kExactDouble = VolumeSum(1) << 53;

Json wideKg(VolumeSum value100) {
    bool whole = value100 % 100 == 0;
    if (whole && value100 / 100 >= INT64_MIN && value100 / 100 <= INT64_MAX) return kgValue(value100);
    if (!whole && value100 < kExactDouble && value100 > -kExactDouble) return kgValue(value100);
    return Json(kWideMarker + kgText(value100));
}

bool holdsMonth(const MonthFile& file) {
    return file.state == FileState::Read || file.state == FileState::Superseded ||
           (file.state == FileState::Incomplete && file.year != 0);
}

Json fileJson(const Diary& diary, size_t index) {
    const MonthFile& file = diary.files[index];
    Json json;
    json["path"] = file.outputPath;
    json["status"] = statusName(file.state);
    json["message"] = describeFile(diary, index, Naming::InOutput);
    json["month"] = holdsMonth(file) ? Json(monthText(file.year, file.month)) : Json(nullptr);
    json["line"] = file.line > 0 ? Json(file.line) : Json(nullptr);
    json["cutTexts"] = file.cutTexts;
    json["firstCutLine"] = file.firstCutLine > 0 ? Json(file.firstCutLine) : Json(nullptr);
    json["modified"] = file.modified != 0 ? Json(localTimeText(file.modified)) : Json(nullptr);
    json["otherFile"] = file.otherFile >= 0 ? Json(diary.files[static_cast<size_t>(file.otherFile)].outputPath)
                                            : Json(nullptr);
    json["lineEnds"] = holdsMonth(file) && file.state != FileState::Incomplete ? Json(lineEndsName(file.lineEnds))
                                                                               : Json(nullptr);
    return json;
}

// An exercise line as an array in the order of kLineColumns.
const char* const kHistoryColumns[] = {"date", "volumeKg", "bestWeightKg", "bestReps",
                                       "bestE1rmKg", "record", "topWeightKg", "topReps"};

const char* const kLineColumns[] = {"number", "name", "bodyPart", "weightKg", "reps",
                                    "sets",   "volumeKg", "e1rmKg", "note"};

Json lineJson(const Diary& diary, const ExerciseLine& line) {
    Json json = Json::array();
    auto& items = json.get_ref<Json::array_t&>();
    items.reserve(9);
    items.emplace_back(line.number);
    items.emplace_back(diary.names[line.name]);
    items.emplace_back(line.bodyPart);
    items.emplace_back(kgValue(lineWeight100(line)));
    items.emplace_back(line.reps);
    items.emplace_back(line.sets);
    items.emplace_back(kgValue(lineVolume100(line)));
    items.emplace_back(e1rmValue(lineE1rm3000(line)));
    items.emplace_back(line.note);
    return json;
}

Json dayJson(const Diary& diary, const DayRef& ref) {
    const DayData& day = *ref.day;
    Json json;
    json["date"] = dateText(ref.date);
    json["weekday"] = weekdayText(ref.date);
    json["height"] = shownValue(day.height, kBodyPlaces);
    json["weight"] = shownValue(day.weight, kWeightPlaces);
    json["bodyFat"] = shownValue(day.bodyFat, kBodyPlaces);
    int32_t lean = leanBodyMassTenths(day.weight, day.bodyFat);
    json["leanBodyMass"] = lean >= 0 ? decimalValue(lean, 10) : Json(nullptr);
    json["intensity"] = day.intensity;
    std::string intensity = intensityText(day.intensity);
    json["intensityText"] = intensity.empty() ? Json(nullptr) : Json(intensity);
    json["targets"] = day.targets;
    json["targetTexts"] = targetTexts(day.targets);
    json["calories"] = shownValue(day.calories);
    json["protein"] = shownValue(day.protein);
    json["carbohydrate"] = shownValue(day.carbohydrate);
    json["fat"] = shownValue(day.fat);
    json["condition"] = day.condition;
    std::string condition = conditionText(day.condition);
    json["conditionText"] = condition.empty() ? Json(nullptr) : Json(condition);
    json["supplements"] = day.supplements;
    json["supplementTexts"] = supplementTexts(day.supplements);
    json["dateNote"] = day.dateNote;
    json["memo"] = day.memo;
    json["volumeKg"] = kgValue(ref.volume100);
    Json lines = Json::array();
    lines.get_ref<Json::array_t&>().reserve(day.lines.size());
    for (const ExerciseLine& line : day.lines) lines.push_back(lineJson(diary, line));
    json["exercises"] = std::move(lines);
    return json;
}

Json setJson(const Statistics& statistics, const Session& session) {
    if (session.best == nullptr) return Json(nullptr);
    Json json;
    json["date"] = dateText(statistics.days[session.day].date);
    json["weightKg"] = kgValue(lineWeight100(*session.best));
    json["reps"] = session.best->reps;
    json["e1rmKg"] = e1rmValue(session.e1rm3000);
    return json;
}

// A set of the rep maxes' sets with its date.
Json repSetJson(const Statistics& statistics, const ExerciseStats& stats, size_t session, const RepSet& set) {
    return Json{{"date", dateText(statistics.days[stats.sessions[session].day].date)},
                {"weightKg", kgValue(set.weight100)}, {"reps", set.reps}};
}

Json exerciseJson(const Diary& diary, const Statistics& statistics, const Progress& progress, size_t e) {
    const ExerciseStats& stats = statistics.exercises[e];
    Json json;
    json["name"] = diary.names[stats.name];
    json["bodyPart"] = stats.bodyPart;
    json["bodyPartName"] = bodyPartText(stats.bodyPart);
    json["sessions"] = stats.sessions.size();
    json["firstDate"] = dateText(statistics.days[stats.sessions.front().day].date);
    json["lastDate"] = dateText(statistics.days[stats.sessions.back().day].date);
    json["bestSet"] = stats.bestSession >= 0
                          ? setJson(statistics, stats.sessions[static_cast<size_t>(stats.bestSession)])
                          : Json(nullptr);
    const Session& largest = stats.sessions[static_cast<size_t>(stats.largestSession)];
    json["largestSessionVolume"] = {{"date", dateText(statistics.days[largest.day].date)},
                                    {"volumeKg", kgValue(largest.volume100)}};
    // The heaviest set of all: the most reps at its weight, then the earliest.
    int64_t heaviest = -1;
    for (size_t s = 0; s < stats.sessions.size(); ++s) {
        RepSetRange sets = repSetsOf(progress, e, s);
        if (sets.size() == 0) continue;
        const RepSet& top = *sets.begin;
        const RepSet* held = heaviest < 0 ? nullptr : repSetsOf(progress, e, static_cast<size_t>(heaviest)).begin;
        if (held == nullptr || top.weight100 > held->weight100 || (top.weight100 == held->weight100 && top.reps > held->reps))
            heaviest = static_cast<int64_t>(s);
    }
    json["heaviestSet"] = heaviest < 0 ? Json(nullptr)
                                       : repSetJson(statistics, stats, static_cast<size_t>(heaviest),
                                                    *repSetsOf(progress, e, static_cast<size_t>(heaviest)).begin);
    Json history = Json::array();
    for (size_t s = 0; s < stats.sessions.size(); ++s) {
        const Session& session = stats.sessions[s];
        RepSetRange sets = repSetsOf(progress, e, s);
        // In the order of kHistoryColumns.
        bool best = session.best != nullptr;
        bool top = sets.size() > 0;
        history.push_back(Json{dateText(statistics.days[session.day].date), kgValue(session.volume100),
                               best ? kgValue(lineWeight100(*session.best)) : Json(nullptr),
                               best ? Json(session.best->reps) : Json(nullptr),
                               e1rmValue(session.e1rm3000), session.record,
                               top ? kgValue(sets.begin->weight100) : Json(nullptr),
                               top ? Json(sets.begin->reps) : Json(nullptr)});
    }
    json["history"] = std::move(history);
    return json;
}

Json summaryJson(const Diary& diary, const Statistics& statistics, const Progress& progress) {
    Json json;
    bool any = !statistics.days.empty();
    json["firstDate"] = any ? Json(dateText(statistics.days.front().date)) : Json(nullptr);
    json["lastDate"] = any ? Json(dateText(statistics.days.back().date)) : Json(nullptr);
    json["months"] = diary.months.size();
    json["days"] = statistics.days.size();
    json["trainingDays"] = statistics.trainingDays;
    json["exerciseLines"] = statistics.exerciseLines;
    json["totalVolumeKg"] = wideKg(statistics.totalVolume100);
    // Per week of the calendar days from the first day with an entry to the report's last day.
    int64_t covered = any ? coveredDays(statistics, progress, statistics.days.front().date, statistics.days.back().date) : 0;
    json["firstEntryDate"] = any ? Json(dateText(statistics.days[progress.firstDay].date)) : Json(nullptr);
    json["coveredDays"] = covered;
    json["trainingDaysPerWeek"] =
        covered > 0 ? static_cast<double>(statistics.trainingDays) * 7.0 / static_cast<double>(covered) : 0.0;
    return json;
}

std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A document of the program's own numbers only (no text of the diary, which might look like
// a marker), with its wide numbers from their markers ("\u0001wide:123...") to their digits.
std::string dumpedWide(const Json& json) {
    std::string text = dumped(json);
    const std::string marker = "\"\\u0001wide:";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        size_t end = text.find('"', at + marker.size());
        text.replace(at, end + 1 - at, text.substr(at + marker.size(), end - at - marker.size()));
    }
    return text;
}

// A trend value to the gram, or null before the first value.
Json trendValue(double value) {
    return value < 0 ? Json(nullptr) : Json(static_cast<double>(std::llround(value * 1000)) / 1000.0);
}

// The sections of the progress numbers: weekly sets, rep maxes, records and the trend.
void appendProgressJson(OutputPieces& pieces, const Diary& diary, const Statistics& statistics, const Progress& progress) {
    std::string& out = pieces.bytes;
    out += ",\n\"setsBand\":" + dumped(Json{{"low", kSetsBandLow}, {"high", kSetsBandHigh}});
    out += ",\n\"weeklySets\":[";
    for (size_t i = 0; i < progress.weeks.size(); ++i) {
        const WeekSets& week = progress.weeks[i];
        Json json;
        json["week"] = isoWeekText(isoWeekOf(week.monday));
        json["monday"] = dateText(week.monday);
        json["sets"] = Json(std::vector<int64_t>(week.sets, week.sets + kBodyPartCount));
        json["daysTrained"] = Json(std::vector<int64_t>(week.days, week.days + kBodyPartCount));
        out += i == 0 ? "\n" : ",\n";
        out += dumped(json);
        passOn(pieces);
    }
    out += "],\n\"repMaxes\":[";
    for (size_t e = 0; e < statistics.exercises.size(); ++e) {
        const ExerciseStats& exercise = statistics.exercises[e];
        Json maxes = Json::array();
        for (int reps = 1; reps <= kRepMaxReps; ++reps) {
            const RepMax& max = progress.repMaxes[e][static_cast<size_t>(reps - 1)];
            if (max.weight100 == 0) {
                maxes.push_back(nullptr);
                continue;
            }
            maxes.push_back(Json{{"reps", reps}, {"weightKg", kgValue(max.weight100)},
                                 {"date", dateText(statistics.days[exercise.sessions[max.session].day].date)}});
        }
        const RepMax& more = progress.moreReps[e];
        Json moreReps = nullptr;
        if (more.weight100 > 0) {
            RepSetRange sets = repSetsOf(progress, e, more.session);
            for (const RepSet* set = sets.begin; set != sets.end; ++set)
                if (set->reps > kRepMaxReps) moreReps = repSetJson(statistics, exercise, more.session, *set);
        }
        out += e == 0 ? "\n" : ",\n";
        out += dumped(Json{{"name", diary.names[exercise.name]}, {"maxes", std::move(maxes)}, {"moreReps", std::move(moreReps)}});
        passOn(pieces);
    }
    out += "],\n\"records\":[";
    for (size_t i = 0; i < progress.records.size(); ++i) {
        const RecordEntry& record = progress.records[i];
        const ExerciseStats& exercise = statistics.exercises[record.exercise];
        Json json;
        json["exercise"] = diary.names[exercise.name];
        json["kind"] = record.reps == 0 ? "e1rm" : "repMax";
        if (record.reps == 0) {
            json["set"] = setJson(statistics, exercise.sessions[record.session]);
            json["beat"] = record.previous < 0
                               ? Json(nullptr)
                               : setJson(statistics, exercise.sessions[static_cast<size_t>(record.previous)]);
        } else {
            // The set that holds the new rep max: the heaviest of at least that many reps.
            json["reps"] = record.reps;
            RepSetRange sets = repSetsOf(progress, record.exercise, record.session);
            const RepSet* set = sets.begin;
            while (std::min(set->reps, kRepMaxReps) < record.reps) ++set;
            json["set"] = repSetJson(statistics, exercise, record.session, *set);
            json["beat"] = {{"date", dateText(statistics.days[exercise.sessions[static_cast<size_t>(record.previous)].day].date)},
                            {"weightKg", kgValue(record.beatenWeight100)}};
        }
        out += i == 0 ? "\n" : ",\n";
        out += dumped(json);
        passOn(pieces);
    }
    out += "],\n\"trend\":";
    Json trend;
    bool any = !statistics.days.empty();
    trend["lastDay"] = any ? Json(dateText(statistics.days[progress.lastDay].date)) : Json(nullptr);
    trend["smoothing"] = kTrendSmoothing;
    trend["rateDays"] = kRateDays;
    trend["weightKgPerWeek"] = progress.hasWeightRate ? Json(progress.weightRate) : Json(nullptr);
    trend["leanBodyMassKgPerWeek"] = progress.hasLeanRate ? Json(progress.leanRate) : Json(nullptr);
    trend["columns"] = {"date", "weightKg", "leanBodyMassKg"};
    out += dumped(trend);
    out.pop_back();  // the object goes on with its days
    out += ",\"days\":[";
    for (size_t d = 0; d < statistics.days.size(); ++d) {
        out += d == 0 ? "\n" : ",\n";
        out += dumped(Json{dateText(statistics.days[d].date), trendValue(progress.trendWeight[d]),
                           trendValue(progress.trendLean[d])});
        passOn(pieces);
    }
    out += "]}";
}

}  // namespace

namespace {

void appendNumber(std::string& out, int64_t value) {
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

// A value in hundredths of a kilogram as kgText writes it.
void appendKg(std::string& out, int64_t value100) {
    uint64_t magnitude = value100 < 0 ? 0 - static_cast<uint64_t>(value100) : static_cast<uint64_t>(value100);
    if (value100 < 0) out.push_back('-');
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, magnitude / 100);
    out.append(digits, end.ptr);
    int fraction = static_cast<int>(magnitude % 100);
    if (fraction != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + fraction / 10));
        if (fraction % 10 != 0) out.push_back(static_cast<char>('0' + fraction % 10));
    }
}

void appendCell(std::string& out, const std::string& cell) {
    out.push_back(',');
    appendCsvField(out, cell);
}

// A cell of the program's own texts, made once: the field as the row holds it.
std::string fieldOf(const std::string& text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

void exerciseRows(const Diary& diary, const Statistics& statistics, TableTexts& texts, OutputPieces& out) {
    // The cells that repeat, each made once: the weekdays, body parts and names.
    std::string weekdays[7];
    for (int i = 0; i < 7; ++i) weekdays[i] = fieldOf(texts.weekdays[i]);
    std::string bodyParts[kBodyPartCount];
    for (int i = 0; i < kBodyPartCount; ++i) bodyParts[i] = fieldOf(texts.bodyParts[i]);
    std::vector<std::string> names(diary.names.size());
    std::vector<bool> named(diary.names.size(), false);
    for (const DayRef& ref : statistics.days) {
        std::string date = dateText(ref.date);
        const std::string& weekday = weekdays[weekdayOf(ref.date)];
        for (const ExerciseLine& line : ref.day->lines) {
            std::string& row = out.bytes;
            row += date;
            row.push_back(',');
            row += weekday;
            row.push_back(',');
            appendNumber(row, line.number);
            row.push_back(',');
            // A line whose name bytes are its own (not the exercise's) is written from them.
            if (!texts.utf8 && line.nameBytes > 0) {
                appendCsvField(row, formulaSafe(texts.name(line)));
            } else {
                if (!named[line.name]) {
                    names[line.name] = fieldOf(formulaSafe(texts.name(line)));
                    named[line.name] = true;
                }
                row += names[line.name];
            }
            row.push_back(',');
            row += bodyParts[line.bodyPart < kBodyPartCount ? line.bodyPart : 0];
            row.push_back(',');
            appendKg(row, lineWeight100(line));
            row.push_back(',');
            appendNumber(row, line.reps);
            row.push_back(',');
            appendNumber(row, line.sets);
            row.push_back(',');
            appendKg(row, lineVolume100(line));
            row.push_back(',');
            if (!line.note.empty()) appendCsvField(row, formulaSafe(texts.file(line.note, line.noteBytes)));
            row += "\r\n";
            passOn(out);
        }
    }
}

void dayRows(const Statistics& statistics, TableTexts& texts, OutputPieces& out) {
    for (const DayRef& ref : statistics.days) {
        const DayData& day = *ref.day;
        char lean[16];
        leanBodyMassText(day.weight, day.bodyFat, lean);
        std::string& row = out.bytes;
        row += dateText(ref.date);
        appendCell(row, texts.weekday(ref.date));
        appendCell(row, cellText(day.height, kBodyPlaces));
        appendCell(row, cellText(day.weight, kWeightPlaces));
        appendCell(row, cellText(day.bodyFat, kBodyPlaces));
        appendCell(row, lean);
        appendCell(row, texts.intensity(day.intensity));
        appendCell(row, texts.targetGroups(day.targets));
        appendCell(row, valueOrEmpty(day.calories));
        appendCell(row, valueOrEmpty(day.protein));
        appendCell(row, valueOrEmpty(day.carbohydrate));
        appendCell(row, valueOrEmpty(day.fat));
        appendCell(row, texts.condition(day.condition));
        appendCell(row, texts.supplementGroups(day.supplements));
        appendCell(row, valueOrEmpty(static_cast<int64_t>(day.lines.size())));
        appendCell(row, formulaSafe(texts.file(day.dateNote, day.dateNoteBytes)));
        appendCell(row, formulaSafe(texts.file(day.memo, day.memoBytes)));
        row += "\r\n";
        passOn(out);
    }
}

}  // namespace

void exportCsv(const Diary& diary, const Statistics& statistics, const CsvOptions& options, OutputPieces& out) {
    if (options.utf8) out.bytes += kByteOrderMark;
    TableTexts texts(diary, options.utf8);
    if (options.table == CsvTable::Exercises) {
        appendCsvRow(out.bytes, texts.own(options.english ? headers(kExerciseHeadersEn) : headers(kExerciseHeadersJa)));
        exerciseRows(diary, statistics, texts, out);
    } else {
        appendCsvRow(out.bytes, texts.own(options.english ? headers(kDayHeadersEn) : headers(kDayHeadersJa)));
        dayRows(statistics, texts, out);
    }
    passOn(out, true);
}

void exportJson(const Diary& diary, const Statistics& statistics, OutputPieces& pieces) {
    std::string& out = pieces.bytes;
    out += "{\"generator\":\"sthenolog-report\",\"version\":1,\n\"files\":[";
    for (size_t i = 0; i < diary.files.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += dumped(fileJson(diary, i));
        passOn(pieces);
    }
    out += "],\n\"pathProblems\":[";
    for (size_t i = 0; i < diary.problems.size(); ++i) {
        const PathArgument& problem = diary.problems[i];
        Json json;
        json["path"] = problem.outputPath;
        json["problem"] = problemName(problem.finding);
        json["message"] = describeFinding(problem.finding);
        out += i == 0 ? "\n" : ",\n";
        out += dumped(json);
        passOn(pieces);
    }
    out += "],\n\"conflicts\":[";
    std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> superseded;
    for (size_t i = 0; i < diary.files.size(); ++i) {
        const MonthFile& file = diary.files[i];
        if (file.state == FileState::Superseded) superseded[{file.year, file.month}].push_back(i);
    }
    bool first = true;
    for (const MonthData& month : diary.months) {
        auto found = superseded.find({month.year, month.month});
        if (found == superseded.end()) continue;
        Json conflict;
        conflict["month"] = monthText(month.year, month.month);
        conflict["used"] = diary.files[month.file].outputPath;
        Json others = Json::array();
        for (size_t i : found->second) others.push_back(diary.files[i].outputPath);
        conflict["superseded"] = std::move(others);
        conflict["sameTime"] = diary.files[month.file].sameTime;
        out += first ? "\n" : ",\n";
        out += dumped(conflict);
        passOn(pieces);
        first = false;
    }
    Progress progress;
    computeProgress(statistics, progress);
    out += "],\n\"summary\":" + dumpedWide(summaryJson(diary, statistics, progress));
    out += ",\n\"bodyParts\":" + dumped(Json(std::vector<std::string>(diaryTexts().bodyParts, diaryTexts().bodyParts + kBodyPartCount)));
    out += ",\n\"exerciseColumns\":" + dumped(Json(std::vector<std::string>(std::begin(kLineColumns), std::end(kLineColumns))));
    out += ",\n\"historyColumns\":" + dumped(Json(std::vector<std::string>(std::begin(kHistoryColumns), std::end(kHistoryColumns))));
    out += ",\n\"months\":[";
    size_t next = 0;  // the days of the months lie in statistics.days in the same order
    for (size_t m = 0; m < diary.months.size(); ++m) {
        const MonthData& month = diary.months[m];
        out += m == 0 ? "\n" : ",\n";
        out += "{\"month\":" + dumped(Json(monthText(month.year, month.month))) +
               ",\"file\":" + dumped(Json(diary.files[month.file].outputPath)) + ",\"days\":[";
        for (size_t d = 0; d < month.days.size(); ++d, ++next) {
            out += d == 0 ? "\n" : ",\n";
            out += dumped(dayJson(diary, statistics.days[next]));
            passOn(pieces);
        }
        out += "]}";
    }
    out += "],\n\"exercises\":[";
    for (size_t i = 0; i < statistics.exercises.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += dumped(exerciseJson(diary, statistics, progress, i));
        passOn(pieces);
    }
    out += "],\n\"weeks\":[";
    for (size_t i = 0; i < statistics.weeks.size(); ++i) {
        const WeekVolume& week = statistics.weeks[i];
        Json json;
        json["week"] = isoWeekText(isoWeekOf(week.monday));
        json["monday"] = dateText(week.monday);
        Json volumes = Json::array();
        for (VolumeSum volume : week.volume100) volumes.push_back(wideKg(volume));
        json["volumeKg"] = std::move(volumes);
        out += i == 0 ? "\n" : ",\n";
        out += dumpedWide(json);
        passOn(pieces);
    }
    out += "]";
    appendProgressJson(pieces, diary, statistics, progress);
    out += "}\n";
    passOn(pieces, true);
}
