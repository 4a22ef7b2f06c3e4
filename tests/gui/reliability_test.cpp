// A seeded run of random user actions against the real windows: clicks and keys on the day
// list, typing into the day panels, the exercise rows through the popup menu, the keys and the
// editor dialog, sorting, the clipboard, templates, the project files through their dialogs, and
// Undo and Redo. The test keeps its own model of the document, with its own undo history, and
// checks after every action that the program shows the same; every saved file is decoded and
// compared with the model, day by day. At checkpoints the process's GDI objects, windows and heap
// are measured; the same actions, repeated one kind at a time, must keep none of them.
//
//   STHENOLOG_SEED          seed of the run (printed; the same seed replays the same actions)
//   STHENOLOG_ACTIONS       number of actions (300 by default)
//   STHENOLOG_CHECKPOINTS   number of resource checkpoints spread over the run (4 by default)
//   STHENOLOG_LEAK_REPEATS  repeats per round of one kind of action (12 by default)
//   STHENOLOG_HEAP_BY_ACTION=1  adds up the heap's changes by kind of action and prints them
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../reliability/driver.h"
#include "app.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"
#include "project_format.h"
#include "template_format.h"

using namespace harness;

namespace {

// ---- the test's own model of the document ----

using Row = ExerciseRow;

using uiText::kBodyParts;

const char kUntitled[] = "無題";
const char kAddCaption[] = "メソッドの追加";
const char kEditCaption[] = "メソッドの編集";
const char kNameTooLong[] = "メソッド名が長すぎます";
const char* const kCloseQuestion = uiText::kExitQuestion;
const char kNotProject[] = "プロジェクトファイルではありません";
const char kIncomplete[] = "ファイルの途中までしか読めませんでした。読めた部分を無題として開きますか？";
const char kWriteFailed[] = "ファイルの書き込みに失敗しました";

bool isLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// The bytes of the character at `at`: a double-byte character, a CR LF line break, or one byte.
size_t characterAt(const std::string& text, size_t at) {
    if (at + 1 < text.size() &&
        (isLead(static_cast<unsigned char>(text[at])) || (text[at] == '\r' && text[at + 1] == '\n')))
        return 2;
    return 1;
}

// The longest start of the text of at most `bytes` bytes that ends on a whole character: what
// a field keeps of a text pasted or put in at once.
std::string cutWhole(const std::string& text, size_t bytes) {
    size_t at = 0;
    while (at < text.size()) {
        size_t length = characterAt(text, at);
        if (at + length > bytes) break;
        at += length;
    }
    return text.substr(0, at);
}

// What a field of `bytes` bytes keeps of a text typed into it, one key per character: each
// character that still fits is taken, one that does not is refused.
std::string typedWhole(const std::string& text, size_t bytes) {
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        size_t length = characterAt(text, at);
        if (kept.size() + length <= bytes) kept += text.substr(at, length);
        at += length;
    }
    return kept;
}

// Leading blanks, optional sign, digits; no digits is 0.
int64_t leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < (1LL << 40))
        value = value * 10 + (text[i++] - '0');
    return negative ? -value : value;
}

std::string decimal(int64_t value) { return std::to_string(value); }

// A value kept to `places` decimals as the program writes it: the whole part, then "." and
// the decimals without trailing zeros when there are any ("62.5", "61.25", "60").
std::string withDecimals(int64_t whole, int fraction, int places) {
    std::string out = decimal(whole);
    if (fraction == 0) return out;
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<size_t>(places) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}
std::string shownNumber(int64_t value) { return value == 0 ? "" : decimal(value); }

int partIndex(const std::string& name) {
    for (int i = 0; i < 11; ++i)
        if (name == kBodyParts[i]) return i;
    return 0;
}

int daysOf(int year, int month) {
    static const int table[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return table[month];
    return 28 + (year % 4 == 0) - (year % 100 == 0) + (year % 400 == 0);
}

// The decimals of a number text after its leading number, counted in its last place: up to
// `places` decimals after a ".", the rest cut off; a negative number has none.
int fractionOf(const std::string& text, int places) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] == '-') return 0;
    if (text[at] == '+') ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at >= text.size() || text[at] != '.') return 0;
    ++at;
    int fraction = 0;
    for (int place = 0; place < places; ++place) {
        fraction *= 10;
        if (at < text.size() && text[at] >= '0' && text[at] <= '9') fraction += text[at++] - '0';
    }
    return fraction;
}

// What a weight cell is stored and shown as: the whole part as atol reads it, cut to 16 bits,
// and its hundredths.
std::string storedWeight(const std::string& text) {
    return withDecimals(static_cast<uint16_t>(leadingNumber(text)), fractionOf(text, 2), 2);
}

// Lean body mass as the panel shows it: for whole values the whole number of kilograms, as
// always; with decimals in either value one decimal, cut (weight in hundredths of a kg,
// body fat in tenths of a %).
std::string leanMass(int weight, int weightFraction, int bodyFat, int bodyFatFraction) {
    if (weightFraction == 0 && bodyFatFraction == 0) {
        if (weight <= 0 || bodyFat <= 0 || bodyFat > 100) return "";
        return decimal((100 - bodyFat) * weight / 100);
    }
    int64_t hundredths = static_cast<int64_t>(weight) * 100 + weightFraction;
    int64_t tenths = static_cast<int64_t>(bodyFat) * 10 + bodyFatFraction;
    if (hundredths <= 0 || tenths <= 0 || tenths > 1000) return "";
    int64_t lean = hundredths * (1000 - tenths) / 10000;
    return withDecimals(lean / 10, static_cast<int>(lean % 10), 1);
}

// A body value as the panel shows it: empty for 0, else its shortest decimal.
std::string shownValue(int whole, int fraction, int places) {
    return whole == 0 && fraction == 0 ? "" : withDecimals(whole, fraction, places);
}

struct DayModel {
    uint16_t height = 0, weight = 0, bodyFat = 0;
    int heightFraction = 0, weightFraction = 0, bodyFatFraction = 0;  // tenths, hundredths, tenths
    uint8_t intensity = 3;
    uint16_t targets = 0;
    int32_t nutrition[4] = {};
    uint8_t condition = 2;
    uint8_t supplements = 0;
    std::string memo, dateNote;
    std::vector<Row> rows;
};

struct Document {
    int year = 2000, month = 1, days = 31, current = 0;
    DayModel day[kDaySlots];
};

// The body values are number texts as typed into the New dialog.
void resetDocument(Document& doc, int year, int month, int day, const std::string& height,
                   const std::string& weight, const std::string& fat) {
    doc.year = year < 1900 ? 1900 : year;
    doc.month = month < 1 || month > 12 ? 1 : month;
    doc.days = daysOf(doc.year, doc.month);
    doc.current = std::min(std::max(day - 1, 0), doc.days - 1);
    for (DayModel& d : doc.day) {
        d = DayModel();
        d.height = static_cast<uint16_t>(leadingNumber(height));
        d.weight = static_cast<uint16_t>(leadingNumber(weight));
        d.bodyFat = static_cast<uint16_t>(leadingNumber(fat));
        d.heightFraction = fractionOf(height, 1);
        d.weightFraction = fractionOf(weight, 2);
        d.bodyFatFraction = fractionOf(fat, 1);
    }
}

// The month's undo history as the test expects it: a step is what one commit of the program
// changes, kept as the days it changed, before and after, with the day it was made on (the day
// undo and redo show). As in the program, the last 1,000 steps are kept.
struct DayChange {
    int day;
    DayModel before, after;
};
struct ModelStep {
    int day;
    std::vector<DayChange> changes;
};
constexpr size_t kModelStepLimit = 1000;
constexpr long long kNoSavedStep = -1;

struct ModelHistory {
    std::deque<ModelStep> steps;
    size_t applied = 0;          // steps[0, applied) lead from the oldest kept state to the present
    Document present;            // the month as last committed
    long long savedAt = 0;       // the saved state, counted in steps applied; or none
    HWND pendingField = nullptr;  // the panel edit typed into since the last commit
};

struct Model {
    Document doc;
    ModelHistory history;
    bool modified = false;
    std::string title = kUntitled;
    std::string path;
    std::vector<Row> clipboard;
    int sortDirection[7] = {};
    int tab = 0;
    int daySelected = 0;  // the selected row of the day list: a right-click selects without switching
    std::map<std::string, Document> projects;           // saved files and what they hold
    std::map<std::string, std::vector<Row>> templates;  // saved templates and their rows
    DayModel& today() { return doc.day[doc.current]; }
    std::vector<Row>& rows() { return doc.day[doc.current].rows; }
};

bool sameDay(const DayModel& a, const DayModel& b) {
    return a.height == b.height && a.weight == b.weight && a.bodyFat == b.bodyFat &&
           a.heightFraction == b.heightFraction && a.weightFraction == b.weightFraction &&
           a.bodyFatFraction == b.bodyFatFraction && a.intensity == b.intensity &&
           a.targets == b.targets && std::equal(a.nutrition, a.nutrition + 4, b.nutrition) &&
           a.condition == b.condition && a.supplements == b.supplements && a.memo == b.memo &&
           a.dateNote == b.dateNote && a.rows == b.rows;
}

// The program commits typing into a panel edit when the edit loses the focus. While the test
// knows of such typing, a hook on the messages of the thread sees the focus go and commits the
// test's history likewise (only then: a hook slows every message, and a day of ten thousand
// rows sends many). Every action updates the model only after its input, so the month at that
// moment holds the typing and nothing of the action that took the focus away.
Model* focusWatched = nullptr;
HHOOK focusHook = nullptr;

void endTyping(ModelHistory& h) {
    h.pendingField = nullptr;
    if (focusHook) UnhookWindowsHookEx(focusHook);
    focusHook = nullptr;
}

// New, Open and the start begin the history at the month as it is; `saved` tells whether a file
// holds that state (not so for a month read only in part). Its memory goes too.
void startHistory(Model& m, bool saved) {
    ModelHistory& h = m.history;
    std::deque<ModelStep>().swap(h.steps);
    h.applied = 0;
    h.present = m.doc;
    h.savedAt = saved ? 0 : kNoSavedStep;
    endTyping(h);
}

// What the program's commit of the month does: the days that differ from the last commit become
// a step made on `day`, the undone steps go, and the oldest step beyond the limit goes. Typing
// not yet committed is committed with it.
void commitHistory(Model& m, int day) {
    ModelHistory& h = m.history;
    endTyping(h);
    ModelStep step{day, {}};
    for (int d = 0; d < kDaySlots; ++d)
        if (!sameDay(h.present.day[d], m.doc.day[d])) step.changes.push_back({d, h.present.day[d], m.doc.day[d]});
    if (step.changes.empty()) return;
    while (h.steps.size() > h.applied) h.steps.pop_back();
    if (h.savedAt > static_cast<long long>(h.applied)) h.savedAt = kNoSavedStep;
    h.steps.push_back(std::move(step));
    ++h.applied;
    for (const DayChange& change : h.steps.back().changes) h.present.day[change.day] = change.after;
    while (h.steps.size() > kModelStepLimit) {
        h.steps.pop_front();
        --h.applied;
        h.savedAt = h.savedAt > 0 ? h.savedAt - 1 : kNoSavedStep;
    }
}

void commitHistory(Model& m) { commitHistory(m, m.doc.current); }

// A save puts the present state, committed first, in the file.
void markHistorySaved(Model& m) {
    commitHistory(m);
    m.history.savedAt = static_cast<long long>(m.history.applied);
}

// One step back or forward: the month as it was before or after that step, on the day the step
// was made on, marked modified unless it is the saved state. False when there is no such step.
bool walkHistory(Model& m, bool back) {
    ModelHistory& h = m.history;
    if (back ? h.applied == 0 : h.applied == h.steps.size()) return false;
    const ModelStep& step = h.steps[back ? h.applied - 1 : h.applied];
    for (const DayChange& change : step.changes) {
        m.doc.day[change.day] = back ? change.before : change.after;
        h.present.day[change.day] = m.doc.day[change.day];
    }
    m.doc.current = step.day;
    m.daySelected = step.day;
    if (back)
        --h.applied;
    else
        ++h.applied;
    m.modified = h.savedAt != static_cast<long long>(h.applied);
    return true;
}

// The commit unhooks the hook, after the hooks behind it have been called.
LRESULT CALLBACK watchFocusLoss(int code, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    if (code == HC_ACTION && focusWatched) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == WM_KILLFOCUS && message->hwnd == focusWatched->history.pendingField)
            commitHistory(*focusWatched);
    }
    return result;
}

// The run's model: the one whose typing the hook commits.
void watchFocusOf(Model& m) { focusWatched = &m; }

void stopWatchingFocus(const Model& m) {
    if (focusWatched != &m) return;
    endTyping(focusWatched->history);
    focusWatched = nullptr;
}

// Typing into a panel edit: a step when the edit loses the focus, or at the next commit.
void typedInto(Model& m, HWND edit) {
    m.history.pendingField = edit;
    if (&m == focusWatched && !focusHook)
        focusHook = SetWindowsHookExA(WH_CALLWNDPROC, watchFocusLoss, nullptr, GetCurrentThreadId());
}

// A row as the clipboard gives it back: numbers as plain decimals of their values, the body
// part by its name, the texts cut to the day's fields.
Row canonical(const Row& row) {
    return {decimal(static_cast<int32_t>(leadingNumber(row[0]))), cutWhole(row[1], 59),
            kBodyParts[partIndex(row[2])],
            storedWeight(row[3]),
            decimal(static_cast<uint16_t>(leadingNumber(row[4]))),
            decimal(static_cast<uint16_t>(leadingNumber(row[5]))), cutWhole(row[6], 255)};
}

// ---- reading the program back ----

std::string describe(const Row& row) {
    std::string out = "{";
    for (int k = 0; k < 7; ++k) out += (k ? "|" : "") + row[k];
    return out + "}";
}

std::string describe(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) out += describe(row);
    return out.empty() ? "(none)" : out;
}

// ---- text for the fields ----

