// The window tree the program's main window shows, built and nothing else: the menu bar, the
// status bar, the toolbar, the two panes with their list views and columns, the tab control
// and both panel dialogs from the program's own resources, in the same classes, styles, fonts
// and sizes. No document, no rows, no settings, no accelerators, nothing measured. Runs to the
// first idle moment of its message loop, as the program's probe does.
#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "first_idle.h"
#include "resource.h"

namespace {

// WinMain must set this before anything else, because class registration, window creation and the
// dialog resources all read it.
HINSTANCE instance;
// The handles from here on are filled in while the main window handles WM_CREATE. The layout, font
// and message-loop code read them without passing them around, so they must exist before that code
// runs.
HWND statusBar;
HWND toolbar;
HWND leftPane;
HWND rightPane;
HWND dayList;
HWND exerciseList;
HWND panelTabs;
HWND basicPanel;
HWND healthPanel;

// The sizes here are plain pixels, used without any DPI scaling. The splitter is the left pane's
// width, and the right pane starts after the divider, at 210 + 5 = 215.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kSplitter = 210;
constexpr int kDivider = 5;
constexpr int kBandHeight = 40;
constexpr int kTabsHeight = 164;

struct Column {
    const char* title;
    int width;
    int format;
};

// Array order is column order: makeListView uses the position as both the insertion index and the
// subitem number.
const Column kDayColumns[] = {
    {"日", 30, LVCFMT_RIGHT}, {"曜日", 40, LVCFMT_RIGHT},
    {"項", 30, LVCFMT_RIGHT}, {"備考", 120, LVCFMT_LEFT},
};
const Column kExerciseColumns[] = {
    {"No.", 30, LVCFMT_LEFT},       {"エクササイズ", 140, LVCFMT_LEFT},
    {"部位", 80, LVCFMT_LEFT},      {"ウェイト(kg)", 70, LVCFMT_RIGHT},
    {"レップ数", 60, LVCFMT_RIGHT}, {"セット数", 60, LVCFMT_RIGHT},
    {"備考", 200, LVCFMT_LEFT},
};

// The menu bar's items; a null text is a separator, a non-zero `submenu` opens the next
// `submenu` entries as a menu of their own.
struct Item {
    const char* text;
    UINT command;
    int submenu;
};

const Item kFileMenu[] = {
    {"新規作成(&N)...\tCtrl+N", CMD_NEW, 0},
    {"開く(&O)...\tCtrl+O", CMD_OPEN, 0},
    {nullptr, 0, 0},
    {"名前を付けて保存(&A)...", CMD_SAVE_AS, 0},
    {"上書き保存(&S)\tCtrl+S", CMD_SAVE, 0},
    {nullptr, 0, 0},
    {"lsv形式でエクスポート(&E)...", CMD_EXPORT_LSV, 0},
    {nullptr, 0, 0},
    {"テンプレートを開く(&R)...", CMD_OPEN_TEMPLATE, 0},
    {"テンプレートとして保存(&W)...", CMD_SAVE_TEMPLATE, 0},
    {nullptr, 0, 0},
    {"終了(&X)", CMD_EXIT, 0},
};
const Item kResizeMenu[] = {
    {"画面中央に移動", CMD_CENTER, 0},
    {"800x600", CMD_SIZE_800, 0},
    {"640x480", CMD_SIZE_640, 0},
};
const Item kSettingsMenu[] = {{"環境設定(&E)...", CMD_SETTINGS, 0}};
const Item kHelpMenu[] = {{"バージョン情報(&A)...", CMD_ABOUT, 0}};

// Taking the array by reference lets the compiler deduce its length, so items can be added to a
// table without updating a count. The new menu belongs to the caller until it is attached to a
// parent menu, which then destroys it along with itself.
template <size_t N>
HMENU makeMenu(const Item (&items)[N]) {
    HMENU menu = CreatePopupMenu();
    for (const Item& item : items) {
        if (item.text == nullptr)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING, item.command, item.text);
    }
    return menu;
}

// With MF_POPUP the third argument of AppendMenuA carries a menu handle instead of a command id,
// hence the casts. The resize entries sit one level deeper than the others, inside the view menu.
HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_POPUP, reinterpret_cast<UINT_PTR>(makeMenu(kResizeMenu)), "リサイズ(&R)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(makeMenu(kFileMenu)), "ファイル(&F)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "表示(&V)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(makeMenu(kSettingsMenu)), "設定(&O)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(makeMenu(kHelpMenu)), "ヘルプ(&H)");
    return bar;
}

