// The month files read for a report: what became of each file, and the days of the months
// that were read, kept compact (one month record at a time is decoded by the diary's own
// decoder and then released). Their texts are decoded once, here, into UTF-8; the bytes a
// file held are kept beside them where the UTF-8 form does not give them back (fileText).
#ifndef STHENOLOG_REPORT_DIARY_DATA_H
#define STHENOLOG_REPORT_DIARY_DATA_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "decimal.h"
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
    Utf8Text,    // saved as UTF-8 by another editor: the diary would show its texts garbled
    NotMonth,    // its month line names a year the report cannot place (below 1, or the last
                 // year of 32 bits, whose last ISO week belongs to a year beyond)
};

// How the lines of a file read whole ended, where that was not the diary's CR LF.
enum class LineEnds {
    CrLf,          // as the diary writes them (or LF alone, which the diary reads alike)
    LastLineOpen,  // every line there, the last without its line break
    CrOnly,        // CR alone after every line
};

struct MonthFile {
    std::string path;
    std::string outputPath;  // UTF-8, as the outputs name it (month_files.h)
    FileState state = FileState::CannotOpen;
    int64_t modified = 0;     // nanoseconds since 1970, when the file could be opened
    std::string identity;     // its fileIdentity, taken when it was opened; empty when unknown
    int32_t year = 0;         // Read, Superseded, Incomplete: the month the file holds
    int32_t month = 0;
    int line = 0;             // Corrupt, Incomplete, NotMonth: the line (1-based) where it shows
    int64_t monthLineYear = 0;  // NotMonth: the year its month line names
    LineEnds lineEnds = LineEnds::CrLf;
    std::string firstLine;    // NotProject: the first line as read (UTF-8, maybe cut)
    int cutTexts = 0;         // Read, Superseded: texts longer than their field, cut
    int firstCutLine = 0;
    int cutValues = 0;        // Read, Superseded: numbers with more decimals than their field
    int firstCutValueLine = 0;  // keeps, cut when read; the line of the first
    int otherFile = -1;       // Superseded: the file used; Read: the first file it superseded, or -1
    std::vector<int> supersededFiles;  // Read: every file of the same month it was used over
    bool sameTime = false;    // Read, Superseded: changed at the same moment as the file used
                              // (or as the one superseded): the first found is used
    int64_t trainingDays = 0;   // Read, Superseded: the month's days with a line done
    int64_t exerciseLines = 0;  // and its lines
};

struct ExerciseLine {
    int32_t number = 0;
    uint32_t name = 0;       // index into Diary::names
    uint32_t nameBytes = 0;  // the file's bytes of this line's name where they are not the
                             // exercise's (a character CP932 holds twice; fileText)
    uint8_t bodyPart = 0;
    FixedValue weight;       // to 0.01 kg (kWeightPlaces)
    uint16_t reps = 0;
    uint16_t sets = 0;
    bool warmUp = false;     // its note marks it a warm-up (warmUpText)
    uint32_t note = 0;       // index into Diary::texts (0: none)
};

struct DayData {
    int32_t day = 0;  // 1-based day of the month
    FixedValue height;   // 0.1 cm (kBodyPlaces)
    FixedValue weight;   // 0.01 kg (kWeightPlaces)
    FixedValue bodyFat;  // 0.1 % (kBodyPlaces)
    uint8_t intensity = 0;
    int16_t targets = 0;
    int32_t calories = 0;
    int32_t protein = 0;
    int32_t carbohydrate = 0;
    int32_t fat = 0;
    uint8_t condition = 0;
    uint8_t supplements = 0;
    uint32_t memo = 0;      // index into Diary::texts (0: none); line breaks as CR LF
    uint32_t dateNote = 0;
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
    // The exercise names, each once: an exercise is one name by its characters (UTF-8,
    // `names`), so that 纊 as 0xED40 and as 0xFA5C is one; `nameBytes` holds the CP932 bytes
    // the name was first found in, and a line found with other bytes keeps them itself.
    std::vector<std::string> names;
    std::vector<std::string> nameBytes;
    // The exercise each name counts as (name_rules.h): its own index, or the name it was joined
    // to; empty when nothing was joined. `joins` lists the names joined, with the name each joins.
    std::vector<uint32_t> sameAs;
    std::vector<std::pair<uint32_t, uint32_t>> joins;
    // Per name: whether its exercise's load is the body weight plus the line's weight
    // (name_rules.h); empty when none is.
    std::vector<bool> bodyWeight;
    // The memos, date notes and exercise notes, each text once (UTF-8; the first is the empty
    // text), and per text the reference to its bytes in `fileBytes` where its UTF-8 form does
    // not give them back (0 when it does).
    std::vector<std::string> texts = {std::string()};
    std::vector<uint32_t> textBytes = {0};
    // The CP932 bytes of the names and texts whose UTF-8 form does not give them back; a name
    // or text refers to its entry by index + 1, 0 when it has none.
    std::vector<std::string> fileBytes;
    std::vector<PathArgument> problems;  // the PATH arguments that gave no file, and the
                                         // subfolders and links below them not followed
};