const char* const kPieces[] = {"a",  "Q",  "7",   "0",  " ",  ",",  "/",      "#",    "$",
                               "#$", "##", ";",   ":",  "ソ", "表", "能",     "ー",   "ベンチ",
                               "日記", "ｶﾅ", "-",  "(",  "\\", "%s", "%d",    "NULLと", "　",
                               "スクワット", "!", "\""};

struct Session {
    explicit Session(uint64_t seed) : rng(seed) {}
    ~Session() { stopWatchingFocus(m); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    std::mt19937_64 rng;
    Model m;
    std::string projectFolder, templateFolder;
    // Folders deep enough that every file's temporary name (its own with ".tmp") still fits,
    // and one byte deeper than any file's temporary name fits.
    std::string deepFolder, tooDeepFolder;
    std::deque<std::string> log;  // the last actions, for the report of a failure
    uint64_t actionsRun = 0;
    std::string failure;
    bool dayLoaded = true;  // the panels were filled from the model since the last edit check
    std::map<std::string, int> counts;  // actions run, by name

    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    std::string text(size_t maxBytes, bool lineBreaks) {
        size_t target = chance(30) ? static_cast<size_t>(pick(11)) : static_cast<size_t>(pick(static_cast<int>(maxBytes) + 1));
        target = std::min(target, maxBytes);
        std::string out;
        for (int tries = 0; tries < 200 && out.size() < target; ++tries) {
            std::string piece = lineBreaks && chance(8) ? "\r\n" : kPieces[pick(sizeof kPieces / sizeof *kPieces)];
            if (out.size() + piece.size() <= target) out += piece;
        }
        return out;
    }
    std::string digits(int maxDigits) {
        int length = 1 + pick(maxDigits);
        std::string out;
        for (int i = 0; i < length; ++i) out += static_cast<char>('0' + pick(10));
        return out;
    }

    void note(const std::string& detail) {
        if (!log.empty()) log.back() += ": " + detail;
    }
    bool check(bool condition, const std::string& what) {
        if (!condition && failure.empty()) failure = what;
        return condition;
    }
};

// ---- texts into edits as a user puts them there ----

enum class Entry { Replace, Typed, Pasted };

const char* entryName(Entry entry) {
    return entry == Entry::Typed ? "typed" : entry == Entry::Pasted ? "pasted" : "put in";
}

// Replaces the whole text of the edit, which has the focus: EM_REPLACESEL, keys, or the
// clipboard by Shift+Insert, by Ctrl+V (in a dialog, where it is no accelerator) or by the
// edit's own context menu. Waits until the input has been handled; `dialog` is the dialog
// whose modal loop the edit lives in, or nullptr for the main window.
bool enterText(HWND edit, HWND dialog, Entry entry, int pasteWay, const std::string& value) {
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    switch (entry) {
    case Entry::Replace:
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
        break;
    case Entry::Typed:
        typeCharacters(value);
        break;
    case Entry::Pasted: {
        setClipboardText(value);
        int how = pasteWay % (dialog ? 3 : 2);
        if (how == 0) {
            keys({VK_SHIFT, VK_INSERT});
        } else if (how == 1) {
            pasteFromContextMenu(edit);
        } else {
            keys({VK_CONTROL, 'V'});
        }
        break;
    }
    }
    return inputHandled(dialog);
}

// What a field of `bytes` bytes holds after the text went in that way.
std::string keptOf(Entry entry, const std::string& value, size_t bytes) {
    return entry == Entry::Typed ? typedWhole(value, bytes) : cutWhole(value, bytes);
}

// ---- checks after every action ----

std::string expectedTitle(const Model& m) {
    return "Sthenolog [" + m.title + "]" + (m.modified ? " *" : "");
}

void verifyPanels(Session& run) {
    const DayModel& d = run.m.today();
    std::string where = " of day " + decimal(run.m.doc.current + 1);
    auto expectText = [&](HWND panel, int id, const std::string& expected, const char* name) {
        std::string shown = itemText(panel, id);
        run.check(shown == expected, std::string(name) + where + " shows '" + shown + "', expected '" + expected + "'");
    };
    expectText(basicInfoPanel, IDC_HEIGHT_EDIT, shownValue(d.height, d.heightFraction, 1), "height");
    expectText(basicInfoPanel, IDC_WEIGHT_EDIT, shownValue(d.weight, d.weightFraction, 2), "weight");
    expectText(basicInfoPanel, IDC_BODYFAT_EDIT, shownValue(d.bodyFat, d.bodyFatFraction, 1), "body fat");
    expectText(basicInfoPanel, IDC_LEANMASS_EDIT,
               leanMass(d.weight, d.weightFraction, d.bodyFat, d.bodyFatFraction), "lean mass");
    expectText(basicInfoPanel, IDC_MEMO_EDIT, d.memo, "memo");
    for (int i = 0; i < 5; ++i)
        run.check((IsDlgButtonChecked(basicInfoPanel, IDC_INTENSITY_FIRST + i) == BST_CHECKED) == (i == d.intensity),
                  "intensity button " + decimal(i) + where);
    for (int j = 0; j < 6; ++j)
        run.check((SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_GETSEL, j, 0) > 0) == ((d.targets >> j) & 1),
                  "target " + decimal(j) + where);
    const char* nutrition[4] = {"calories", "protein", "carbohydrate", "fat"};
    for (int k = 0; k < 4; ++k) {
        expectText(healthPanel, IDC_CALORIES_EDIT + k, shownNumber(d.nutrition[k]), nutrition[k]);
        run.check((IsDlgButtonChecked(healthPanel, IDC_SUPPLEMENT_FIRST + k) == BST_CHECKED) == ((d.supplements >> k) & 1),
                  "supplement " + decimal(k) + where);
        run.check((IsDlgButtonChecked(healthPanel, IDC_CONDITION_FIRST + k) == BST_CHECKED) == (k == d.condition),
                  "condition button " + decimal(k) + where);
    }
}

void verifyState(Session& run) {
    Model& m = run.m;
    run.check(dialogsDone(), "a dialog is still open or an answer is left unused");
    std::string unexpected = driver::unexpectedDialogs();
    run.check(unexpected.empty(), "unexpected dialogs: " + unexpected);
    clearDialogsSeen();
    std::string title = text(MainWindow);
    run.check(title == expectedTitle(m), "title '" + title + "', expected '" + expectedTitle(m) + "'");
    run.check(rowCount(dayList) == m.doc.days, "the day list has " + decimal(rowCount(dayList)) + " rows, expected " + decimal(m.doc.days));
    run.check(lvTopSelected(dayList) == m.daySelected,
              "selected day row " + decimal(lvTopSelected(dayList)) + ", expected " + decimal(m.daySelected));
    for (int d = 0; d < m.doc.days && d < rowCount(dayList); ++d) {
        std::string count = cell(dayList, d, 2);
        std::string expected = shownNumber(static_cast<int64_t>(m.doc.day[d].rows.size()));
        run.check(count == expected, "day " + decimal(d + 1) + " count '" + count + "', expected '" + expected + "'");
        std::string note = cell(dayList, d, 3);
        run.check(note == m.doc.day[d].dateNote, "day " + decimal(d + 1) + " note '" + note + "', expected '" + m.doc.day[d].dateNote + "'");
    }
    std::vector<Row> rows = exerciseRows();
    run.check(rows == m.rows(), "rows of day " + decimal(m.doc.current + 1) + ": " + describe(rows) + ", expected " + describe(m.rows()));
    if (run.dayLoaded) verifyPanels(run);
}

// The file on disk holds the model, day by day.
void verifySavedFile(Session& run, const std::string& path) {
    std::string bytes = readFile(path);
    MonthProject decoded;
    ProjectDecodeResult result = decodeProject(bytes.data(), bytes.size(), monthProject, decoded, nullptr);
    if (!run.check(result == ProjectDecodeResult::Ok, "the saved file " + path + " does not decode")) {
        releaseMonthExercises(decoded);  // a cut file keeps what was read
        return;
    }
    const Document& doc = run.m.doc;
    run.check(decoded.year == doc.year && decoded.month == doc.month && decoded.currentDay == doc.current &&
                  decoded.daysInMonth == doc.days,
              "month line of the saved file: " + decimal(decoded.year) + "/" + decimal(decoded.month) + " day " +
                  decimal(decoded.currentDay));
    for (int d = 0; d < kDaySlots && run.failure.empty(); ++d) {
        const DayModel& e = doc.day[d];
        const DayRecord& r = decoded.days[d];
        std::string where = "saved day " + decimal(d + 1) + ": ";
        run.check(r.height == e.height && r.weight == e.weight && r.bodyFat == e.bodyFat &&
                      r.heightFraction == e.heightFraction && r.weightFraction == e.weightFraction &&
                      r.bodyFatFraction == e.bodyFatFraction,
                  where + "body values");
        run.check(r.intensity == e.intensity && static_cast<uint16_t>(r.targets) == e.targets, where + "intensity or targets");
        run.check(r.calories == e.nutrition[0] && r.protein == e.nutrition[1] && r.carbohydrate == e.nutrition[2] &&
                      r.fat == e.nutrition[3],
                  where + "nutrition");
        run.check(r.condition == e.condition && r.supplements == e.supplements, where + "condition or supplements");
        run.check(r.memo == e.memo, where + "memo '" + r.memo + "', expected '" + e.memo + "'");
        run.check(r.dateNote == e.dateNote, where + "date note '" + std::string(r.dateNote) + "', expected '" + e.dateNote + "'");
        std::vector<Row> rows;
        for (uint32_t i = 0; i < r.exerciseCount; ++i) {
            const ExerciseEntry& x = r.exercises[i];
            rows.push_back({decimal(x.number), x.name, x.bodyPart < 11 ? kBodyParts[x.bodyPart] : "?",
                            withDecimals(x.weight, x.weightFraction, 2),
                            decimal(x.reps), decimal(x.sets), x.note});
        }
        run.check(rows == e.rows, where + "rows " + describe(rows) + ", expected " + describe(e.rows));
    }
    releaseMonthExercises(decoded);
}

// The program's own record of the days that are not shown agrees with the model.
void verifyProgramDays(Session& run) {
    for (int d = 0; d < kDaySlots && run.failure.empty(); ++d) {
        if (d == run.m.doc.current) continue;
        const DayModel& e = run.m.doc.day[d];
        const DayRecord& r = monthProject.days[d];
        std::string where = "stored day " + decimal(d + 1) + ": ";
        run.check(r.height == e.height && r.weight == e.weight && r.bodyFat == e.bodyFat &&
                      r.heightFraction == e.heightFraction && r.weightFraction == e.weightFraction &&
                      r.bodyFatFraction == e.bodyFatFraction && r.intensity == e.intensity &&
                      static_cast<uint16_t>(r.targets) == e.targets && r.condition == e.condition &&
                      r.supplements == e.supplements && r.memo == e.memo && r.dateNote == e.dateNote &&
                      r.calories == e.nutrition[0] && r.fat == e.nutrition[3] && r.exerciseCount == e.rows.size(),
                  where + "fields differ");
    }
}

// ---- actions ----

std::vector<int> selectedRows() { return driver::detail::selectedRowsOf(exerciseList); }

void focusByKeys(HWND target) {
    WORD key = target == dayList ? 'L' : target == exerciseList ? 'R' : 'T';
    keys({VK_MENU, VK_SHIFT, key});
    waitUntil([&] { return GetFocus() == target; }, 5000);
}

void afterDaySwitch(Session& run, int day) {
    run.m.doc.current = day;
    run.m.daySelected = day;
    run.dayLoaded = true;
}

void switchDayByClick(Session& run) {
    int day = run.pick(run.m.doc.days);
    if (day == run.m.doc.current) day = (day + 1) % run.m.doc.days;
    run.check(driver::clickListRow(dayList, day, 1), "the day row is not on the screen");
    run.check(driver::syncInput(), "the click on the day list was not handled");
    afterDaySwitch(run, day);
}

void switchDayByKeys(Session& run) {
    focusByKeys(dayList);
    int row = run.m.daySelected;  // the arrows start from the selected row
    int last = run.m.doc.days - 1;
    int kind = run.pick(4);
    if (kind == 0) {
        keys({VK_HOME});
        row = 0;
    } else if (kind == 1) {
        keys({VK_END});
        row = last;
    } else {
        int steps = 1 + run.pick(4);
        WORD key = kind == 2 ? VK_DOWN : VK_UP;
        for (int i = 0; i < steps; ++i) keys({key});
        row = kind == 2 ? std::min(row + steps, last) : std::max(row - steps, 0);
    }
    keys({VK_SPACE});
    run.check(driver::syncInput(), "the keys in the day list were not handled");
    afterDaySwitch(run, row);
}

void clickTab(Session& run) {
    int tab = 1 - run.m.tab;
    RECT rect;
    TabCtrl_GetItemRect(panelTabs, tab, &rect);
    driver::clickAt(panelTabs, driver::centreOf(rect));
    run.check(driver::syncInput(), "the click on the tab was not handled");
    run.m.tab = tab;
    run.check(IsWindowVisible(tab == 0 ? basicInfoPanel : healthPanel) != FALSE, "the panel of the tab is hidden");
}

