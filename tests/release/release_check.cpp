// Checks an unpacked release as a user would use it: starts sthenolog.exe from its folder,
// loads an example routine template through the Open-template dialog, saves the month as a
// project through the Save As dialog, and closes the program.
//   release_check.exe FOLDER TEMPLATE_FILE_NAME
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

DWORD programProcess;

bool belongsToProgram(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == programProcess;
}

// Polls for a condition while the other process works; a check program, not a unit test.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 15000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

HWND findDialog(const char* caption) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, "#32770", caption)) != nullptr)
        if (belongsToProgram(window) && IsWindowVisible(window)) return window;
    return nullptr;
}

HWND findDescendant(HWND parent, const char* className) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpiA(name, className) == 0) return child;
        if (HWND found = findDescendant(child, className)) return found;
    }
    return nullptr;
}

// Types a full path into the file dialog's name field and confirms it.
bool answerFileDialog(const char* caption, const std::string& path) {
    HWND dialog = nullptr;
    if (!waitFor([&] { return (dialog = findDialog(caption)) != nullptr; })) return false;
    HWND field = GetDlgItem(dialog, 1148);
    HWND edit = field ? findDescendant(field, "Edit") : nullptr;
    if (!edit) edit = field;
    if (!edit) return false;
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return waitFor([&] { return !IsWindow(dialog); });
}

int fail(const char* what) {
    std::printf("release check FAILED: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: release_check FOLDER TEMPLATE_FILE_NAME");
    std::string folder = argv[1];
    std::string exe = folder + "\\sthenolog.exe";
    std::string templatePath = folder + "\\template\\" + argv[2];
    std::string projectPath = folder + "\\project\\first.pjt";

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return fail("sthenolog.exe does not start");
    programProcess = process.dwProcessId;
    WaitForInputIdle(process.hProcess, 15000);

    HWND main = nullptr;
    if (!waitFor([&] {
            main = FindWindowA("SthenologMain", nullptr);
            return main && IsWindowVisible(main);
        }))
        return fail("no main window");
    HWND list = nullptr;
    if (HWND pane = FindWindowExA(main, nullptr, "SthenologRight", nullptr))
        list = GetDlgItem(pane, 4);
    if (!list) return fail("no exercise list");

    PostMessageA(main, WM_COMMAND, 105, 0);  // テンプレートを開く
    if (!answerFileDialog("ファイルを開く", templatePath)) return fail("open-template dialog");
    if (!waitFor([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0; }))
        return fail("the template loaded no exercise");
    LRESULT rows = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);

    PostMessageA(main, WM_COMMAND, 102, 0);  // 名前を付けて保存
    if (!answerFileDialog("名前を付けて保存", projectPath)) return fail("save-as dialog");
    if (!waitFor([&] { return GetFileAttributesA(projectPath.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return fail("no project file written");

    FILE* file = std::fopen(projectPath.c_str(), "rb");
    char first[64] = "";
    if (file) {
        std::fgets(first, sizeof(first), file);
        std::fclose(file);
    }
    if (!std::strstr(first, "Sthenolog file version")) return fail("the project file has no marker");

    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND question = nullptr;
    if (!waitFor([&] { return (question = findDialog("終了確認")) != nullptr; }))
        return fail("no exit question");
    PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
        return fail("the program did not end");
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) return fail("exit code not 0");

    std::printf("release check passed: %ld exercises loaded from the template, %s saved, exit code 0\n",
                static_cast<long>(rows), "project\\first.pjt");
    return 0;
}
