// The progress report as one self-contained HTML file: no network, nothing beside it, charts
// as inline SVG, script only for the details shown on hover, laid out for A4 when printed.
// Sections: summary, body, training calendar, weekly volume by body part, exercises, files.
// It carries the JSON export's document in <script type="application/json"
// id="sthenolog-data">, from which the hover details are taken.
#ifndef STHENOLOG_REPORT_HTML_REPORT_H
#define STHENOLOG_REPORT_HTML_REPORT_H

#include <string>

#include "numbers/statistics.h"
#include "read/diary_data.h"

// UTF-8. `json` is the document of exportJson for the same diary.
std::string buildHtmlReport(const Diary& diary, const Statistics& statistics, const std::string& json);

// The exercises that get a chart of their e1RM: the first ones of the table (most sessions)
// that have a session with an e1RM, at most eight; indexes into statistics.exercises.
std::vector<size_t> chartedExercises(const Statistics& statistics);

#endif