// Types a new text into a panel edit, as replacing its whole text.
void typePanelField(Session& run) {
    DayModel& d = run.m.today();
    HWND panel = run.m.tab == 0 ? basicInfoPanel : healthPanel;
    int id;
    std::string value;
    if (run.m.tab == 0) {
        const int ids[4] = {IDC_HEIGHT_EDIT, IDC_WEIGHT_EDIT, IDC_BODYFAT_EDIT, IDC_MEMO_EDIT};
        id = ids[run.pick(4)];
    } else {
        id = IDC_CALORIES_EDIT + run.pick(4);
    }
    std::string old = itemText(panel, id);
    // The memo takes long texts too, typed key by key or pasted; it keeps 255 bytes of them.
    Entry entry = id == IDC_MEMO_EDIT ? static_cast<Entry>(run.pick(3)) : Entry::Replace;
    size_t longest = id == IDC_MEMO_EDIT && run.chance(30) ? 400 : 255;
    std::string kept = old;
    for (int tries = 0; tries < 20 && kept == old; ++tries) {
        if (id == IDC_MEMO_EDIT)
            value = run.text(longest, true);
        else if (run.chance(15))
            value = "";
        else
            value = run.digits(id >= IDC_CALORIES_EDIT ? 9 : 4);
        // Body values as scales show them: 72.4 kg, 15.3 %, 172.5 cm, and weights to 0.01.
        if (id != IDC_MEMO_EDIT && id < IDC_CALORIES_EDIT && !value.empty() && run.chance(40))
            value += "." + run.digits(id == IDC_WEIGHT_EDIT ? 2 : 1);
        kept = id == IDC_MEMO_EDIT ? keptOf(entry, value, 255) : value;
    }
    if (kept == old) return;
    run.note(std::string(entryName(entry)) + " " + decimal(static_cast<int64_t>(value.size())) + " bytes");
    // A paste of nothing changes nothing; an empty memo is put in instead.
    if (value.empty()) entry = Entry::Replace;
    HWND edit = GetDlgItem(panel, id);
    run.check(enterText(edit, nullptr, entry, run.pick(3), value), "the text input was not handled");
    typedInto(run.m, edit);
    int64_t number = leadingNumber(value);
    switch (id) {
    case IDC_HEIGHT_EDIT:
        d.height = static_cast<uint16_t>(number);
        d.heightFraction = fractionOf(value, 1);
        break;
    case IDC_WEIGHT_EDIT:
        d.weight = static_cast<uint16_t>(number);
        d.weightFraction = fractionOf(value, 2);
        break;
    case IDC_BODYFAT_EDIT:
        d.bodyFat = static_cast<uint16_t>(number);
        d.bodyFatFraction = fractionOf(value, 1);
        break;
    case IDC_MEMO_EDIT: d.memo = kept; break;
    default: d.nutrition[id - IDC_CALORIES_EDIT] = static_cast<int32_t>(number); break;
    }
    run.m.modified = true;
    run.dayLoaded = false;
    if (id == IDC_WEIGHT_EDIT || id == IDC_BODYFAT_EDIT) {
        std::string shown = itemText(basicInfoPanel, IDC_LEANMASS_EDIT);
        std::string weight = itemText(basicInfoPanel, IDC_WEIGHT_EDIT);
        std::string fat = itemText(basicInfoPanel, IDC_BODYFAT_EDIT);
        std::string expected = leanMass(static_cast<int>(leadingNumber(weight)) & 0xFFFF, fractionOf(weight, 2),
                                        static_cast<int>(leadingNumber(fat)) & 0xFFFF, fractionOf(fat, 1));
        run.check(shown == expected, "lean mass '" + shown + "', expected '" + expected + "'");
    }
}

// A click on a panel button or a target: a step of its own, after the typing the click ends.
void clickPanelButton(Session& run) {
    DayModel& d = run.m.today();
    std::function<void()> apply;
    if (run.m.tab == 0) {
        if (run.chance(50)) {
            int i = run.pick(5);
            driver::clickControl(GetDlgItem(basicInfoPanel, IDC_INTENSITY_FIRST + i));
            apply = [&d, i] { d.intensity = static_cast<uint8_t>(i); };
        } else {
            int j = run.pick(6);
            HWND list = GetDlgItem(basicInfoPanel, IDC_TARGET_LIST);
            RECT rect;
            SendMessageA(list, LB_GETITEMRECT, j, reinterpret_cast<LPARAM>(&rect));
            driver::clickAt(list, driver::centreOf(rect));
            apply = [&d, j] { d.targets = static_cast<uint16_t>(d.targets ^ (1u << j)); };
        }
    } else if (run.chance(50)) {
        int k = run.pick(4);
        driver::clickControl(GetDlgItem(healthPanel, IDC_CONDITION_FIRST + k));
        apply = [&d, k] { d.condition = static_cast<uint8_t>(k); };
    } else {
        int k = run.pick(4);
        driver::clickControl(GetDlgItem(healthPanel, IDC_SUPPLEMENT_FIRST + k));
        apply = [&d, k] { d.supplements = static_cast<uint8_t>(d.supplements ^ (1u << k)); };
    }
    run.check(driver::syncInput(), "the click in the panel was not handled");
    apply();
    run.m.modified = true;
    commitHistory(run.m);
}

