// The command surface of the main window: menus, toolbar, status bar, title, commands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "app.h"
#include "list_view.h"
#include "text.h"

HWND statusBar;
HWND toolbar;
HMENU menuBar;
HMENU fileMenu;
HMENU exercisePopupMenu;
HMENU dayPopupMenu;

namespace {

HMENU editMenu;
HMENU viewMenu;
HMENU resizeMenu;
HMENU settingsMenu;
HMENU helpMenu;

struct MenuEntry {
    const char* text;
    UINT command;
    bool grayed;
};

const MenuEntry kFileEntries[] = {
    {"新規作成(&N)...\tCtrl+N", CMD_NEW, false},
    {"開く(&O)...\tCtrl+O", CMD_OPEN, false},
    {"名前を付けて保存(&A)...", CMD_SAVE_AS, false},
    {"上書き保存(&S)\tCtrl+S", CMD_SAVE, false},
    {"lsv形式でエクスポート(&E)...", CMD_EXPORT_LSV, true},
    {"テンプレートを開く(&R)...", CMD_OPEN_TEMPLATE, false},
    {"テンプレートとして保存(&W)...", CMD_SAVE_TEMPLATE, false},
    {"終了(&X)", CMD_EXIT, false},
};
const UINT kFileSeparatorsBefore[] = {CMD_SAVE_AS, CMD_EXPORT_LSV, CMD_OPEN_TEMPLATE, CMD_EXIT};

const MenuEntry kEditEntries[] = {
    {"元に戻す(&U)\tCtrl+Z", CMD_UNDO, true},
    {"やり直し(&R)\tCtrl+Y", CMD_REDO, true},
};

const MenuEntry kResizeEntries[] = {
    {"画面中央に移動", CMD_CENTER, false},
    {"800x600", CMD_SIZE_800, false},
    {"640x480", CMD_SIZE_640, false},
};
const MenuEntry kSettingsEntries[] = {{"環境設定(&E)...", CMD_SETTINGS, false}};
const MenuEntry kHelpEntries[] = {{"バージョン情報(&A)...", CMD_ABOUT, false}};

const MenuEntry kExercisePopupEntries[] = {
    {"項目の追加(&I)...", CMD_ADD_EXERCISE, false},
    {"項目の編集(&E)...", CMD_EDIT_EXERCISES, false},
    {"項目の削除(&D)\tDel", CMD_DELETE_EXERCISES, false},
    {"項目を複製して追加(&U)", CMD_DUPLICATE_EXERCISES, false},
    {"選択項目を上に移動\tCtrl+R", CMD_MOVE_UP, false},
    {"選択項目を下に移動\tCtrl+D", CMD_MOVE_DOWN, false},
    {"コピー(&C)\tCtrl+C", CMD_COPY, false},
    {"切り取り(&T)\tCtrl+X", CMD_CUT, false},
    {"貼り付け(&P)\tCtrl+V", CMD_PASTE, false},
    {"全て選択(&A)\tCtrl+A", CMD_SELECT_ALL, false},
    {"現在の順位を元にNo.を割り当てる", CMD_RENUMBER_EXERCISES, false},
};
const UINT kExerciseSeparatorsBefore[] = {CMD_COPY, CMD_RENUMBER_EXERCISES};

const MenuEntry kDayPopupEntries[] = {{"備考の編集(&E)...", CMD_EDIT_DATE_NOTE, false}};

const MenuHelpEntry kMenuHelpTable[] = {
    {CMD_NEW, "新しいプロジェクトを作成します"},
    {CMD_OPEN, "既存のプロジェクトを開きます"},
    {CMD_SAVE_AS, "編集中のプロジェクトに名前を付けて保存します"},
    {CMD_SAVE, "編集中のプロジェクトを上書きします"},
    {CMD_EXPORT_LSV, "トレーニングメソッドをlsv形式でファイルに書き出します"},
    {CMD_SAVE_TEMPLATE, "編集中のトレーニングメソッドをテンプレートとして保存します"},
    {CMD_OPEN_TEMPLATE, "テンプレートからトレーニングメソッドを読み込みます"},
    {CMD_EXIT, "終了します"},
    {CMD_UNDO, "直前の変更を取り消します"},
    {CMD_REDO, "取り消した変更をやり直します"},
    {CMD_SETTINGS, "環境設定を行います"},
    {CMD_ABOUT, "バージョン情報を表示します"},
};

struct TooltipEntry {
    UINT command;
    UINT stringId;
};
const TooltipEntry kTooltips[] = {
    {CMD_NEW, IDS_TIP_NEW},       {CMD_OPEN, IDS_TIP_OPEN}, {CMD_SAVE, IDS_TIP_SAVE},
    {CMD_DELETE_ALL_EXERCISES, IDS_TIP_DELETE_ALL},          {CMD_COPY, IDS_TIP_COPY},
    {CMD_CUT, IDS_TIP_CUT},       {CMD_PASTE, IDS_TIP_PASTE},
    {CMD_UNDO, IDS_TIP_UNDO},     {CMD_REDO, IDS_TIP_REDO},
};

void insertSubmenu(HMENU menu, UINT position, const char* text, HMENU submenu) {
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_SUBMENU | MIIM_TYPE;
    item.fType = MFT_STRING;
    item.hSubMenu = submenu;
    item.dwTypeData = const_cast<char*>(text);
    InsertMenuItemA(menu, position, TRUE, &item);
}

template <size_t N>
void insertEntries(HMENU menu, const MenuEntry (&entries)[N]) {
    for (size_t i = 0; i < N; ++i) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_TYPE;
        item.fType = MFT_STRING;
        item.wID = entries[i].command;
        item.dwTypeData = const_cast<char*>(entries[i].text);
        if (entries[i].grayed) {
            item.fMask |= MIIM_STATE;
            item.fState = MF_GRAYED;
        }
        InsertMenuItemA(menu, static_cast<UINT>(i), TRUE, &item);
    }
}

