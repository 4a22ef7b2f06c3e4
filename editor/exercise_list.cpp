// Rows of the exercise list: insertion, the row operations, sorting by a column, the list's and
// the tab control's notifications and the enabling of the exercise popup menu.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "app.h"
#include "catalog.h"
#include "list_view.h"
#include "project_format.h"
#include "text.h"
#include "texts.h"

int nextRowId;
int sortDirection[7];

namespace {

constexpr int kColumnCount = 7;
constexpr int kNumberColumn = 0;
constexpr int kWeightColumn = 3;
constexpr int kNoteColumn = 6;
constexpr int kCellSize = 260;     // buffer for a cell that is copied whole
constexpr int kSortTextSize = 30;  // the first 29 bytes of a cell take part in a comparison
constexpr int kNameColumn = 1;     // names take part whole

constexpr int kUnsorted = 0;
constexpr int kAscending = 1;
constexpr int kDescending = 2;

// Answers of handleDayEditorNotify that the pane turns into custom-draw results.
constexpr int kWantItemDraw = 1;
constexpr int kDrawDefault = 2;

constexpr COLORREF kTintBackground = RGB(230, 255, 255);
// A row that beats a record of earlier days, whatever its place.
constexpr COLORREF kRecordBackground = RGB(255, 228, 150);
constexpr COLORREF kTintText = RGB(0, 0, 50);

struct ColumnSpec {
    const char* header;
    int width;
    int format;
};

const ColumnSpec kColumns[kColumnCount] = {
    {"No.", 30, LVCFMT_LEFT},          {"エクササイズ", 140, LVCFMT_LEFT},
    {"部位", 80, LVCFMT_LEFT},         {"ウェイト(kg)", 70, LVCFMT_RIGHT},
    {"レップ数", 60, LVCFMT_RIGHT},    {"セット数", 60, LVCFMT_RIGHT},
    {"備考", 200, LVCFMT_LEFT},
};

ColumnOrigins columnOrigins;

bool isTextColumn(int column) { return column == kNameColumn || column == 2 || column == 6; }

// ---- sort keys ----
// A sort reads every cell of the sorted column once into this table, indexed by rowId, so the
// comparison needs no search of the list. For a text column the table also ranks the texts:
// the distinct texts are put in lstrcmpA order once, and rows then compare by rank, which gives
// the sign lstrcmpA would give. A rowId the table does not hold is looked up in the list.

struct SortKey {
    char text[kNameSize];
    int64_t number;  // the text as atol reads it; weights in hundredths of a kg
    int rank;        // text columns: position of the text among the column's distinct texts
};

struct SortTable {
    bool active = false;
    bool ranked = false;
    int column = 0;
    int rows = 0;
    SortKey* keys = nullptr;  // one per row
    int* slotOf = nullptr;    // rowId -> index into keys, -1 when no row carries it
    int idCount = 0;
};

SortTable sortTable;

// Keys read from the list when the table has none for a row: a comparison outside a sort, or a
// rowId the table does not hold. Shared scratch, so the comparison is not re-entrant.
SortKey scratchFirst;
SortKey scratchSecond;

int textOrder(const char* a, const char* b) {
    int result = lstrcmpA(a, b);
    return (result > 0) - (result < 0);
}

void readSortKey(HWND list, int row, int column, SortKey& key) {
    std::memset(key.text, 0, sizeof(key.text));
    if (row >= 0)
        lvGetText(list, row, column, key.text, column == kNameColumn ? kNameSize : kSortTextSize);
    key.number = parseLong(key.text);
    // A weight compares by its exact value: the whole part as atol reads it, then the decimals.
    if (column == kWeightColumn)
        key.number = key.number * placeScale(kWeightPlaces) +
                     (key.number >= 0 ? parseFixed(key.text, kWeightPlaces).fraction : 0);
    key.rank = 0;
}

void releaseSortTable() {
    delete[] sortTable.keys;
    delete[] sortTable.slotOf;
    sortTable = SortTable();
}

// Ranks the texts of the table; false when memory runs short (the texts then compare directly).
bool rankSortTexts() {
    SortKey* keys = sortTable.keys;
    int rows = sortTable.rows;
    if (rows == 0) return true;
    int* byBytes = new (std::nothrow) int[rows];
    int* distinct = new (std::nothrow) int[rows];
    if (!byBytes || !distinct) {
        delete[] byBytes;
        delete[] distinct;
        return false;
    }
    // Equal texts side by side; the first row of each run stands for its text.
    for (int row = 0; row < rows; ++row) byBytes[row] = row;
    std::sort(byBytes, byBytes + rows,
              [keys](int a, int b) { return std::strcmp(keys[a].text, keys[b].text) < 0; });
    int count = 0;
    for (int i = 0; i < rows; ++i)
        if (i == 0 || std::strcmp(keys[byBytes[i - 1]].text, keys[byBytes[i]].text) != 0)
            distinct[count++] = byBytes[i];
    // A merge sort stays within bounds whatever the platform comparison answers.
    std::stable_sort(distinct, distinct + count, [keys](int a, int b) {
        return textOrder(keys[a].text, keys[b].text) < 0;
    });
    int rank = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && textOrder(keys[distinct[i - 1]].text, keys[distinct[i]].text) != 0) ++rank;
        keys[distinct[i]].rank = rank;
    }
    for (int i = 1; i < rows; ++i)
        if (std::strcmp(keys[byBytes[i - 1]].text, keys[byBytes[i]].text) == 0)
            keys[byBytes[i]].rank = keys[byBytes[i - 1]].rank;
    delete[] byBytes;
    delete[] distinct;
    return true;
}

