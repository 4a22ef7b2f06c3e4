// The table layouts the import knows, recognised by their header rows: this program's own
// export (the exercises table and the days table), three layouts of one row per set as
// training logs export them, and a hand-made sheet of one row per exercise with its sets.
// Headers are compared without regard to case, full-width and half-width forms and blanks.
#ifndef STHENOLOG_REPORT_IMPORT_LAYOUTS_H
#define STHENOLOG_REPORT_IMPORT_LAYOUTS_H

#include <string>
#include <vector>

enum class CsvLayout {
    Unknown,
    Exercises,  // this program's exercises table
    Days,       // this program's days table
    SetOrder,   // one row per set: Date, Exercise Name, Set Order, Weight, Reps, ...
    SetType,    // one row per set: start_time, exercise_title, set_type, weight_kg, reps, ...
    Category,   // one row per set: Date, Exercise, Category, Weight (kgs), Reps, ...
    Sheet,      // one row per exercise: Date, Exercise, Weight, Reps, Sets
};

// The unit a column's header names for its values.
enum class ColumnUnit { None, Kilograms, Pounds, Kilometres, Miles };

// The columns of each layout, as indices into LayoutColumns::at.
enum ExerciseColumn {
    kExDate, kExNumber, kExName, kExBodyPart, kExWeight, kExReps, kExSets, kExNote, kExColumnCount
};
enum DayColumn {
    kDayDate, kDayHeight, kDayWeight, kDayBodyFat, kDayIntensity, kDayTargets, kDayCalories,
    kDayProtein, kDayCarbohydrate, kDayFat, kDayCondition, kDaySupplements, kDayCount, kDayDateNote,
    kDayMemo, kDayColumnCount
};
// The set-per-row layouts and the sheet share one set of columns; each has some of them.
enum SetColumn {
    kSetDate, kSetName, kSetWeight, kSetReps, kSetSets, kSetOrder, kSetType, kSetNote, kSetUnit,
    kSetDistance, kSetDistanceUnit, kSetSeconds, kSetTime, kSetRpe, kSetWorkout, kSetWorkoutNote,
    kSetCategory, kSetColumnCount
};

struct LayoutColumns {
    CsvLayout layout = CsvLayout::Unknown;
    std::vector<int> at;            // the field of each column, -1 when the header has none
    std::vector<ColumnUnit> units;  // the unit the header of each column names
    std::vector<std::string> missing;  // the columns it needs and lacks, as the message names them
};

// The layout a header row (UTF-8 fields) names. A layout whose columns are all there is
// taken (the first of the order above); else the one the row looks most like, with the
// columns it lacks; else Unknown.
LayoutColumns recognizeHeaders(const std::vector<std::string>& headers);

// The layout's name for the summary and the messages, and its required columns.
const char* layoutName(CsvLayout layout);
std::string requiredColumns(CsvLayout layout);

// Layouts whose weight column does not say its unit, so that --unit may say it.
bool weightsWithoutUnit(CsvLayout layout);

// A column of this program's export that is worked out from the others (the weekday, the
// volume, the lean body mass): nothing is lost when it is not read.
bool derivedColumn(CsvLayout layout, const std::string& header);

#endif
