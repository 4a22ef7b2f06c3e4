// The month files read for a report: what became of each file, and the days of the months
// that were read, kept compact (one month record at a time is decoded by the diary's own
// decoder and then released). Their texts are decoded once, here, into UTF-8; the bytes a
// file held are kept beside them where the UTF-8 form does not give them back (fileText).
#ifndef STHENOLOG_REPORT_DIARY_DATA_H
#define STHENOLOG_REPORT_DIARY_DATA_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "read/month_files.h"

enum class FileState {
    Read,        // decoded; its month is in the data
    Superseded,  // decoded, but another file of the same month was changed later
    CannotOpen,  // missing, no rights, not a plain file
    TooLarge,    // above the size bound; not read
    NoMemory,
    NotProject,  // the first line lacks the marker
    Corrupt,     // an exercise count beyond the bound
    Incomplete,  // the file ends before its last day block; not used (the diary asks first)
};

struct MonthFile {
    std::string path;
    FileState state = FileState::CannotOpen;
    int64_t modified = 0;     // nanoseconds since 1970, when the file could be opened
    int32_t year = 0;         // Read, Superseded, Incomplete: the month the file holds
    int32_t month = 0;
    int line = 0;             // Corrupt, Incomplete: the line (1-based) where it shows
    std::string firstLine;    // NotProject: the first line as read (UTF-8, maybe cut)
    int cutTexts = 0;         // Read, Superseded: texts longer than their field, cut
    int firstCutLine = 0;
    int otherFile = -1;       // Superseded: the file used; Read: a file it superseded, or -1
};

struct ExerciseLine {
    int32_t number = 0;
    uint32_t name = 0;  // index into Diary::names
    uint8_t bodyPart = 0;
    uint16_t weight = 0;
    uint16_t reps = 0;
    uint16_t sets = 0;
    std::string note;        // UTF-8
    uint32_t noteBytes = 0;  // the file's bytes of the note (fileText)
};

struct DayData {
    int32_t day = 0;  // 1-based day of the month
    uint16_t height = 0;
    uint16_t weight = 0;
    uint16_t bodyFat = 0;
    uint8_t intensity = 0;
    int16_t targets = 0;
    int32_t calories = 0;
    int32_t protein = 0;
    int32_t carbohydrate = 0;
    int32_t fat = 0;
    uint8_t condition = 0;
    uint8_t supplements = 0;
    std::string memo;  // UTF-8, line breaks as CR LF
    std::string dateNote;
    uint32_t memoBytes = 0;  // the file's bytes of the memo and of the date note (fileText)
    uint32_t dateNoteBytes = 0;
    std::vector<ExerciseLine> lines;
};

struct MonthData {
    int32_t year = 0;
    int32_t month = 0;
    size_t file = 0;             // index into Diary::files
    std::vector<DayData> days;   // the days of the month, day 1 first
};

struct Diary {
    std::vector<MonthFile> files;    // in the order they were named
    std::vector<MonthData> months;   // one per month, by date
    // The exercise names, each once: an exercise is one name as the files hold it (CP932
    // bytes, `nameBytes`), shown by its UTF-8 form (`names`).
    std::vector<std::string> names;
    std::vector<std::string> nameBytes;
    // The CP932 bytes of the texts whose UTF-8 form does not give them back; a text refers to
    // its entry by index + 1, 0 when it has none.
    std::vector<std::string> fileBytes;
    std::vector<PathArgument> problems;  // the PATH arguments that gave no file
};

// A text of the diary in the bytes its month file held: those kept in `fileBytes`, or else
// its UTF-8 form in CP932.
std::string fileText(const Diary& diary, const std::string& utf8, uint32_t bytes);

// Reads every file; of two files holding the same month the one changed last is used (the
// first named when both were changed at the same moment). False when no month was read.
bool readDiary(const std::vector<std::string>& paths, Diary& diary);

// A file that could not be read, so that a run reporting it ends with exit code 1.
bool isFailure(FileState state);

#endif