// Builds the table for one column; false (and no table) when memory runs short.
bool buildSortTable(HWND list, int column) {
    releaseSortTable();
    int rows = lvCount(list);
    if (rows < 0) rows = 0;
    int ids = nextRowId > 0 ? nextRowId : 0;
    sortTable.keys = new (std::nothrow) SortKey[rows > 0 ? rows : 1];
    sortTable.slotOf = new (std::nothrow) int[ids > 0 ? ids : 1];
    if (!sortTable.keys || !sortTable.slotOf) {
        releaseSortTable();
        return false;
    }
    for (int id = 0; id < ids; ++id) sortTable.slotOf[id] = -1;
    for (int row = 0; row < rows; ++row) {
        readSortKey(list, row, column, sortTable.keys[row]);
        LPARAM id = lvGetValue(list, row);
        // The topmost row wins, as a search from the top would find it.
        if (id >= 0 && id < ids && sortTable.slotOf[id] == -1)
            sortTable.slotOf[id] = row;
    }
    sortTable.rows = rows;
    sortTable.idCount = ids;
    sortTable.column = column;
    sortTable.ranked = isTextColumn(column) && rankSortTexts();
    sortTable.active = true;
    return true;
}

// The table's key of a row, or nullptr when the table does not hold it.
const SortKey* tableKeyOf(LPARAM rowId, int column) {
    if (sortTable.active && sortTable.column == column && rowId >= 0 &&
        rowId < sortTable.idCount && sortTable.slotOf[rowId] >= 0)
        return &sortTable.keys[sortTable.slotOf[rowId]];
    return nullptr;
}

const SortKey& listKeyOf(LPARAM rowId, int column, SortKey& scratch) {
    readSortKey(exerciseList, lvFindValue(exerciseList, rowId), column, scratch);
    return scratch;
}

// The sign of a - b, without computing a difference that could overflow.
int signOfDifference(int64_t a, int64_t b) { return (a > b) - (a < b); }

// ---- rows ----

void copyRow(HWND list, int from, int to) {
    char text[kCellSize];
    for (int column = 0; column < kColumnCount; ++column) {
        lvGetText(list, from, column, text, sizeof(text));
        lvSetText(list, to, column, text);
    }
}

// A change of the rows: marked, and a step of the undo history.
void markListChanged() {
    isModified = true;
    refreshTitle();
    commitCurrentDay();
}

// ---- notifications ----