// Selects rows the way a user does: a click, a Ctrl+click, a Shift+click, a click below the
// rows, or Ctrl+A.
void selectRowsByMouse(Session& run) {
    int count = static_cast<int>(run.m.rows().size());
    int kind = count == 0 ? 3 : run.pick(5);
    if (kind <= 2) {
        WORD held = kind == 1 ? VK_CONTROL : kind == 2 ? VK_SHIFT : 0;
        run.check(driver::clickListRow(exerciseList, run.pick(count), 1 + run.pick(3), false, held),
                  "the exercise row is not on the screen");
    } else if (kind == 3) {
        RECT client;
        GetClientRect(exerciseList, &client);
        int y = client.bottom - 8;
        if (count > 0) {
            RECT last = {};
            last.left = LVIR_BOUNDS;
            SendMessageA(exerciseList, LVM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
            if (last.bottom + 8 >= client.bottom) return;
        }
        driver::clickAt(exerciseList, {client.right / 3, y});
    } else {
        focusByKeys(exerciseList);
        keys({VK_CONTROL, 'A'});
    }
    run.check(driver::syncInput(), "the selection input was not handled");
}

// A click in the middle of the column's header item: near its edges the header takes the
// press as the start of a resize. Two clicks on the same item are kept apart in time by the
// driver, so they never make a double-click.
void clickHeader(int column) {
    HWND header = ListView_GetHeader(exerciseList);
    RECT rect;
    Header_GetItemRect(header, column, &rect);
    driver::clickAt(header, driver::centreOf(rect));
}

// The order of a sorted column as the list compares it: the first 29 bytes of each cell.
int compareKeys(const std::string& a, const std::string& b, int column) {
    if (column == 1 || column == 2 || column == 6) {
        int r = lstrcmpA(a.c_str(), b.c_str());
        return (r > 0) - (r < 0);
    }
    int64_t x = leadingNumber(a), y = leadingNumber(b);
    // Weights compare by their exact value.
    if (column == 3) {
        x = x * 100 + fractionOf(a, 2);
        y = y * 100 + fractionOf(b, 2);
    }
    return (x > y) - (x < y);
}

std::string sortDirections() {
    std::string out;
    for (int k = 0; k < 7; ++k) out += decimal(sortDirection[k]);
    return out;
}

void sortByHeader(Session& run) {
    int column = run.pick(7);
    run.note("column " + decimal(column));
    clickHeader(column);
    run.check(driver::syncInput(), "the header click was not handled");
    int& direction = run.m.sortDirection[column];
    direction = direction == 1 ? 2 : 1;
    std::vector<Row> rows = exerciseRows();
    std::vector<Row> before = run.m.rows(), after = rows;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (!run.check(before == after, "sorting changed the rows: " + describe(rows))) return;
    for (size_t r = 1; r < rows.size(); ++r) {
        char a[30], b[30];
        lvGetText(exerciseList, static_cast<int>(r - 1), column, a, sizeof a);
        lvGetText(exerciseList, static_cast<int>(r), column, b, sizeof b);
        int order = compareKeys(a, b, column);
        run.check(direction == 1 ? order <= 0 : order >= 0,
                  "column " + decimal(column) + " is not sorted " + (direction == 1 ? "ascending" : "descending") +
                      " at row " + decimal(r) + " (the list's directions " + sortDirections() + "): " + describe(rows));
    }
    run.m.rows() = rows;  // rows with equal keys keep the order the control gives them
    commitHistory(run.m);  // a step, though the mark stays as it was
}

// ---- row operations on what the selection was when the command ran ----

struct Selection {
    std::vector<int> rows;
    int focused = -1;  // focused selected row
};

Selection currentSelection() { return {selectedRows(), lvFocusedSelected(exerciseList)}; }

void applyDelete(Session& run, const Selection& s) {
    std::vector<Row>& rows = run.m.rows();
    for (auto it = s.rows.rbegin(); it != s.rows.rend(); ++it) rows.erase(rows.begin() + *it);
    if (!s.rows.empty()) run.m.modified = true;
}

void applyMove(Session& run, const Selection& s, int delta) {
    std::vector<Row>& rows = run.m.rows();
    int p = s.focused;
    if (p < 0 || p + delta < 0 || p + delta >= static_cast<int>(rows.size())) return;
    std::swap(rows[p], rows[p + delta]);
    run.m.modified = true;
    run.check(rowSelected(exerciseList, p + delta) && rowFocused(exerciseList, p + delta),
              "the moved row is not selected and focused");
}

void applyDuplicate(Session& run, const Selection& s) {
    std::vector<Row>& rows = run.m.rows();
    for (int r : s.rows) rows.push_back(rows[r]);
    if (!s.rows.empty()) run.m.modified = true;
    run.check(selectedRows().empty(), "rows are still selected after duplicating");
}

void applyRenumber(Session& run) {
    std::vector<Row>& rows = run.m.rows();
    for (size_t r = 0; r < rows.size(); ++r) rows[r][0] = decimal(static_cast<int64_t>(r) + 1);
    run.m.modified = true;
}

void applyCopy(Session& run, const Selection& s, bool cut) {
    run.m.clipboard.clear();
    for (int r : s.rows) run.m.clipboard.push_back(canonical(run.m.rows()[r]));
    if (cut) applyDelete(run, s);
}

void applyPaste(Session& run, const Selection& s) {
    if (run.m.clipboard.empty()) return;
    std::vector<Row>& rows = run.m.rows();
    int at = s.focused >= 0 ? s.focused : static_cast<int>(rows.size());
    rows.insert(rows.begin() + at, run.m.clipboard.begin(), run.m.clipboard.end());
    run.m.modified = true;
}

void applySelectAll(Session& run) {
    run.check(static_cast<int>(selectedRows().size()) == rowCount(exerciseList), "select all left rows unselected");
}

// ---- the exercise editor ----

// What the test does in the dialog, drawn before it opens.
struct EditorPlan {
    bool cancel = false;
    bool uncheck[7] = {};  // boxes 223..229 to click, checked or not (edit mode only)
    int part = -1;         // body-part button to click
    int nameKind = 0;      // 0 leave, 1 type, 2 pick an entry of the combo's list
    Entry nameEntry = Entry::Replace;  // how a name goes in: set as the combo's text, keys, paste
    Entry noteEntry = Entry::Replace;
    int pasteWay = 0;
    std::string name;
    int entry = 0;
    bool prefix = false;
    int prefixIndex = 0;
    bool setNumber = false, setWeight = false, setReps = false, setSets = false, setNote = false;
    std::string number, weight, reps, sets, note;
};

struct EditorOutcome {
    bool opened = false;
    bool ok = false;
    bool applied[7] = {};  // name, number, weight, reps, sets, body part, note
    Row row;               // the values the rows receive
    std::string problems;
};

EditorPlan drawEditorPlan(Session& run, bool editMode) {
    EditorPlan plan;
    plan.cancel = run.chance(10);
    if (editMode)
        for (bool& box : plan.uncheck) box = run.chance(25);
    if (run.chance(60)) plan.part = run.pick(11);
    plan.nameKind = run.pick(3);
    plan.nameEntry = static_cast<Entry>(run.pick(3));
    plan.noteEntry = static_cast<Entry>(run.pick(3));
    plan.pasteWay = run.pick(3);
    plan.name = run.chance(20) ? run.text(100, false) : run.text(59, false);
    plan.entry = run.pick(12);
    plan.prefix = run.chance(20);
    plan.prefixIndex = run.pick(17);
    plan.setNumber = run.chance(50);
    plan.number = run.digits(6);
    plan.setWeight = run.chance(60);
    plan.weight = run.chance(10) ? run.digits(6) : run.digits(3);
    // Weights as plates make them: 62.5, 61.25, and now and then more decimals than are kept.
    if (run.chance(40)) plan.weight += "." + run.digits(run.chance(10) ? 3 : 2);
    plan.setReps = run.chance(50);
    plan.reps = run.digits(2);
    plan.setSets = run.chance(50);
    plan.sets = run.digits(2);
    plan.setNote = run.chance(50);
    plan.note = run.chance(20) ? run.text(400, false) : run.text(80, false);
    return plan;
}

// Runs inside the dialog: checks what it shows, does the plan, and records the result.
// Per "有効" box (name, number, weight, reps, sets, body part, note): every row the dialog edits
// holds the top row's value of the field; a box starts checked only then.
using SharedFields = std::array<bool, 7>;
const int kColumnOfBox[7] = {1, 0, 3, 4, 5, 2, 6};

SharedFields sharedFields(const std::vector<Row>& rows, const std::vector<int>& selected) {
    SharedFields shared;
    shared.fill(true);
    for (int r : selected)
        for (int i = 0; i < 7; ++i)
            if (canonical(rows[r])[kColumnOfBox[i]] != canonical(rows[selected.front()])[kColumnOfBox[i]])
                shared[i] = false;
    return shared;
}

// Runs inside the dialog: checks what it shows, does the plan, and records the result.
void driveEditor(HWND dialog, const EditorPlan& plan, bool editMode, const Row& shown, const SharedFields& shared,
                 EditorOutcome& out) {
    out.opened = true;
    auto problem = [&](const std::string& what) { out.problems += what + "; "; };
    if (!dialogShown(dialog)) problem("the dialog did not show");
    auto item = [&](int id) { return GetDlgItem(dialog, id); };
    if (text(dialog) != (editMode ? kEditCaption : kAddCaption)) problem("caption " + text(dialog));
    Row values = shown;  // texts of the fields: number, name, part name, weight, reps, sets, note
    for (int i = 0; i < 7; ++i)
        if (!shared[i] && kColumnOfBox[i] != 2) values[kColumnOfBox[i]] = "";
    const int edits[7] = {IDC_M_NUMBER_EDIT, IDC_M_NAME_COMBO, 0, IDC_M_WEIGHT_EDIT, IDC_M_REPS_EDIT,
                          IDC_M_SETS_EDIT, IDC_M_NOTE_EDIT};
    for (int k : {0, 1, 3, 4, 5, 6})
        if (itemText(dialog, edits[k]) != values[k])
            problem("field " + decimal(k) + " shows '" + itemText(dialog, edits[k]) + "', expected '" + values[k] + "'");
    enum { kName, kNumber, kWeight, kReps, kSets, kPart, kNote };
    int part = partIndex(values[2]);
    for (int i = 0; i < 11; ++i)
        if ((IsDlgButtonChecked(dialog, IDC_M_PART_FIRST + i) == BST_CHECKED) != (shared[kPart] && i == part))
            problem("body part button " + decimal(i));
    for (int i = 0; i < 7; ++i) {
        out.applied[i] = shared[i];
        if ((IsDlgButtonChecked(dialog, IDC_M_APPLY_NAME + i) == BST_CHECKED) != shared[i])
            problem("box " + decimal(i) + (shared[i] ? " unchecked" : " checked"));
        if (editMode && plan.uncheck[i]) {
            SendMessageA(item(IDC_M_APPLY_NAME + i), BM_CLICK, 0, 0);
            out.applied[i] = !shared[i];
        }
    }
    if (plan.part >= 0 && out.applied[kPart]) {
        std::string before = itemText(dialog, IDC_M_NAME_COMBO);
        SendMessageA(item(IDC_M_PART_FIRST + plan.part), BM_CLICK, 0, 0);
        part = plan.part;
        if (itemText(dialog, IDC_M_NAME_COMBO) != before)
            problem("a body-part click changed the name '" + before + "' to '" + itemText(dialog, IDC_M_NAME_COMBO) + "'");
    }
    std::string name = itemText(dialog, IDC_M_NAME_COMBO);
    if (out.applied[kName]) {
        HWND combo = item(IDC_M_NAME_COMBO);
        int entries = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        if (plan.nameKind == 1 && plan.nameEntry != Entry::Replace && !plan.name.empty()) {
            if (!enterText(GetWindow(combo, GW_CHILD), dialog, plan.nameEntry, plan.pasteWay, plan.name))
                problem("the name input was not handled");
            name = keptOf(plan.nameEntry, plan.name, 59);
        } else if (plan.nameKind == 1) {
            SetWindowTextA(combo, plan.name.c_str());
            name = plan.name;
        } else if (plan.nameKind == 2 && entries > 0) {
            int entry = plan.entry % entries;
            char text[512] = "";
            SendMessageA(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
            SendMessageA(combo, CB_SETCURSEL, entry, 0);
            name = text;
        }
        if (plan.prefix) {
            HWND prefixes = item(IDC_M_PREFIX_LIST);
            char prefix[64] = "";
            SendMessageA(prefixes, LB_SETCURSEL, plan.prefixIndex, 0);
            SendMessageA(prefixes, LB_GETTEXT, plan.prefixIndex, reinterpret_cast<LPARAM>(prefix));
            std::string kept = cutWhole(name, 59);
            bool fits = std::strlen(prefix) + kept.size() <= 59;
            std::string message;
            if (!fits) driver::answerMessageBox(IDOK, &message);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_M_PREFIX_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(prefixes));
            if (fits) {
                name = prefix + kept;
            } else if (message != kNameTooLong) {
                problem("no 'name too long' box for prefix " + std::string(prefix) + " on '" + kept + "'");
            }
        }
        if (itemText(dialog, IDC_M_NAME_COMBO) != name)
            problem("the name field shows '" + itemText(dialog, IDC_M_NAME_COMBO) + "', expected '" + name + "'");
    }
    auto set = [&](bool wanted, int box, int id, const std::string& value, int column) {
        if (!wanted || !out.applied[box]) return;
        if (id == IDC_M_NOTE_EDIT && plan.noteEntry != Entry::Replace && !value.empty()) {
            if (!enterText(item(id), dialog, plan.noteEntry, plan.pasteWay, value))
                problem("the note input was not handled");
            values[column] = keptOf(plan.noteEntry, value, 255);
            return;
        }
        setItemText(dialog, id, value);
        values[column] = value;
    };
    set(plan.setNumber, kNumber, IDC_M_NUMBER_EDIT, plan.number, 0);
    set(plan.setWeight, kWeight, IDC_M_WEIGHT_EDIT, plan.weight, 3);
    set(plan.setReps, kReps, IDC_M_REPS_EDIT, plan.reps, 4);
    set(plan.setSets, kSets, IDC_M_SETS_EDIT, plan.sets, 5);
    set(plan.setNote, kNote, IDC_M_NOTE_EDIT, plan.note, 6);
    out.row = {decimal(static_cast<int32_t>(leadingNumber(values[0]))), cutWhole(name, 59), kBodyParts[part],
               storedWeight(values[3]),
               decimal(static_cast<uint16_t>(leadingNumber(values[4]))),
               decimal(static_cast<uint16_t>(leadingNumber(values[5]))), cutWhole(values[6], 255)};
    out.ok = !plan.cancel;
    pressButton(dialog, plan.cancel ? IDCANCEL : IDOK);
}

// The fields the dialog opens with: the defaults of a new row, or the topmost selected row.
Row editorStart(const Model& m, bool editMode, const Selection& s) {
    if (editMode) return m.doc.day[m.doc.current].rows[s.rows.front()];
    return {decimal(static_cast<int64_t>(m.doc.day[m.doc.current].rows.size()) + 1), "", kBodyParts[0], "0", "1", "1", ""};
}

void applyEditor(Session& run, bool editMode, const Selection& s, const EditorOutcome& out) {
    if (!run.check(out.opened, "the exercise dialog did not open")) return;
    run.check(out.problems.empty(), "exercise dialog: " + out.problems);
    if (!out.ok) return;
    std::vector<Row>& rows = run.m.rows();
    if (!editMode) {
        int at = s.rows.empty() ? static_cast<int>(rows.size()) : s.rows.front();
        rows.insert(rows.begin() + at, out.row);
    } else {
        const int columnOf[7] = {1, 0, 3, 4, 5, 2, 6};  // apply box -> column
        for (int r : s.rows)
            for (int i = 0; i < 7; ++i)
                if (out.applied[i]) rows[r][columnOf[i]] = out.row[columnOf[i]];
        run.check(selectedRows().empty(), "rows are still selected after editing");
    }
    run.m.modified = true;
}

// ---- the exercise popup menu ----

const UINT kRowCommands[] = {CMD_ADD_EXERCISE, CMD_EDIT_EXERCISES, CMD_DELETE_EXERCISES, CMD_DUPLICATE_EXERCISES,
                             CMD_MOVE_UP,      CMD_MOVE_DOWN,      CMD_COPY,             CMD_CUT,
                             CMD_PASTE,        CMD_SELECT_ALL,     CMD_RENUMBER_EXERCISES};

std::map<UINT, bool> expectedEnabling(const Model& m, const driver::PopupSeen& seen) {
    int n = static_cast<int>(seen.selectedRows.size());
    int last = static_cast<int>(m.doc.day[m.doc.current].rows.size()) - 1;
    int f = seen.focusedSelectedRow;
    return {{CMD_ADD_EXERCISE, n <= 1},
            {CMD_EDIT_EXERCISES, n >= 1},
            {CMD_DELETE_EXERCISES, n >= 1},
            {CMD_DUPLICATE_EXERCISES, n >= 1},
            {CMD_MOVE_UP, n == 1 && f != -1 && f != 0},
            {CMD_MOVE_DOWN, n == 1 && f != -1 && f != last},
            {CMD_COPY, n >= 1},
            {CMD_CUT, n >= 1},
            {CMD_PASTE, !m.clipboard.empty()},
            {CMD_SELECT_ALL, true},
            {CMD_RENUMBER_EXERCISES, true}};
}

void applyRowCommand(Session& run, UINT command, const Selection& s, const EditorOutcome* editor) {
    switch (command) {
    case CMD_ADD_EXERCISE: applyEditor(run, false, s, *editor); break;
    case CMD_EDIT_EXERCISES:
        if (!s.rows.empty()) applyEditor(run, true, s, *editor);
        break;
    case CMD_DELETE_EXERCISES: applyDelete(run, s); break;
    case CMD_DUPLICATE_EXERCISES: applyDuplicate(run, s); break;
    case CMD_MOVE_UP: applyMove(run, s, -1); break;
    case CMD_MOVE_DOWN: applyMove(run, s, +1); break;
    case CMD_COPY: applyCopy(run, s, false); break;
    case CMD_CUT: applyCopy(run, s, true); break;
    case CMD_PASTE: applyPaste(run, s); break;
    case CMD_SELECT_ALL: applySelectAll(run); break;
    case CMD_RENUMBER_EXERCISES: applyRenumber(run); break;
    default: break;
    }
    // Every command that changes the rows is a step at once.
    if (command != CMD_COPY && command != CMD_SELECT_ALL) commitHistory(run.m);
}

// A row command from the exercise popup menu, opened by a key or a right-click; command 0 draws
// one at random.
void rowCommandFromPopup(Session& run, UINT command) {
    if (command == 0) command = kRowCommands[run.pick(sizeof kRowCommands / sizeof *kRowCommands)];
    int rows = static_cast<int>(run.m.rows().size());
    bool byKey = rows == 0 || run.chance(50);
    int rightClickRow = byKey ? -1 : run.pick(rows + 1);  // rows: below the last row
    EditorPlan plan = drawEditorPlan(run, command == CMD_EDIT_EXERCISES);
    WORD key = run.chance(50) ? static_cast<WORD>(VK_RETURN) : static_cast<WORD>(VK_APPS);
    run.note("command " + decimal(command) + (byKey ? (key == VK_RETURN ? " by Enter" : " by the menu key")
                                                    : " by a right-click on row " + decimal(rightClickRow)));
    EditorOutcome editor;
    Selection s;
    driver::PopupSeen seen;
    std::function<void()> open = [&] {
        if (byKey) {
            focusByKeys(exerciseList);
            keys({key});
        } else if (rightClickRow < rows) {
            driver::clickListRow(exerciseList, rightClickRow, 1 + run.pick(3), true);
        } else {
            RECT client;
            GetClientRect(exerciseList, &client);
            driver::clickAt(exerciseList, {client.right / 2, client.bottom - 8}, true);
        }
    };
    const Model& m = run.m;
    bool closed = driver::choosePopup(exercisePopupMenu, open, command, seen, [&](const driver::PopupSeen& shown) {
        s = {shown.selectedRows, shown.focusedSelectedRow};
        bool editMode = command == CMD_EDIT_EXERCISES;
        if (command == CMD_ADD_EXERCISE || editMode) {
            Row start = editorStart(m, editMode, s);
            SharedFields shared;
            shared.fill(true);
            if (editMode && !s.rows.empty()) shared = sharedFields(m.doc.day[m.doc.current].rows, s.rows);
            onNextDialog([&, start, shared, editMode](HWND dialog) {
                driveEditor(dialog, plan, editMode, start, shared, editor);
            });
        }
    });
    if (!run.check(closed && seen.shown, "the exercise popup menu did not open and close")) return;
    if (!seen.chosen) s = {seen.selectedRows, seen.focusedSelectedRow};
    std::map<UINT, bool> expected = expectedEnabling(run.m, seen);
    for (UINT c : kRowCommands)
        run.check(seen.enabled[c] == expected[c], "popup item " + decimal(c) + (seen.enabled[c] ? " enabled" : " grayed") +
                                                      " with " + decimal(static_cast<int64_t>(seen.selectedRows.size())) +
                                                      " rows selected");
    if (seen.chosen) applyRowCommand(run, command, s, &editor);
    run.counts[std::string("popup ") + decimal(command)]++;
}

// A key of the exercise list pressed while the list has the focus, applied to the model with
// the selection the list had.
void rowCommandByKeyOn(Session& run, WORD key, bool ctrl, UINT command) {
    focusByKeys(exerciseList);
    Selection s = currentSelection();
    if (ctrl)
        keys({VK_CONTROL, key});
    else
        keys({key});
    run.check(driver::syncInput(), "the key was not handled");
    applyRowCommand(run, command, s, nullptr);
}

void rowCommandByKey(Session& run) {
    struct Key {
        WORD key;
        bool ctrl;
        UINT command;
    } const table[] = {{VK_DELETE, false, CMD_DELETE_EXERCISES}, {'R', true, CMD_MOVE_UP}, {'D', true, CMD_MOVE_DOWN},
                       {'C', true, CMD_COPY},  {'X', true, CMD_CUT},  {'V', true, CMD_PASTE}, {'A', true, CMD_SELECT_ALL}};
    const Key& k = table[run.pick(7)];
    // Now and then with the focus in the day list, where these keys do nothing.
    bool inList = run.chance(85);
    focusByKeys(inList ? exerciseList : dayList);
    Selection s = currentSelection();
    if (k.ctrl)
        keys({VK_CONTROL, k.key});
    else
        keys({k.key});
    run.check(driver::syncInput(), "the key was not handled");
    if (inList) applyRowCommand(run, k.command, s, nullptr);
}

// A toolbar button: delete all, or copy, cut and paste (which act only while the exercise list
// has the focus).
void toolbarRowButton(Session& run) {
    const UINT commands[] = {CMD_DELETE_ALL_EXERCISES, CMD_COPY, CMD_CUT, CMD_PASTE};
    UINT command = commands[run.pick(4)];
    if (command != CMD_DELETE_ALL_EXERCISES && run.chance(70)) focusByKeys(exerciseList);
    bool listFocused = GetFocus() == exerciseList;
    Selection s = currentSelection();
    // Delete-all asks first when the day has rows; No keeps them.
    bool asks = command == CMD_DELETE_ALL_EXERCISES && !run.m.rows().empty();
    bool deletes = command == CMD_DELETE_ALL_EXERCISES && (!asks || run.chance(70));
    std::string question;
    if (asks) driver::answerMessageBox(deletes ? IDYES : IDNO, &question);
    RECT rect;
    LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
    SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    driver::clickAt(toolbar, driver::centreOf(rect));
    run.check(driver::syncInput(), "the toolbar click was not handled");
    if (asks) {
        run.check(waitUntil([] { return dialogsDone(); }, 10000), "the delete-all question did not close");
        std::string expected = decimal(run.m.doc.month) + "月" + decimal(run.m.doc.current + 1) + "日のエクササイズ" +
                               decimal(static_cast<int64_t>(run.m.rows().size())) + "件を全て削除しますか？";
        run.check(question == expected, "delete-all question '" + question + "'");
        run.counts[deletes ? "delete all: yes" : "delete all: no"]++;
    }
    if (deletes) {
        run.m.rows().clear();
        run.m.modified = true;
        commitHistory(run.m);
    } else if (listFocused && command != CMD_DELETE_ALL_EXERCISES) {
        applyRowCommand(run, command, s, nullptr);
    }
}

// ---- files ----

// The part after the last backslash; the second byte of a double-byte character is none.
std::string fileNameOf(const std::string& path) {
    size_t name = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (isLead(static_cast<unsigned char>(path[i])) && i + 1 < path.size())
            ++i;
        else if (path[i] == '\\')
            name = i + 1;
    }
    return path.substr(name);
}

