// Building the CSV tables and the JSON document.
#include "out/export_data.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <map>

#include "calendar_math.h"
#include "catalog.h"
#include "numbers/dates.h"
#include "out/csv.h"
#include "out/day_texts.h"
#include "out/out_texts.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "platform/text_convert.h"
#include "read/file_report.h"

using Json = nlohmann::ordered_json;

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Texts of a row are CP932; for a UTF-8 file each is converted on its own, so that a damaged
// character never reaches into the next field.
void appendRow(std::string& out, std::vector<std::string>& fields, bool utf8) {
    if (utf8) {
        for (std::string& field : fields) field = cp932ToUtf8(field);
    }
    appendCsvRow(out, fields);
}

template <size_t N>
std::vector<std::string> headers(const char* const (&texts)[N]) {
    return std::vector<std::string>(texts, texts + N);
}

std::string monthText(int32_t year, int32_t month) {
    std::string text = dateText(dayNumber(year, month, 1));
    return text.substr(0, text.size() - 3);
}

Json utf8(const std::string& cp932) { return Json(cp932ToUtf8(cp932)); }

Json utf8List(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const std::string& text : texts) list.push_back(cp932ToUtf8(text));
    return list;
}

// A number the panels show as an empty field when it is 0: null then.
Json shownValue(int64_t value) { return value == 0 ? Json(nullptr) : Json(value); }

Json e1rmValue(int64_t e1rm30) {
    return e1rm30 == kNoE1rm ? Json(nullptr) : Json(static_cast<double>(e1rm30) / 30.0);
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
    }
    return "";
}

bool holdsMonth(const MonthFile& file) {
    return file.state == FileState::Read || file.state == FileState::Superseded ||
           (file.state == FileState::Incomplete && file.year != 0);
}

Json fileJson(const Diary& diary, size_t index) {
    const MonthFile& file = diary.files[index];
    Json json;
    json["path"] = shown(file.path);
    json["status"] = statusName(file.state);
    json["message"] = describeFile(diary, index);
    json["month"] = holdsMonth(file) ? Json(monthText(file.year, file.month)) : Json(nullptr);
    json["line"] = file.line > 0 ? Json(file.line) : Json(nullptr);
    json["cutTexts"] = file.cutTexts;
    json["firstCutLine"] = file.firstCutLine > 0 ? Json(file.firstCutLine) : Json(nullptr);
    json["modified"] = file.modified != 0 ? Json(localTimeText(file.modified)) : Json(nullptr);
    json["otherFile"] = file.otherFile >= 0
                            ? Json(shown(diary.files[static_cast<size_t>(file.otherFile)].path))
                            : Json(nullptr);
    return json;
}

// The UTF-8 forms of the texts that repeat: exercise names and body parts, converted once.
struct Names {
    std::vector<std::string> exercises;
    std::string bodyParts[kBodyPartCount];
};

Names namesOf(const Diary& diary) {
    Names names;
    names.exercises.reserve(diary.names.size());
    for (const std::string& name : diary.names) names.exercises.push_back(cp932ToUtf8(name));
    for (int i = 0; i < kBodyPartCount; ++i) names.bodyParts[i] = cp932ToUtf8(kBodyPartNames[i]);
    return names;
}

// An exercise line as an array in the order of kLineColumns.
const char* const kHistoryColumns[] = {"date", "volumeKg", "bestWeightKg", "bestReps",
                                       "bestE1rmKg", "record"};

const char* const kLineColumns[] = {"number", "name", "bodyPart", "weightKg", "reps",
                                    "sets",   "volumeKg", "e1rmKg", "note"};

Json lineJson(const Names& names, const ExerciseLine& line) {
    Json json = Json::array();
    auto& items = json.get_ref<Json::array_t&>();
    items.reserve(9);
    items.emplace_back(line.number);
    items.emplace_back(names.exercises[line.name]);
    items.emplace_back(line.bodyPart);
    items.emplace_back(line.weight);
    items.emplace_back(line.reps);
    items.emplace_back(line.sets);
    items.emplace_back(lineVolume(line));
    items.emplace_back(e1rmValue(lineE1rm30(line)));
    items.emplace_back(line.note.empty() ? std::string() : cp932ToUtf8(line.note));
    return json;
}

