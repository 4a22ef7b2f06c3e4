// The right pane: the tab control with the two day panels over the exercise list, and the
// copies between these controls and the day record of the current day.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <new>

#include "app.h"
#include "calendar_math.h"
#include "catalog.h"
#include "history.h"
#include "list_view.h"
#include "text.h"
#include "texts.h"

HWND DayEditorPane;
HWND panelTabs;
HWND basicInfoPanel;
HWND healthPanel;
HWND exerciseList;

namespace {

// Caption and text of the box shown when the day's exercise array cannot be obtained.
const char kAllocationFailedCaption[] = "メモリの確保に失敗しました。";
const char kAllocationFailedText[] = "Error";

const char kBasicTabText[] = "基本情報";
const char kHealthTabText[] = "健康管理";

// Pixels at 96 DPI, scaled to the window's DPI where they are used.
constexpr int kPanelLeft = 4;
constexpr int kPanelTop = 28;
constexpr int kLeastPanelHeight = 130;
constexpr int kPanelWidthLoss = 10;  // the panels leave a margin on both sides of the tabs
constexpr int kTabsBelowPanels = 6;  // the tab control goes on below the panels

const char kBasicPanelTemplate[] = "IDD_MDIALOG";
const char kHealthPanelTemplate[] = "IDD_MDIALOG2";

constexpr int kBodyValueDigits = 4;   // digits of the whole part of height, weight and body fat
constexpr int kNutritionDigits = 10;  // the nutrition edits show their largest value whole
constexpr int kCellSize = 260;
constexpr int kNumberSize = 16;
constexpr int kIntensityCount = 5;
constexpr int kNutritionCount = 4;  // also the number of supplement and condition buttons

// Status-bar help while an item of the exercise popup menu is highlighted, searched in order.
const MenuHelpEntry exerciseMenuHelpTable[] = {
    {CMD_SELECT_ALL, "エクササイズを全て選択します"},
    {CMD_COPY, "選択中のエクササイズをメモリにコピーします"},
    {CMD_CUT, "選択中のエクササイズをメモリにコピーして一覧から削除します"},
    {CMD_PASTE, "メモリからエクササイズを貼り付けます"},
    {CMD_MOVE_UP, "このエクササイズを一段上に移動させます"},
    {CMD_MOVE_DOWN, "このエクササイズを一段下に移動させます"},
    {CMD_ADD_EXERCISE, "新しいエクササイズを追加します"},
    {CMD_EDIT_EXERCISES, "選択中のエクササイズを編集します"},
    {CMD_DELETE_EXERCISES, "選択中のエクササイズを削除します"},
    {CMD_DUPLICATE_EXERCISES, "選択中のエクササイズを複製して追加します"},
    {CMD_RENUMBER_EXERCISES, "全てのエクササイズに新しいNo.を割り当てます"},
};

// The page area's height: what the taller panel needs in its font at the pane's width, and
// never less than the least height.
int panelHeight = kLeastPanelHeight;

// The DPI the dialog manager made the panels for, and the fonts the program made for them at
// another DPI (nullptr while a panel draws in the dialog manager's own). A replaced font is
// kept until the other controls have been given the new one.
int panelsMadeForDpi = kBaseDpi;
HFONT basicPanelFont;
HFONT healthPanelFont;
HFONT earlierPanelFonts[2];

// Lays a panel out in its template's font for windowDpi. Returns the template's client height
// in that font, or 0 when the panel stays as it is.
int rescalePanel(HWND panel, const char* templateName, HFONT& ownFont, HFONT& earlier) {
    HFONT font = windowDpi == panelsMadeForDpi
                     ? reinterpret_cast<HFONT>(SendMessageA(panel, WM_GETFONT, 0, 0))
                     : dialogFontForDpi(panel, templateName, windowDpi);
    bool made = font && windowDpi != panelsMadeForDpi;
    int clientHeight = 0;
    if (!layOutDialogInFont(panel, templateName, font, &clientHeight)) {
        if (made) DeleteObject(font);
        return 0;
    }
    if (earlier) DeleteObject(earlier);
    earlier = ownFont;
    ownFont = made ? font : nullptr;
    return clientHeight;
}

int clientHeightOf(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return client.bottom;
}

// The four controls at the ends of the panels' tab order and the procedures they had.
enum EdgeSlot { kBasicFirst, kBasicLast, kHealthFirst, kHealthLast, kEdgeCount };
HWND edgeWindows[kEdgeCount];
WNDPROC previousEdgeProcs[kEdgeCount];

bool failNextDayArray = false;

// Typing into a panel edit since the last commit: it becomes one step of the history when the
// edit loses the focus, or at the next commit, so a burst of keys is undone at once.
bool panelEditPending = false;

void notePanelTyping() {
    if (trackChanges) panelEditPending = true;
}

// A click on a panel button or in the target list is a step of its own.
void commitPanelClick() {
    if (trackChanges) commitCurrentDay();
}

void onPanelEditFocusLost() {
    // While the window goes away its controls do too; nothing is committed then.
    if (panelEditPending && IsWindowVisible(MainWindow) && IsWindow(exerciseList))
        commitCurrentDay();
}

// After the month went back or forward in the history: the day the step changed is shown.
void showHistoryState(int32_t day) {
    trackChanges = false;
    if (day >= 0 && day < monthProject.daysInMonth && day < kDaySlots)
        monthProject.currentDay = day;
    liftHistoryMonthChanged();
    clearExerciseList();
    loadCurrentDay();
    fillDayList();
    InvalidateRect(DayListPane, nullptr, TRUE);
    trackChanges = true;
    panelEditPending = false;
    isModified = !historyAtSaved();
    refreshTitle();
}

// The day's new exercise array, exactly `count` entries; nullptr when memory runs out.
ExerciseEntry* newDayArray(int count) {
    if (failNextDayArray) {
        failNextDayArray = false;
        return nullptr;
    }
    return new (std::nothrow) ExerciseEntry[count];
}

// ---- conversions between controls and fields ----

int32_t itemNumber(HWND panel, int id) {
    char text[kCellSize];
    GetDlgItemTextA(panel, id, text, sizeof(text));
    return parseLong(text);
}

FixedValue itemFixed(HWND panel, int id, int places) {
    char text[kCellSize];
    GetDlgItemTextA(panel, id, text, sizeof(text));
    return parseFixed(text, places);
}

// A value 0 is shown as an empty edit, any other as its shortest decimal.
void setItemFixed(HWND panel, int id, FixedValue value, int places) {
    char text[kNumberSize] = "";
    if (value != FixedValue()) formatFixed(text, value, places);
    SetDlgItemTextA(panel, id, text);
}

void setItemSigned(HWND panel, int id, int32_t value) {
    char text[kNumberSize] = "";
    if (value != 0) std::snprintf(text, sizeof(text), "%d", static_cast<int>(value));
    SetDlgItemTextA(panel, id, text);
}

// Nutrition value k: calories, protein, carbohydrate, fat (edits 46..49).
int32_t& nutritionField(DayRecord& day, int k) {
    switch (k) {
    case 0: return day.calories;
    case 1: return day.protein;
    case 2: return day.carbohydrate;
    default: return day.fat;
    }
}

int32_t nutritionValue(const DayRecord& day, int k) {
    const int32_t values[kNutritionCount] = {day.calories, day.protein, day.carbohydrate, day.fat};
    return values[k];
}

void showLeanBodyMass(FixedValue weight, FixedValue bodyFat) {
    char text[kNumberSize];
    leanBodyMassText(weight, bodyFat, text);
    SetDlgItemTextA(basicInfoPanel, IDC_LEANMASS_EDIT, text);
}

// A text cut to its field may end in the first byte of a double-byte character; that byte
// alone is no character and is dropped.
void dropCutCharacter(char* text) {
    for (size_t i = 0; text[i] != '\0'; ++i) {
        if (!isLeadByte(static_cast<unsigned char>(text[i]))) continue;
        if (text[i + 1] == '\0') {
            text[i] = '\0';
            return;
        }
        ++i;
    }
}

void commitBasicPanel(DayRecord& day) {
    setDayHeight(day, itemFixed(basicInfoPanel, IDC_HEIGHT_EDIT, kBodyPlaces));
    setDayWeight(day, itemFixed(basicInfoPanel, IDC_WEIGHT_EDIT, kWeightPlaces));
    setDayBodyFat(day, itemFixed(basicInfoPanel, IDC_BODYFAT_EDIT, kBodyPlaces));
    GetDlgItemTextA(basicInfoPanel, IDC_MEMO_EDIT, day.memo, sizeof(day.memo));
    dropCutCharacter(day.memo);
    for (int i = 0; i < kIntensityCount; ++i) {
        if (IsDlgButtonChecked(basicInfoPanel, IDC_INTENSITY_FIRST + i) == BST_CHECKED) {
            day.intensity = static_cast<uint8_t>(i);
            break;
        }
    }
    unsigned targets = static_cast<uint16_t>(day.targets);
    for (int j = 0; j < kTargetGroupCount; ++j) {
        if (SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_GETSEL, j, 0) > 0)
            targets |= 1u << j;
        else
            targets &= ~(1u << j);
    }
    day.targets = static_cast<int16_t>(targets);
}

