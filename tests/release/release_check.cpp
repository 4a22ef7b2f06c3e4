// Checks an unpacked release as a user would use it: starts sthenolog.exe from its folder,
// loads an example routine template through the Open-template dialog, saves the month as a
// project through the Save As dialog, and closes the program.
//   release_check.exe FOLDER TEMPLATE_FILE_NAME
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "outside_driver.h"

namespace {

// Returns 1 so that main can report the reason and end with a failing exit code in one statement.
int fail(const char* what) {
    std::printf("release check FAILED: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: release_check FOLDER TEMPLATE_FILE_NAME");
    std::string folder = argv[1];
    std::string templatePath = folder + "\\template\\" + argv[2];
    std::string projectPath = folder + "\\project\\first.pjt";

    PROCESS_INFORMATION process = {};
    HWND main = startProgramIn(folder.c_str(), &process);
    if (!main) return fail("sthenolog.exe does not start or shows no main window");
    HWND list = nullptr;
    // A missing pane leaves the list null, so one check below covers both a missing pane and a
    // missing control 4.
    if (HWND pane = FindWindowExA(main, nullptr, "SthenologRight", nullptr))
        list = GetDlgItem(pane, 4);
    if (!list) return fail("no exercise list");

    // Posted, not sent: a sent message would return only after the modal dialog closes, and the
    // answer below could never be given.
    PostMessageA(main, WM_COMMAND, 105, 0);  // テンプレートを開く
    if (!answerFileDialog("ファイルを開く", templatePath.c_str())) return fail("open-template dialog");
    // The dialog being gone does not mean the rows are in, so the count is polled. The message
    // carries no pointer and so works across processes.
    if (!waitFor([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0; }))
        return fail("the template loaded no exercise");
    LRESULT rows = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);

    PostMessageA(main, WM_COMMAND, 102, 0);  // 名前を付けて保存
    if (!answerFileDialog("名前を付けて保存", projectPath.c_str())) return fail("save-as dialog");
    if (!waitFor([&] { return GetFileAttributesA(projectPath.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return fail("no project file written");

    FILE* file = std::fopen(projectPath.c_str(), "rb");
    // Stays empty when the file cannot be opened or has no bytes, so the marker test fails in
    // those cases too. At most 63 bytes of the first line are searched.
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
    // The exit code is final only after the process has ended; until then it reads as STILL_ACTIVE
    // (259).
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
        return fail("the program did not end");
    // Starts as a failure value, so a query that fails is not taken for a clean exit.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) return fail("exit code not 0");

    std::printf("release check passed: %ld exercises loaded from the template, %s saved, exit code 0\n",
                static_cast<long>(rows), "project\\first.pjt");
    return 0;
}