std::string lastEditedProject() {
    char iniPath[kPathSize];
    settingsFilePath(iniPath);
    char value[kPathSize] = "";
    GetPrivateProfileStringA("FOLDER", "LastEditedProject", "", value, sizeof value, iniPath);
    return value;
}

// The folder of a file to save: now and then one deep in folders.
const std::string& saveFolder(Session& run, const std::string& usual) {
    if (!run.chance(10)) return usual;
    return run.chance(50) ? run.deepFolder : run.tooDeepFolder;
}

// The files of a run; two names hold double-byte characters whose second byte is a backslash.
std::string projectPath(Session& run) {
    const char* const names[] = {"month.pjt", "月間表.pjt", "ソ能.pjt"};
    return saveFolder(run, run.projectFolder) + "\\" + names[run.pick(3)];
}

std::string templatePath(Session& run) {
    const char* const names[] = {"routine.tpl", "予定表.tpl"};
    return saveFolder(run, run.templateFolder) + "\\" + names[run.pick(2)];
}

// A save whose temporary file would not fit in a path is refused with the write-failure
// message; nothing is written and the document stays as it was.
bool tooDeep(const std::string& path) { return path.size() + 4 > 259; }

void expectRefusedAsTooDeep(Session& run, const std::string& path, const std::string& message) {
    run.check(message == kWriteFailed, "the save to a too deep " + path + " showed '" + message + "'");
    run.check(!fileExists(path), "the save to a too deep " + path + " wrote it");
    run.counts["refused save"]++;
}

void afterSave(Session& run, const std::string& path, bool saveAs) {
    // A save that failed tells the user in a message box (a full disk, for one).
    std::string refused = driver::unexpectedDialogs();
    if (!run.check(refused.empty(), "the save to " + path + " showed " + refused)) return;
    run.m.path = path;
    if (saveAs) run.m.title = fileNameOf(path);
    run.m.modified = false;
    markHistorySaved(run.m);
    run.m.projects[path] = run.m.doc;
    verifySavedFile(run, path);
    run.check(lastEditedProject() == path, "LastEditedProject is '" + lastEditedProject() + "'");
    run.counts["saved"]++;
}

// Opens the File menu with Alt+F and takes the item with its underlined letter.
void fileMenuItem(char letter) {
    keys({VK_MENU, 'F'});
    keys({static_cast<WORD>(letter)});
}

void saveAs(Session& run) {
    bool cancel = run.chance(10);
    std::string path = projectPath(run);
    driver::FileDialogSeen seen;
    bool exists = fileExists(path);
    driver::answerFileDialogOrCancel(cancel ? "" : path, &seen);
    if (!cancel && exists) driver::answerMessageBox(IDYES);  // replace the file?
    std::string refusal;
    if (!cancel && tooDeep(path)) driver::answerMessageBox(IDOK, &refusal);
    if (run.chance(50)) {
        bringToFront();
        fileMenuItem('A');
    } else {
        PostMessageA(MainWindow, WM_COMMAND, CMD_SAVE_AS, 0);
    }
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "Save As did not finish");
    pump();
    run.check(seen.proposedName == (run.m.path.empty() ? run.m.title : fileNameOf(run.m.path)),
              "Save As proposed '" + seen.proposedName + "'");
    if (cancel) return;
    if (tooDeep(path))
        expectRefusedAsTooDeep(run, path, refusal);
    else
        afterSave(run, path, true);
}

void save(Session& run) {
    bool byToolbar = run.chance(40);
    bringToFront();
    // A month without a file asks for a name either way.
    bool asking = run.m.path.empty();
    std::string path = projectPath(run);
    bool exists = fileExists(path);
    std::string refusal;
    if (asking) {
        driver::answerFileDialogOrCancel(path);
        if (exists) driver::answerMessageBox(IDYES);
        if (tooDeep(path)) driver::answerMessageBox(IDOK, &refusal);
    }
    if (byToolbar) {
        RECT rect;
        LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, CMD_SAVE, 0);
        SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        driver::clickAt(toolbar, driver::centreOf(rect));
    } else {
        keys({VK_CONTROL, 'S'});
    }
    if (asking) {
        run.check(waitUntil([] { return dialogsDone(); }, 10000), "Save did not finish");
    } else {
        run.check(driver::syncInput(), byToolbar ? "the Save click was not handled"
                                                 : "Ctrl+S was not handled");
    }
    pump();
    if (asking && tooDeep(path))
        expectRefusedAsTooDeep(run, path, refusal);
    else
        afterSave(run, asking ? path : run.m.path, asking);
}

// The question New and Open ask first about a month with unsaved changes, answered Yes (the
// month is saved, through Save As when it has no file), No or Cancel. The answers are queued
// before the command; goesOn tells whether the command's own dialog then comes.
struct SaveQuestion {
    bool asked = false;
    int answer = 0;
    bool saveAs = false;        // Yes on a month without a file
    bool cancelSaveAs = false;
    bool refused = false;       // a Save As too deep for the temporary file
    std::string path;           // where Yes saves
    std::string text, refusal;  // what the boxes showed
    bool goesOn() const {
        return !asked || answer == IDNO || (answer == IDYES && !cancelSaveAs && !refused);
    }
};

SaveQuestion queueSaveQuestion(Session& run) {
    SaveQuestion q;
    if (!run.m.modified) return q;
    q.asked = true;
    int draw = run.pick(100);
    q.answer = draw < 15 ? IDCANCEL : draw < 35 ? IDYES : IDNO;
    driver::answerMessageBox(q.answer, &q.text);
    if (q.answer != IDYES) return q;
    q.saveAs = run.m.path.empty();
    if (!q.saveAs) {
        q.path = run.m.path;
        return q;
    }
    q.cancelSaveAs = run.chance(10);
    q.path = projectPath(run);
    bool exists = fileExists(q.path);
    driver::answerFileDialogOrCancel(q.cancelSaveAs ? "" : q.path);
    if (q.cancelSaveAs) return q;
    if (exists) driver::answerMessageBox(IDYES);  // replace the file?
    q.refused = tooDeep(q.path);
    if (q.refused) driver::answerMessageBox(IDOK, &q.refusal);
    return q;
}

// After the command: the question named the month, and a save it made is in the model.
void afterSaveQuestion(Session& run, const SaveQuestion& q) {
    if (!q.asked) return;
    run.check(q.text == uiText::saveQuestion(run.m.title), "save question '" + q.text + "'");
    run.counts[q.answer == IDYES ? "save question: yes" : q.answer == IDNO ? "save question: no" : "save question: cancel"]++;
    if (q.answer != IDYES || q.cancelSaveAs) return;
    if (q.refused)
        expectRefusedAsTooDeep(run, q.path, q.refusal);
    else
        afterSave(run, q.path, q.saveAs);
}

void openProjectFile(Session& run) {
    std::vector<std::string> paths;
    for (const auto& entry : run.m.projects) paths.push_back(entry.first);
    for (const auto& entry : run.m.templates) paths.push_back(entry.first);  // not a project file
    bool cancel = paths.empty() || run.chance(10);
    std::string path = cancel ? "" : paths[run.pick(static_cast<int>(paths.size()))];
    bool isProject = run.m.projects.count(path) != 0;
    std::string message;
    SaveQuestion question = queueSaveQuestion(run);
    if (question.goesOn()) {
        driver::answerFileDialogOrCancel(path);
        if (!cancel && !isProject) driver::answerMessageBox(IDOK, &message);
    }
    bringToFront();
    if (run.chance(50))
        keys({VK_CONTROL, 'O'});
    else
        fileMenuItem('O');
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "Open did not finish");
    pump();
    afterSaveQuestion(run, question);
    if (cancel || !question.goesOn()) return;
    if (!isProject) {
        run.check(message == kNotProject, "opening a template as a month gave '" + message + "'");
        run.counts["refused"]++;
        return;
    }
    run.m.doc = run.m.projects[path];
    run.m.daySelected = run.m.doc.current;
    run.m.path = path;
    run.m.title = fileNameOf(path);
    run.m.modified = false;
    startHistory(run.m, true);
    run.dayLoaded = true;
    verifyProgramDays(run);
    run.counts["opened"]++;
}

// Opens a copy of a saved month cut short. The question that comes is answered No (the month
// stays as it was) or Yes for a copy cut after a day block: an untitled, modified month with
// the days before the cut and the rest at their start values.
void openCutFile(Session& run) {
    if (run.m.projects.empty()) return;
    auto saved = run.m.projects.begin();
    std::advance(saved, run.pick(static_cast<int>(run.m.projects.size())));
    std::string bytes = readFile(saved->first);
    // A copy: a Yes to the save question may save the month over this very file.
    const Document whole = saved->second;
    bool yes = run.chance(60);
    int daysKept = run.pick(kDaySlots) - 1;  // -1: the marker and month lines alone
    size_t cutAt = 0;
    if (yes) {
        size_t lines = 2;
        for (int d = 0; d <= daysKept; ++d) lines += 3 + whole.day[d].rows.size();
        for (size_t i = 0; i < lines; ++i) cutAt = bytes.find('\n', cutAt) + 1;
    } else {
        size_t markerLine = bytes.find('\n') + 1;
        cutAt = markerLine + static_cast<size_t>(run.pick(static_cast<int>(bytes.size() - markerLine)));
    }
    std::string cut = bytes.substr(0, cutAt);
    if (!yes && run.chance(20)) cut.erase(std::remove(cut.begin(), cut.end(), '\n'), cut.end());  // CR alone
    run.note(std::string(yes ? "Yes" : "No") + " to " + decimal(static_cast<int64_t>(cut.size())) + " of " +
             decimal(static_cast<int64_t>(bytes.size())) + " bytes of " + saved->first);
    std::string path = run.projectFolder + "\\cut.pjt";
    writeFile(path, cut);
    std::string message;
    SaveQuestion question = queueSaveQuestion(run);
    if (question.goesOn()) {
        driver::answerFileDialogOrCancel(path);
        driver::answerMessageBox(yes ? IDYES : IDNO, &message);
    }
    bringToFront();
    keys({VK_CONTROL, 'O'});
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "Open of a cut file did not finish");
    pump();
    afterSaveQuestion(run, question);
    if (!question.goesOn()) return;
    run.check(message == kIncomplete, "opening a cut file gave '" + message + "'");
    run.counts[yes ? "cut file opened" : "cut file not opened"]++;
    if (!yes) return;
    Document read;
    resetDocument(read, whole.year, whole.month, whole.current + 1, "", "", "");
    for (int d = 0; d <= daysKept; ++d) read.day[d] = whole.day[d];
    run.m.doc = read;
    run.m.daySelected = run.m.doc.current;
    run.m.path.clear();
    run.m.title = kUntitled;
    run.m.modified = true;
    startHistory(run.m, false);  // no file holds the month as it was read
    run.dayLoaded = true;
    verifyProgramDays(run);
}

void newProject(Session& run) {
    bool cancel = run.chance(15);
    SYSTEMTIME date = {};
    date.wYear = static_cast<WORD>(1990 + run.pick(50));
    date.wMonth = static_cast<WORD>(1 + run.pick(12));
    date.wDay = static_cast<WORD>(1 + run.pick(daysOf(date.wYear, date.wMonth)));
    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = run.chance(30) ? "" : run.digits(run.chance(10) ? 5 : 3);
        if (!values[i].empty() && run.chance(40)) values[i] += "." + run.digits(i == 1 ? 2 : 1);
    }
    SaveQuestion question = queueSaveQuestion(run);
    if (question.goesOn()) {
        onNextDialog([=](HWND dialog) {
            SendDlgItemMessageA(dialog, IDC_NEW_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
            setItemText(dialog, IDC_NEW_HEIGHT, values[0]);
            setItemText(dialog, IDC_NEW_WEIGHT, values[1]);
            setItemText(dialog, IDC_NEW_BODYFAT, values[2]);
            pressButton(dialog, cancel ? IDCANCEL : IDOK);
        });
    }
    bringToFront();
    if (run.chance(50))
        keys({VK_CONTROL, 'N'});
    else
        fileMenuItem('N');
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "New did not finish");
    pump();
    afterSaveQuestion(run, question);
    if (cancel || !question.goesOn()) return;
    resetDocument(run.m.doc, date.wYear, date.wMonth, date.wDay, values[0], values[1], values[2]);
    run.m.daySelected = run.m.doc.current;
    run.m.path.clear();
    run.m.title = kUntitled;
    run.m.modified = false;
    startHistory(run.m, true);
    run.dayLoaded = true;
}

void saveTemplateFile(Session& run) {
    bool cancel = run.chance(10);
    std::string path = templatePath(run);
    bool exists = fileExists(path);
    driver::answerFileDialogOrCancel(cancel ? "" : path);
    if (!cancel && exists) driver::answerMessageBox(IDYES);
    std::string refusal;
    if (!cancel && tooDeep(path)) driver::answerMessageBox(IDOK, &refusal);
    bringToFront();
    fileMenuItem('W');
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "Save template did not finish");
    pump();
    if (cancel) return;
    if (tooDeep(path)) {
        expectRefusedAsTooDeep(run, path, refusal);
        return;
    }
    run.m.templates[path] = run.m.rows();
    std::string bytes = readFile(path);
    std::vector<TemplateRow> decoded;
    run.check(decodeTemplate(bytes.data(), bytes.size(), decoded) == TemplateDecodeResult::Ok,
              "the template does not decode");
    std::vector<Row> rows;
    for (const TemplateRow& t : decoded) {
        Row row;
        for (int k = 0; k < 7; ++k) row[k] = t.cells[k];
        rows.push_back(row);
    }
    run.check(rows == run.m.rows(), "the saved template holds " + describe(rows));
}