// Creates the list with zero size, since the parent pane places it on WM_SIZE. The caller's style
// bits are added to the common report-view ones, and the column count comes from the array.
template <size_t N>
HWND makeListView(HWND parent, int id, DWORD style, DWORD extendedStyle,
                  const Column (&columns)[N]) {
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | style, 0, 0, 0,
                                0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                instance, nullptr);
    // A zero wParam means no mask, so the whole given set takes effect and not just selected bits.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extendedStyle);
    for (size_t i = 0; i < N; ++i) {
        LVCOLUMNA column = {};
        // The control reads only the fields flagged here; a field set below without its flag would
        // be ignored.
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = columns[i].format;
        column.cx = columns[i].width;
        // The structure wants a writable pointer because it also serves for reading columns back.
        // Insertion only reads the text, so casting away const does no harm.
        column.pszText = const_cast<char*>(columns[i].title);
        column.iSubItem = static_cast<int>(i);
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

// Serves both panels. TRUE for WM_INITDIALOG lets the system set the default focus, and FALSE
// leaves every other message to the dialog manager's own handling.
INT_PTR CALLBACK panelProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The panels are children of the pane, and so siblings of the tab control, not its children.
// WS_CLIPSIBLINGS keeps the tab control from painting over siblings that lie above it where they
// overlap.
void createRightPaneChildren(HWND pane) {
    exerciseList = makeListView(pane, IDC_EXERCISE_LIST, LVS_SHOWSELALWAYS,
                                LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES,
                                kExerciseColumns);
    panelTabs = CreateWindowExA(0, WC_TABCONTROLA, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
                                pane, reinterpret_cast<HMENU>(IDC_PANEL_TABS), instance, nullptr);
    const char* tabs[] = {"基本情報", "健康管理"};
    for (int i = 0; i < 2; ++i) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char*>(tabs[i]);
        SendMessageA(panelTabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&tab));
    }
    // Both templates are looked up by name in the executable's own resources, so the resource
    // script must define them under exactly these names.
    basicPanel = CreateDialogParamA(instance, "IDD_MDIALOG", pane, panelProc, 0);
    healthPanel = CreateDialogParamA(instance, "IDD_MDIALOG2", pane, panelProc, 0);
}

// The tabs, and the controls without a font of their own, draw in the panels' font, as in the
// main window.
void useDayPanelFont() {
    // Must run after both panes exist, because the panel that supplies the font and the two lists
    // are created in the panes' WM_CREATE.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(basicPanel, WM_GETFONT, 0, 0));
    // A null answer means the panel draws in the system font, so there is nothing to hand on and
    // the controls stay as they are.
    if (font == nullptr) return;
    SendMessageA(panelTabs, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // A control that already reports a font keeps it; zero means it would fall back to the system
    // font. The tab control above gets the font without this test.
    for (HWND control : {statusBar, toolbar, dayList, exerciseList})
        if (SendMessageA(control, WM_GETFONT, 0, 0) == 0)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// Owns the day list's creation and placement. WM_CREATE arrives inside the CreateWindowExA call,
// so dayList is set by the time createPane returns.
LRESULT CALLBACK leftPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        dayList = makeListView(pane, IDC_DAY_LIST,
                               LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, kDayColumns);
        return 0;
    case WM_SIZE:
        // Leaves the top 40 pixels to the class background as the band. A client area of 208 by
        // 500 gives a list at y 40, 460 high.
        MoveWindow(dayList, 0, kBandHeight, LOWORD(lParam), HIWORD(lParam) - kBandHeight, TRUE);
        return 0;
    default:
        return DefWindowProcA(pane, message, wParam, lParam);
    }
}

LRESULT CALLBACK rightPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createRightPaneChildren(pane);
        return 0;
    // With a client area of 580 by 500, the tabs take 580 by 164, each panel 570 by 130 at (4,
    // 28), and the list the remaining 336 pixels below. The panels end at y 158, inside the tab
    // control's 164, so a change to kTabsHeight has to keep room for them.
    case WM_SIZE: {
        int width = LOWORD(lParam);
        MoveWindow(panelTabs, 0, 0, width, kTabsHeight, TRUE);
        MoveWindow(basicPanel, 4, 28, width - 10, 130, TRUE);
        MoveWindow(healthPanel, 4, 28, width - 10, 130, TRUE);
        MoveWindow(exerciseList, 0, kTabsHeight, width, HIWORD(lParam) - kTabsHeight, TRUE);
        return 0;
    }
    default:
        return DefWindowProcA(pane, message, wParam, lParam);
    }
}