// Whether a line was done: at least one set of at least one rep. A line that was not (0 sets
// or 0 reps) is a plan: it makes no set, best set, e1RM, rep max, record or session.
inline bool lineLifted(const ExerciseLine& line) { return line.sets >= 1 && line.reps >= 1; }
// The name (an index into Diary::names) of the exercise a line counts for.
inline uint32_t exerciseNameOf(const Diary& diary, const ExerciseLine& line) {
    return diary.sameAs.empty() ? line.name : diary.sameAs[line.name];
}
// Whether a day is a training day: at least one of its lines was done.
bool dayTrained(const DayData& day);

// A text of the diary in the bytes its month file held: those kept in `fileBytes`, or else
// its UTF-8 form in CP932.
std::string fileText(const Diary& diary, const std::string& utf8, uint32_t bytes);
// A memo, date note or exercise note (an index into Diary::texts), as UTF-8 and as its file
// held it.
inline const std::string& diaryText(const Diary& diary, uint32_t text) { return diary.texts[text]; }
std::string diaryFileText(const Diary& diary, uint32_t text);
// A warm-up line: its note starts with this word, alone or followed by a blank, "/", ",",
// ":", "(", "、" or an ideographic space (the import writes it so, and a line typed in the
// diary is marked the same way).
inline constexpr char kWarmUpMark[] = "ウォームアップ";
bool warmUpText(const std::string& note);

// What readDiary keeps: the days of the months, or only what is known of each file (for a
// check, which holds one month file at a time and nothing of it afterwards).
enum class DiaryContent { Days, FilesOnly };

// Reads every file; of the files holding the same month the one changed last is used (the
// first found when they were changed at the same moment). False when no month was read.
// With FilesOnly the months are there, but without their days.
// With `identities` each file's MonthFile::identity is taken as it is read (for an output that
// must be none of them). readDiaryByMonth always takes them.
bool readDiary(const std::vector<FoundFile>& files, Diary& diary, DiaryContent content = DiaryContent::Days,
               bool identities = false);

// As readDiary, but each month used is handed to `use` in date order, one at a time, and
// not kept: the months are then there without their days. Each file is read once.
using MonthUse = std::function<void(const MonthData&)>;
bool readDiaryByMonth(const std::vector<FoundFile>& files, Diary& diary, const MonthUse& use);

// A month that a file holds, whatever else is wrong with it (cut short, damaged, saved as
// UTF-8): the month its month line names.
struct HeldMonth {
    int32_t year = 0;
    int32_t month = 0;
    std::string path;
};
// The months the files hold, one file at a time.
std::vector<HeldMonth> heldMonths(const std::vector<FoundFile>& files);

// The name bytes of a line as its file held them.
const std::string& lineNameBytes(const Diary& diary, const ExerciseLine& line);

// Leaves out every memo, date note and exercise note, for a report handed to someone else:
// whatever is made from the diary afterwards has none of them.
void dropNotes(Diary& diary);

// A file that could not be read, so that a run reporting it ends with exit code 1.
bool isFailure(FileState state);

#endif
