// Shows the program as a user sees it for the README's pictures: a day filled in from an
// example routine, the exercise editor and the settings dialog. For each picture it prints
// "SHOT name x y width height" and waits for a line on its input before it goes on.
//   screenshot_driver.exe FOLDER TEMPLATE_FILE_NAME
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "outside_driver.h"

namespace {

// The panel dialog (a child "#32770" of the right pane) that holds the control id.
HWND panelWith(HWND pane, int id) {
    for (HWND child = GetWindow(pane, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpA(name, "#32770") == 0 && GetDlgItem(child, id)) return child;
    }
    return nullptr;
}

void shot(const char* name, HWND window) {
    Sleep(300);  // let the last paint reach the screen
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("SHOT %s %ld %ld %ld %ld\n", name, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    std::fflush(stdout);
    char line[16];
    std::fgets(line, sizeof(line), stdin);
}

void setText(HWND window, const char* text) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int fail(const char* what) {
    std::printf("FAILED %s\n", what);
    std::fflush(stdout);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage");
    std::string folder = argv[1];
    std::string templatePath = folder + "\\template\\" + argv[2];

    PROCESS_INFORMATION process = {};
    HWND main = startProgramIn(folder.c_str(), &process);
    if (!main) return fail("start");
    HWND right = FindWindowExA(main, nullptr, "SthenologRight", nullptr);
    HWND list = GetDlgItem(right, 4);

    // The day's routine from an example template.
    PostMessageA(main, WM_COMMAND, 105, 0);
    if (!answerFileDialog("ファイルを開く", templatePath.c_str())) return fail("open dialog");
    HWND dialog = nullptr;
    if (!waitFor([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0; })) return fail("template");

    // The body values, the intensity, the targets and the memo of the day.
    HWND basic = panelWith(right, 12);
    if (basic) {
        setText(GetDlgItem(basic, 12), "172");
        setText(GetDlgItem(basic, 13), "68");
        setText(GetDlgItem(basic, 14), "15");
        SendDlgItemMessageA(basic, 16, BM_CLICK, 0, 0);
        SendDlgItemMessageA(basic, 22, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageA(basic, 22, LB_SETSEL, TRUE, 3);
        setText(GetDlgItem(basic, 21), "ベンチプレスで60kgを10回3セット達成。\r\n次回は62.5kgに挑戦。");
    }
    shot("screenshot", main);

    PostMessageA(right, WM_COMMAND, 110, 0);  // 項目の追加
    if (!waitFor([&] { return (dialog = findDialog("メソッドの追加")) != nullptr; })) return fail("editor");
    shot("exercise-editor", dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    waitFor([&] { return !IsWindow(dialog); });

    PostMessageA(main, WM_COMMAND, 140, 0);  // 環境設定
    if (!waitFor([&] { return (dialog = findDialog("環境設定")) != nullptr; })) return fail("settings");
    shot("settings", dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    waitFor([&] { return !IsWindow(dialog); });

    TerminateProcess(process.hProcess, 0);
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
