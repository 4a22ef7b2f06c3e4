// Writing the HTML report: the page's frame (headings, notes, the files table), its style and
// script, and the numbers the script draws every chart and table from.
#include "out/html_report.h"

#include <string>

#include "out/out_texts.h"
#include "out/page/page_files.h"
#include "out/page_data.h"
#include "out/sha256.h"
#include "platform/console.h"
#include "read/file_report.h"

namespace {

// Stands in the head for the hashes of the scripts until the page is whole.
const char kScriptHashes[] = "'script-hashes'";
// The type of the element that holds the page's data: a type the browser does not run.
const char kDataType[] = "type=\"application/octet-stream\"";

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

std::string sectionStart(const char* id, int number, const char* heading) {
    return std::string("<section id=\"") + id + "\">\n<h2>" + std::to_string(number) + ". " + t(heading) + "</h2>\n";
}

std::string note(const std::string& text) { return "<p class=\"note\">" + text + "</p>\n"; }

// A place the script fills.
std::string place(const char* id, const char* cssClass = nullptr) {
    std::string out = std::string("<div id=\"") + id + "\"";
    if (cssClass != nullptr) out += std::string(" class=\"") + cssClass + "\"";
    return out + "></div>\n";
}

std::string filesSection(const Diary& diary) {
    std::string out = sectionStart("files", 7, kHtmlFiles) + "<table class=\"files\">\n<thead><tr><th>" +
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

// The names counted as one exercise, as the names file and --same joined them.
std::string joinedNames(const Diary& diary) {
    if (diary.joins.empty()) return "";
    std::string out = "<p class=\"note\" id=\"joined-names\">" + t(kHtmlJoinedNames);
    for (size_t i = 0; i < diary.joins.size(); ++i) {
        out += i == 0 ? " " : t(kHtmlJoinedSeparator);
        out += "<span class=\"name\">" + escaped(diary.names[diary.joins[i].first]) + "</span> → <span class=\"name\">" +
               escaped(diary.names[diary.joins[i].second]) + "</span>";
    }
    return out + "</p>\n";
}

// The exercises whose load includes the body weight.
std::string bodyWeightNames(const Diary& diary, const Statistics& statistics) {
    std::string names;
    for (const ExerciseStats& exercise : statistics.exercises) {
        if (!exercise.bodyWeight) continue;
        names += (names.empty() ? " " : t(kHtmlJoinedSeparator)) + "<span class=\"name\">" +
                 escaped(diary.names[exercise.name]) + "</span>";
    }
    return names.empty() ? "" : "<p class=\"note\" id=\"body-weight-names\">" + t(kHtmlBodyWeightNames) + names + "</p>\n";
}

// Puts the hashes of the page's scripts into its Content-Security-Policy, in place of the
// marker in its head: each script element that the browser runs (all but the data's),
// hashed from the very bytes between its tags, so that the policy follows every change of the
// scripts. No text of the diary can make a script element or the marker before the head's:
// every text is escaped, and the data is Base64.
void allowOwnScripts(std::string& page) {
    std::string hashes;
    for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at)) {
        size_t open = page.find('>', at);
        size_t close = page.find("</script>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        std::string tag = page.substr(at, open - at);
        if (tag.find(kDataType) == std::string::npos)
            hashes += (hashes.empty() ? "" : " ") + std::string("'sha256-") + base64(sha256(page.substr(open + 1, close - open - 1))) + "'";
        at = close;
    }
    size_t marker = page.find(kScriptHashes);
    if (marker != std::string::npos) page.replace(marker, sizeof kScriptHashes - 1, hashes.empty() ? "'none'" : hashes);
}

}  // namespace

std::string buildHtmlReport(const Diary& diary, const Statistics& statistics, const Progress& progress,
                            const PageChoices& choices) {
    std::string out;
    out.reserve(128 * 1024 + statistics.days.size() * 8 + statistics.exerciseLines * 8);
    out += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The page's own scripts are allowed by their hashes, put in by allowOwnScripts.
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
           "script-src " + std::string(kScriptHashes) + "; img-src data:; base-uri 'none'; form-action 'none'\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<meta name=\"generator\" content=\"sthenolog-report\">\n";
    out += "<title>" + t(kHtmlTitle) + "</title>\n";
    // The look for screen and A4 print, out/page/report.css.
    out += "<style>\n" + std::string(kPageStyle) + "</style>\n</head>\n<body>\n";
    out += "<header><h1>" + t(kHtmlTitle) + "</h1><p class=\"period\" id=\"period-label\"></p>\n";
    out += "<nav class=\"periods\" id=\"periods\" aria-label=\"" + t(kHtmlPeriods) + "\"></nav></header>\n";
    out += "<noscript><p class=\"empty\">" + t(kHtmlNeedsScript) + "</p></noscript>\n";
    out += sectionStart("summary", 1, kHtmlSummary) + place("summary-cards") + place("lift-choice") +
           "</section>\n";
    out += sectionStart("body", 2, kHtmlBody) + note(t(kHtmlBodyNote)) + place("body-chart") + place("averages") +
           "</section>\n";
    out += sectionStart("calendar", 3, kHtmlCalendar) + note(t(kHtmlCalendarNote)) + place("calendar-years") +
           "</section>\n";
    out += sectionStart("sets", 4, kHtmlSets) +
           note(t(kHtmlSetsNote) + " " + std::to_string(kSetsBandLow) + "～" + std::to_string(kSetsBandHigh) + " " +
                t(kHtmlSetsNoteEnd)) +
           place("sets-charts", "small-charts") + place("parts-table") + "<h3>" + t(kHtmlWeekly) + "</h3>\n" +
           note(t(kHtmlWeeklyNote)) + place("weekly-volume") + "</section>\n";
    out += sectionStart("records", 5, kHtmlRecords) + "<h3>" + t(kHtmlRepMaxes) + "</h3>\n" +
           note(t(kHtmlRepMaxesNote) + "<span class=\"screen-only\">" + t(kHtmlRepMaxesScreenNote) + "</span>") +
           place("rep-maxes") + "<h3>" + t(kHtmlRecordTimeline) + "</h3>\n" + note(t(kHtmlRecordTimelineNote)) +
           place("record-timeline") + "</section>\n";
    out += sectionStart("exercises", 6, kHtmlExercises) + joinedNames(diary) +
           bodyWeightNames(diary, statistics) + place("exercise-table") + "<h3>" + t(kHtmlOneExercise) +
           "</h3>\n" + place("chooser") + place("exercise-view") + "<h3>" + t(kHtmlE1rmCharts) + "</h3>\n" +
           note(t(kHtmlE1rmNote)) + place("e1rm-charts", "e1rm-charts") + "</section>\n";
    out += filesSection(diary);
    out += "<div id=\"tip\" hidden></div>\n";
    out += "<script " + std::string(kDataType) + " id=\"sthenolog-data\">\n";
    appendPageData(out, diary, statistics, progress, choices);
    out += "\n</script>\n";
    // Every chart and table of the chosen period, the choices and the hover details:
    // out/page/report.js. Numbers from the embedded data, texts set as text only.
    out += "<script>\n" + std::string(kPageScript) + "</script>\n</body>\n</html>\n";
    allowOwnScripts(out);
    return out;
}