void openTemplateFile(Session& run) {
    bool cancel = run.m.templates.empty() || run.chance(10);
    std::string path;
    if (!cancel) {
        auto it = run.m.templates.begin();
        std::advance(it, run.pick(static_cast<int>(run.m.templates.size())));
        path = it->first;
    }
    driver::answerFileDialogOrCancel(path);
    bringToFront();
    fileMenuItem('R');
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "Open template did not finish");
    pump();
    if (cancel) return;
    run.m.rows() = run.m.templates[path];
    run.m.modified = true;
    commitHistory(run.m);
}

// The date note of a day through the day list's popup menu: the menu key on the selected row, or a
// right-click on any row, which selects that row without making it the current day. The note is
// put in, typed key by key or pasted, now and then longer than the 58 bytes the dialog keeps.
// `mustChange` draws a note that differs from the day's and always confirms it.
void editDateNote(Session& run, bool mustChange) {
    bool cancel = !mustChange && run.chance(15);
    bool choose = mustChange || run.chance(85);
    bool rightClick = run.chance(50);
    int row = rightClick ? run.pick(run.m.doc.days) : run.m.daySelected;
    Entry entry = static_cast<Entry>(run.pick(3));
    int pasteWay = run.pick(3);
    std::string note;
    std::string& dateNote = run.m.doc.day[row].dateNote;
    for (int tries = 0; tries < 20 && (tries == 0 || (mustChange && keptOf(entry, note, 58) == dateNote)); ++tries)
        note = run.text(run.chance(30) ? 80 : 58, false);
    if (note.empty()) entry = Entry::Replace;  // a paste of nothing changes nothing
    std::string kept = keptOf(entry, note, 58);
    run.note((rightClick ? "right-click on day " + decimal(row + 1) : std::string("the menu key")) + ", " +
             entryName(entry) + " " + decimal(static_cast<int64_t>(note.size())) + " bytes");
    std::string shown, entered;
    bool handled = true;
    driver::PopupSeen seen;
    auto open = [&] {
        if (rightClick) {
            driver::clickListRow(dayList, row, 1, true);
        } else {
            focusByKeys(dayList);
            keys({VK_APPS});
        }
    };
    bool closed = driver::choosePopup(dayPopupMenu, open, choose ? CMD_EDIT_DATE_NOTE : 0, seen,
                                      [&](const driver::PopupSeen&) {
                                          onNextDialog([&](HWND dialog) {
                                              HWND edit = GetDlgItem(dialog, IDC_DATENOTE_EDIT);
                                              shown = itemText(dialog, IDC_DATENOTE_EDIT);
                                              if (entry == Entry::Replace) {
                                                  setItemText(dialog, IDC_DATENOTE_EDIT, note);
                                              } else {
                                                  handled = dialogShown(dialog) &&
                                                            enterText(edit, dialog, entry, pasteWay, note);
                                              }
                                              entered = text(edit);
                                              pressButton(dialog, cancel ? IDCANCEL : IDOK);
                                          });
                                      });
    if (!run.check(closed && seen.shown, "the day popup menu did not open")) return;
    run.m.daySelected = row;
    if (!choose) return;
    run.check(seen.chosen, "the date-note item was not chosen");
    run.check(handled, "the input into the date note was not handled");
    run.check(shown == dateNote, "the date-note dialog showed '" + shown + "', expected '" + dateNote + "'");
    // Keys and the clipboard are cut as they arrive; a text set at once is cut when it is read.
    if (entry != Entry::Replace)
        run.check(entered == kept, "the date note took '" + entered + "', expected '" + kept + "'");
    // A note that changed marks the document modified; one left as it was marks nothing.
    if (!cancel && kept != dateNote) {
        dateNote = kept;
        run.m.modified = true;
        commitHistory(run.m, row);  // undo shows the day of the note
    }
}

// The settings dialog: a folder typed key by key or pasted, often longer than the 259 bytes a
// path holds; the dialog keeps what fits, never half a character, and OK stores what it showed.
void editSettingsFolders(Session& run) {
    bool cancel = run.chance(20);
    bool projectEdit = run.chance(50);
    int id = projectEdit ? IDC_SET_PROJECT_FOLDER : IDC_SET_TEMPLATE_FOLDER;
    Entry entry = run.chance(50) ? Entry::Typed : Entry::Pasted;
    int pasteWay = run.pick(3);
    std::string value = "C:\\" + run.text(run.chance(50) ? 320 : 120, false);
    std::string kept = keptOf(entry, value, 259);
    run.note(std::string(entryName(entry)) + " " + decimal(static_cast<int64_t>(value.size())) + " bytes" +
             (cancel ? ", cancelled" : ""));
    std::string before = projectEdit ? settings.projectFolder : settings.templateFolder;
    std::string entered;
    bool handled = true;
    onNextDialog([&](HWND dialog) {
        handled = dialogShown(dialog) && enterText(GetDlgItem(dialog, id), dialog, entry, pasteWay, value);
        entered = itemText(dialog, id);
        pressButton(dialog, cancel ? IDCANCEL : IDOK);
    });
    bringToFront();
    keys({VK_MENU, 'O'});
    keys({'E'});
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "the settings dialog did not finish");
    pump();
    run.check(handled, "the input into the folder was not handled");
    run.check(entered == kept, "the folder took '" + entered + "', expected '" + kept + "'");
    std::string stored = projectEdit ? settings.projectFolder : settings.templateFolder;
    std::string expected = cancel ? before : kept;
    run.check(stored == expected, "the settings hold the folder '" + stored + "', expected '" + expected + "'");
    // The run's files stay where they were: the file dialogs start there again.
    std::snprintf(settings.projectFolder, kPathSize, "%s", run.projectFolder.c_str());
    std::snprintf(settings.templateFolder, kPathSize, "%s", run.templateFolder.c_str());
}

// Texts of cells that a routine file carries as they stand (no separator, no escape, not
// "NULL").
const char* const kCellPieces[] = {"a", "Q", "7", " ", "ソ", "表", "能", "ー", "ベンチ",
                                   "日記", "ｶﾅ", "スクワット", "　", "!", "\\", "(", "-"};

std::string cellText(Session& run, size_t maxBytes) {
    size_t target = static_cast<size_t>(run.pick(static_cast<int>(maxBytes) + 1));
    std::string out;
    for (int tries = 0; tries < 400 && out.size() < target; ++tries) {
        std::string piece = kCellPieces[run.pick(sizeof kCellPieces / sizeof *kCellPieces)];
        if (out.size() + piece.size() <= target) out += piece;
    }
    return out;
}

// A routine written by another program, with names and notes longer than their fields: the
// rows keep 59 and 255 bytes of them, never half a character.
void openLongCellTemplate(Session& run) {
    std::string path = run.templateFolder + "\\長い行.tpl";
    int count = 1 + run.pick(4);
    std::string lines;
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        std::string name = cellText(run, 100);
        std::string note = cellText(run, 400);
        Row row = {decimal(leadingNumber(run.digits(4))), cutWhole(name, 59), kBodyParts[run.pick(11)],
                   decimal(leadingNumber(run.digits(3))), decimal(leadingNumber(run.digits(2))),
                   decimal(leadingNumber(run.digits(2))), cutWhole(note, 255)};
        lines += row[0] + "," + (name.empty() ? "NULL" : name) + "," + row[2] + "," + row[3] + "," + row[4] +
                 "," + row[5] + "," + (note.empty() ? "NULL" : note) + "\r\n";
        rows.push_back(row);
    }
    writeFile(path, lines);
    driver::answerFileDialogOrCancel(path);
    bringToFront();
    fileMenuItem('R');
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "Open template did not finish");
    pump();
    run.m.templates[path] = rows;
    run.m.rows() = rows;
    run.m.modified = true;
    commitHistory(run.m);
}

// Alt+F4, and the answer that keeps the program running: No to the question about closing,
// Cancel to the offer to save the changes.
void closeAndStay(Session& run) {
    std::string question;
    driver::answerMessageBox(run.m.modified ? IDCANCEL : IDNO, &question);
    bringToFront();
    keys({VK_MENU, VK_F4});
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "the exit question did not close");
    pump();
    run.check(question == (run.m.modified ? uiText::saveQuestion(run.m.title) : kCloseQuestion),
              "exit question '" + question + "'");
    run.check(IsWindow(MainWindow) && IsWindowVisible(MainWindow), "the program closed");
}

// The window moves to a screen of 150 % and back, as the system announces each move: every
// font and image made for one scale gives way to those of the other.
void moveToAnotherScaleAndBack(Session& run) {
    RECT start;
    GetWindowRect(MainWindow, &start);
    RECT larger = {start.left, start.top, start.left + MulDiv(start.right - start.left, 144, 96),
                   start.top + MulDiv(start.bottom - start.top, 144, 96)};
    SendMessageA(MainWindow, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&larger));
    pump();
    run.check(windowDpi == 144, "the window is not laid out for 144 DPI");
    SendMessageA(MainWindow, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&start));
    pump();
    RECT back;
    GetWindowRect(MainWindow, &back);
    run.check(windowDpi == 96 && EqualRect(&back, &start) != FALSE,
              "the window did not come back to its place at 96 DPI");
}

// Only a date note changes, then the user closes: the question warns of the unsaved change.
void notesThenClose(Session& run) {
    if (run.m.modified && !run.m.path.empty()) save(run);
    editDateNote(run, true);
    closeAndStay(run);
}

// Reads every day back through the panels and rows, one click at a time.
void walkAllDays(Session& run) {
    for (int day = 0; day < run.m.doc.days && run.failure.empty(); ++day) {
        if (day == run.m.doc.current) continue;
        run.check(driver::clickListRow(dayList, day, 1), "the day row is not on the screen");
        run.check(driver::syncInput(), "the click on the day list was not handled");
        afterDaySwitch(run, day);
        verifyState(run);
    }
}

// Ctrl+Z or Ctrl+Y as the user gives them: the keys, the toolbar button or the 編集 menu.
// Returns the way: 0 the toolbar, 1 the menu, 2 and 3 the keys.
int undoOrRedo(Session& run, bool undo) {
    bringToFront();
    int way = run.pick(4);
    if (way == 0) {
        RECT rect;
        LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, undo ? CMD_UNDO : CMD_REDO, 0);
        SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        driver::clickAt(toolbar, driver::centreOf(rect));
    } else if (way == 1) {
        keys({VK_MENU, 'E'});
        keys({static_cast<WORD>(undo ? 'U' : 'R')});
        // A grayed item leaves the menu open: it is closed, and the state check then fails.
        if (driver::syncInput() && driver::detail::visibleMenuWindow()) keys({VK_ESCAPE, VK_ESCAPE});
    } else {
        keys({VK_CONTROL, static_cast<WORD>(undo ? 'Z' : 'Y')});
    }
    run.check(driver::syncInput(), "the undo or redo input was not handled");
    return way;
}

// Undo or Redo in the run, and the same step of the test's history. Undo first commits the
// typing not yet a step, so that the typing is what it takes back. The menu's items, and their
// keys with them, are grayed when there is nothing to take back or make again, and Redo is
// while typing is not yet a step; the toolbar's buttons always act, and Redo's commits the
// typing first, which leaves nothing to redo.
void undoOrRedoStep(Session& run, bool undo) {
    bool typing = run.m.history.pendingField != nullptr;
    int way = undoOrRedo(run, undo);
    if (!undo && typing && way != 0) {
        run.counts["redo grayed while typing"]++;
        return;
    }
    commitHistory(run.m);
    if (!walkHistory(run.m, undo)) {
        run.counts[undo ? "undo with nothing to undo" : "redo with nothing to redo"]++;
        return;
    }
    run.counts[undo ? "undone" : "redone"]++;
    run.dayLoaded = true;
    verifyProgramDays(run);
}

// Several steps back, and some of them forward again, each checked on the way.
void undoAndRedoSeveral(Session& run) {
    int back = 1 + run.pick(12);
    int forward = run.pick(back + 1);
    run.note(decimal(back) + " back, " + decimal(forward) + " forward");
    for (int i = 0; i < back + forward && run.failure.empty(); ++i) {
        undoOrRedoStep(run, i < back);
        if (run.failure.empty()) verifyState(run);
    }
}

struct Action {
    const char* name;
    int weight;
    void (*run)(Session&);
    bool growsRows;
};

const Action kActions[] = {
    {"switch day by click", 8, switchDayByClick, false},
    {"switch day by keys", 5, switchDayByKeys, false},
    {"click a tab", 4, clickTab, false},
    {"type into a panel", 14, typePanelField, false},
    {"click a panel button", 10, clickPanelButton, false},
    {"select rows", 12, selectRowsByMouse, false},
    {"popup command", 18, [](Session& run) { rowCommandFromPopup(run, 0); }, true},
    {"key command", 10, rowCommandByKey, true},
    {"toolbar button", 3, toolbarRowButton, true},
    {"sort by a header", 4, sortByHeader, false},
    {"save as", 2, saveAs, false},
    {"save", 3, save, false},
    {"open", 3, openProjectFile, false},
    {"open a cut file", 1, openCutFile, false},
    {"new", 1, newProject, false},
    {"save template", 2, saveTemplateFile, false},
    {"open template", 2, openTemplateFile, true},
    {"date note", 3, [](Session& run) { editDateNote(run, false); }, false},
    {"close and stay", 1, closeAndStay, false},
    {"settings folders", 1, editSettingsFolders, false},
    {"notes then close", 1, notesThenClose, false},
    {"open a long-cell template", 1, openLongCellTemplate, true},
    {"undo", 6, [](Session& run) { undoOrRedoStep(run, true); }, false},
    {"redo", 3, [](Session& run) { undoOrRedoStep(run, false); }, false},
    {"undo and redo several", 1, undoAndRedoSeveral, false},
};

