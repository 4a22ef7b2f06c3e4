// The two panes side by side between toolbar and status bar, and the divider between them.
#include <algorithm>
#include <initializer_list>

#include "app.h"

int splitterPos = 210;

namespace {

constexpr int kDividerWidth = 5;  // at 96 DPI, like every size here
constexpr int kStartSplitterPos = 210;
constexpr int kPreset640Width = 640;
constexpr int kPreset640Height = 480;
constexpr int kPreset800Width = 800;
constexpr int kPreset800Height = 600;
// The divider position as last set and the DPI it was set at: a change of DPI scales it from
// there, rounded once.
int splitterSetPos = kStartSplitterPos;
int splitterSetDpi = kBaseDpi;
int dragOffset;
int barPos;
bool barDrawn;

int clientWidth(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    return rect.right - rect.left;
}

// Removes the drag bar and lifts the desktop lock; used at the release and when the capture
// is taken away in the middle of a drag.
void endDragFeedback() {
    if (barDrawn) drawSplitterBar(barPos);
    barDrawn = false;
    LockWindowUpdate(nullptr);
}

}  // namespace

void layoutPanes() {
    RECT main, status, tools;
    GetClientRect(MainWindow, &main);
    GetClientRect(statusBar, &status);
    GetClientRect(toolbar, &tools);
    int width = main.right - main.left;
    int statusHeight = status.bottom - status.top;
    int toolbarHeight = tools.bottom - tools.top;
    int paneHeight = (main.bottom - main.top) - statusHeight - toolbarHeight;
    int divider = scaled(kDividerWidth);
    MoveWindow(DayListPane, 0, toolbarHeight, splitterPos, paneHeight, TRUE);
    MoveWindow(DayEditorPane, splitterPos + divider, toolbarHeight,
               width - splitterPos - divider, paneHeight, TRUE);
}

// The right pane keeps at least one pixel beside the divider.
int clampSplitter(int position) {
    int width = clientWidth(MainWindow);
    int rightmost = width - scaled(kDividerWidth) - 1;
    if (position < 1) return 1;
    if (position > rightmost) return rightmost;
    return position;
}

void setSplitter(int position) {
    splitterPos = clampSplitter(position);
    splitterSetPos = splitterPos;
    splitterSetDpi = windowDpi;
    layoutPanes();
}

void startSplitter() {
    splitterPos = scaled(kStartSplitterPos);
    splitterSetPos = kStartSplitterPos;
    splitterSetDpi = kBaseDpi;
}

void drawSplitterBar(int position) {
    position = clampSplitter(position);
    RECT pane;
    GetWindowRect(DayListPane, &pane);
    DWORD flags = DCX_LOCKWINDOWUPDATE;
    if (osVersionInfo.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) flags |= DCX_PARENTCLIP;
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDCEx(desktop, nullptr, flags);
    PatBlt(dc, pane.left + position, pane.top, scaled(kDividerWidth), pane.bottom - pane.top,
           PATINVERT);
    ReleaseDC(desktop, dc);
    barPos = position;
    barDrawn = !barDrawn;
}

void onSplitterButtonDown(HWND window, LPARAM lParam) {
    int x = static_cast<short>(LOWORD(lParam));
    RECT pane;
    GetWindowRect(DayListPane, &pane);
    dragOffset = x - (pane.right - pane.left);
    barDrawn = false;
    SetCapture(window);
    LockWindowUpdate(GetDesktopWindow());
    drawSplitterBar(x - dragOffset);
}

void onSplitterMouseMove(HWND window, LPARAM lParam) {
    if (GetCapture() != window) return;
    int x = static_cast<short>(LOWORD(lParam));
    drawSplitterBar(barPos);
    drawSplitterBar(x - dragOffset);
}