void commitHealthPanel(DayRecord& day) {
    unsigned supplements = day.supplements;
    for (int k = 0; k < kNutritionCount; ++k) {
        nutritionField(day, k) = itemNumber(healthPanel, IDC_CALORIES_EDIT + k);
        if (IsDlgButtonChecked(healthPanel, IDC_SUPPLEMENT_FIRST + k) == BST_CHECKED)
            supplements |= 1u << k;
        else
            supplements &= ~(1u << k);
        if (IsDlgButtonChecked(healthPanel, IDC_CONDITION_FIRST + k) == BST_CHECKED)
            day.condition = static_cast<uint8_t>(k);
    }
    day.supplements = static_cast<uint8_t>(supplements);
}

void loadBasicPanel(const DayRecord& day) {
    setItemFixed(basicInfoPanel, IDC_HEIGHT_EDIT, dayHeight(day), kBodyPlaces);
    setItemFixed(basicInfoPanel, IDC_WEIGHT_EDIT, dayWeight(day), kWeightPlaces);
    setItemFixed(basicInfoPanel, IDC_BODYFAT_EDIT, dayBodyFat(day), kBodyPlaces);
    showLeanBodyMass(dayWeight(day), dayBodyFat(day));
    SetDlgItemTextA(basicInfoPanel, IDC_MEMO_EDIT, day.memo);
    CheckRadioButton(basicInfoPanel, IDC_INTENSITY_FIRST, IDC_INTENSITY_LAST,
                     IDC_INTENSITY_FIRST + day.intensity);
    for (int i = 0; i < kTargetGroupCount; ++i) {
        SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_SETSEL, FALSE, i);
        if (day.targets & (1 << i))
            SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_SETSEL, TRUE, i);
    }
}

