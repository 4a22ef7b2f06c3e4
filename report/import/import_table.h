// Turning CSV tables into months: this program's own export (the exercises table, with or
// without the days table), the set-per-row layouts of training logs and a hand-made sheet
// (import_layouts.h). The months are kept compact (texts as strings, lines as they come) and
// made into month records one at a time when they are written. A text is made CP932 where it
// is taken from the file, as the month file will hold it: its cut, the counts and which sets
// join one line are the month file's; the headers, choices and names are compared with the
// program's texts in UTF-8.
#ifndef STHENOLOG_REPORT_IMPORT_TABLE_H
#define STHENOLOG_REPORT_IMPORT_TABLE_H

#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_encoding.h"
#include "import/import_layouts.h"
#include "decimal.h"
#include "month_project.h"

struct ImportedLine {
    // CP932, at most 59 bytes: the stored name of one of the Import's knownNames, which hold
    // it for as long as the Import lives (the lines of a name share its text).
    std::string_view name;
    std::string_view note;  // CP932, at most 255 bytes: one of the Import's notes, or empty
    int32_t number = 0;
    FixedValue weight;  // to 0.01 kg
    uint16_t reps = 0;
    uint16_t sets = 0;
    uint8_t bodyPart = 0;
};

struct ImportedDay {
    bool hasValues = false;  // a row of the days table gave the values below
    FixedValue height;   // 0.1 cm
    FixedValue weight;   // 0.01 kg
    FixedValue bodyFat;  // 0.1 %
    uint8_t intensity = kRestDay;  // as a new month has it
    int16_t targets = 0;
    int32_t calories = 0;
    int32_t protein = 0;
    int32_t carbohydrate = 0;
    int32_t fat = 0;
    uint8_t condition = kPlainCondition;
    uint8_t supplements = 0;
    std::string memo;      // CP932, line breaks as CR LF, at most 255 bytes
    std::string dateNote;  // CP932, one line, at most 59 bytes
    std::vector<ImportedLine> lines;
};

struct ImportedMonth {
    int32_t year = 0;
    int32_t month = 0;
    ImportedDay days[kDaySlots];
};

// A row that was not taken: the file (0 the first CSV, 1 the days table), the line where the
// row starts and why (an index into Import::reasons).
struct RefusedRow {
    int file = 0;
    int line = 0;
    uint32_t reason = 0;
};

// What the import did to the values, each counted once per text of the month files (a name
// over three sets is one text), not per row.
struct ImportCounts {
    size_t weightsRounded = 0;  // rows whose weight had to be rounded to 0.01 kg (pounds, or
                                // more decimals than that)
    size_t replaced = 0;        // characters CP932 cannot hold, written as "?"
    size_t twins = 0;           // characters written as the CP932 character that stands for them
    size_t cut = 0;             // texts longer than their field, cut at a whole character
    size_t keptInNote = 0;      // values without a field of their own, put into the note
    size_t notKept = 0;         // of those, the ones the note's cut left out (wholly or partly)
    size_t restRows = 0;        // rows of a rest timer, which are no sets
    size_t warmUpSets = 0;      // warm-up sets, kept on lines of their own
    size_t workoutNames = 0;    // workout names put into a day's date note
    size_t workoutNamesNotKept = 0;  // workout names of a day whose date note was taken
};

// A column of a recognised layout that nothing is made of: its header and how many rows
// gave it a value.
struct DroppedColumn {
    int file = 0;
    std::string header;  // UTF-8
    size_t values = 0;
};

// A row skipped because an earlier row of the same workout is equal to it in every field.
struct DuplicateRow {
    int file = 0;
    int line = 0;
};

// A name whose stored text differs from the file's: characters CP932 lacks, a cut, or the
// ending that keeps it apart from another name.
struct RenamedName {
    std::string source;  // UTF-8, as the file has it
    std::string stored;  // CP932
    int file = 0;
    int line = 0;  // of its first row
};

