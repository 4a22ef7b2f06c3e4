// The progress report as one self-contained HTML file: no network, nothing beside it, laid out
// for A4 when printed. The program writes the frame (the sections with their headings and
// notes, the files table) and the numbers (out/page_data.h); the page's script draws every
// chart and table from them for the chosen period, and redraws them when the period or the
// exercise changes. Sections: summary, body, training calendar, sets and frequency per body
// part, records, exercises, files.
#ifndef STHENOLOG_REPORT_HTML_REPORT_H
#define STHENOLOG_REPORT_HTML_REPORT_H

#include <string>

#include "numbers/progress.h"
#include "numbers/statistics.h"
#include "out/page_data.h"
#include "read/diary_data.h"

// UTF-8. `choices` are what the page shows first (the period, the main lifts), unless the
// page's address names others.
std::string buildHtmlReport(const Diary& diary, const Statistics& statistics, const Progress& progress,
                            const PageChoices& choices);

#endif
