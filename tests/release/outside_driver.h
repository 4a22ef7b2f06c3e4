// Helpers of the programs that drive sthenolog.exe from another process: waiting while it
// works, and finding its dialogs and their controls.
#ifndef STHENOLOG_OUTSIDE_DRIVER_H
#define STHENOLOG_OUTSIDE_DRIVER_H

#include <windows.h>

// The process whose windows are looked for.
inline DWORD programProcess;

// Polls for a condition while the other process works.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 15000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

// A visible dialog of the program with the caption.
inline HWND findDialog(const char* caption) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, "#32770", caption)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == programProcess && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

inline HWND findDescendant(HWND parent, const char* className) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpiA(name, className) == 0) return child;
        if (HWND found = findDescendant(child, className)) return found;
    }
    return nullptr;
}

// Types a full path into the file dialog with the caption and confirms it.
inline bool answerFileDialog(const char* caption, const char* path) {
    HWND dialog = nullptr;
    if (!waitFor([&] { return (dialog = findDialog(caption)) != nullptr; })) return false;
    HWND field = GetDlgItem(dialog, 1148);
    HWND edit = field ? findDescendant(field, "Edit") : nullptr;
    if (!edit) edit = field;
    if (!edit) return false;
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return waitFor([&] { return !IsWindow(dialog); });
}

// Starts sthenolog.exe in its folder and returns its main window, or nullptr.
inline HWND startProgramIn(const char* folder, PROCESS_INFORMATION* process) {
    char exe[MAX_PATH];
    wsprintfA(exe, "%s\\sthenolog.exe", folder);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessA(exe, nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        process))
        return nullptr;
    programProcess = process->dwProcessId;
    WaitForInputIdle(process->hProcess, 15000);
    HWND main = nullptr;
    waitFor([&] { return (main = FindWindowA("SthenologMain", nullptr)) && IsWindowVisible(main); });
    return main && IsWindowVisible(main) ? main : nullptr;
}

#endif