void loadHealthPanel(const DayRecord& day) {
    for (int k = 0; k < kNutritionCount; ++k) {
        setItemSigned(healthPanel, IDC_CALORIES_EDIT + k, nutritionValue(day, k));
        bool taken = (day.supplements & (1u << k)) != 0;
        SendDlgItemMessageA(healthPanel, IDC_SUPPLEMENT_FIRST + k, BM_SETCHECK,
                            taken ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    CheckRadioButton(healthPanel, IDC_CONDITION_FIRST, IDC_CONDITION_LAST,
                     IDC_CONDITION_FIRST + day.condition);
}

// ---- the pane's children ----

void initCommonControls(DWORD classes) {
    INITCOMMONCONTROLSEX init = {};
    init.dwSize = sizeof(init);
    init.dwICC = classes;
    InitCommonControlsEx(&init);
}

void createExerciseList(HWND pane, HINSTANCE instance) {
    initCommonControls(ICC_LISTVIEW_CLASSES);
    exerciseList = CreateWindowExA(
        WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 0, 0, pane,
        reinterpret_cast<HMENU>(IDC_EXERCISE_LIST), instance, nullptr);
    lvAddExtendedStyle(exerciseList,
                       LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES |
                           LVS_EX_INFOTIP);
    createExerciseColumns(exerciseList);
}

void insertTab(int index, const char* text) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text);
    SendMessageA(panelTabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void createPanelTabs(HWND pane, HINSTANCE instance) {
    initCommonControls(ICC_TAB_CLASSES);
    panelTabs = CreateWindowExA(0, WC_TABCONTROLA, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
                                pane, reinterpret_cast<HMENU>(IDC_PANEL_TABS), instance, nullptr);
    insertTab(0, kBasicTabText);
    insertTab(1, kHealthTabText);
    SendMessageA(panelTabs, TCM_SETCURSEL, 0, 0);
}

INT_PTR CALLBACK basicInfoPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK healthPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void fillTargetList() {
    for (const char* name : kTargetGroupNames)
        SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name));
}

