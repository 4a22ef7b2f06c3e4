// The columns of each layout and the recognition of a header row.
#include "import/import_layouts.h"

#include "import/import_names.h"
#include "import/import_texts.h"
#include "out/out_texts.h"

namespace {

// One accepted spelling of a header. The unit belongs to the spelling, not to the column, so
// weight_kg and weight_lbs can stand for the same column and still tell their values apart.
struct HeaderName {
    const char* text;
    ColumnUnit unit;
    // Empty until the loop at the end of makeLayouts fills it; matched compares this key and not
    // the text.
    std::string key = "";  // as it is compared
};

// A column and the alternative headers that name it. The number is a value of the layout's column
// enum and so an index into LayoutColumns::at. The shown text is read for required columns alone,
// which is why optional ones may leave it empty.
struct ColumnDefinition {
    int column;
    std::vector<HeaderName> names;
    bool required;
    std::string shown;  // as a message names it when it is missing
};

// The column count sizes the result, while the list of columns may name fewer: a column of the
// shared SetColumn enum that the layout does not list stays at -1.
struct LayoutDefinition {
    CsvLayout layout;
    int columnCount;
    std::vector<int> identifying;  // the columns that make a header look like the layout
    std::vector<ColumnDefinition> columns;
};

constexpr ColumnUnit kNone = ColumnUnit::None;

// A header as it is compared: folded, without blanks.
std::string headerKey(const std::string& text) {
    // Folding turns full-width forms and the full-width blank into ASCII first, so the loop below
    // has just two kinds of blank to drop. "Weight (KG)" and "Weight(kg)" both become
    // "weight(kg)".
    std::string folded = foldedName(text);
    std::string key;
    for (char c : folded) {
        // Comparing single bytes is enough: in UTF-8 the bytes of a longer character are all 0x80
        // or above and cannot be taken for a blank.
        if (c != ' ' && c != '\t') key.push_back(c);
    }
    return key;
}

// A column of this program's own export, found under its Japanese or its English header. The index
// is the position in the export's header arrays; it differs from the column number because those
// arrays also hold the worked-out columns, which are not read.
ColumnDefinition own(int column, const char* const* ja, const char* const* en, int index, bool required) {
    return {column, {{ja[index], kNone}, {en[index], kNone}}, required, std::string(ja[index]) + " (" + en[index] + ")"};
}

// The order of the push_back calls is the order of preference: recognizeHeaders takes the first
// complete layout and, among incomplete ones lacking equally many columns, keeps the earlier.
// Moving a block can change how a file is read.
std::vector<LayoutDefinition> makeLayouts() {
    std::vector<LayoutDefinition> layouts;
    const char* const* exJa = kExerciseHeadersJa;
    const char* const* exEn = kExerciseHeadersEn;
    // Positions 1 and 8 of the header arrays are left out here; derivedColumn names the same two,
    // so both places must change together.
    layouts.push_back({CsvLayout::Exercises, kExColumnCount, {kExDate, kExName},
                       {own(kExDate, exJa, exEn, 0, true), own(kExNumber, exJa, exEn, 2, false),
                        own(kExName, exJa, exEn, 3, true), own(kExBodyPart, exJa, exEn, 4, false),
                        own(kExWeight, exJa, exEn, 5, true), own(kExReps, exJa, exEn, 6, true),
                        own(kExSets, exJa, exEn, 7, true), own(kExNote, exJa, exEn, 9, false)}});
    const char* const* dayJa = kDayHeadersJa;
    const char* const* dayEn = kDayHeadersEn;
    // The export position of each DayColumn, in enum order: kDayBodyFat (3) is at 4, kDayIntensity
    // (4) at 6, as 1 and 5 are worked-out columns. A DayColumn added at the end without an entry
    // here would get 0 and match the date's header.
    const int dayIndex[kDayColumnCount] = {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The date is the only identifying column given here; matched asks for one more column of the
    // days table before it accepts the row.
    LayoutDefinition days{CsvLayout::Days, kDayColumnCount, {kDayDate}, {}};
    for (int c = 0; c < kDayColumnCount; ++c) days.columns.push_back(own(c, dayJa, dayEn, dayIndex[c], c == kDayDate));
    layouts.push_back(days);
    // Either weight header satisfies the required column, and the one found decides the unit. The
    // same holds for the optional distance.
    layouts.push_back({CsvLayout::SetType, kSetColumnCount, {kSetDate, kSetName},
                       {{kSetDate, {{"start_time", kNone}}, true, "start_time"},
                        {kSetName, {{"exercise_title", kNone}}, true, "exercise_title"},
                        {kSetWeight, {{"weight_kg", ColumnUnit::Kilograms}, {"weight_lbs", ColumnUnit::Pounds}}, true,
                         "weight_kg / weight_lbs"},
                        {kSetReps, {{"reps", kNone}}, true, "reps"},
                        {kSetOrder, {{"set_index", kNone}}, false, ""},
                        {kSetType, {{"set_type", kNone}}, false, ""},
                        {kSetNote, {{"exercise_notes", kNone}}, false, ""},
                        {kSetDistance, {{"distance_km", ColumnUnit::Kilometres}, {"distance_miles", ColumnUnit::Miles}},
                         false, ""},
                        {kSetSeconds, {{"duration_seconds", kNone}}, false, ""},
                        {kSetRpe, {{"rpe", kNone}}, false, ""},
                        {kSetWorkout, {{"title", kNone}}, false, ""},
                        {kSetWorkoutNote, {{"description", kNone}}, false, ""}}});
    // Category identifies this layout beside date and exercise because the sheet accepts "Date"
    // and "Exercise" too. A row of Date, Exercise, Weight (kg), Reps, Sets therefore is not taken
    // for this one.
    layouts.push_back({CsvLayout::Category, kSetColumnCount, {kSetDate, kSetName, kSetCategory},
                       {{kSetDate, {{"Date", kNone}}, true, "Date"},
                        {kSetName, {{"Exercise", kNone}}, true, "Exercise"},
                        {kSetCategory, {{"Category", kNone}}, true, "Category"},
                        {kSetWeight,
                         {{"Weight (kgs)", ColumnUnit::Kilograms}, {"Weight (kg)", ColumnUnit::Kilograms},
                          {"Weight (lbs)", ColumnUnit::Pounds}, {"Weight (lb)", ColumnUnit::Pounds}},
                         true, "Weight (kgs) / Weight (lbs)"},
                        {kSetReps, {{"Reps", kNone}}, true, "Reps"},
                        {kSetDistance, {{"Distance", kNone}}, false, ""},
                        {kSetDistanceUnit, {{"Distance Unit", kNone}}, false, ""},
                        {kSetTime, {{"Time", kNone}}, false, ""},
                        {kSetNote, {{"Comment", kNone}, {"Comments", kNone}, {"Notes", kNone}}, false, ""}}});
    // The weight header says no unit here, so weightsWithoutUnit lists this layout; a "Weight
    // Unit" column is recognised but not required.
    layouts.push_back({CsvLayout::SetOrder, kSetColumnCount, {kSetDate, kSetName},
                       {{kSetDate, {{"Date", kNone}}, true, "Date"},
                        {kSetName, {{"Exercise Name", kNone}}, true, "Exercise Name"},
                        {kSetWeight, {{"Weight", kNone}}, true, "Weight"},
                        {kSetReps, {{"Reps", kNone}}, true, "Reps"},
                        {kSetOrder, {{"Set Order", kNone}}, false, ""},
                        {kSetNote, {{"Notes", kNone}}, false, ""},
                        {kSetUnit, {{"Weight Unit", kNone}}, false, ""},
                        {kSetDistance, {{"Distance", kNone}}, false, ""},
                        {kSetDistanceUnit, {{"Distance Unit", kNone}}, false, ""},
                        {kSetSeconds, {{"Seconds", kNone}}, false, ""},
                        {kSetRpe, {{"RPE", kNone}}, false, ""},
                        {kSetWorkout, {{"Workout Name", kNone}}, false, ""},
                        {kSetWorkoutNote, {{"Workout Notes", kNone}}, false, ""}}});
    // The sheet accepts the widest choice of headers and stands last, so a complete match of a
    // stricter layout comes first. Some weight headers name a unit and others do not. Full-width
    // brackets, as in 重量（kg）, need no entry of their own because folding makes them ASCII.
    layouts.push_back({CsvLayout::Sheet, kSetColumnCount, {kSetDate, kSetName},
                       {{kSetDate, {{"日付", kNone}, {"年月日", kNone}, {"Date", kNone}, {"Day", kNone}}, true,
                         "日付 (Date)"},
                        {kSetName,
                         {{"種目", kNone}, {"種目名", kNone}, {"エクササイズ", kNone}, {"運動", kNone},
                          {"Exercise", kNone}, {"Exercise Name", kNone}, {"Name", kNone}},
                         true, "種目 (Exercise)"},
                        {kSetWeight,
                         {{"重量", kNone}, {"ウェイト", kNone}, {"重さ", kNone}, {"Weight", kNone},
                          {"重量(kg)", ColumnUnit::Kilograms}, {"ウェイト(kg)", ColumnUnit::Kilograms},
                          {"Weight (kg)", ColumnUnit::Kilograms}, {"Weight (kgs)", ColumnUnit::Kilograms},
                          {"kg", ColumnUnit::Kilograms}, {"重量(lb)", ColumnUnit::Pounds},
                          {"Weight (lb)", ColumnUnit::Pounds}, {"Weight (lbs)", ColumnUnit::Pounds},
                          {"lb", ColumnUnit::Pounds}, {"lbs", ColumnUnit::Pounds}},
                         true, "重量 (Weight)"},
                        {kSetReps, {{"回数", kNone}, {"レップ数", kNone}, {"レップ", kNone}, {"Reps", kNone},
                                    {"Rep", kNone}, {"Repetitions", kNone}},
                         true, "回数 (Reps)"},
                        {kSetSets, {{"セット数", kNone}, {"セット", kNone}, {"Sets", kNone}, {"Set", kNone}}, true,
                         "セット数 (Sets)"},
                        {kSetNote,
                         {{"備考", kNone}, {"メモ", kNone}, {"Note", kNone}, {"Notes", kNone}, {"Comment", kNone},
                          {"Comments", kNone}},
                         false, ""},
                        {kSetCategory,
                         {{"部位", kNone}, {"Category", kNone}, {"Muscle group", kNone}, {"Body part", kNone}},
                         false, ""}}});
    // The keys of the names, once.
    for (LayoutDefinition& layout : layouts) {
        for (ColumnDefinition& column : layout.columns) {
            // A name left without its key would match a blank header field, whose key is empty as
            // well.
            for (HeaderName& name : column.names) name.key = headerKey(name.text);
        }
    }
    return layouts;
}

const std::vector<LayoutDefinition>& layouts() {
    // Built at the first call and kept to the end of the run, so references to the definitions
    // stay valid.
    static const std::vector<LayoutDefinition> all = makeLayouts();
    return all;
}

// The header row matched against one layout.
LayoutColumns matched(const LayoutDefinition& definition, const std::vector<std::string>& keys, bool& identified) {
    LayoutColumns result;
    result.layout = definition.layout;
    // Sized for the whole enum, so a caller can index any column of the layout; -1 marks one the
    // header lacks.
    result.at.assign(static_cast<size_t>(definition.columnCount), -1);
    result.units.assign(static_cast<size_t>(definition.columnCount), ColumnUnit::None);
    for (const ColumnDefinition& column : definition.columns) {
        // The leftmost field that fits wins and ends the search, so a repeated header is ignored.
        // Field order comes before the order of the names: with weight_lbs in field 3 and
        // weight_kg in field 4, the column is field 3 in pounds.
        for (size_t field = 0; field < keys.size() && result.at[static_cast<size_t>(column.column)] < 0; ++field) {
            for (const HeaderName& name : column.names) {
                if (keys[field] != name.key) continue;
                result.at[static_cast<size_t>(column.column)] = static_cast<int>(field);
                result.units[static_cast<size_t>(column.column)] = name.unit;
                break;
            }
        }
    }
    identified = true;
    for (int column : definition.identifying) identified = identified && result.at[static_cast<size_t>(column)] >= 0;
    if (definition.layout == CsvLayout::Days) {
        // The date alone is in every table: a days table has one of its own columns beside it.
        bool own = false;
        // (The weight and the memo's 備考 are headers of the exercises table too.)
        for (int c = kDayHeight; c < kDayColumnCount; ++c)
            own = own || (c != kDayWeight && c != kDayMemo && result.at[static_cast<size_t>(c)] >= 0);
        // Date, weight and memo together are not enough for a days table; date and height are.
        identified = identified && own;
    }
    // Filled even when the row was not identified; recognizeHeaders drops such a candidate without
    // looking at the list.
    for (const ColumnDefinition& column : definition.columns) {
        if (column.required && result.at[static_cast<size_t>(column.column)] < 0) result.missing.push_back(column.shown);
    }
    return result;
}

}  // namespace

LayoutColumns recognizeHeaders(const std::vector<std::string>& headers) {
    std::vector<std::string> keys;
    for (const std::string& header : headers) keys.push_back(headerKey(header));
    // Stays Unknown, with an empty `at`, when no layout is identified: the layout has to be
    // checked before a column is looked up.
    LayoutColumns best;
    for (const LayoutDefinition& definition : layouts()) {
        bool identified = false;
        LayoutColumns candidate = matched(definition, keys, identified);
        if (!identified) continue;
        if (candidate.missing.empty()) return candidate;
        // The test for Unknown lets the first identified candidate in, as the empty start lacks
        // nothing and could not be beaten. After that only a strictly shorter list replaces it:
        // lacking 2, then 1, then 1 keeps the second.
        if (best.layout == CsvLayout::Unknown || candidate.missing.size() < best.missing.size()) best = candidate;
    }
    return best;
}

const char* layoutName(CsvLayout layout) {
    // Without a default case a compiler can warn when a new layout has no name here; the return
    // below covers values outside the enum.
    switch (layout) {
    case CsvLayout::Unknown: return "";
    case CsvLayout::Exercises: return kTextLayoutExercises;
    case CsvLayout::Days: return kTextLayoutDays;
    case CsvLayout::SetOrder: return kTextLayoutSetOrder;
    case CsvLayout::SetType: return kTextLayoutSetType;
    case CsvLayout::Category: return kTextLayoutCategory;
    case CsvLayout::Sheet: return kTextLayoutSheet;
    }
    return "";
}

std::string requiredColumns(CsvLayout layout) {
    // The days rule, a date and at least one column of its own, cannot be told from the required
    // flags, which are set for the date alone, so its text is fixed.
    if (layout == CsvLayout::Days) return kTextDaysColumns;
    for (const LayoutDefinition& definition : layouts()) {
        if (definition.layout != layout) continue;
        std::string list;
        for (const ColumnDefinition& column : definition.columns) {
            // For Category this gives "Date, Exercise, Category, Weight (kgs) / Weight (lbs),
            // Reps".
            if (column.required) list += (list.empty() ? "" : ", ") + column.shown;
        }
        return list;
    }
    // Reached for Unknown, which has no definition.
    return "";
}

// The answer goes by layout, not by file: it is true for a sheet even when its header was 重量(kg).
// Whether the header found named a unit is in LayoutColumns::units.
bool weightsWithoutUnit(CsvLayout layout) { return layout == CsvLayout::SetOrder || layout == CsvLayout::Sheet; }

bool derivedColumn(CsvLayout layout, const std::string& header) {
    // Stays empty for the layouts other than this program's own two, so the answer for them is
    // false.
    std::vector<const char*> names;
    if (layout == CsvLayout::Exercises)
        names = {kExerciseHeadersJa[1], kExerciseHeadersEn[1], kExerciseHeadersJa[8], kExerciseHeadersEn[8]};
    if (layout == CsvLayout::Days)
        names = {kDayHeadersJa[1], kDayHeadersEn[1], kDayHeadersJa[5], kDayHeadersEn[5]};
    // Compared through headerKey like the recognition itself, so a header differing in case, width
    // or blanks is still known.
    std::string key = headerKey(header);
    for (const char* name : names) {
        if (key == headerKey(name)) return true;
    }
    return false;
}
