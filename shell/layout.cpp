// The two panes side by side between toolbar and status bar, and the divider between them.
#include "app.h"

int splitterPos = 210;

namespace {

constexpr int kDividerWidth = 5;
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
    MoveWindow(DayListPane, 0, toolbarHeight, splitterPos, paneHeight, TRUE);
    MoveWindow(DayEditorPane, splitterPos + kDividerWidth, toolbarHeight,
               width - splitterPos - kDividerWidth, paneHeight, TRUE);
}

int clampSplitter(int position) {
    int width = clientWidth(MainWindow);
    if (position < 1) return 1;
    if (position + 6 > width) return width - 6;
    return position;
}

void setSplitter(int position) {
    splitterPos = clampSplitter(position);
    layoutPanes();
}

void drawSplitterBar(int position) {
    position = clampSplitter(position);
    RECT pane;
    GetWindowRect(DayListPane, &pane);
    DWORD flags = DCX_LOCKWINDOWUPDATE;
    if (osVersionInfo.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) flags |= DCX_PARENTCLIP;
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDCEx(desktop, nullptr, flags);
    PatBlt(dc, pane.left + position, pane.top, kDividerWidth, pane.bottom - pane.top, PATINVERT);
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
    switch (command) {
    case CMD_SIZE_640:
        MoveWindow(MainWindow, screenWidth / 2 - 320, screenHeight / 2 - 240, 640, 480, TRUE);
        break;
    case CMD_SIZE_800:
        MoveWindow(MainWindow, screenWidth / 2 - 400, screenHeight / 2 - 300, 800, 600, TRUE);
        break;
    case CMD_CENTER:
        centerWindow(MainWindow);
        break;
    default:
        break;
    }
}

void onMainSize(HWND, WPARAM wParam, LPARAM lParam) {
    SendMessageA(statusBar, WM_SIZE, wParam, lParam);
    showDocumentPath();  // as much of the path as the new width shows
    layoutPanes();
}