void onPaneCreate(HWND pane, const CREATESTRUCTA* creation) {
    DayEditorPane = pane;
    createExerciseList(pane, creation->hInstance);
    createPanelTabs(pane, creation->hInstance);
    CreateDialogParamA(creation->hInstance, kBasicPanelTemplate, pane, basicInfoPanelProc, 0);
    CreateDialogParamA(creation->hInstance, kHealthPanelTemplate, pane, healthPanelProc, 0);
    panelsMadeForDpi = windowDpi;
    for (HWND panel : {basicInfoPanel, healthPanel}) keepDialogScalingToProgram(panel);
    // Each panel was made as large as its template is in its font, its controls in their places.
    captureBasicPanelLayout(clientHeightOf(basicInfoPanel));
    captureHealthPanelLayout(clientHeightOf(healthPanel));
    subclassPanelEdges();
    loadCurrentDay();
    // The load marked the document through the edits' change notifications.
    isModified = false;
    fillTargetList();
    startDayHistory();
}

void onPaneSize(LPARAM lParam) {
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    int top = scaled(kPanelTop);
    int panelWidth = width - scaled(kPanelWidthLoss);
    panelHeight = std::max(scaled(kLeastPanelHeight), fitDayPanels(panelWidth));
    int tabsHeight = top + panelHeight + scaled(kTabsBelowPanels);
    MoveWindow(panelTabs, 0, 0, width, tabsHeight, TRUE);
    MoveWindow(basicInfoPanel, scaled(kPanelLeft), top, panelWidth, panelHeight, TRUE);
    MoveWindow(healthPanel, scaled(kPanelLeft), top, panelWidth, panelHeight, TRUE);
    MoveWindow(exerciseList, 0, tabsHeight, width, height - tabsHeight, TRUE);
}

LRESULT onPaneNotify(WPARAM wParam, LPARAM lParam) {
    int answer = handleDayEditorNotify(exerciseList, wParam, reinterpret_cast<NMHDR*>(lParam));
    return answer == 1 ? CDRF_NOTIFYITEMDRAW : 0;
}

// The editor dialog is modal; the focus goes back where it was.
void editWithFocusKept(int mode) {
    HWND focus = GetFocus();
    editExercises(mode);
    SetFocus(focus);
}

void onPaneCommand(WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case CMD_MOVE_UP:
        moveExerciseUp();
        break;
    case CMD_MOVE_DOWN:
        moveExerciseDown();
        break;
    case CMD_ADD_EXERCISE:
        editWithFocusKept(1);
        break;
    case CMD_EDIT_EXERCISES:
        editWithFocusKept(2);
        break;
    case CMD_DELETE_EXERCISES:
        deleteSelectedExercises();
        break;
    case CMD_DUPLICATE_EXERCISES:
        duplicateSelectedExercises();
        break;
    case CMD_RENUMBER_EXERCISES:
        renumberExercises();
        break;
    case CMD_COPY:
        copyExercises(0);
        break;
    case CMD_CUT:
        copyExercises(1);
        break;
    case CMD_PASTE:
        pasteExercises();
        break;
    case CMD_SELECT_ALL:
        selectAllExercises();
        break;
    default:
        break;
    }
}

void onPaneMenuSelect(WPARAM wParam) {
    showMenuHelp(exerciseMenuHelpTable,
                 sizeof(exerciseMenuHelpTable) / sizeof(exerciseMenuHelpTable[0]), wParam);
}

// ---- the two panels ----

void onPanelEditChange(int id) {
    if (id == IDC_WEIGHT_EDIT || id == IDC_BODYFAT_EDIT) {
        showLeanBodyMass(itemFixed(basicInfoPanel, IDC_WEIGHT_EDIT, kWeightPlaces),
                         itemFixed(basicInfoPanel, IDC_BODYFAT_EDIT, kBodyPlaces));
    }
    markEdited();
    notePanelTyping();
}