Json dayJson(const Names& names, const DayRef& ref) {
    const DayData& day = *ref.day;
    Json json;
    json["date"] = dateText(ref.date);
    json["weekday"] = utf8(weekdayText(ref.date));
    json["height"] = shownValue(day.height);
    json["weight"] = shownValue(day.weight);
    json["bodyFat"] = shownValue(day.bodyFat);
    int32_t lean = leanBodyMassValue(day.weight, day.bodyFat);
    json["leanBodyMass"] = lean >= 0 ? Json(lean) : Json(nullptr);
    json["intensity"] = day.intensity;
    std::string intensity = intensityText(day.intensity);
    json["intensityText"] = intensity.empty() ? Json(nullptr) : utf8(intensity);
    json["targets"] = day.targets;
    json["targetTexts"] = utf8List(targetTexts(day.targets));
    json["calories"] = shownValue(day.calories);
    json["protein"] = shownValue(day.protein);
    json["carbohydrate"] = shownValue(day.carbohydrate);
    json["fat"] = shownValue(day.fat);
    json["condition"] = day.condition;
    std::string condition = conditionText(day.condition);
    json["conditionText"] = condition.empty() ? Json(nullptr) : utf8(condition);
    json["supplements"] = day.supplements;
    json["supplementTexts"] = utf8List(supplementTexts(day.supplements));
    json["dateNote"] = utf8(day.dateNote);
    json["memo"] = utf8(day.memo);
    json["volumeKg"] = ref.volume;
    Json lines = Json::array();
    lines.get_ref<Json::array_t&>().reserve(day.lines.size());
    for (const ExerciseLine& line : day.lines) lines.push_back(lineJson(names, line));
    json["exercises"] = std::move(lines);
    return json;
}

Json setJson(const Statistics& statistics, const Session& session) {
    if (session.best == nullptr) return Json(nullptr);
    Json json;
    json["date"] = dateText(statistics.days[session.day].date);
    json["weightKg"] = session.best->weight;
    json["reps"] = session.best->reps;
    json["e1rmKg"] = e1rmValue(session.e1rm30);
    return json;
}

Json exerciseJson(const Names& names, const Statistics& statistics, const ExerciseStats& stats) {
    Json json;
    json["name"] = names.exercises[stats.name];
    json["bodyPart"] = stats.bodyPart;
    json["bodyPartName"] = names.bodyParts[stats.bodyPart];
    json["sessions"] = stats.sessions.size();
    json["firstDate"] = dateText(statistics.days[stats.sessions.front().day].date);
    json["lastDate"] = dateText(statistics.days[stats.sessions.back().day].date);
    json["bestSet"] = stats.bestSession >= 0
                          ? setJson(statistics, stats.sessions[static_cast<size_t>(stats.bestSession)])
                          : Json(nullptr);
    const Session& largest = stats.sessions[static_cast<size_t>(stats.largestSession)];
    json["largestSessionVolume"] = {{"date", dateText(statistics.days[largest.day].date)},
                                    {"volumeKg", largest.volume}};
    Json history = Json::array();
    for (const Session& session : stats.sessions) {
        // In the order of kHistoryColumns.
        bool best = session.best != nullptr;
        history.push_back(Json{dateText(statistics.days[session.day].date), session.volume,
                               best ? Json(session.best->weight) : Json(nullptr),
                               best ? Json(session.best->reps) : Json(nullptr),
                               e1rmValue(session.e1rm30), session.record});
    }
    json["history"] = std::move(history);
    return json;
}

Json summaryJson(const Diary& diary, const Statistics& statistics) {
    Json json;
    bool any = !statistics.days.empty();
    json["firstDate"] = any ? Json(dateText(statistics.days.front().date)) : Json(nullptr);
    json["lastDate"] = any ? Json(dateText(statistics.days.back().date)) : Json(nullptr);
    json["months"] = diary.months.size();
    json["days"] = statistics.days.size();
    json["trainingDays"] = statistics.trainingDays;
    json["exerciseLines"] = statistics.exerciseLines;
    json["totalVolumeKg"] = statistics.totalVolume;
    json["trainingDaysPerWeek"] =
        any ? static_cast<double>(statistics.trainingDays) * 7.0 / static_cast<double>(statistics.days.size())
            : 0.0;
    return json;
}