const Action& drawAction(Session& run) {
    int total = 0;
    for (const Action& a : kActions) total += a.weight;
    for (;;) {
        int x = run.pick(total);
        for (const Action& a : kActions) {
            if (x < a.weight) {
                // A day keeps a screenful of rows, so every row can be clicked.
                if (a.growsRows && run.m.rows().size() > 30 && run.chance(80)) break;
                return a;
            }
            x -= a.weight;
        }
    }
}

// Brings the run to a fixed state (a new, empty month and an empty clipboard) and measures the
// process there, so that the figures of two checkpoints can be compared.
driver::Resources checkpoint(Session& run) {
    if (run.m.modified) driver::answerMessageBox(IDNO);  // the changes are not kept
    onNextDialog([](HWND dialog) {
        SYSTEMTIME date = {};
        date.wYear = 2001;
        date.wMonth = 3;
        date.wDay = 1;
        SendDlgItemMessageA(dialog, IDC_NEW_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
        pressButton(dialog, IDOK);
    });
    bringToFront();
    keys({VK_CONTROL, 'N'});
    run.check(waitUntil([] { return dialogsDone(); }, 10000), "New did not finish");
    resetDocument(run.m.doc, 2001, 3, 1, "", "", "");
    run.m.daySelected = 0;
    run.m.path.clear();
    run.m.title = kUntitled;
    run.m.modified = false;
    startHistory(run.m, true);
    run.dayLoaded = true;
    focusByKeys(exerciseList);
    keys({VK_CONTROL, 'C'});  // a copy in an empty list empties the clipboard
    run.check(driver::syncInput(), "Ctrl+C was not handled");
    std::vector<Row>().swap(run.m.clipboard);  // its memory too, not only its rows
    verifyState(run);
    // The test forgets its copies of the saved files too, so that its own memory is the same at
    // every checkpoint; later opens use files saved after this point.
    run.m.projects.clear();
    run.m.templates.clear();
    for (int i = 0; i < 20; ++i) pump();
    return driver::measureResources();
}

uint64_t envNumber(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

void prepareRun(Session& run) {
    // Now and then the program lives in a deep folder, as deep as the run's files (and the
    // temporary files of their saves) still fit in a path.
    std::string folder = run.chance(50) ? makeTestFolderOfLength(150 + run.pick(61)) : makeTestFolder();
    std::printf("program folder: %zu bytes\n", folder.size());
    std::fflush(stdout);
    ASSERT_TRUE(startProgram(folder));
    // Tall enough for every day and a screenful of exercise rows.
    MoveWindow(MainWindow, 60, 0, 1160, 1010, TRUE);
    ASSERT_TRUE(bringToFront());
    pump();
    // The icons of the message boxes are the platform's shared icons, made once by the first
    // box that shows one; they are made here, before any figure is taken.
    for (LPCSTR icon : {IDI_WARNING, IDI_QUESTION, IDI_ERROR, IDI_INFORMATION}) LoadIconA(nullptr, icon);
    // The edits' context menu makes its drawing objects (eight under Wine) the first time it is
    // used, and the memo its scroll bar's the first time it has more lines than it shows. Both
    // happen once here, and the memo is emptied again, so that no measurement takes them for a
    // leak.
    HWND memo = GetDlgItem(basicInfoPanel, IDC_MEMO_EDIT);
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += "line\r\n";
    ASSERT_TRUE(enterText(memo, nullptr, Entry::Pasted, 1, lines));
    ASSERT_TRUE(enterText(memo, nullptr, Entry::Replace, 0, ""));
    isModified = false;
    refreshTitle();
    run.projectFolder = settings.projectFolder;
    run.templateFolder = settings.templateFolder;
    CreateDirectoryA(run.projectFolder.c_str(), nullptr);
    CreateDirectoryA(run.templateFolder.c_str(), nullptr);
    // The names of the run take 8 to 11 bytes: below 241 bytes every temporary name fits, at
    // 247 none does while the names themselves still fit.
    run.deepFolder = makeTestFolderOfLength(240);
    run.tooDeepFolder = makeTestFolderOfLength(247);
    SYSTEMTIME now;
    GetLocalTime(&now);
    resetDocument(run.m.doc, now.wYear, now.wMonth, now.wDay, "", "", "");
    run.m.daySelected = run.m.doc.current;
    // The memo was typed into above and left with the focus: typing not committed yet, which
    // changed nothing.
    startHistory(run.m, true);
    watchFocusOf(run.m);
    typedInto(run.m, memo);
    verifyState(run);
    ASSERT_EQ(run.failure, "") << "at start";
}

std::string logTail(const Session& run) {
    std::string tail;
    size_t from = run.log.size() > 25 ? run.log.size() - 25 : 0;
    for (size_t i = from; i < run.log.size(); ++i) tail += "\n  " + run.log[i];
    return tail;
}

std::string windowList() {
    std::string list;
    for (const auto& entry : driver::windowClasses()) list += entry.first + " " + decimal(entry.second) + "; ";
    return list;
}

void runActions(uint64_t seed, uint64_t actions) {
    Session run(seed);
    uint64_t checkpoints = envNumber("STHENOLOG_CHECKPOINTS", 4);
    std::printf("random-action run: STHENOLOG_SEED=%llu STHENOLOG_ACTIONS=%llu\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(actions));
    std::fflush(stdout);
    prepareRun(run);
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<driver::Resources> figures;
    std::vector<uint64_t> figureAt;
    figures.reserve(checkpoints + 2);
    figureAt.reserve(checkpoints + 2);
    uint64_t every = checkpoints > 0 ? std::max<uint64_t>(actions / checkpoints, 1) : actions + 1;
    figures.push_back(checkpoint(run));
    figureAt.push_back(0);
    DWORD started = GetTickCount();
    // With STHENOLOG_HEAP_BY_ACTION=1 the heap is measured around every action and the changes
    // are added up by kind of action, which points at the kind that keeps memory.
    bool heapByAction = envNumber("STHENOLOG_HEAP_BY_ACTION", 0) != 0;
    std::map<std::string, long long> heapChange;
    for (uint64_t i = 1; i <= actions && run.failure.empty(); ++i) {
        const Action& action = drawAction(run);
        // Only the last actions are kept: the run's own memory stays flat like the program's.
        if (run.log.size() >= 40) run.log.pop_front();
        run.actionsRun = i;
        run.log.push_back("#" + decimal(static_cast<int64_t>(i)) + " " + action.name + " (day " +
                          decimal(run.m.doc.current + 1) + ", " + decimal(static_cast<int64_t>(run.m.rows().size())) + " rows)");
        size_t heapBefore = heapByAction ? driver::heapBytesInUse() : 0;
        action.run(run);
        if (heapByAction) heapChange[action.name] += static_cast<long long>(driver::heapBytesInUse()) - static_cast<long long>(heapBefore);
        run.counts[action.name]++;
        if (run.failure.empty()) verifyState(run);
        if (run.failure.empty() && (std::string(action.name) == "open") && run.chance(20)) walkAllDays(run);
        if (run.failure.empty() && i % every == 0) {
            figures.push_back(checkpoint(run));
            figureAt.push_back(i);
        }
        if (i % 1000 == 0) {
            std::printf("  %llu actions, %lu s\n", static_cast<unsigned long long>(i), (GetTickCount() - started) / 1000);
            std::fflush(stdout);
        }
    }
    if (run.failure.empty()) walkAllDays(run);
    ASSERT_EQ(run.failure, "") << "seed " << seed << ", action " << run.actionsRun << logTail(run);

    std::printf("%llu actions in %lu s; by kind:\n", static_cast<unsigned long long>(actions),
                (GetTickCount() - started) / 1000);
    for (const auto& entry : run.counts) std::printf("  %-24s %d\n", entry.first.c_str(), entry.second);
    for (const auto& entry : heapChange) std::printf("  heap change by %-24s %lld bytes\n", entry.first.c_str(), entry.second);
    std::printf("checkpoints (action: GDI objects, windows, heap bytes, private bytes):\n");
    for (size_t i = 0; i < figures.size(); ++i)
        std::printf("  %8llu: %d, %d, %zu, %zu\n", static_cast<unsigned long long>(figureAt[i]), figures[i].gdiObjects,
                    figures[i].windows, figures[i].heapBytes, figures[i].privateBytes);
    std::fflush(stdout);
    // Back in the same state, the process holds what it held a quarter into the run, when all
    // that is made once (caches, a tooltip window) exists: no more GDI objects or windows, and
    // no more heap than a few bytes per action of noise from the platform's caches.
    ASSERT_GE(figures.size(), 2u);
    size_t base = std::max<size_t>(figures.size() / 4, 1);
    const driver::Resources& first = figures[base];
    const driver::Resources& last = figures.back();
    long long heapGrowth = static_cast<long long>(last.heapBytes) - static_cast<long long>(first.heapBytes);
    long long actionsBetween = static_cast<long long>(figureAt.back() - figureAt[base]);
    std::printf("from action %llu to %llu: GDI objects %+d, windows %+d, heap %+lld bytes, private %+lld bytes\n",
                static_cast<unsigned long long>(figureAt[base]), static_cast<unsigned long long>(figureAt.back()),
                last.gdiObjects - first.gdiObjects, last.windows - first.windows, heapGrowth,
                static_cast<long long>(last.privateBytes) - static_cast<long long>(first.privateBytes));
    EXPECT_LE(last.gdiObjects, first.gdiObjects + 8) << "GDI objects grow";
    long long platformKept = driver::platformKeptBytes(first, last);
    std::printf("of which kept by the platform's static controls: %lld bytes\n", platformKept);
    EXPECT_LE(heapGrowth, 16384 + 4 * actionsBetween + platformKept) << "the heap grows";
    EXPECT_LE(last.windows, first.windows + 1) << "windows are left behind: " << windowList();
}

// ---- what repeating one action keeps ----

// Ctrl+A and Delete in the exercise list.
void deleteAllRowsByKeys(Session& run) {
    focusByKeys(exerciseList);
    keys({VK_CONTROL, 'A'});
    keys({VK_DELETE});
    run.check(driver::syncInput(), "Ctrl+A and Delete were not handled");
    if (!run.m.rows().empty()) run.m.modified = true;
    run.m.rows().clear();
    commitHistory(run.m);
}

struct Repeated {
    const char* name;
    bool needsRows;  // five rows are added before the repeats
    std::function<void(Session&)> step;
};

// Keeps the rows of the day few: every action here returns to about where it started.
std::function<void(Session&)> thenTrim(std::function<void(Session&)> step) {
    return [step](Session& run) {
        step(run);
        if (run.m.rows().size() > 10) deleteAllRowsByKeys(run);
    };
}

std::function<void(Session&)> popup(UINT command) {
    return [command](Session& run) { rowCommandFromPopup(run, command); };
}

// A row added, then Ctrl+Z, Ctrl+Y and Ctrl+Z again (by key, button or menu): the day ends as it
// began, still marked (rows were added since New).
void undoRedoAndUndoAnAdd(Session& run) {
    std::vector<Row> before = run.m.rows();
    rowCommandFromPopup(run, CMD_ADD_EXERCISE);
    if (run.m.rows() == before) return;  // the dialog was cancelled
    for (bool undo : {true, false, true}) {
        undoOrRedoStep(run, undo);
        verifyState(run);
    }
}

// Each action runs in two rounds of STHENOLOG_LEAK_REPEATS repeats (12 by default), both from
// the same fixed state; the first round fills whatever the platform fills once (caches, lazily
// made windows), and the second must leave the process as the first left it.
void expectRepeatsKeepNothing(const std::vector<Repeated>& kinds) {
    Session run(envNumber("STHENOLOG_SEED", 99));
    uint64_t repeats = envNumber("STHENOLOG_LEAK_REPEATS", 12);
    prepareRun(run);
    if (::testing::Test::HasFatalFailure()) return;
    checkpoint(run);
    for (const Repeated& kind : kinds) {
        driver::Resources at[3];
        for (int round = 0; round < 2; ++round) {
            at[round] = checkpoint(run);
            if (kind.needsRows)
                for (int i = 0; i < 5; ++i) rowCommandFromPopup(run, CMD_ADD_EXERCISE);
            for (uint64_t i = 0; i < repeats && run.failure.empty(); ++i) {
                kind.step(run);
                if (run.failure.empty()) verifyState(run);
            }
            ASSERT_EQ(run.failure, "") << kind.name;
        }
        at[2] = checkpoint(run);
        long long heap = static_cast<long long>(at[2].heapBytes) - static_cast<long long>(at[1].heapBytes);
        long long platformKept = driver::platformKeptBytes(at[1], at[2]);
        std::printf("  %-22s heap %+lld then %+lld bytes (platform's statics %lld), GDI objects %+d, windows %+d\n",
                    kind.name, static_cast<long long>(at[1].heapBytes) - static_cast<long long>(at[0].heapBytes), heap,
                    platformKept, at[2].gdiObjects - at[1].gdiObjects, at[2].windows - at[1].windows);
        std::fflush(stdout);
        // A file dialog's caches move by a few hundred bytes from round to round; a leak grows
        // with the number of repeats.
        EXPECT_LE(heap, static_cast<long long>(2048 + 8 * repeats) + platformKept)
            << kind.name << ": the heap grows with every round";
        EXPECT_EQ(at[2].gdiObjects, at[1].gdiObjects) << kind.name << ": GDI objects are left behind";
        EXPECT_EQ(at[2].windows, at[1].windows) << kind.name << ": windows are left behind: " << windowList();
    }
}

}  // namespace

TEST(Reliability, SeededRandomActionsKeepTheDocumentAsTheUserMadeIt) {
    runActions(envNumber("STHENOLOG_SEED", 20240611), envNumber("STHENOLOG_ACTIONS", 300));
}


TEST(ReliabilityLeaks, RepeatingDayListAndPanelActionsKeepsNoMemoryObjectsOrWindows) {
    expectRepeatsKeepNothing({
        {"switch day by click", false, switchDayByClick},
        {"switch day by keys", false, switchDayByKeys},
        {"click a tab", false, clickTab},
        {"type into a panel", false, typePanelField},
        {"click a panel button", false, clickPanelButton},
        {"date note", false, [](Session& run) { editDateNote(run, false); }},
        {"close and stay", false, closeAndStay},
        {"settings folders", false, editSettingsFolders},
        {"notes then close", false, notesThenClose},
        {"move to 150 % and back", false, moveToAnotherScaleAndBack},
    });
}

TEST(ReliabilityLeaks, RepeatingRowActionsKeepsNoMemoryObjectsOrWindows) {
    expectRepeatsKeepNothing({
        {"add", false, thenTrim(popup(CMD_ADD_EXERCISE))},
        {"edit", true, popup(CMD_EDIT_EXERCISES)},
        {"duplicate", true, thenTrim(popup(CMD_DUPLICATE_EXERCISES))},
        {"copy and paste", true, [](Session& run) {
             rowCommandFromPopup(run, CMD_COPY);
             thenTrim(popup(CMD_PASTE))(run);
         }},
        {"cut and paste", true, [](Session& run) {
             rowCommandFromPopup(run, CMD_CUT);
             rowCommandFromPopup(run, CMD_PASTE);
         }},
        {"move", true, [](Session& run) {
             rowCommandFromPopup(run, CMD_MOVE_DOWN);
             rowCommandFromPopup(run, CMD_MOVE_UP);
         }},
        {"renumber", true, popup(CMD_RENUMBER_EXERCISES)},
        {"select rows", true, selectRowsByMouse},
        {"sort by a header", true, sortByHeader},
        {"key command", true, thenTrim(rowCommandByKey)},
        {"toolbar button", true, thenTrim(toolbarRowButton)},
        {"undo and redo", true, undoRedoAndUndoAnAdd},
    });
}

TEST(ReliabilityLeaks, RepeatingFileCommandsKeepsNoMemoryObjectsOrWindows) {
    expectRepeatsKeepNothing({
        {"save as", true, saveAs},
        {"save", true, save},
        {"open", false, openProjectFile},
        {"open a cut file", false, [](Session& run) {
             if (run.m.projects.empty()) saveAs(run);
             openCutFile(run);
         }},
        {"new", false, newProject},
        {"save template", true, saveTemplateFile},
        {"open template", false, openTemplateFile},
        {"open a long-cell template", false, openLongCellTemplate},
    });
}

// A day holds at most as many rows as a project file carries for one day: a duplicate, a
// paste or an add past ten thousand rows is refused with a message, and a day filled to the
// limit is saved and opened again with every row.
TEST(Reliability, ADayTakesNoMoreRowsThanItsFileCarriesAndAFullDayOpensAgain) {
    const char kTooMany[] = "1日に登録できるエクササイズは10000件までです";
    Session run(7);
    prepareRun(run);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::string routine = run.templateFolder + "\\ten-thousand.tpl";
    std::string lines;
    std::vector<Row>& rows = run.m.templates[routine];
    for (int i = 1; i <= 10000; ++i) {
        lines += std::to_string(i) + ",スクワット,大腿四頭筋,100,5,5,NULL\r\n";
        rows.push_back({decimal(i), "スクワット", "大腿四頭筋", "100", "5", "5", ""});
    }
    writeFile(routine, lines);
    openTemplateFile(run);
    verifyState(run);
    ASSERT_EQ(run.failure, "");
    ASSERT_TRUE(driver::clickListRow(exerciseList, 0, 1));
    ASSERT_TRUE(driver::syncInput());
    focusByKeys(exerciseList);
    keys({VK_CONTROL, 'C'});
    ASSERT_TRUE(driver::syncInput());
    run.m.clipboard = {canonical(run.m.rows()[0])};

    for (UINT command : {CMD_DUPLICATE_EXERCISES, CMD_PASTE, CMD_ADD_EXERCISE}) {
        SCOPED_TRACE(command);
        std::string message;
        driver::PopupSeen seen;
        focusByKeys(exerciseList);
        ASSERT_TRUE(driver::choosePopup(exercisePopupMenu, [] { keys({VK_RETURN}); }, command, seen,
                                        [&](const driver::PopupSeen&) { driver::answerMessageBox(IDOK, &message); }));
        EXPECT_TRUE(seen.chosen);
        EXPECT_EQ(message, kTooMany);
        verifyState(run);
        EXPECT_EQ(run.failure, "");
    }
    std::string message;
    driver::answerMessageBox(IDOK, &message);
    focusByKeys(exerciseList);
    keys({VK_CONTROL, 'V'});
    ASSERT_TRUE(waitUntil([] { return dialogsDone(); }, 10000));
    EXPECT_EQ(message, kTooMany);

    // Room for one: the paste fills the day to the limit.
    rowCommandByKeyOn(run, VK_DELETE, false, CMD_DELETE_EXERCISES);
    rowCommandByKeyOn(run, 'V', true, CMD_PASTE);
    verifyState(run);
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(rowCount(exerciseList), 10000);

    std::string path = run.projectFolder + "\\full.pjt";
    driver::answerFileDialogOrCancel(path);
    PostMessageA(MainWindow, WM_COMMAND, CMD_SAVE_AS, 0);
    ASSERT_TRUE(waitUntil([] { return dialogsDone(); }, 20000));
    afterSave(run, path, true);
    ASSERT_EQ(run.failure, "");
    run.m.templates.clear();  // the only file to open is the month
    openProjectFile(run);
    verifyState(run);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(rowCount(exerciseList), 10000);
    EXPECT_EQ(std::string(documentPath), path);
}

// ---- undo and redo of a random run ----

namespace {

// The days that differ between two states of the month.
std::vector<int> differingDays(const Document& a, const Document& b) {
    std::vector<int> days;
    for (int d = 0; d < kDaySlots; ++d)
        if (!sameDay(a.day[d], b.day[d])) days.push_back(d);
    return days;
}

// The program's record of the month in the model's terms (the current day as last committed).
Document programDocument() {
    Document doc;
    doc.year = monthProject.year;
    doc.month = monthProject.month;
    doc.days = monthProject.daysInMonth;
    doc.current = monthProject.currentDay;
    for (int d = 0; d < kDaySlots; ++d) {
        const DayRecord& r = monthProject.days[d];
        DayModel& e = doc.day[d];
        e.height = r.height;
        e.weight = r.weight;
        e.bodyFat = r.bodyFat;
        e.heightFraction = r.heightFraction;
        e.weightFraction = r.weightFraction;
        e.bodyFatFraction = r.bodyFatFraction;
        e.intensity = r.intensity;
        e.targets = static_cast<uint16_t>(r.targets);
        const int32_t nutrition[4] = {r.calories, r.protein, r.carbohydrate, r.fat};
        std::copy(nutrition, nutrition + 4, e.nutrition);
        e.condition = r.condition;
        e.supplements = r.supplements;
        e.memo = r.memo;
        e.dateNote = r.dateNote;
        for (uint32_t i = 0; i < r.exerciseCount; ++i) {
            const ExerciseEntry& x = r.exercises[i];
            e.rows.push_back({decimal(x.number), x.name, x.bodyPart < 11 ? kBodyParts[x.bodyPart] : "?",
                              withDecimals(x.weight, x.weightFraction, 2), decimal(x.reps), decimal(x.sets),
                              x.note});
        }
    }
    return doc;
}

// The actions of the run that change the month or the way to it, without New and Open, which
// start the history again.
const Action kChangingActions[] = {
    {"switch day by click", 6, switchDayByClick, false},
    {"switch day by keys", 3, switchDayByKeys, false},
    {"click a tab", 4, clickTab, false},
    {"type into a panel", 16, typePanelField, false},
    {"click a panel button", 12, clickPanelButton, false},
    {"select rows", 8, selectRowsByMouse, false},
    {"popup command", 20, [](Session& run) { rowCommandFromPopup(run, 0); }, true},
    {"key command", 10, rowCommandByKey, true},
    {"toolbar button", 3, toolbarRowButton, true},
    {"sort by a header", 4, sortByHeader, false},
    {"save", 2, save, false},
    {"save template", 1, saveTemplateFile, false},
    {"open template", 2, openTemplateFile, true},
    {"date note", 4, [](Session& run) { editDateNote(run, false); }, false},
};

const Action& drawChangingAction(Session& run) {
    int total = 0;
    for (const Action& a : kChangingActions) total += a.weight;
    for (;;) {
        int x = run.pick(total);
        for (const Action& a : kChangingActions) {
            if (x < a.weight) {
                if (a.growsRows && run.m.rows().size() > 30 && run.chance(80)) break;
                return a;
            }
            x -= a.weight;
        }
    }
}

// After an undo or redo from state `at`: the program's month is one of the states the run went
// through, the nearest beyond `at` in the direction of the walk (typing into one field twice in
// a row is one step); the day shown is a day that step changed, and the modified mark is off
// exactly at the saved state. Returns the index of the state, or -1.
int followWalk(Session& run, const std::vector<Document>& states, int at, bool backwards, int savedAt) {
    Document now = programDocument();
    int found = -1;
    for (int i = backwards ? at - 1 : at + 1; i >= 0 && i < static_cast<int>(states.size()); i += backwards ? -1 : 1)
        if (differingDays(states[i], now).empty()) {
            found = i;
            break;
        }
    if (!run.check(found >= 0, std::string("after ") + (backwards ? "an undo" : "a redo") +
                                   " the month is no state of the run from state " + decimal(at)))
        return -1;
    std::vector<int> changed = differingDays(states[found], states[at]);
    run.check(std::find(changed.begin(), changed.end(), now.current) != changed.end(),
              "the step to state " + decimal(found) + " changed day " +
                  (changed.empty() ? std::string("none") : decimal(changed.front() + 1)) + " but day " +
                  decimal(now.current + 1) + " is shown");
    for (int d = 0; d < kDaySlots; ++d) run.m.doc.day[d] = states[found].day[d];
    run.m.doc.current = now.current;
    run.m.daySelected = now.current;
    // A state the run came back to later holds the same month at two points of the history;
    // which of them the program stands at, and so the mark, the month cannot tell.
    bool ambiguous = false;
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        if (i != found && differingDays(states[i], states[found]).empty()) ambiguous = true;
    run.m.modified = ambiguous ? isModified : found != savedAt;
    run.dayLoaded = true;
    verifyState(run);
    return found;
}

}  // namespace

// A run of at least 200 changes of every kind from a month just opened is undone step by step
// back to that month, which then saves byte for byte as the file it came from, and redone to
// where the run ended. Saves on the way do not end the history; the mark follows the saved state.
TEST(Reliability, ARandomRunOfChangesIsUndoneToTheOpenedMonthAndRedoneToItsEnd) {
    Session run(envNumber("STHENOLOG_SEED", 33));
    prepareRun(run);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (int i = 0; i < 6; ++i) rowCommandFromPopup(run, CMD_ADD_EXERCISE);
    editDateNote(run, true);
    std::string opened = run.projectFolder + "\\opened.pjt";
    driver::answerFileDialogOrCancel(opened);
    PostMessageA(MainWindow, WM_COMMAND, CMD_SAVE_AS, 0);
    ASSERT_TRUE(waitUntil([] { return dialogsDone(); }, 10000));
    afterSave(run, opened, true);
    run.m.templates.clear();
    openProjectFile(run);  // the only file: the month just saved
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(std::string(documentPath), opened);
    const std::string openedBytes = readFile(opened);
    const int openedDay = run.m.doc.current;

    std::vector<Document> states = {run.m.doc};
    int savedAt = 0;
    const uint64_t wanted = envNumber("STHENOLOG_UNDO_CHANGES", 200);
    for (uint64_t i = 1; states.size() <= wanted && i < 20 * wanted && run.failure.empty(); ++i) {
        const Action& action = drawChangingAction(run);
        if (run.log.size() >= 40) run.log.pop_front();
        run.log.push_back("#" + decimal(static_cast<int64_t>(i)) + " " + action.name + " (day " +
                          decimal(run.m.doc.current + 1) + ")");
        int saves = run.counts["saved"];
        action.run(run);
        if (run.failure.empty()) verifyState(run);
        if (!differingDays(states.back(), run.m.doc).empty()) states.push_back(run.m.doc);
        // A save that went through puts the present state on disk.
        if (run.counts["saved"] != saves) savedAt = static_cast<int>(states.size()) - 1;
        run.counts[action.name]++;
    }
    ASSERT_EQ(run.failure, "") << logTail(run);
    ASSERT_GT(states.size(), wanted) << "the run made too few changes";
    const Document last = run.m.doc;
    std::printf("%zu states; by kind:\n", states.size());
    for (const auto& entry : run.counts) std::printf("  %-24s %d\n", entry.first.c_str(), entry.second);

    int at = static_cast<int>(states.size()) - 1;
    for (int undos = 0; at > 0 && undos < static_cast<int>(states.size()) + 5 && run.failure.empty(); ++undos) {
        run.log.push_back("undo from state " + decimal(at));
        undoOrRedo(run, true);
        int found = followWalk(run, states, at, true, savedAt);
        at = found < 0 ? at : found;
    }
    ASSERT_EQ(run.failure, "") << logTail(run);
    ASSERT_EQ(at, 0);
    EXPECT_FALSE(undoAvailable());
    // Back on the day the file was saved on, which no step changes, the month saves as it came.
    if (run.m.doc.current != openedDay) {
        ASSERT_TRUE(driver::clickListRow(dayList, openedDay, 1));
        ASSERT_TRUE(driver::syncInput());
        afterDaySwitch(run, openedDay);
    }
    std::string again = run.projectFolder + "\\undone.pjt";
    driver::answerFileDialogOrCancel(again);
    PostMessageA(MainWindow, WM_COMMAND, CMD_SAVE_AS, 0);
    ASSERT_TRUE(waitUntil([] { return dialogsDone(); }, 10000));
    EXPECT_EQ(readFile(again), openedBytes);
    afterSave(run, again, true);
    savedAt = 0;

    for (int redos = 0; at < static_cast<int>(states.size()) - 1 && redos < static_cast<int>(states.size()) + 5 &&
                        run.failure.empty();
         ++redos) {
        run.log.push_back("redo from state " + decimal(at));
        undoOrRedo(run, false);
        int found = followWalk(run, states, at, false, savedAt);
        at = found < 0 ? at : found;
    }
    ASSERT_EQ(run.failure, "") << logTail(run);
    EXPECT_FALSE(redoAvailable());
    EXPECT_TRUE(differingDays(programDocument(), last).empty());
}