void onSplitterButtonUp(HWND window, LPARAM lParam) {
    if (GetCapture() != window) return;
    int x = static_cast<short>(LOWORD(lParam));
    if (barDrawn) drawSplitterBar(barPos);
    barDrawn = false;
    setSplitter(x - dragOffset);
    ReleaseCapture();
    LockWindowUpdate(nullptr);
}

void onSplitterCaptureChanged(HWND window, HWND newCapture) {
    // The release above has already removed the bar; a capture taken away mid-drag ends the
    // drag here without moving the divider.
    if (newCapture == window) return;
    if (barDrawn) endDragFeedback();
}

void resizeMainWindow(int command) {
    // A maximised (or minimised) window is restored first: moved as it is, it would keep its
    // state, and the size and place would only be those it comes back to.
    if (IsZoomed(MainWindow) || IsIconic(MainWindow)) ShowWindow(MainWindow, SW_RESTORE);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    auto centredAt = [&](int width, int height) {
        MoveWindow(MainWindow, screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width,
                   height, TRUE);
    };
    switch (command) {
    case CMD_SIZE_640:
        centredAt(scaled(kPreset640Width), scaled(kPreset640Height));
        break;
    case CMD_SIZE_800:
        centredAt(scaled(kPreset800Width), scaled(kPreset800Height));
        break;
    case CMD_CENTER:
        centerWindow(MainWindow);
        break;
    default:
        break;
    }
}

namespace {

int styleFrameWidth(HWND window, BOOL menu) {
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), menu,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    return frame.right - frame.left;
}

RECT workAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return monitor.rcWork;
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return screen;
}

}  // namespace

// 800 by 600 at 96 DPI, scaled, and wider where the day panels need it; never larger than the
// work area.
SIZE defaultMainWindowSize() {
    // The frames as the windows' styles give them: before the window is first laid out its
    // panes' rectangles need not tell them yet.
    int whole = splitterPos + scaled(kDividerWidth) + dayEditorWholeWidth() +
                styleFrameWidth(DayEditorPane, FALSE) + styleFrameWidth(MainWindow, TRUE);
    SIZE size = {std::max(scaled(kPreset800Width), whole), scaled(kPreset800Height)};
    RECT work = workAreaOf(MainWindow);
    size.cx = std::min<LONG>(size.cx, work.right - work.left);
    size.cy = std::min<LONG>(size.cy, work.bottom - work.top);
    return size;
}

void placeMainWindowAtDefault() {
    SIZE size = defaultMainWindowSize();
    RECT work = workAreaOf(MainWindow);
    int x = work.left + ((work.right - work.left) - size.cx) / 2;
    int y = work.top + ((work.bottom - work.top) - size.cy) / 2;
    MoveWindow(MainWindow, x, y, size.cx, size.cy, TRUE);
}

void onMainSize(HWND, WPARAM wParam, LPARAM lParam) {
    SendMessageA(statusBar, WM_SIZE, wParam, lParam);
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);  // as wide as the window
    showDocumentPath();  // as much of the path as the new width shows
    layoutPanes();
}

// The window has moved to a screen of another scale: the divider keeps its place in the
// panes, the fonts and images are made for the new DPI, and the window takes the rectangle the
// system suggests. Both panes are laid out again even where their sizes come out unchanged,
// since their insides are sized for the DPI too.
void onMainDpiChanged(HWND window, WPARAM wParam, LPARAM lParam) {
    int dpi = HIWORD(wParam);
    if (dpi <= 0) return;
    int previous = windowDpi;
    windowDpi = dpi;
    splitterPos = MulDiv(splitterSetPos, dpi, splitterSetDpi);
    rescaleDayPanels();
    rescaleCommandSurface();
    rescaleDayListColumns(previous);
    rescaleExerciseColumns(previous);
    releaseEarlierPanelFonts();
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested)
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(window, &client);
    onMainSize(window, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    for (HWND pane : {DayListPane, DayEditorPane}) {
        GetClientRect(pane, &client);
        SendMessageA(pane, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