std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string exportCsv(const Diary& diary, const Statistics& statistics, const CsvOptions& options) {
    std::string out;
    if (options.utf8) out += kByteOrderMark;
    std::vector<std::string> fields;
    if (options.table == CsvTable::Exercises) {
        fields = options.english ? headers(kExerciseHeadersEn) : headers(kExerciseHeadersJa);
        appendRow(out, fields, options.utf8);
        for (const DayRef& ref : statistics.days) {
            std::string date = dateText(ref.date);
            std::string weekday = weekdayText(ref.date);
            for (const ExerciseLine& line : ref.day->lines) {
                fields = {date,
                          weekday,
                          std::to_string(line.number),
                          diary.names[line.name],
                          bodyPartName(line.bodyPart),
                          std::to_string(line.weight),
                          std::to_string(line.reps),
                          std::to_string(line.sets),
                          std::to_string(lineVolume(line)),
                          line.note};
                appendRow(out, fields, options.utf8);
            }
        }
        return out;
    }
    fields = options.english ? headers(kDayHeadersEn) : headers(kDayHeadersJa);
    appendRow(out, fields, options.utf8);
    for (const DayRef& ref : statistics.days) {
        const DayData& day = *ref.day;
        char lean[16];
        leanBodyMass(day.weight, day.bodyFat, lean);
        fields = {dateText(ref.date),
                  weekdayText(ref.date),
                  valueOrEmpty(day.height),
                  valueOrEmpty(day.weight),
                  valueOrEmpty(day.bodyFat),
                  lean,
                  intensityText(day.intensity),
                  joinedTexts(targetTexts(day.targets)),
                  valueOrEmpty(day.calories),
                  valueOrEmpty(day.protein),
                  valueOrEmpty(day.carbohydrate),
                  valueOrEmpty(day.fat),
                  conditionText(day.condition),
                  joinedTexts(supplementTexts(day.supplements)),
                  valueOrEmpty(static_cast<int64_t>(day.lines.size())),
                  day.dateNote,
                  day.memo};
        appendRow(out, fields, options.utf8);
    }
    return out;
}

std::string exportJson(const Diary& diary, const Statistics& statistics) {
    std::string out = "{\"generator\":\"sthenolog-report\",\"version\":1,\n\"files\":[";
    for (size_t i = 0; i < diary.files.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += dumped(fileJson(diary, i));
    }
    out += "],\n\"pathProblems\":[";
    for (size_t i = 0; i < diary.problems.size(); ++i) {
        const PathArgument& problem = diary.problems[i];
        Json json;
        json["path"] = shown(problem.path);
        json["problem"] = problem.finding == PathFinding::Missing       ? "missing"
                          : problem.finding == PathFinding::NoMonthFile ? "no-month-file"
                                                                        : "unreadable";
        json["message"] = describeFinding(problem.finding);
        out += i == 0 ? "\n" : ",\n";
        out += dumped(json);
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
        conflict["used"] = shown(diary.files[month.file].path);
        Json others = Json::array();
        for (size_t i : found->second) others.push_back(shown(diary.files[i].path));
        conflict["superseded"] = std::move(others);
        out += first ? "\n" : ",\n";
        out += dumped(conflict);
        first = false;
    }
    out += "],\n\"summary\":" + dumped(summaryJson(diary, statistics));
    Names names = namesOf(diary);
    out += ",\n\"bodyParts\":" + dumped(Json(std::vector<std::string>(names.bodyParts, names.bodyParts + kBodyPartCount)));
    out += ",\n\"exerciseColumns\":" + dumped(Json(std::vector<std::string>(std::begin(kLineColumns), std::end(kLineColumns))));
    out += ",\n\"historyColumns\":" + dumped(Json(std::vector<std::string>(std::begin(kHistoryColumns), std::end(kHistoryColumns))));
    out += ",\n\"months\":[";
    size_t next = 0;  // the days of the months lie in statistics.days in the same order
    for (size_t m = 0; m < diary.months.size(); ++m) {
        const MonthData& month = diary.months[m];
        out += m == 0 ? "\n" : ",\n";
        out += "{\"month\":" + dumped(Json(monthText(month.year, month.month))) +
               ",\"file\":" + dumped(Json(shown(diary.files[month.file].path))) + ",\"days\":[";
        for (size_t d = 0; d < month.days.size(); ++d, ++next) {
            out += d == 0 ? "\n" : ",\n";
            out += dumped(dayJson(names, statistics.days[next]));
        }
        out += "]}";
    }
    out += "],\n\"exercises\":[";
    for (size_t i = 0; i < statistics.exercises.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += dumped(exerciseJson(names, statistics, statistics.exercises[i]));
    }
    out += "],\n\"weeks\":[";
    for (size_t i = 0; i < statistics.weeks.size(); ++i) {
        const WeekVolume& week = statistics.weeks[i];
        Json json;
        json["week"] = isoWeekText(isoWeekOf(week.monday));
        json["monday"] = dateText(week.monday);
        json["volumeKg"] = Json(std::vector<int64_t>(week.volume, week.volume + kBodyPartCount));
        out += i == 0 ? "\n" : ",\n";
        out += dumped(json);
    }
    out += "]}\n";
    return out;
}