void focusPanelControl(HWND panel, int id) { SetFocus(GetDlgItem(panel, id)); }

int selectedTab() { return static_cast<int>(SendMessageA(panelTabs, TCM_GETCURSEL, 0, 0)); }

bool shiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

void showPopupAtList(HWND list) {
    RECT rect;
    GetWindowRect(list, &rect);
    showExercisePopup(rect.left, rect.top);
}

void showPopupAtCursor() {
    POINT point;
    GetCursorPos(&point);
    showExercisePopup(point.x, point.y);
}

// The Enter keystroke has already been translated into a carriage-return character; the
// popup's menu loop would take that character as a choice and close at once.
void dropEnterCharacter(HWND list) {
    MSG message;
    if (PeekMessageA(&message, list, WM_CHAR, WM_CHAR, PM_NOREMOVE) && message.wParam == '\r')
        PeekMessageA(&message, list, WM_CHAR, WM_CHAR, PM_REMOVE);
}

void onListKeyDown(HWND list, const NMLVKEYDOWN* key) {
    switch (key->wVKey) {
    case VK_TAB:
        if (!shiftHeld()) {
            SetFocus(dayList);
        } else if (selectedTab() == 0) {
            focusPanelControl(basicInfoPanel, IDC_MEMO_EDIT);
        } else if (selectedTab() == 1) {
            focusPanelControl(healthPanel, IDC_CREATINE_CHECK);
        }
        break;
    case VK_RETURN:
        dropEnterCharacter(list);
        showPopupAtList(list);
        break;
    case VK_APPS:
        showPopupAtList(list);
        break;
    case VK_DELETE:
        deleteSelectedExercises();
        break;
    default:
        break;
    }
}

// The record a row beats, empty for none.
std::string recordOfRow(int row) {
    std::string record;
    if (row < 0 || row >= lvCount(exerciseList)) return record;
    ExerciseEntry entry;
    readExerciseRow(row, entry);
    if (!describeRecord(entry, record)) record.clear();
    return record;
}

// The tip of a row that beats a record names the record.
void onListInfoTip(NMLVGETINFOTIPA* tip) {
    std::string record = recordOfRow(tip->iItem);
    if (record.empty() || tip->pszText == nullptr || tip->cchTextMax <= 0) return;
    copyTextWhole(tip->pszText, static_cast<size_t>(tip->cchTextMax), record.c_str());
}

void onListInfoTipWide(NMLVGETINFOTIPW* tip) {
    std::string record = recordOfRow(tip->iItem);
    if (record.empty() || tip->pszText == nullptr || tip->cchTextMax <= 0) return;
    MultiByteToWideChar(CP_ACP, 0, record.c_str(), -1, tip->pszText, tip->cchTextMax);
    tip->pszText[tip->cchTextMax - 1] = L'\0';
}

int onListCustomDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return kWantItemDraw;
    case CDDS_ITEMPREPAINT:
        if (exerciseRowIsRecord(static_cast<int>(draw->nmcd.dwItemSpec))) {
            draw->clrTextBk = kRecordBackground;
            draw->clrText = kTintText;
        } else if (draw->nmcd.dwItemSpec % 2 == 0) {
            draw->clrTextBk = kTintBackground;
            draw->clrText = kTintText;
        }
        return kDrawDefault;
    default:
        return 0;
    }
}

int onExerciseListNotify(HWND list, NMHDR* header) {
    switch (header->code) {
    case LVN_COLUMNCLICK:
        sortExercisesByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        return 0;
    case LVN_KEYDOWN:
        onListKeyDown(list, reinterpret_cast<NMLVKEYDOWN*>(header));
        return 0;
    case NM_RCLICK:
        showPopupAtCursor();
        return 0;
    case NM_CUSTOMDRAW:
        if (header->hwndFrom != list) return 0;
        return onListCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    case LVN_GETINFOTIPA:
        onListInfoTip(reinterpret_cast<NMLVGETINFOTIPA*>(header));
        return 0;
    case LVN_GETINFOTIPW:
        onListInfoTipWide(reinterpret_cast<NMLVGETINFOTIPW*>(header));
        return 0;
    default:
        return 0;
    }
}