// The order of a date whose day and month are both numbers ("01/02/2024").
enum class DateOrder { Unknown, DayMonth, MonthDay };

struct Import {
    std::map<int32_t, ImportedMonth> months;  // by year * 100 + month
    ImportCounts counts;
    std::vector<RefusedRow> refused;
    std::vector<std::string> reasons;  // UTF-8, each once
    bool pounds = false;  // the unit of weights whose column does not say it
    bool keepDuplicates = false;  // rows equal to an earlier one are taken too
    DateOrder dateOrder = DateOrder::Unknown;  // as the command line says; else the file decides
    std::vector<DroppedColumn> dropped;
    std::vector<DuplicateRow> duplicates;
    std::vector<RenamedName> renamed;
    std::map<std::string, std::string> storedNames;  // CP932 stored name -> its UTF-8 source
    std::map<std::string, std::string> sourceNames;  // UTF-8 source name -> its stored name
    // Each name of the files as it was first met, those of UTF-8 files and those of CP932
    // files apart: what it is stored as, what making it changed, and its body part, each
    // worked out once per name rather than once per row.
    struct KnownName {
        std::string stored;
        ImportCounts changes;  // replaced, twins and cut of the stored name
        int storedPart = -1;   // the body part of the stored name, -1 until asked
        int sourcePart = -1;   // and of the name as the file has it
        // The body-part (or Category) field of the last row of the name and the part its line
        // got, -1 until then: a name's rows mostly give it the same one.
        std::string partField;
        int partOfField = -1;
    };
    std::unordered_map<std::string, KnownName> knownNames[2];  // of UTF-8 files, of CP932 files
    std::deque<std::string> notes;  // the lines' notes that are not empty, where their lines point
};

struct TableFile;

// What a file holds: its encoding, separator and layout (with the columns it lacks).
struct TableResult {
    TextEncoding encoding = TextEncoding::Utf8;
    bool validText = true;  // false: bytes of no encoding the import reads, from `badLine` on
    int badLine = 0;
    char separator = ',';
    CsvLayout layout = CsvLayout::Unknown;  // a layout whose columns are all there
    CsvLayout lookalike = CsvLayout::Unknown;  // else the one the header looks like
    std::vector<std::string> missing;  // the columns the look-alike needs and lacks
    bool empty = false;       // no byte at all, or blanks only
    bool workbook = false;    // the bytes of a zipped workbook, not text
    bool ambiguous = false;   // read as CP932 only through half-width katakana beside letters
    bool titleRow = false;    // no header found, and the first line holds one value only
    bool separatorLine = false;  // a first line "sep=;" named the separator
    int headerLine = 1;       // the line of the header row (below a title row or "sep=")
    bool unitNamed = false;   // the weight's header or a unit column names the unit
    // The text as it was decoded, kept for reading the rows without decoding it again.
    std::shared_ptr<const TableFile> file;
};

// `bytes` must outlive the result, whose decoded text may point into it. `forced` is the
// encoding the command line names, else `Detect`.
TableResult recognizeTable(const std::string& bytes, ForcedEncoding forced = ForcedEncoding::Detect);

// Reads the rows of a file whose layout recognizeTable found into `into`; `file` is the
// index its refused rows carry.
void importTable(const TableResult& table, int file, Import& into);

// The month record of an imported month: start values with body values 0 for every day the
// files do not give, the current day on the first day.
void buildMonthRecord(const ImportedMonth& month, MonthProject& out);

// The file name of a month, "YYYY-MM.pjt".
std::string monthFileName(int32_t year, int32_t month);

// A month's training days, lines and sets, and the days with values from the days table.
struct MonthTotals {
    size_t trainingDays = 0;
    size_t valueDays = 0;
    size_t lines = 0;
    size_t sets = 0;
};
MonthTotals monthTotals(const ImportedMonth& month);

#endif