void insertSeparatorBefore(HMENU menu, UINT command) {
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_TYPE;
    item.fType = MFT_SEPARATOR;
    InsertMenuItemA(menu, command, FALSE, &item);
}

// Right edges of the status bar's parts as the layout sets them: menu help, document path.
constexpr int kHelpPartEdge = 300;
constexpr int kPathPartEdge = 1000;
// Besides its text a part holds its sunken edge and the three pixels before the text, on
// either side.
constexpr int kStatusTextInset = 3;
const char kPathEllipsis[] = "...";

void createStatusBar(HWND window) {
    statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "",
                                WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, 0, 0, 0, 0,
                                window, reinterpret_cast<HMENU>(IDC_STATUS_BAR), appInstance,
                                nullptr);
    int edges[2] = {scaled(kHelpPartEdge), scaled(kPathPartEdge)};
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

// Selects the status bar's own font into a DC of it (the default GUI font while it has none);
// returns the object it replaced.
HGDIOBJ selectStatusFont(HDC dc) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(statusBar, WM_GETFONT, 0, 0));
    return SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
}

// The part's sunken edge and its inset before the text, on either side.
int statusTextMargins() { return 2 * (metricForDpi(SM_CXEDGE) + scaled(kStatusTextInset)); }

// Part 0 is made wide enough for the longest help text of both menus in the status bar's own
// font; part 1, the document's path, keeps its width after it.
void fitStatusParts() {
    HDC dc = GetDC(statusBar);
    HGDIOBJ previous = selectStatusFont(dc);
    int widest = std::max(widestExerciseMenuHelp(dc),
                          widestMenuHelp(dc, kMenuHelpTable, std::size(kMenuHelpTable)));
    SelectObject(dc, previous);
    ReleaseDC(statusBar, dc);
    int borders[3] = {};  // around the bar, above and below the parts, between two parts
    SendMessageA(statusBar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    int help = borders[0] + widest + statusTextMargins();
    int edges[2] = {std::max(scaled(kHelpPartEdge), help), 0};
    edges[1] = edges[0] + scaled(kPathPartEdge - kHelpPartEdge);
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

int textWidthIn(HDC dc, const std::string& text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A path as it fits in `room` pixels of the DC's font: whole, or with "..." in place of the end
// of its folder, cut at a whole character; the file name stays whole.
std::string compactPath(HDC dc, const char* path, int room) {
    std::string whole = path;
    if (textWidthIn(dc, whole) <= room) return whole;
    const char* name = fileNamePart(path);
    if (name == path) return whole;
    const char* separator = name - 1;
    const std::string tail = std::string(kPathEllipsis) + separator;
    std::string shown = tail;
    for (const char* end = CharNextA(path); end < separator; end = CharNextA(end)) {
        std::string candidate = std::string(path, end) + tail;
        if (textWidthIn(dc, candidate) > room) break;
        shown = candidate;
    }
    return shown;
}

// The standard images come in the system's two sizes, 16 and 24 pixels: the larger ones once
// the small icons of the window's DPI are as large.
constexpr int kLargeStandardImage = 24;
UINT toolbarBitmap;  // the standard bitmap the toolbar shows

UINT standardBitmapForDpi() {
    return metricForDpi(SM_CXSMICON) >= kLargeStandardImage ? IDB_STD_LARGE_COLOR
                                                             : IDB_STD_SMALL_COLOR;
}

void createToolbar(HWND window) {
    toolbarBitmap = standardBitmapForDpi();
    TBBUTTON buttons[] = {
        {STD_FILENEW, CMD_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_FILEOPEN, CMD_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_FILESAVE, CMD_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_DELETE, CMD_DELETE_ALL_EXERCISES, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_COPY, CMD_COPY, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_CUT, CMD_CUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_PASTE, CMD_PASTE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_UNDO, CMD_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_REDOW, CMD_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    };
    toolbar = CreateToolbarEx(window,
                              WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE |
                                  TBSTYLE_FLAT,
                              IDC_TOOLBAR, 7, HINST_COMMCTRL, toolbarBitmap, buttons,
                              static_cast<int>(std::size(buttons)), 0, 0, 0, 0, sizeof(TBBUTTON));
}

void createPane(HWND window, const char* className, int id) {
    CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), appInstance, nullptr);
}

// Runs a modal window with the focus recorded before and given back after it.
template <typename Action>
void withSavedFocus(Action action) {
    savedFocus = GetFocus();
    action();
    SetFocus(savedFocus);
}

// One font: the tab control, and every control of the window that has no font of its own, draw
// in the font of the day panels; left alone, the tab control uses the larger system font. The
// controls that came with a font of their own keep it, made anew for the DPI after a change.
HFONT sharedFont;  // the panels' font as the controls were last given it
int controlsMadeForDpi = kBaseDpi;

struct ControlFont {
    HWND* control;
    HFONT own;   // the font the control came with, nullptr when none
    HFONT made;  // that font made by the program for another DPI
};
ControlFont controlFonts[] = {
    {&statusBar, nullptr, nullptr},
    {&dayList, nullptr, nullptr},
    {&exerciseList, nullptr, nullptr},
};

void setFont(HWND control, HFONT font) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

HFONT fontOfControl(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

void useDayPanelFont() {
    HFONT font = dayPanelFont();
    if (!font) return;
    setFont(panelTabs, font);
    if (!fontOfControl(toolbar)) setFont(toolbar, font);
    controlsMadeForDpi = windowDpi;
    for (ControlFont& entry : controlFonts) {
        entry.own = fontOfControl(*entry.control);
        entry.made = nullptr;
        if (!entry.own) setFont(*entry.control, font);
    }
    sharedFont = font;
}

void refitControlFonts() {
    HFONT font = dayPanelFont();
    if (!font) return;
    setFont(panelTabs, font);
    if (!fontOfControl(toolbar) || fontOfControl(toolbar) == sharedFont) setFont(toolbar, font);
    for (ControlFont& entry : controlFonts) {
        if (!entry.own) {
            setFont(*entry.control, font);
            continue;
        }
        HFONT earlier = entry.made;
        entry.made = windowDpi == controlsMadeForDpi
                         ? nullptr
                         : fontForDpi(entry.own, controlsMadeForDpi, windowDpi);
        setFont(*entry.control, entry.made ? entry.made : entry.own);
        if (earlier) DeleteObject(earlier);
    }
    sharedFont = font;
}

// The toolbar's delete-all asks first when the day has exercises; No is the default answer.
const char kDeleteAllFormat[] = "%d月%d日のエクササイズ%d件を全て削除しますか？";
const char kDeleteAllCaption[] = "削除の確認";

bool confirmDeleteAll() {
    int rows = lvCount(exerciseList);
    if (rows <= 0) return true;
    char question[128];
    std::snprintf(question, sizeof(question), kDeleteAllFormat,
                  static_cast<int>(monthProject.month),
                  static_cast<int>(monthProject.currentDay) + 1, rows);
    return MessageBoxA(MainWindow, question, kDeleteAllCaption,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void deleteAllExercisesOfDay() {
    if (!confirmDeleteAll()) return;
    clearExerciseList();
    commitCurrentDay();
    InvalidateRect(DayListPane, nullptr, TRUE);
    isModified = true;
    refreshTitle();
}

}  // namespace

// The question before New, Open or the exit while the month has unsaved changes, with the
// command's caption. Yes (the default answer) saves, through Save As for a month without a
// file; true when the command may go on: the changes were saved or the user chose to discard
// them. A cancelled or failed save, and Cancel, keep the month as it is.
static const char kSaveChangesFormat[] = "「%s」への変更を保存しますか？";
const char kSaveChangesCaption[] = "保存の確認";

bool settleUnsavedChanges(const char* caption) {
    if (!isModified) return true;
    std::string question(sizeof(kSaveChangesFormat) + std::strlen(documentTitle), '\0');
    int length = std::snprintf(&question[0], question.size(), kSaveChangesFormat, documentTitle);
    question.resize(length > 0 ? static_cast<size_t>(length) : 0);
    switch (MessageBoxA(MainWindow, question.c_str(), caption,
                        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1)) {
    case IDYES:
        return saveProject(0);
    case IDNO:
        return true;
    default:
        return false;
    }
}

void buildMenus(HWND window) {
    menuBar = CreateMenu();
    fileMenu = CreatePopupMenu();
    editMenu = CreatePopupMenu();
    viewMenu = CreatePopupMenu();
    resizeMenu = CreatePopupMenu();
    settingsMenu = CreatePopupMenu();
    helpMenu = CreatePopupMenu();
    exercisePopupMenu = CreatePopupMenu();
    dayPopupMenu = CreatePopupMenu();

    insertSubmenu(menuBar, 0, "ファイル(&F)", fileMenu);
    insertSubmenu(menuBar, 1, "編集(&E)", editMenu);
    insertSubmenu(menuBar, 2, "表示(&V)", viewMenu);
    insertSubmenu(menuBar, 3, "設定(&O)", settingsMenu);
    insertSubmenu(menuBar, 4, "ヘルプ(&H)", helpMenu);
    insertEntries(fileMenu, kFileEntries);
    insertEntries(editMenu, kEditEntries);
    insertSubmenu(viewMenu, 0, "リサイズ(&R)", resizeMenu);
    insertEntries(resizeMenu, kResizeEntries);
    insertEntries(settingsMenu, kSettingsEntries);
    insertEntries(helpMenu, kHelpEntries);
    insertEntries(exercisePopupMenu, kExercisePopupEntries);
    insertEntries(dayPopupMenu, kDayPopupEntries);

    for (UINT command : kFileSeparatorsBefore) insertSeparatorBefore(fileMenu, command);
    for (UINT command : kExerciseSeparatorsBefore)
        insertSeparatorBefore(exercisePopupMenu, command);

    SetMenu(window, menuBar);
}

void destroyPopupMenus() {
    DestroyMenu(exercisePopupMenu);
    DestroyMenu(dayPopupMenu);
    exercisePopupMenu = nullptr;
    dayPopupMenu = nullptr;
}

void createChildWindows(HWND window) {
    buildMenus(window);
    InitCommonControls();
    createStatusBar(window);
    createToolbar(window);
    startSplitter();
    createPane(window, kLeftClassName, IDC_DAY_LIST_PANE);
    createPane(window, kRightClassName, IDC_DAY_EDITOR_PANE);
    useDayPanelFont();
    fitDayListColumns();
    fitExerciseColumns();
    fitStatusParts();
}

void refreshTitle() {
    static const char kPrefix[] = "Sthenolog [";
    static const char kSuffix[] = "]";
    static const char kModifiedMark[] = " *";
    char title[kPathSize];
    // The document title is cut so the whole caption fits, never inside a double-byte character.
    size_t room = sizeof(title) - 1 - (sizeof(kPrefix) - 1) - (sizeof(kSuffix) - 1) -
                  (sizeof(kModifiedMark) - 1);
    char shown[kPathSize];
    copyTextWhole(shown, room + 1, documentTitle);
    std::snprintf(title, sizeof(title), "%s%s%s%s", kPrefix, shown, kSuffix,
                  isModified ? kModifiedMark : "");
    SetWindowTextA(MainWindow, title);
    showDocumentPath();
}

void showDocumentPath() {
    RECT part = {};
    RECT bar = {};
    SendMessageA(statusBar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
    GetClientRect(statusBar, &bar);
    // The part may reach past the window, and the size grip covers the bar's right end.
    int right = std::min(part.right, bar.right - metricForDpi(SM_CXVSCROLL));
    int room = right - part.left - statusTextMargins();
    HDC dc = GetDC(statusBar);
    HGDIOBJ previous = selectStatusFont(dc);
    std::string shown = compactPath(dc, documentPath, room);
    SelectObject(dc, previous);
    ReleaseDC(statusBar, dc);
    SendMessageA(statusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(shown.c_str()));
}

void rescaleCommandSurface() {
    if (standardBitmapForDpi() != toolbarBitmap) {
        // A toolbar's image size is fixed by its first images: a new one takes the other size.
        HWND previous = toolbar;
        createToolbar(MainWindow);
        DestroyWindow(previous);
    }
    refitControlFonts();
    fitStatusParts();
}

void releaseControlFonts() {
    for (ControlFont& entry : controlFonts) {
        if (entry.made) DeleteObject(entry.made);
        entry.made = nullptr;
    }
}

void showLoadedProject() {
    fillDayList();
    clearExerciseList();
    loadCurrentDay();
    InvalidateRect(DayListPane, nullptr, TRUE);
    isModified = false;
    startDayHistory();
    refreshTitle();
    liftHistoryMonthChanged();
    refreshLiftHistory();
}

void setStatusHelp(const char* text) {
    SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}

void onMainCommand(HWND window, WPARAM wParam, LPARAM) {
    UINT command = LOWORD(wParam);
    bool listHasFocus = exerciseList && GetFocus() == exerciseList;
    switch (command) {
    case CMD_NEW:
        withSavedFocus([&] {
            if (!settleUnsavedChanges(kSaveChangesCaption)) return;
            if (DialogBoxParamA(appInstance, "IDD_NEWDIALOG", window, newProjectDialogProc, 0) ==
                IDOK)
                showLoadedProject();
        });
        break;
    case CMD_OPEN:
        withSavedFocus([] {
            if (settleUnsavedChanges(kSaveChangesCaption)) openProject(nullptr);
        });
        break;
    case CMD_SAVE_AS:
        withSavedFocus([] { saveProject(1); });
        break;
    case CMD_SAVE:
        // A month without a file goes through Save As.
        withSavedFocus([] { saveProject(0); });
        break;
    case CMD_OPEN_TEMPLATE:
        withSavedFocus([] { openTemplate(); });
        break;
    case CMD_SAVE_TEMPLATE:
        withSavedFocus([&] { saveTemplate(window); });
        break;
    case CMD_EXIT:
        SendMessageA(window, WM_CLOSE, 0, 0);
        break;
    case CMD_MOVE_UP:
        if (listHasFocus) moveExerciseUp();
        break;
    case CMD_MOVE_DOWN:
        if (listHasFocus) moveExerciseDown();
        break;
    case CMD_COPY:
        if (listHasFocus) copyExercises(0);
        break;
    case CMD_CUT:
        if (listHasFocus) copyExercises(1);
        break;
    case CMD_PASTE:
        if (listHasFocus) pasteExercises();
        break;
    case CMD_SELECT_ALL:
        if (listHasFocus) selectAllExercises();
        break;
    case CMD_DELETE_ALL_EXERCISES:
        withSavedFocus(deleteAllExercisesOfDay);
        break;
    case CMD_UNDO:
        undoChange();
        break;
    case CMD_REDO:
        redoChange();
        break;
    case CMD_SIZE_640:
    case CMD_SIZE_800:
    case CMD_CENTER:
        resizeMainWindow(command);
        break;
    case CMD_SETTINGS:
        withSavedFocus([&] {
            DialogBoxParamA(appInstance, "IDD_ENVIRONMENTALDIALOG", window, settingsDialogProc, 0);
        });
        break;
    case CMD_ABOUT:
        withSavedFocus([&] {
            DialogBoxParamA(appInstance, "IDD_VERSIONINFODIALOG", window, aboutDialogProc, 0);
        });
        break;
    case CMD_FOCUS_DAY_LIST:
        SetFocus(dayList);
        break;
    case CMD_FOCUS_EXERCISE_LIST:
        SetFocus(exerciseList);
        break;
    case CMD_FOCUS_PANEL_TABS:
        SetFocus(panelTabs);
        break;
    case CMD_FOCUS_PANEL:
        SetFocus(SendMessageA(panelTabs, TCM_GETCURSEL, 0, 0) == 0 ? basicInfoPanel : healthPanel);
        break;
    default:
        break;
    }
}

LRESULT onMainNotify(HWND, LPARAM lParam) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code != TTN_NEEDTEXTA) return 0;
    TOOLTIPTEXTA* tip = reinterpret_cast<TOOLTIPTEXTA*>(lParam);
    tip->hinst = appInstance;
    for (const TooltipEntry& entry : kTooltips) {
        if (entry.command == header->idFrom) {
            tip->lpszText = MAKEINTRESOURCEA(entry.stringId);
            break;
        }
    }
    return 0;
}

void onMainInitMenu(HWND, HMENU) {
    // A grayed item's accelerator gives no command either: Ctrl+Z and Ctrl+Y follow the items.
    EnableMenuItem(editMenu, CMD_UNDO, MF_BYCOMMAND | (undoAvailable() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(editMenu, CMD_REDO, MF_BYCOMMAND | (redoAvailable() ? MF_ENABLED : MF_GRAYED));
}

void showMenuHelp(const MenuHelpEntry* table, size_t count, WPARAM wParam) {
    UINT item = LOWORD(wParam);
    // An entry that opens a sub-menu is named by its position, not by a command.
    if (!(HIWORD(wParam) & MF_POPUP)) {
        for (size_t i = 0; i < count; ++i) {
            if (table[i].command == item) {
                setStatusHelp(table[i].text);
                return;
            }
        }
    }
    // No help of its own: the help of the item highlighted before must not stay.
    setStatusHelp("");
}

int widestMenuHelp(HDC dc, const MenuHelpEntry* table, size_t count) {
    int widest = 0;
    for (size_t i = 0; i < count; ++i) widest = std::max(widest, textWidthIn(dc, table[i].text));
    return widest;
}

void onMainMenuSelect(HWND, WPARAM wParam) {
    showMenuHelp(kMenuHelpTable, sizeof(kMenuHelpTable) / sizeof(kMenuHelpTable[0]), wParam);
}

void onMainExitMenuLoop(HWND) { setStatusHelp(""); }

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        centerWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