void onTabSelectionChange() {
    switch (selectedTab()) {
    case 0:
        ShowWindow(basicInfoPanel, SW_SHOW);
        ShowWindow(healthPanel, SW_HIDE);
        break;
    case 1:
        ShowWindow(basicInfoPanel, SW_HIDE);
        ShowWindow(healthPanel, SW_SHOW);
        break;
    default:
        break;
    }
    SetFocus(panelTabs);
}

void onTabKeyDown(const NMTCKEYDOWN* key) {
    if (key->wVKey != VK_TAB) return;
    if (shiftHeld()) {
        SetFocus(dayList);
    } else if (selectedTab() == 0) {
        focusPanelControl(basicInfoPanel, IDC_HEIGHT_EDIT);
    } else if (selectedTab() == 1) {
        focusPanelControl(healthPanel, IDC_CALORIES_EDIT);
    }
}

int onPanelTabsNotify(NMHDR* header) {
    switch (header->code) {
    case TCN_SELCHANGE:
        onTabSelectionChange();
        return 0;
    case TCN_KEYDOWN:
        onTabKeyDown(reinterpret_cast<NMTCKEYDOWN*>(header));
        return 0;
    default:
        return 0;
    }
}

void enableItem(UINT command, bool enabled) {
    EnableMenuItem(exercisePopupMenu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void createExerciseColumns(HWND list) {
    for (int i = 0; i < kColumnCount; ++i)
        lvInsertColumn(list, i, scaled(kColumns[i].width), kColumns[i].header,
                       kColumns[i].format);
}

// The "No." column is made as wide as its header needs in the list's font; the note column
// gives up those pixels, so the columns' total stays the same.
void fitExerciseColumns() {
    int numberDefault = scaled(kColumns[kNumberColumn].width);
    int number = std::max(numberDefault,
                          lvHeaderWidthFor(exerciseList, kColumns[kNumberColumn].header));
    int extra = number - numberDefault;
    SendMessageA(exerciseList, LVM_SETCOLUMNWIDTH, kNumberColumn, number);
    SendMessageA(exerciseList, LVM_SETCOLUMNWIDTH, kNoteColumn,
                 scaled(kColumns[kNoteColumn].width) - extra);
    lvRecordColumns(exerciseList, columnOrigins, windowDpi);
}

// Widths the user has set are kept in proportion; the "No." header still shows whole in the
// new font.
void rescaleExerciseColumns(int previousDpi) {
    lvScaleColumns(exerciseList, columnOrigins, previousDpi, windowDpi);
    lvWidenColumn(exerciseList, columnOrigins, kNumberColumn,
                  lvHeaderWidthFor(exerciseList, kColumns[kNumberColumn].header));
}

void setExerciseCell(HWND list, int row, int column, const char* text) {
    if (column == 0)
        lvInsertRow(list, row, text, nextRowId++);
    else if (column >= 1 && column <= 6)
        lvSetText(list, row, column, text);
    setCurrentDayCount(lvCount(list));
}

namespace {

// The header shows the common controls' arrow on the column the rows are sorted by, pointing
// the way of the sort; -1 takes every arrow away.
void showSortArrow(int sortedColumn, int direction) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(exerciseList, LVM_GETHEADER, 0, 0));
    if (!header) return;
    int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < count; ++column) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item))) continue;
        int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == sortedColumn) format |= direction == kAscending ? HDF_SORTUP : HDF_SORTDOWN;
        if (format == item.fmt) continue;
        item.fmt = format;
        SendMessageA(header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
    }
}

}  // namespace

// The rows of another day are not sorted: the arrow goes with them.
void clearExerciseList() {
    if (lvCount(exerciseList) == -1) return;
    showSortArrow(-1, 0);
    lvDeleteAll(exerciseList);
    nextRowId = 0;
    setCurrentDayCount(lvCount(exerciseList));
}

// ---- a row's seven cells and an exercise record ----