// CW_USEDEFAULT has no default placement to offer a child window and counts as zero, so a pane has
// no real size until layoutMain moves it.
HWND createPane(HWND parent, const char* className, int id) {
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

// Builds everything inside the main window during its WM_CREATE. The fonts come last because they
// need every control, including those the panes create for themselves.
void createMainChildren(HWND window) {
    SetMenu(window, makeMenuBar());
    InitCommonControls();
    statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "",
                                WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, 0, 0, 0, 0,
                                window, reinterpret_cast<HMENU>(IDC_STATUS_BAR), instance, nullptr);
    // These are the right edges of the parts in client coordinates, not widths: the first part
    // runs from 0 to 300, the second from there to 1000.
    int edges[2] = {300, 1000};
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    // The first field picks an image from the common controls' standard set, which the toolbar
    // call below loads. The array length and the count passed to CreateToolbarEx must change
    // together.
    TBBUTTON buttons[9] = {
        {STD_FILENEW, CMD_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_FILEOPEN, CMD_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_FILESAVE, CMD_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_DELETE, CMD_DELETE_ALL_EXERCISES, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {STD_COPY, CMD_COPY, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_CUT, CMD_CUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {STD_PASTE, CMD_PASTE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    };
    // HINST_COMMCTRL makes the bitmap id refer to the common controls library instead of this
    // executable. The structure size at the end tells the control which TBBUTTON layout it is
    // given.
    toolbar = CreateToolbarEx(window,
                              WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE |
                                  TBSTYLE_FLAT,
                              IDC_TOOLBAR, 7, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, buttons, 9, 0,
                              0, 0, 0, sizeof(TBBUTTON));
    leftPane = createPane(window, "WindowTreeLeft", IDC_DAY_LIST_PANE);
    rightPane = createPane(window, "WindowTreeRight", IDC_DAY_EDITOR_PANE);
    useDayPanelFont();
}

// The status bar places itself at the bottom when it receives WM_SIZE, so it goes first and its
// height is measured afterwards. The panes share what is left: a client height of 540 with a
// 28-pixel toolbar and a 20-pixel status bar gives panes at y 28, 492 high.
void layoutMain(HWND window, WPARAM wParam, LPARAM lParam) {
    SendMessageA(statusBar, WM_SIZE, wParam, lParam);
    RECT main, status, tools;
    GetClientRect(window, &main);
    GetClientRect(statusBar, &status);
    GetClientRect(toolbar, &tools);
    int top = tools.bottom - tools.top;
    int height = main.bottom - main.top - (status.bottom - status.top) - top;
    MoveWindow(leftPane, 0, top, kSplitter, height, TRUE);
    MoveWindow(rightPane, kSplitter + kDivider, top, main.right - kSplitter - kDivider, height,
               TRUE);
}

// Returning 0 from WM_CREATE lets creation go on; -1 would make CreateWindowExA fail.
LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createMainChildren(window);
        return 0;
    case WM_SIZE:
        layoutMain(window, wParam, lParam);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The redraw styles repaint a whole window when its width or height changes. The large icon is the
// system's stock one, while the small one comes from the executable's resources.
void registerClass(const char* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = LoadIconA(instance, "MAIN");
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

// The loop hands the panels' keys to them, as a program with modeless dialogs does.
bool panelMessage(MSG* message) {
    // IsDialogMessageW has already processed a message for which it returns true, so the caller
    // must not dispatch it again. The second panel is asked only if the first one declines.
    return IsDialogMessageW(basicPanel, message) || IsDialogMessageW(healthPanel, message);
}

}  // namespace

// The order is fixed: instance handle, then all three classes, then the window, whose WM_CREATE
// already creates panes of the other two classes.
int WINAPI WinMain(HINSTANCE thisInstance, HINSTANCE, LPSTR, int) {
    instance = thisInstance;
    // A system colour index plus one stands in for a brush handle here, so no brush has to be
    // created. The left pane's own colour needs a real brush, which the system frees with the
    // class.
    registerClass("WindowTreeMain", mainProc, reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
    registerClass("WindowTreeLeft", leftPaneProc, CreateSolidBrush(RGB(208, 208, 255)));
    registerClass("WindowTreeRight", rightPaneProc, reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
    // Centres the window on the primary screen: at 1920 by 1080 it lands at (560, 240).
    int x = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
    HWND window = CreateWindowExA(0, "WindowTreeMain", "Sthenolog", WS_OVERLAPPEDWINDOW, x, y,
                                  kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    // The filter reads both panel handles, so it can only be used once the window and its children
    // have been created.
    runToFirstIdleAndReport(panelMessage);
    return 0;
}
