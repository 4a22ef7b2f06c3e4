// Shows the program as a user sees it for the README's pictures: a day filled in from an
// example routine with the exercise menu open and its longest help in the status bar, the
// exercise editor, the settings dialog, and the exercise editor with the last time and the best
// of the bench press from the months beside the one opened. For each picture it prints
// "SHOT name x y width height" and waits for a line on its input before it goes on; a SUFFIX
// is added to every name (the pictures of another display scale).
//   screenshot_driver.exe FOLDER TEMPLATE_FILE_NAME [SUFFIX]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "month_project.h"
#include "outside_driver.h"
#include "project_format.h"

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

std::string nameSuffix;

void shot(const char* name, HWND window) {
    Sleep(300);  // let the last paint reach the screen
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("SHOT %s%s %ld %ld %ld %ld\n", name, nameSuffix.c_str(), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top);
    std::fflush(stdout);
    char line[16];
    std::fgets(line, sizeof(line), stdin);
}

void setText(HWND window, const char* text) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Real input, as a user's mouse and keyboard give it to the foreground window. Absolute mouse
// positions run from 0 to 65535 over the screen.
LONG absolute(LONG pixel, int sizeMetric) {
    LONG size = GetSystemMetrics(sizeMetric);
    return (pixel * 65535 + size / 2) / (size - 1);
}

void rightClickAt(POINT screen) {
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = absolute(screen.x, SM_CXSCREEN);
        input.mi.dy = absolute(screen.y, SM_CYSCREEN);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_RIGHTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_RIGHTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

void pressKey(WORD key) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// A distance on a 96-DPI screen in pixels of this screen, which the program shares.
LONG scaledToScreen(LONG pixels) {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return MulDiv(pixels, dpi, 96);
}

HWND shownMenu() {
    HWND menu = FindWindowA("#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// A month file of bench press sets on one day, shown on `shownDay`.
struct BenchSet {
    uint16_t weight;
    uint8_t fraction;
    uint16_t reps;
    uint16_t sets;
};
bool writeBenchMonth(const std::string& path, int year, int month, int shownDay, int day,
                     std::initializer_list<BenchSet> sets) {
    static MonthProject project;
    std::memset(static_cast<void*>(&project), 0, sizeof project);
    resetMonth(project, year, month, shownDay, 172, 68, 15);
    DayRecord& record = project.days[day - 1];
    record.exercises = new ExerciseEntry[sets.size()];
    record.exerciseCount = static_cast<uint32_t>(sets.size());
    int i = 0;
    for (const BenchSet& set : sets) {
        ExerciseEntry& entry = record.exercises[i++];
        std::memset(static_cast<void*>(&entry), 0, sizeof entry);
        entry.number = i;
        std::strcpy(entry.name, "ベンチプレス");
        entry.bodyPart = 3;
        entry.weight = set.weight;
        entry.weightFraction = set.fraction;
        entry.reps = set.reps;
        entry.sets = set.sets;
    }
    std::string bytes = encodeProject(project);
    releaseMonthExercises(project);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

PROCESS_INFORMATION process = {};

// Ends the program too, so that nothing is left waiting on the script's pipes.
int fail(const char* what) {
    if (process.hProcess) TerminateProcess(process.hProcess, 1);
    std::printf("FAILED %s\n", what);
    std::fflush(stdout);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return fail("usage");
    if (argc == 4) nameSuffix = argv[3];
    std::string folder = argv[1];
    std::string templatePath = folder + "\\template\\" + argv[2];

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
    // The exercise menu over the third row with 切り取り highlighted: from the last item up.
    RECT rows;
    GetWindowRect(list, &rows);
    SetForegroundWindow(main);
    rightClickAt(POINT{rows.left + scaledToScreen(160), rows.top + scaledToScreen(58)});
    if (!waitFor([] { return shownMenu() != nullptr; })) return fail("exercise-menu");
    for (int i = 0; i < 4; ++i) pressKey(VK_UP);
    static const char kCutHelp[] = "選択中のエクササイズをメモリにコピーして一覧から削除します";
    // The status bar answers WM_GETTEXT with part 0, and that message crosses processes.
    HWND status = GetDlgItem(main, 150);
    auto helpShown = [&] {
        char help[256] = "";
        SendMessageA(status, WM_GETTEXT, sizeof(help), reinterpret_cast<LPARAM>(help));
        return lstrcmpA(help, kCutHelp) == 0;
    };
    if (!waitFor(helpShown)) return fail("menu-help");
    shot("screenshot", main);
    pressKey(VK_ESCAPE);
    if (!waitFor([] { return shownMenu() == nullptr; })) return fail("menu-close");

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

    // Three months of a diary in a folder: the editor on a day of the last shows the last time
    // from the one before and the best from the first, and 「前回と同じ」 fills the fields.
    std::string diary = folder + "\\project\\diary";
    CreateDirectoryA(diary.c_str(), nullptr);
    std::string january = diary + "\\2026-01.pjt";
    if (!writeBenchMonth(diary + "\\2025-11.pjt", 2025, 11, 1, 3, {{70, 0, 5, 1}, {60, 0, 8, 3}}) ||
        !writeBenchMonth(diary + "\\2025-12.pjt", 2025, 12, 1, 20, {{60, 0, 10, 3}, {62, 50, 8, 1}}) ||
        !writeBenchMonth(january, 2026, 1, 10, 20, {{65, 0, 6, 3}}))
        return fail("history-files");
    PostMessageA(main, WM_COMMAND, 101, 0);  // 開く
    // The day typed in above is not kept.
    if (waitFor([&] { return (dialog = findDialog("保存の確認")) != nullptr; }, 5000))
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    if (!answerFileDialog("ファイルを開く", january.c_str())) return fail("history-open");
    PostMessageA(right, WM_COMMAND, 110, 0);  // 項目の追加
    if (!waitFor([&] { return (dialog = findDialog("メソッドの追加")) != nullptr; })) return fail("history-editor");
    SendDlgItemMessageA(dialog, 208, BM_CLICK, 0, 0);  // 胸筋郡: ベンチプレス comes first
    PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 222)), TRUE);
    SetForegroundWindow(dialog);
    // The key goes to the foreground window: wait until the dialog is it.
    if (!waitFor([&] { return GetForegroundWindow() == dialog; })) return fail("history-foreground");
    pressKey(VK_DOWN);
    auto lastTimeShown = [&] {
        char line[256] = "";
        GetDlgItemTextA(dialog, 234, line, sizeof(line));
        return std::strncmp(line, "前回 (12月20日)", std::strlen("前回 (12月20日)")) == 0;
    };
    if (!waitFor(lastTimeShown)) return fail("history-lines");
    SendDlgItemMessageA(dialog, 236, BM_CLICK, 0, 0);  // 前回と同じ
    shot("exercise-editor-history", dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    waitFor([&] { return !IsWindow(dialog); });

    TerminateProcess(process.hProcess, 0);
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