INT_PTR onBasicPanelCommand(WPARAM wParam) {
    int id = LOWORD(wParam);
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
        if (id >= IDC_INTENSITY_FIRST && id <= IDC_INTENSITY_LAST) {
            markEdited();
            commitPanelClick();
            return TRUE;
        }
        return FALSE;
    case LBN_SELCHANGE:
        if (id == IDC_TARGET_LIST) {
            markEdited();
            commitPanelClick();
            return TRUE;
        }
        return FALSE;
    case EN_CHANGE:
        onPanelEditChange(id);
        return TRUE;
    case EN_KILLFOCUS:
        onPanelEditFocusLost();
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK basicInfoPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        basicInfoPanel = dialog;
        for (int id : {IDC_HEIGHT_EDIT, IDC_WEIGHT_EDIT, IDC_BODYFAT_EDIT}) {
            int places = id == IDC_WEIGHT_EDIT ? kWeightPlaces : kBodyPlaces;
            // The whole part, the point and the decimals.
            SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kBodyValueDigits + 1 + places, 0);
            limitInputToField<decltype(DayRecord::height)>(GetDlgItem(dialog, id),
                                                           kBodyValueDigits, places);
        }
        SendDlgItemMessageA(dialog, IDC_MEMO_EDIT, EM_LIMITTEXT, kTextSize - 1, 0);
        // The edit's own limit counts characters; the memo keeps bytes.
        limitInputBytes(GetDlgItem(dialog, IDC_MEMO_EDIT), kTextSize - 1);
        return TRUE;
    case WM_COMMAND:
        return onBasicPanelCommand(wParam);
    default:
        return FALSE;
    }
}

INT_PTR onHealthPanelCommand(WPARAM wParam) {
    int id = LOWORD(wParam);
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
        if (id >= IDC_SUPPLEMENT_FIRST && id <= IDC_CONDITION_LAST) {
            markEdited();
            commitPanelClick();
            return TRUE;
        }
        return FALSE;
    case EN_CHANGE:
        markEdited();
        notePanelTyping();
        return TRUE;
    case EN_KILLFOCUS:
        onPanelEditFocusLost();
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK healthPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        healthPanel = dialog;
        for (int k = 0; k < kNutritionCount; ++k)
            limitInputToField<decltype(DayRecord::calories)>(
                GetDlgItem(dialog, IDC_CALORIES_EDIT + k), kNutritionDigits);
        return TRUE;
    case WM_COMMAND:
        return onHealthPanelCommand(wParam);
    default:
        return FALSE;
    }
}

// ---- Tab at the first and last controls of the panels ----

int edgeSlotOf(HWND window) {
    for (int slot = 0; slot < kEdgeCount; ++slot)
        if (edgeWindows[slot] && edgeWindows[slot] == window) return slot;
    return -1;
}

// Moves the focus for Tab or Shift+Tab; false when the key is left to the control.
bool moveFocusFromEdge(int slot, bool shift) {
    switch (slot) {
    case kBasicFirst:
    case kHealthFirst:
        if (shift)
            SetFocus(panelTabs);
        else
            SendMessageA(GetParent(edgeWindows[slot]), WM_NEXTDLGCTL, 0, 0);
        return true;
    case kBasicLast:
        if (shift) return false;
        SetFocus(exerciseList);
        return true;
    case kHealthLast:
        if (shift)
            SendMessageA(healthPanel, WM_NEXTDLGCTL, 1, 0);
        else
            SetFocus(exerciseList);
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK panelEdgeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    int slot = edgeSlotOf(window);
    if (slot < 0) return 0;
    WNDPROC previous = previousEdgeProcs[slot];
    switch (message) {
    case WM_GETDLGCODE:
        return CallWindowProcA(previous, window, message, wParam, lParam) | DLGC_WANTTAB;
    case WM_KEYDOWN:
        if (wParam == VK_TAB && moveFocusFromEdge(slot, GetKeyState(VK_SHIFT) < 0)) return 0;
        return CallWindowProcA(previous, window, message, wParam, lParam);
    default:
        return CallWindowProcA(previous, window, message, wParam, lParam);
    }
}

}  // namespace

void commitCurrentDay() {
    int d = monthProject.currentDay;
    if (d < 0 || d >= kDaySlots) return;
    DayRecord& day = monthProject.days[d];
    int count = lvCount(exerciseList);
    if (count < 0) count = 0;
    // The new array comes first: when it cannot be had, the day keeps what it held.
    ExerciseEntry* entries = newDayArray(count);
    if (!entries) {
        MessageBoxA(MainWindow, kAllocationFailedText, kAllocationFailedCaption, MB_OK);
        return;
    }
    for (int row = 0; row < count; ++row) readExerciseRow(row, entries[row]);
    releaseDayExercises(d);
    day.exercises = entries;
    day.exerciseCount = static_cast<uint32_t>(count);
    commitBasicPanel(day);
    commitHealthPanel(day);
    liftHistoryMonthChanged();
    panelEditPending = false;
    recordHistory(monthProject, d);
}

void startDayHistory() {
    panelEditPending = false;
    resetHistory(monthProject);
}