namespace {

constexpr int kRowNumberSize = 260;
constexpr int kRowTextSize = 1024;  // read generously, then cut to the field

int32_t rowNumber(int row, int column) {
    char text[kRowNumberSize];
    lvGetText(exerciseList, row, column, text, sizeof(text));
    return parseLong(text);
}

// Texts are cut to their fields, never inside a double-byte character.
void rowText(int row, int column, char* field, size_t size) {
    char text[kRowTextSize];
    lvGetText(exerciseList, row, column, text, sizeof(text));
    copyTextWhole(field, size, text);
}

}  // namespace

void readExerciseRow(int row, ExerciseEntry& entry) {
    entry = {};
    entry.number = rowNumber(row, 0);
    rowText(row, 1, entry.name, sizeof(entry.name));
    char part[kRowNumberSize];
    lvGetText(exerciseList, row, 2, part, sizeof(part));
    entry.bodyPart = lowByte(bodyPartIndex(part));
    char weight[kRowNumberSize];
    lvGetText(exerciseList, row, 3, weight, sizeof(weight));
    setExerciseWeight(entry, parseFixed(weight, kWeightPlaces));
    entry.reps = lowWord(rowNumber(row, 4));
    entry.sets = lowWord(rowNumber(row, 5));
    rowText(row, 6, entry.note, sizeof(entry.note));
}

void insertExerciseRow(int row, const ExerciseEntry& entry) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(entry.number));
    setExerciseCell(exerciseList, row, 0, text);
    setExerciseCell(exerciseList, row, 1, entry.name);
    setExerciseCell(exerciseList, row, 2, bodyPartName(entry.bodyPart));
    formatFixed(text, exerciseWeight(entry), kWeightPlaces);
    setExerciseCell(exerciseList, row, 3, text);
    const uint16_t values[2] = {entry.reps, entry.sets};
    for (int i = 0; i < 2; ++i) {
        std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(values[i]));
        setExerciseCell(exerciseList, row, 4 + i, text);
    }
    setExerciseCell(exerciseList, row, 6, entry.note);
}

void deleteSelectedExercises() {
    // Each pass removes one row, so the count bounds the loop even if a deletion fails.
    lvSetRedraw(exerciseList, false);  // one repaint for all the rows
    for (int passes = lvCount(exerciseList); passes > 0; --passes) {
        int row = lvTopSelected(exerciseList);
        if (row == -1) break;
        isModified = true;
        lvDeleteRow(exerciseList, row);
    }
    lvSetRedraw(exerciseList, true);
    setCurrentDayCount(lvCount(exerciseList));
    refreshTitle();
    commitCurrentDay();
}

