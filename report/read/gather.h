// The first steps every subcommand takes: the PATH arguments to month files, and the files
// read, with a message on standard error for each argument or file that failed.
#ifndef STHENOLOG_REPORT_GATHER_H
#define STHENOLOG_REPORT_GATHER_H

#include <functional>
#include <string>
#include <vector>

#include "read/diary_data.h"

// Reads what the arguments name into `diary`. `failed` is set when an argument gave no file
// or a file could not be read; `reportFiles` says whether a message is printed for each file
// that could not be read (check prints its own line for every file). False when no month was
// read at all; the message for that has then been printed too. `content` as for readDiary.
// `identities` as for readDiary.
bool gatherDiary(const std::vector<std::string>& paths, Diary& diary, bool& failed,
                 bool reportFiles, DiaryContent content = DiaryContent::Days, bool identities = false);

// As gatherDiary (with a message for each file that could not be read), but each month used
// is handed to `use` in date order and not kept (readDiaryByMonth); `found` is told the files
// before any is read.
bool gatherDiaryByMonth(const std::vector<std::string>& paths, Diary& diary, bool& failed,
                        const std::function<void(const std::vector<FoundFile>&)>& found, const MonthUse& use);

#endif
