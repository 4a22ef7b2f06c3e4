// Start-up, the message loop and the teardown of the program.
#include "app.h"

HINSTANCE appInstance;
HACCEL acceleratorTable;
HWND MainWindow;
HWND savedFocus;
OSVERSIONINFOA osVersionInfo;

const char kMainClassName[] = "SthenologMain";
const char kLeftClassName[] = "SthenologLeft";
const char kRightClassName[] = "SthenologRight";

static void registerClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                          const char* cursor, HBRUSH background) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = LoadIconA(instance, "MAIN");
    windowClass.hCursor = LoadCursorA(nullptr, cursor);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

void registerWindowClasses(HINSTANCE instance) {
    // The brushes live until the process ends.
    registerClass(instance, kMainClassName, mainWindowProc, IDC_SIZEWE,
                  CreateSolidBrush(GetSysColor(COLOR_MENU)));
    registerClass(instance, kLeftClassName, dayListPaneProc, IDC_ARROW,
                  CreateSolidBrush(RGB(208, 208, 255)));
    registerClass(instance, kRightClassName, dayEditorPaneProc, IDC_ARROW,
                  CreateSolidBrush(GetSysColor(COLOR_MENU)));
}

bool startSthenolog(HINSTANCE instance) {
    appInstance = instance;
    registerWindowClasses(instance);
    for (int day = 0; day < kDaySlots; ++day) {
        monthProject.days[day].exercises = nullptr;
        monthProject.days[day].exerciseCount = 0;
    }
    resetMonthProject(-1, -1, 1, 0, 0, 0);
    CreateWindowExA(0, kMainClassName, "Sthenolog", WS_OVERLAPPEDWINDOW, 0, 0,
                    GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                    nullptr, instance, nullptr);
    acceleratorTable = LoadAcceleratorsA(instance, "MYACCEL");
    loadSettings();
    if (settings.autoloadProjectFile) autoloadLastProject();
    ShowWindow(MainWindow, settings.maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    // The list was filled before the window had its size; the current day may lie below it.
    showCurrentDayRow();
    SetFocus(dayList);
    return MainWindow != nullptr;
}

// The loop takes its messages in their Unicode form, as the modal loops of dialogs do: a
// double-byte character typed into an edit of a panel then reaches it as one character. In the
// ANSI form it arrives as two WM_CHAR bytes, which the dialog keyboard handling converts one byte
// at a time into two wrong characters.
bool translateProgramMessage(MSG* message) {
    if (MainWindow && acceleratorTable &&
        TranslateAcceleratorW(MainWindow, acceleratorTable, message))
        return true;
    if (basicInfoPanel && IsDialogMessageW(basicInfoPanel, message)) return true;
    if (healthPanel && IsDialogMessageW(healthPanel, message)) return true;
    return false;
}

int runMessageLoop() {
    MSG message = {};
    for (;;) {
        BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0 || result == -1) break;
        if (translateProgramMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

void tearDownSthenolog() {
    stopLiftHistory();
    if (basicInfoPanel) {
        DestroyWindow(basicInfoPanel);
        basicInfoPanel = nullptr;
    }
    if (healthPanel) {
        DestroyWindow(healthPanel);
        healthPanel = nullptr;
    }
    releasePanelFonts();
    releaseControlFonts();
    releaseAllExercises();
}
