// The main window procedure: each message handed to a named handler.
#include "app.h"

static const char kQuestionPlain[] = "終了してもよろしいですか？";
static const char kExitCaption[] = "終了確認";

static void onCreate(HWND window) {
    MainWindow = window;
    windowDpi = dpiOfWindow(window);
    createChildWindows(window);
    refreshTitle();
    osVersionInfo = {};
    osVersionInfo.dwOSVersionInfoSize = sizeof(osVersionInfo);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&osVersionInfo);
#pragma GCC diagnostic pop
}

// The exit question. A month with changes is always asked about, whatever the setting says,
// and offered to be saved first, as New and Open offer it: Yes saves, No closes without
// saving, and Cancel or a save that did not happen keeps the program running. A month without
// changes is asked whether to close, unless the setting turns that question off.
static void onClose(HWND window) {
    savedFocus = GetFocus();
    bool closes = isModified ? settleUnsavedChanges(kExitCaption)
                  : settings.shutDownConfirmation
                      ? true
                      : MessageBoxA(window, kQuestionPlain, kExitCaption,
                                    MB_ICONQUESTION | MB_YESNO) == IDYES;
    if (!closes) {
        SetFocus(savedFocus);
        return;
    }
    unsubclassPanelEdges();
    DestroyWindow(window);
}

static void onDestroy() {
    destroyPopupMenus();
    releaseExerciseClipboard();
    saveSettings();
    PostQuitMessage(0);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        enableNonClientScaling(window);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
        onCreate(window);
        return 0;
    case WM_DPICHANGED:
        onMainDpiChanged(window, wParam, lParam);
        return 0;
    case WM_SIZE:
        onMainSize(window, wParam, lParam);
        return 0;
    case WM_CLOSE:
        onClose(window);
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_COMMAND:
        onMainCommand(window, wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return onMainNotify(window, lParam);
    case WM_LIFT_HISTORY:
        takeLiftHistory();
        return 0;
    case WM_INITMENU:
        onMainInitMenu(window, reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_MENUSELECT:
        onMainMenuSelect(window, wParam);
        return 0;
    case WM_EXITMENULOOP:
        onMainExitMenuLoop(window);
        return 0;
    case WM_LBUTTONDOWN:
        onSplitterButtonDown(window, lParam);
        return 0;
    case WM_MOUSEMOVE:
        onSplitterMouseMove(window, lParam);
        return 0;
    case WM_LBUTTONUP:
        onSplitterButtonUp(window, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        onSplitterCaptureChanged(window, reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