bool undoAvailable() { return panelEditPending || canUndo(); }
bool redoAvailable() { return !panelEditPending && canRedo(); }

void undoChange() {
    commitCurrentDay();  // typing not yet a step becomes one, and is undone first
    int32_t day = -1;
    if (!undoHistory(monthProject, &day)) {
        MessageBeep(MB_OK);
        return;
    }
    showHistoryState(day);
}

void redoChange() {
    commitCurrentDay();
    int32_t day = -1;
    if (!redoHistory(monthProject, &day)) {
        MessageBeep(MB_OK);
        return;
    }
    showHistoryState(day);
}

void failNextDayArrayForTesting() { failNextDayArray = true; }

void loadCurrentDay() {
    int d = monthProject.currentDay;
    if (d < 0 || d >= kDaySlots) return;
    const DayRecord& day = monthProject.days[d];
    // The list repaints once after the rows are in, not after every row: each insertion into
    // a shown list can redraw its scroll bar at once, which makes a long day slow to show.
    if (day.exerciseCount > 0) lvSetRedraw(exerciseList, false);
    for (uint32_t i = 0; i < day.exerciseCount; ++i)
        insertExerciseRow(static_cast<int>(i), day.exercises[i]);
    if (day.exerciseCount > 0) lvSetRedraw(exerciseList, true);
    loadBasicPanel(day);
    loadHealthPanel(day);
}

int widestExerciseMenuHelp(HDC dc) {
    return widestMenuHelp(dc, exerciseMenuHelpTable, std::size(exerciseMenuHelpTable));
}

HFONT dayPanelFont() {
    if (basicPanelFont) return basicPanelFont;
    return reinterpret_cast<HFONT>(SendMessageA(basicInfoPanel, WM_GETFONT, 0, 0));
}

void rescaleDayPanels() {
    int basic =
        rescalePanel(basicInfoPanel, kBasicPanelTemplate, basicPanelFont, earlierPanelFonts[0]);
    int health =
        rescalePanel(healthPanel, kHealthPanelTemplate, healthPanelFont, earlierPanelFonts[1]);
    // The next layout of the pane fits them to its width.
    if (basic > 0) captureBasicPanelLayout(basic);
    if (health > 0) captureHealthPanelLayout(health);
}

int dayEditorWholeWidth() { return dayPanelsWholeWidth() + scaled(kPanelWidthLoss); }

void releaseEarlierPanelFonts() {
    for (HFONT& font : earlierPanelFonts) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

void releasePanelFonts() {
    releaseEarlierPanelFonts();
    for (HFONT* font : {&basicPanelFont, &healthPanelFont}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
}

void markEdited() {
    if (!trackChanges) return;
    isModified = true;
    refreshTitle();
}

void subclassPanelEdges() {
    if (edgeWindows[kBasicFirst]) return;
    edgeWindows[kBasicFirst] = GetDlgItem(basicInfoPanel, IDC_HEIGHT_EDIT);
    edgeWindows[kBasicLast] = GetDlgItem(basicInfoPanel, IDC_MEMO_EDIT);
    edgeWindows[kHealthFirst] = GetDlgItem(healthPanel, IDC_CALORIES_EDIT);
    edgeWindows[kHealthLast] = GetDlgItem(healthPanel, IDC_CREATINE_CHECK);
    for (int slot = 0; slot < kEdgeCount; ++slot) {
        if (!edgeWindows[slot]) continue;
        previousEdgeProcs[slot] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            edgeWindows[slot], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(panelEdgeProc)));
    }
}

void unsubclassPanelEdges() {
    for (int slot = 0; slot < kEdgeCount; ++slot) {
        if (edgeWindows[slot] && previousEdgeProcs[slot] && IsWindow(edgeWindows[slot]))
            SetWindowLongPtrA(edgeWindows[slot], GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(previousEdgeProcs[slot]));
        edgeWindows[slot] = nullptr;
        previousEdgeProcs[slot] = nullptr;
    }
}

LRESULT CALLBACK dayEditorPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        onPaneCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_SIZE:
        onPaneSize(lParam);
        return 0;
    case WM_NOTIFY:
        return onPaneNotify(wParam, lParam);
    case WM_COMMAND:
        onPaneCommand(wParam);
        return 0;
    case WM_MENUSELECT:
        onPaneMenuSelect(wParam);
        return 0;
    case WM_EXITMENULOOP:
        setStatusHelp("");
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