void moveExerciseUp() {
    int row = lvFocusedSelected(exerciseList);
    if (row <= 0) return;
    // The row is rebuilt above its neighbour; without the new row nothing may be deleted.
    if (lvInsertRow(exerciseList, row - 1, nullptr, nextRowId++) != row - 1) return;
    copyRow(exerciseList, row + 1, row - 1);
    lvDeleteRow(exerciseList, row + 1);
    lvSetState(exerciseList, row - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    markListChanged();
}

void moveExerciseDown() {
    int row = lvFocusedSelected(exerciseList);
    if (row == -1 || row >= lvCount(exerciseList) - 1) return;
    if (lvInsertRow(exerciseList, row + 2, nullptr, nextRowId++) != row + 2) return;
    copyRow(exerciseList, row, row + 2);
    lvDeleteRow(exerciseList, row);
    lvSetState(exerciseList, row + 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    markListChanged();
}

bool roomForExerciseRows(int more) {
    int rows = lvCount(exerciseList);
    if (rows >= 0 && more >= 0 &&
        static_cast<uint32_t>(rows) + static_cast<uint32_t>(more) <= kMaxExercisesPerDay)
        return true;
    showError(kMsgTooManyExercises);
    // The message box took the focus; it goes back to the list, whose keys then work again.
    SetFocus(exerciseList);
    return false;
}

void duplicateSelectedExercises() {
    if (!roomForExerciseRows(lvSelectedCount(exerciseList))) return;
    char text[kCellSize];
    // Each pass unselects one source row, so the count before the first copy bounds the loop.
    lvSetRedraw(exerciseList, false);  // one repaint for all the copies
    for (int passes = lvCount(exerciseList); passes > 0; --passes) {
        int row = lvTopSelected(exerciseList);
        if (row == -1) break;
        isModified = true;
        lvSetState(exerciseList, row, 0, LVIS_SELECTED);
        int end = lvCount(exerciseList);
        for (int column = 0; column < kColumnCount; ++column) {
            lvGetText(exerciseList, row, column, text, sizeof(text));
            setExerciseCell(exerciseList, end, column, text);
        }
    }
    lvSetRedraw(exerciseList, true);
    setCurrentDayCount(lvCount(exerciseList));
    refreshTitle();
    commitCurrentDay();
}

void renumberExercises() {
    int rows = lvCount(exerciseList);
    for (int row = 0; row < rows; ++row) {
        char number[16];
        std::snprintf(number, sizeof(number), "%d", row + 1);
        lvSetText(exerciseList, row, 0, number);
    }
    markListChanged();
}

void selectAllExercises() {
    lvSetState(exerciseList, -1, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(exerciseList);
}

void sortExercisesByColumn(int column) {
    if (column < 0 || column >= kColumnCount) return;
    sortDirection[column] = sortDirection[column] == kAscending ? kDescending : kAscending;
    // Without the table every comparison looks its rows up in the list.
    buildSortTable(exerciseList, column);
    SendMessageA(exerciseList, LVM_SORTITEMS, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(compareExerciseRows));
    releaseSortTable();
    // The new order is a step that can be undone, though it leaves the modified mark alone.
    commitCurrentDay();
    showSortArrow(column, sortDirection[column]);
}

int CALLBACK compareExerciseRows(LPARAM first, LPARAM second, LPARAM columnParam) {
    if (columnParam < 0 || columnParam >= kColumnCount) return 0;
    int column = static_cast<int>(columnParam);
    const SortKey* a = tableKeyOf(first, column);
    const SortKey* b = tableKeyOf(second, column);
    int order;
    if (isTextColumn(column) && a && b && sortTable.ranked) {
        order = signOfDifference(a->rank, b->rank);
    } else {
        if (!a) a = &listKeyOf(first, column, scratchFirst);
        if (!b) b = &listKeyOf(second, column, scratchSecond);
        order = isTextColumn(column) ? textOrder(a->text, b->text)
                                     : signOfDifference(a->number, b->number);
    }
    return sortDirection[column] == kDescending ? -order : order;
}

int handleDayEditorNotify(HWND list, WPARAM wParam, NMHDR* header) {
    if (!header) return 0;
    switch (wParam) {
    case IDC_EXERCISE_LIST:
        return onExerciseListNotify(list, header);
    case IDC_PANEL_TABS:
        return onPanelTabsNotify(header);
    default:
        return 0;
    }
}

void showExercisePopup(int x, int y) {
    int selected = lvSelectedCount(exerciseList);
    bool one = selected == 1;
    bool some = selected >= 1;
    int focused = lvFocusedSelected(exerciseList);
    int last = lvCount(exerciseList) - 1;

    enableItem(CMD_ADD_EXERCISE, selected <= 1);
    for (UINT command : {CMD_EDIT_EXERCISES, CMD_DELETE_EXERCISES, CMD_DUPLICATE_EXERCISES,
                         CMD_COPY, CMD_CUT})
        enableItem(command, some);
    enableItem(CMD_MOVE_UP, one && focused != -1 && focused != 0);
    enableItem(CMD_MOVE_DOWN, one && focused != -1 && focused != last);
    enableItem(CMD_PASTE, exerciseClipboardCount() > 0);

    TrackPopupMenuEx(exercisePopupMenu, TPM_LEFTBUTTON, x, y, DayEditorPane, nullptr);
}

bool exerciseRowIsRecord(int row) { return !recordOfRow(row).empty(); }
