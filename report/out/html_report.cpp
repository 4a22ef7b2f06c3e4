// Writing the HTML report. Every coordinate is worked out in integers (tenths of a unit of the
// SVG's view box), so that the file has the same bytes on every platform.
#include "out/html_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "calendar_math.h"
#include "catalog.h"
#include "numbers/dates.h"
#include "out/page/page_files.h"
#include "out/out_texts.h"
#include "out/sha256.h"
#include "platform/console.h"
#include "read/diary_texts.h"
#include "read/file_report.h"
#include "read/read_texts.h"

namespace {

// Stands in the head for the hashes of the scripts until the page is whole.
const char kScriptHashes[] = "'script-hashes'";

// ---- Text ----

std::string escaped(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

// An own text ready for HTML.
std::string t(const char* text) { return escaped(text); }

std::string grouped(VolumeSum value) {
    std::string digits = volumeText(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return value < 0 ? "-" + out : out;
}

// Tenths as "12.3".
std::string tenths(int64_t value) {
    std::string sign = value < 0 ? "-" : "";
    int64_t magnitude = value < 0 ? -value : value;
    return sign + grouped(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

// A coordinate in tenths of a view-box unit, without grouping.
std::string c(int64_t value10) {
    std::string sign = value10 < 0 ? "-" : "";
    int64_t magnitude = value10 < 0 ? -value10 : value10;
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::string kg(VolumeSum value) { return grouped(value) + " kg"; }

std::string dateLabel(int64_t date) {
    int32_t year, month, day;
    dateOfDayNumber(date, year, month, day);
    return std::to_string(year) + kTextYear + std::to_string(month) + kTextMonth +
           std::to_string(day) + kHtmlDay;
}

// ---- Scales ----

// v in [v0, v1] onto [p0, p1]; the middle when the range is a point. Values are volumes at
// most, worked out in 128 bits so that the largest sums stay inside the frame.
int64_t scaled(VolumeSum v, VolumeSum v0, VolumeSum v1, int64_t p0, int64_t p1) {
    if (v1 == v0) return (p0 + p1) / 2;
    return static_cast<int64_t>(p0 + (v - v0) * (p1 - p0) / (v1 - v0));
}

struct Axis {
    VolumeSum low = 0;
    VolumeSum high = 1;
    VolumeSum step = 1;
};

// Round numbers around [low, high]: a step of 1, 2 or 5 times a power of ten, at most about
// six marks.
Axis niceAxis(VolumeSum low, VolumeSum high) {
    if (high < low) std::swap(low, high);
    Axis axis;
    VolumeSum span = std::max<VolumeSum>(high - low, 1);
    VolumeSum power = 1;
    for (;;) {
        bool found = false;
        for (VolumeSum factor : {1, 2, 5}) {
            if (span / (factor * power) <= 5) {
                axis.step = factor * power;
                found = true;
                break;
            }
        }
        if (found) break;
        power *= 10;
    }
    axis.low = (low >= 0 ? low / axis.step : -((-low + axis.step - 1) / axis.step)) * axis.step;
    axis.high = ((high + axis.step - 1) / axis.step) * axis.step;
    if (axis.high <= low && axis.high <= axis.low) axis.high = axis.low + axis.step;
    if (axis.high == axis.low) axis.high += axis.step;
    return axis;
}

// The marks of a time axis: the first days of months, or of years for a long span, few enough
// to be read.
std::vector<int64_t> timeMarks(int64_t first, int64_t last, bool& years) {
    std::vector<int64_t> marks;
    int32_t y0, m0, d0, y1, m1, d1;
    dateOfDayNumber(first, y0, m0, d0);
    dateOfDayNumber(last, y1, m1, d1);
    int64_t months = (static_cast<int64_t>(y1) - y0) * 12 + (m1 - m0);
    years = months > 18;
    if (!years) {
        int64_t step = months > 12 ? 3 : (months > 6 ? 2 : 1);
        for (int64_t i = 0; i <= months + 1; ++i) {
            int64_t index = static_cast<int64_t>(y0) * 12 + (m0 - 1) + i;
            int32_t year = static_cast<int32_t>(index / 12);
            int32_t month = static_cast<int32_t>(index % 12) + 1;
            if ((month - 1) % step != 0) continue;
            int64_t date = dayNumber(year, month, 1);
            if (date >= first && date <= last) marks.push_back(date);
        }
        return marks;
    }
    int64_t span = static_cast<int64_t>(y1) - y0;
    int64_t step = 1;
    for (int64_t candidate : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 10000, 100000, 1000000,
                              10000000, 100000000, 1000000000}) {
        step = candidate;
        if (span / candidate <= 10) break;
    }
    for (int64_t year = (y0 / step) * step; year <= y1; year += step) {
        int64_t date = dayNumber(static_cast<int32_t>(year), 1, 1);
        if (date >= first && date <= last) marks.push_back(date);
    }
    return marks;
}

std::string timeMarkLabel(int64_t date, bool years) {
    int32_t year, month, day;
    dateOfDayNumber(date, year, month, day);
    if (years) return std::to_string(year) + kTextYear;
    return std::to_string(year) + "/" + std::to_string(month);
}

// ---- Plot frame shared by the line charts ----

struct Frame {
    int64_t width = 8000;  // view box in tenths
    int64_t height = 3000;
    int64_t left = 600;
    int64_t right = 7400;
    int64_t top = 200;
    int64_t bottom = 2600;
};

std::string svgOpen(const Frame& frame, const std::string& id, const std::string& extra) {
    return "<svg class=\"chart\" id=\"" + id + "\" viewBox=\"0 0 " + c(frame.width) + " " +
           c(frame.height) + "\" preserveAspectRatio=\"xMidYMid meet\"" + extra + ">\n";
}

// Horizontal grid lines and the marks of a value axis on the left (or the right).
std::string valueAxis(const Frame& frame, const Axis& axis, bool rightSide, bool showLines,
                      int64_t unitTenths) {
    std::string out;
    for (VolumeSum value = axis.low; value <= axis.high; value += axis.step) {
        int64_t y = scaled(value, axis.low, axis.high, frame.bottom, frame.top);
        if (showLines)
            out += "<line class=\"grid\" x1=\"" + c(frame.left) + "\" x2=\"" + c(frame.right) +
                   "\" y1=\"" + c(y) + "\" y2=\"" + c(y) + "\"/>";
        std::string label = unitTenths == 10 ? grouped(value) : tenths(static_cast<int64_t>(value));
        if (rightSide)
            out += "<text class=\"mark\" x=\"" + c(frame.right + 60) + "\" y=\"" + c(y + 35) +
                   "\">" + label + "</text>";
        else
            out += "<text class=\"mark end\" x=\"" + c(frame.left - 60) + "\" y=\"" + c(y + 35) +
                   "\">" + label + "</text>";
    }
    return out + "\n";
}

std::string timeAxis(const Frame& frame, int64_t first, int64_t last) {
    bool years = false;
    std::string out;
    for (int64_t date : timeMarks(first, last, years)) {
        int64_t x = scaled(date, first, last, frame.left, frame.right);
        out += "<line class=\"tick\" x1=\"" + c(x) + "\" x2=\"" + c(x) + "\" y1=\"" +
               c(frame.bottom) + "\" y2=\"" + c(frame.bottom + 60) + "\"/><text class=\"mark mid\" x=\"" +
               c(x) + "\" y=\"" + c(frame.bottom + 220) + "\">" + escaped(timeMarkLabel(date, years)) +
               "</text>";
    }
    out += "<line class=\"frame\" x1=\"" + c(frame.left) + "\" x2=\"" + c(frame.right) + "\" y1=\"" +
           c(frame.bottom) + "\" y2=\"" + c(frame.bottom) + "\"/>\n";
    return out;
}

// ---- Sections ----

std::string summarySection(const Diary& diary, const Statistics& s) {
    std::string out = "<section id=\"summary\">\n<h2>1. " + t(kHtmlSummary) + "</h2>\n<dl class=\"summary\">\n";
    auto item = [&out](const std::string& label, const std::string& value) {
        out += "<div><dt>" + label + "</dt><dd>" + value + "</dd></div>\n";
    };
    if (!s.days.empty())
        item(t(kHtmlPeriod), escaped(dateLabel(s.days.front().date) + kHtmlUntil + dateLabel(s.days.back().date)));
    item(t(kHtmlMonths), grouped(static_cast<int64_t>(diary.months.size())) + " " + t(kHtmlMonthsUnit));
    item(t(kHtmlTrainingDays), grouped(s.trainingDays) + " " + t(kHtmlDay));
    item(t(kHtmlExerciseLines), grouped(s.exerciseLines) + " " + t(kTextLinesUnit));
    item(t(kHtmlTotalVolume), kg(s.totalVolume));
    int64_t days = static_cast<int64_t>(s.days.size());
    int64_t perWeek = days > 0 ? (s.trainingDays * 140 + days) / (2 * days) : 0;  // tenths
    item(t(kHtmlDaysPerWeek), tenths(perWeek) + " " + t(kHtmlDay));
    return out + "</dl>\n</section>\n";
}

struct BodySeries {
    const char* name;
    const char* cssClass;
    std::vector<std::pair<int64_t, int64_t>> points;  // date, value
};

std::string bodySection(const Diary& diary, const Statistics& s) {
    std::string out = "<section id=\"body\">\n<h2>2. " + t(kHtmlBody) + "</h2>\n";
    BodySeries weight{kHtmlWeight, "weight", {}};
    BodySeries lean{kHtmlLeanBodyMass, "lean", {}};
    BodySeries fat{kHtmlBodyFat, "fat", {}};
    for (const DayRef& ref : s.days) {
        const DayData& day = *ref.day;
        if (day.weight > 0) weight.points.emplace_back(ref.date, day.weight);
        if (day.bodyFat > 0) fat.points.emplace_back(ref.date, day.bodyFat);
        int32_t value = leanBodyMassValue(day.weight, day.bodyFat);
        if (value >= 0) lean.points.emplace_back(ref.date, value);
    }
    if (weight.points.empty() && fat.points.empty()) {
        out += "<p class=\"empty\">" + t(kHtmlNoBodyValues) + "</p>\n";
    } else {
        Frame frame;
        int64_t first = s.days.front().date;
        int64_t last = s.days.back().date;
        int64_t low = INT64_MAX, high = INT64_MIN;
        for (const BodySeries* series : {&weight, &lean}) {
            for (const auto& point : series->points) {
                low = std::min(low, point.second);
                high = std::max(high, point.second);
            }
        }
        if (low > high) low = 0, high = 1;
        Axis kgAxis = niceAxis(low, high);
        int64_t fatLow = INT64_MAX, fatHigh = INT64_MIN;
        for (const auto& point : fat.points) {
            fatLow = std::min(fatLow, point.second);
            fatHigh = std::max(fatHigh, point.second);
        }
        if (fatLow > fatHigh) fatLow = 0, fatHigh = 1;
        Axis fatAxis = niceAxis(fatLow, fatHigh);
        out += svgOpen(frame, "chart-body",
                       " data-chart=\"body\" data-first=\"" + dateText(first) + "\" data-last=\"" +
                           dateText(last) + "\" data-left=\"" + c(frame.left) + "\" data-right=\"" +
                           c(frame.right) + "\"");
        out += valueAxis(frame, kgAxis, false, true, 10);
        if (!fat.points.empty()) out += valueAxis(frame, fatAxis, true, false, 10);
        out += timeAxis(frame, first, last);
        for (BodySeries* series : {&weight, &lean, &fat}) {
            if (series->points.empty()) continue;
            const Axis& axis = series == &fat ? fatAxis : kgAxis;
            out += "<polyline class=\"line " + std::string(series->cssClass) + "\" data-series=\"" +
                   series->cssClass + "\" points=\"";
            bool firstPoint = true;
            for (const auto& point : series->points) {
                if (!firstPoint) out.push_back(' ');
                firstPoint = false;
                out += c(scaled(point.first, first, last, frame.left, frame.right)) + "," +
                       c(scaled(point.second * 10, axis.low * 10, axis.high * 10, frame.bottom, frame.top));
            }
            out += "\"/>\n";
        }
        out += "<line class=\"guide\" x1=\"0\" x2=\"0\" y1=\"" + c(frame.top) + "\" y2=\"" +
               c(frame.bottom) + "\" visibility=\"hidden\"/>\n</svg>\n";
        out += "<p class=\"legend\"><span class=\"key weight\"></span>" + t(kHtmlWeight) +
               " (kg) <span class=\"key lean\"></span>" + t(kHtmlLeanBodyMass) +
               " (kg) <span class=\"key fat\"></span>" + t(kHtmlBodyFatAxis) + "</p>\n";
    }
    out += "<h3>" + t(kHtmlMonthlyAverages) + "</h3>\n<table class=\"numbers\">\n<thead><tr><th>" + t(kHtmlMonth) +
           "</th><th>" + t(kHtmlWeight) + " (kg)</th><th>" + t(kHtmlBodyFat) + " (%)</th><th>" +
           t(kHtmlLeanBodyMass) + " (kg)</th></tr></thead>\n<tbody>\n";
    for (size_t m = 0; m < diary.months.size(); ++m) {
        const BodyAverage& average = s.monthAverages[m];
        auto cell = [](int64_t value) { return value < 0 ? std::string(kHtmlNone) : tenths(value); };
        out += "<tr><td>" + escaped(monthLabel(diary.months[m].year, diary.months[m].month)) + "</td><td>" +
               cell(average.weight) + "</td><td>" + cell(average.bodyFat) + "</td><td>" +
               cell(average.leanBodyMass) + "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n</section>\n";
}

// The shade of a day: 0 no training, 1..4 by its volume against the largest day's.
int shadeOf(const DayRef& day, int64_t maxVolume) {
    if (day.day->lines.empty()) return 0;
    if (maxVolume <= 0 || day.volume <= 0) return 1;
    return 1 + static_cast<int>((3 * static_cast<VolumeSum>(day.volume) + maxVolume - 1) / maxVolume);
}

std::string calendarSection(const Statistics& s) {
    std::string out = "<section id=\"calendar\">\n<h2>3. " + t(kHtmlCalendar) + "</h2>\n<p class=\"note\">" +
                      t(kHtmlCalendarNote) + "</p>\n";
    const int64_t pitch = 130;  // tenths: a cell of 11 and a gap of 2
    const int64_t left = 300;
    const int64_t top = 200;
    const std::string weekdays = kHtmlWeekdaysMondayFirst;
    size_t i = 0;
    while (i < s.days.size()) {
        int32_t year, month, day;
        dateOfDayNumber(s.days[i].date, year, month, day);
        int64_t yearStart = mondayOf(dayNumber(year, 1, 1));
        int64_t columns = (mondayOf(dayNumber(year, 12, 31)) - yearStart) / 7 + 1;
        int64_t width = left + columns * pitch + 50;
        int64_t height = top + 7 * pitch + 50;
        out += "<div class=\"year\"><span class=\"year-label\">" + std::to_string(year) + "</span>";
        out += "<svg class=\"chart calendar\" id=\"calendar-" + std::to_string(year) + "\" viewBox=\"0 0 " +
               c(width) + " " + c(height) + "\" data-chart=\"calendar\">\n";
        for (int row : {0, 2, 4}) {
            // 月, 水, 金: three characters of three bytes each in UTF-8.
            out += "<text class=\"mark end\" x=\"" + c(left - 40) + "\" y=\"" + c(top + row * pitch + 95) + "\">" +
                   weekdays.substr(static_cast<size_t>(row) * 3, 3) + "</text>";
        }
        for (int32_t m = 1; m <= 12; ++m) {
            int64_t column = (mondayOf(dayNumber(year, m, 1)) - yearStart) / 7;
            out += "<text class=\"mark\" x=\"" + c(left + column * pitch) + "\" y=\"" + c(top - 50) + "\">" +
                   std::to_string(m) + "</text>";
        }
        out += "\n";
        for (; i < s.days.size(); ++i) {
            int32_t y, mo, da;
            dateOfDayNumber(s.days[i].date, y, mo, da);
            if (y != year) break;
            int64_t date = s.days[i].date;
            int64_t column = (mondayOf(date) - yearStart) / 7;
            int row = (weekdayOf(date) + 6) % 7;
            out += "<rect class=\"c" + std::to_string(shadeOf(s.days[i], s.maxDayVolume)) + "\" x=\"" +
                   c(left + column * pitch) + "\" y=\"" + c(top + row * pitch) +
                   "\" width=\"11\" height=\"11\" data-d=\"" + dateText(date) + "\"/>";
            if (i % 8 == 7) out += "\n";
        }
        out += "\n</svg></div>\n";
    }
    out += "<p class=\"legend\">" + t(kHtmlRestDay) + " <span class=\"key c0\"></span> &nbsp; " + t(kHtmlLess);
    for (int level = 1; level <= 4; ++level) out += " <span class=\"key c" + std::to_string(level) + "\"></span>";
    return out + " " + t(kHtmlMore) + "</p>\n</section>\n";
}

std::string weeklySection(const Statistics& s) {
    std::string out = "<section id=\"weekly\">\n<h2>4. " + t(kHtmlWeekly) + "</h2>\n<p class=\"note\">" +
                      t(kHtmlWeeklyNote) + "</p>\n";
    if (s.trainingDays == 0 || s.weeks.empty()) return out + "<p class=\"empty\">" + t(kHtmlNoTraining) + "</p>\n</section>\n";
    Frame frame;
    frame.right = 7800;
    frame.bottom = 2500;
    int64_t first = s.weeks.front().monday;
    int64_t last = s.weeks.back().monday;
    int64_t slots = (last - first) / 7 + 1;
    VolumeSum highest = 0;
    bool used[kBodyPartCount] = {};
    for (const WeekVolume& week : s.weeks) {
        VolumeSum total = 0;
        for (int p = 0; p < kBodyPartCount; ++p) {
            total += week.volume[p];
            if (week.volume[p] > 0) used[p] = true;
        }
        highest = std::max(highest, total);
    }
    Axis axis = niceAxis(0, std::max<VolumeSum>(highest, 1));
    out += svgOpen(frame, "chart-weekly", " data-chart=\"weekly\"");
    out += valueAxis(frame, axis, false, true, 10);
    out += timeAxis(frame, first, last + 6);
    int64_t plot = frame.right - frame.left;
    int64_t slotWidth = plot / slots;
    int64_t barWidth = std::max<int64_t>(slotWidth * 8 / 10, 1);
    for (size_t w = 0; w < s.weeks.size(); ++w) {
        const WeekVolume& week = s.weeks[w];
        int64_t x = frame.left + (week.monday - first) / 7 * plot / slots;
        VolumeSum below = 0;
        for (int p = 0; p < kBodyPartCount; ++p) {
            if (week.volume[p] <= 0) continue;
            int64_t y0 = scaled(below, axis.low, axis.high, frame.bottom, frame.top);
            below += week.volume[p];
            int64_t y1 = scaled(below, axis.low, axis.high, frame.bottom, frame.top);
            out += "<rect class=\"p" + std::to_string(p) + "\" x=\"" + c(x) + "\" y=\"" + c(y1) + "\" width=\"" +
                   c(barWidth) + "\" height=\"" + c(std::max<int64_t>(y0 - y1, 1)) + "\" data-w=\"" +
                   std::to_string(w) + "\" data-p=\"" + std::to_string(p) + "\"/>";
        }
        out += "\n";
    }
    out += "</svg>\n<p class=\"legend\">";
    for (int p = 0; p < kBodyPartCount; ++p) {
        if (!used[p]) continue;
        out += "<span class=\"key p" + std::to_string(p) + "\"></span>" + escaped(bodyPartText(p)) + " ";
    }
    return out + "</p>\n</section>\n";
}

std::string setText(const Statistics& s, const Session& session) {
    return kg(session.best->weight) + " " + kHtmlTimes + " " + std::to_string(session.best->reps) +
           kHtmlRepsUnit + " (" + dateText(s.days[session.day].date) + ")";
}

std::string exercisesSection(const Diary& diary, const Statistics& s) {
    std::string out = "<section id=\"exercises\">\n<h2>5. " + t(kHtmlExercises) + "</h2>\n";
    if (s.exercises.empty()) return out + "<p class=\"empty\">" + t(kHtmlNoTraining) + "</p>\n</section>\n";
    out += "<table class=\"exercises\">\n<thead><tr><th>" + t(kHtmlExercise) + "</th><th>" + t(kHtmlBodyPart) +
           "</th><th>" + t(kHtmlSessions) + "</th><th>" + t(kHtmlFirst) + "</th><th>" + t(kHtmlLast) + "</th><th>" +
           t(kHtmlBestSet) + "</th><th>" + t(kHtmlBestE1rm) + "</th><th>" + t(kHtmlLargestVolume) +
           "</th></tr></thead>\n<tbody>\n";
    for (const ExerciseStats& exercise : s.exercises) {
        std::string best = kHtmlNone;
        std::string e1rm = kHtmlNone;
        if (exercise.bestSession >= 0) {
            const Session& session = exercise.sessions[static_cast<size_t>(exercise.bestSession)];
            best = setText(s, session);
            e1rm = tenths(tenthsOf30ths(session.e1rm30)) + " kg (" + dateText(s.days[session.day].date) + ")";
        }
        const Session& largest = exercise.sessions[static_cast<size_t>(exercise.largestSession)];
        out += "<tr><td>" + escaped(diary.names[exercise.name]) + "</td><td>" + escaped(bodyPartText(exercise.bodyPart)) +
               "</td><td class=\"n\">" + grouped(static_cast<int64_t>(exercise.sessions.size())) + "</td><td>" +
               dateText(s.days[exercise.sessions.front().day].date) + "</td><td>" +
               dateText(s.days[exercise.sessions.back().day].date) + "</td><td>" + escaped(best) + "</td><td>" +
               escaped(e1rm) + "</td><td>" + kg(largest.volume) + " (" + dateText(s.days[largest.day].date) +
               ")</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";

    std::vector<size_t> charted = chartedExercises(s);
    if (!charted.empty()) {
        out += "<h3>" + t(kHtmlE1rmCharts) + "</h3>\n<p class=\"note\">" + t(kHtmlE1rmNote) + "</p>\n";
        out += "<p class=\"legend\"><span class=\"key pt\"></span>" + t(kHtmlSessionPoint) +
               " <span class=\"key pr\"></span>" + t(kHtmlRecord) + "</p>\n<div class=\"e1rm-charts\">\n";
    }
    for (size_t e : charted) {
        const ExerciseStats& exercise = s.exercises[e];
        // Half the width of the other charts (two side by side), so the texts keep their size.
        Frame frame;
        frame.width = 4200;
        frame.height = 2200;
        frame.left = 500;
        frame.right = 4000;
        frame.top = 150;
        frame.bottom = 1850;
        int64_t first = s.days[exercise.sessions.front().day].date;
        int64_t last = s.days[exercise.sessions.back().day].date;
        int64_t low = INT64_MAX, high = INT64_MIN;
        for (const Session& session : exercise.sessions) {
            if (session.best == nullptr) continue;
            low = std::min(low, tenthsOf30ths(session.e1rm30));
            high = std::max(high, tenthsOf30ths(session.e1rm30));
        }
        Axis axis = niceAxis(low / 10, (high + 9) / 10);
        int64_t axisLow = static_cast<int64_t>(axis.low), axisHigh = static_cast<int64_t>(axis.high);
        out += "<figure class=\"e1rm\"><figcaption>" + escaped(diary.names[exercise.name]) + " <small>(" +
               escaped(bodyPartText(exercise.bodyPart)) + ")</small></figcaption>\n";
        out += svgOpen(frame, "chart-e1rm-" + std::to_string(e), " data-chart=\"e1rm\" data-exercise=\"" +
                                                                   std::to_string(e) + "\"");
        out += valueAxis(frame, axis, false, true, 10);
        out += timeAxis(frame, first, last);
        std::string line;
        std::string points;
        for (size_t k = 0; k < exercise.sessions.size(); ++k) {
            const Session& session = exercise.sessions[k];
            if (session.best == nullptr) continue;
            int64_t x = scaled(s.days[session.day].date, first, last, frame.left, frame.right);
            int64_t y = scaled(tenthsOf30ths(session.e1rm30), axisLow * 10, axisHigh * 10, frame.bottom, frame.top);
            if (!line.empty()) line.push_back(' ');
            line += c(x) + "," + c(y);
            points += std::string("<circle class=\"") + (session.record ? "pt pr" : "pt") + "\" cx=\"" + c(x) +
                      "\" cy=\"" + c(y) + "\" r=\"" + (session.record ? "4" : "2.5") + "\" data-e=\"" +
                      std::to_string(e) + "\" data-s=\"" + std::to_string(k) + "\"/>";
            if (k % 8 == 7) points += "\n";
        }
        out += "<polyline class=\"line e1rm\" points=\"" + line + "\"/>\n" + points + "\n</svg></figure>\n";
    }
    if (!charted.empty()) out += "</div>\n";
    return out + "</section>\n";
}

std::string filesSection(const Diary& diary) {
    std::string out = "<section id=\"files\">\n<h2>6. " + t(kHtmlFiles) + "</h2>\n<table class=\"files\">\n<thead><tr><th>" +
                      t(kHtmlFile) + "</th><th>" + t(kHtmlState) + "</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < diary.files.size(); ++i) {
        const MonthFile& file = diary.files[i];
        const char* kind = file.state == FileState::Read ? "read" : file.state == FileState::Superseded ? "superseded" : "skipped";
        out += "<tr class=\"" + std::string(kind) + "\"><td>" + escaped(file.outputPath) + "</td><td>" +
               escaped(describeFile(diary, i, Naming::InOutput)) + "</td></tr>\n";
    }
    for (const PathArgument& problem : diary.problems)
        out += "<tr class=\"skipped\"><td>" + escaped(problem.outputPath) + "</td><td>" +
               escaped(describeFinding(problem.finding)) + "</td></tr>\n";
    return out + "</tbody>\n</table>\n</section>\n";
}

// Puts the hashes of the page's scripts into its Content-Security-Policy, in place of the
// marker in its head: each script element that the browser runs, hashed from the very bytes
// between its tags, so that the policy follows every change of the scripts. No text of the
// diary can make a script element or the marker before the head's: every text is escaped.
void allowOwnScripts(std::string& page) {
    std::string hashes;
    for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at)) {
        size_t open = page.find('>', at);
        size_t close = page.find("</script>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        std::string tag = page.substr(at, open - at);
        if (tag.find("type=\"application/json\"") == std::string::npos)
            hashes += (hashes.empty() ? "" : " ") + std::string("'sha256-") + base64(sha256(page.substr(open + 1, close - open - 1))) + "'";
        at = close;
    }
    size_t marker = page.find(kScriptHashes);
    if (marker != std::string::npos) page.replace(marker, sizeof kScriptHashes - 1, hashes.empty() ? "'none'" : hashes);
}

// Appends the document for a script element: "<" written as its escape, so that no text of
// the diary can end the element.
void appendEmbeddedJson(std::string& out, const std::string& json) {
    size_t start = 0;
    for (size_t at = json.find('<'); at != std::string::npos; at = json.find('<', start)) {
        out.append(json, start, at - start);
        out += "\\u003c";
        start = at + 1;
    }
    out.append(json, start, std::string::npos);
}

// The texts of the hover details, for the script.
std::string hoverLabels() {
    std::string out = "{";
    const std::pair<const char*, const char*> labels[] = {
        {"volume", kHtmlVolume},      {"exercises", kHtmlExercise}, {"lines", kTextLinesUnit},
        {"rest", kHtmlRestDay},       {"times", kHtmlTimes},        {"reps", kHtmlRepsUnit},
        {"e1rm", kHtmlE1rm},          {"record", kHtmlRecord},      {"weight", kHtmlWeight},
        {"lean", kHtmlLeanBodyMass}, {"fat", kHtmlBodyFat},        {"until", kHtmlUntil},
    };
    for (const auto& label : labels) {
        if (out.size() > 1) out += ",";
        out += "\"" + std::string(label.first) + "\":\"" + std::string(label.second) + "\"";
    }
    return out + "}";
}

}  // namespace

std::vector<size_t> chartedExercises(const Statistics& statistics) {
    std::vector<size_t> charted;
    for (size_t e = 0; e < statistics.exercises.size() && charted.size() < 8; ++e) {
        if (statistics.exercises[e].bestSession >= 0) charted.push_back(e);
    }
    return charted;
}

std::string buildHtmlReport(const Diary& diary, const Statistics& statistics, const std::string& json) {
    std::string period;
    if (!statistics.days.empty())
        period = dateLabel(statistics.days.front().date) + kHtmlUntil + dateLabel(statistics.days.back().date);
    std::string out;
    out.reserve(json.size() + 64 * 1024 + statistics.days.size() * 200);
    out += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The page's own scripts are allowed by their hashes, put in by allowOwnScripts.
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
           "script-src " + std::string(kScriptHashes) + "; img-src data:; base-uri 'none'; form-action 'none'\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<meta name=\"generator\" content=\"sthenolog-report\">\n";
    out += "<title>" + t(kHtmlTitle) + (period.empty() ? "" : " " + escaped(period)) + "</title>\n";
    // The look for screen and A4 print, out/page/report.css.
    out += "<style>\n" + std::string(kPageStyle) + "</style>\n</head>\n<body>\n";
    out += "<header><h1>" + t(kHtmlTitle) + "</h1><p class=\"period\">" + escaped(period) + "</p></header>\n";
    out += summarySection(diary, statistics);
    out += bodySection(diary, statistics);
    out += calendarSection(statistics);
    out += weeklySection(statistics);
    out += exercisesSection(diary, statistics);
    out += filesSection(diary);
    out += "<div id=\"tip\" hidden></div>\n";
    out += "<script type=\"application/json\" id=\"sthenolog-data\">\n";
    appendEmbeddedJson(out, json);
    out += "</script>\n";
    out += "<script type=\"application/json\" id=\"sthenolog-labels\">" + hoverLabels() + "</script>\n";
    // The hover details, out/page/report.js: numbers from the embedded document, texts set as
    // text only.
    out += "<script>\n" + std::string(kPageScript) + "</script>\n</body>\n</html>\n";
    allowOwnScripts(out);
    return out;
}
