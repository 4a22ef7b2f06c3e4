// The one-line account of a month file, as check prints it and the report lists it.
#ifndef STHENOLOG_REPORT_FILE_REPORT_H
#define STHENOLOG_REPORT_FILE_REPORT_H

#include <string>

#include "read/diary_data.h"
#include "read/month_files.h"

// "2024年1月".
std::string monthLabel(int32_t year, int32_t month);
// How the other files a message names are named: by their paths as given (check, the
// messages on standard error) or as the outputs name them.
enum class Naming { AsGiven, InOutput };

// What became of the file: fine with its month and counts, or the diary's message for what
// is wrong and the line where it shows. UTF-8.
std::string describeFile(const Diary& diary, size_t index, Naming naming = Naming::AsGiven);
// The message for a PATH argument that gave no file, UTF-8.
std::string describeFinding(PathFinding finding);

#endif
