// The day editor measured in-process under Wine against the cost of the list view itself,
// the program's start-up against a minimal window program, the memory of long sessions, and
// the history of earlier months beside the decoder alone over the same files.
//   gui_bench.exe sort|switch|startup|memory|history [repetitions]
// Each mode prints its lines of the table (see table_row.h); diagnostics go to stderr.
// Every operation is first checked to do its work; an operation that does not is reported
// as not measured instead of being timed.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app.h"
#include "list_view.h"
#include "project_format.h"
#include "sample_data.h"
#include "table_row.h"
#include "text.h"

namespace {

// ---- clock, statistics, table ----

double nowMs() {
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A timed figure against its baseline; ratio = ours / baseline, lower is better. A target of
// 0 makes a row for information, without a verdict.
void printRatioRow(const std::string& figure, const std::vector<double>& ours,
                   const std::vector<double>& baseline, double target) {
    double oursMs = median(ours);
    double baselineMs = median(baseline);
    double ratio = baselineMs > 0 ? oursMs / baselineMs : 0;
    std::string targetText = target > 0 ? format("<= %.1f x", target) : kNoTarget;
    const char* verdict = target <= 0 ? kNoVerdict : ratio <= target ? "pass" : "FAIL";
    printTableRow(figure.c_str(), format("%.2f ms", oursMs).c_str(),
                  format("%.2f ms", baselineMs).c_str(), format("%.2f", ratio).c_str(),
                  targetText.c_str(), verdict);
}

void printNotMeasured(const std::string& figure, const std::string& baseline,
                      const std::string& target, const std::string& why) {
    printTableRow(figure.c_str(), ("not measured: " + why).c_str(), baseline.c_str(), "-",
                  target.c_str(), "NOT LANDED");
}

const char kSortTarget[] = "<= 2.0 x";
const char kSwitchTarget[] = "<= 1.5 x";
const char kStartupTarget[] = "<= 1.3 x";
const char kMemoryTarget[] = "growth: private <= 64 KB, GDI 0";

// ---- the program in this process ----

std::vector<std::string> unexpectedDialogs;
HHOOK dialogHook;
bool editorExpected = false;  // the exercise editor is opened to be timed

// Nothing here expects a dialog: one that opens is noted and cancelled, so that a missing
// piece cannot hang the run.
LRESULT CALLBACK dialogHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[64] = "";
        GetClassNameA(window, className, sizeof className);
        if (std::strcmp(className, "#32770") == 0) {
            char caption[256] = "";
            char text[512] = "";
            GetWindowTextA(window, caption, sizeof caption);
            GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
            if (!editorExpected) unexpectedDialogs.push_back(std::string(caption) + ": " + text);
            int answer = GetDlgItem(window, IDCANCEL) ? IDCANCEL : IDOK;
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
        }
    }
    return CallNextHookEx(dialogHook, code, wParam, lParam);
}

// Handles what is queued as the program's loop does, in the messages' Unicode form.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (translateProgramMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Paints what the operation invalidated, so that the drawing it causes is counted too.
void paintNow() {
    RedrawWindow(MainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::string benchFolder;

bool startBenchProgram() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char folder[MAX_PATH];
    std::snprintf(folder, sizeof folder, "%ssthenolog-bench-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(folder, nullptr);
    benchFolder = folder;
    setProgramFolderForTesting(folder);
    dialogHook = SetWindowsHookExA(WH_CBT, dialogHookProc, nullptr, GetCurrentThreadId());
    return startSthenolog(GetModuleHandleA(nullptr)) && IsWindowVisible(MainWindow);
}

void removeBenchFolder() {
    for (int i = 0; i < 120; ++i)
        DeleteFileA((benchFolder + "\\history\\" + std::to_string(i) + ".pjt").c_str());
    RemoveDirectoryA((benchFolder + "\\history").c_str());
    for (const char* name : {"month.pjt", "setting.ini"})
        DeleteFileA((benchFolder + "\\" + name).c_str());
    RemoveDirectoryA(benchFolder.c_str());
}

[[noreturn]] void finish(int code) {
    removeBenchFolder();
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(code);
}

std::string cellText(HWND list, int row, int column) {
    char buffer[260];
    lvGetText(list, row, column, buffer, sizeof buffer);
    return buffer;
}

using Cells = std::vector<std::vector<std::string>>;

Cells readAllCells(HWND list) {
    Cells cells(lvCount(list));
    for (size_t row = 0; row < cells.size(); ++row)
        for (int column = 0; column < kExerciseColumns; ++column)
            cells[row].push_back(cellText(list, static_cast<int>(row), column));
    return cells;
}

// ---- sorting ----

constexpr int kSortRows = 2000;

// The same shuffled rows every time, inserted as the program inserts rows. Filling is not
// measured, so the list's drawing is suspended meanwhile: under Wine every insertion into a
// visible list view redraws its scroll bar at once, which makes 2,000 rows take half a minute.
void fillShuffledRows() {
    SendMessageA(exerciseList, WM_SETREDRAW, FALSE, 0);
    clearExerciseList();
    std::vector<int> order(kSortRows);
    for (int i = 0; i < kSortRows; ++i) order[i] = i;
    uint32_t state = 12345;
    for (int i = kSortRows - 1; i > 0; --i) {
        state = state * 1103515245u + 12345u;
        std::swap(order[i], order[(state >> 8) % static_cast<uint32_t>(i + 1)]);
    }
    for (int i = 0; i < kSortRows; ++i) {
        TemplateRow row = sampleRow(0, order[i]);
        for (int column = 0; column < kExerciseColumns; ++column)
            setExerciseCell(exerciseList, i, column, row.cells[column].c_str());
    }
    SendMessageA(exerciseList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(exerciseList, nullptr, TRUE);
    pumpMessages();
    paintNow();
}

bool isTextColumn(int column) { return column == 1 || column == 2 || column == 6; }

// The order the sort promises: the first 29 bytes of each cell, as text or as a number.
int compareCells(const std::string& a, const std::string& b, int column) {
    std::string first = a.substr(0, 29);
    std::string second = b.substr(0, 29);
    if (isTextColumn(column)) return lstrcmpA(first.c_str(), second.c_str());
    int32_t x = parseLong(first.c_str());
    int32_t y = parseLong(second.c_str());
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool sortedAscending(int column) {
    int count = lvCount(exerciseList);
    if (count != kSortRows) return false;
    std::string previous = cellText(exerciseList, 0, column);
    for (int row = 1; row < count; ++row) {
        std::string current = cellText(exerciseList, row, column);
        if (compareCells(previous, current, column) > 0) return false;
        previous = current;
    }
    return true;
}

int CALLBACK comparePrecomputed(LPARAM first, LPARAM second, LPARAM keys) {
    const int* key = reinterpret_cast<const int*>(keys);
    return key[first] - key[second];
}

// Per row id, an integer that orders the rows as the column does: the value itself for a
// number column, the rank of the text for a text column.
std::vector<int> precomputeKeys(int column) {
    int count = lvCount(exerciseList);
    std::vector<std::pair<std::string, int>> cells;
    int largestId = 0;
    for (int row = 0; row < count; ++row) {
        int id = static_cast<int>(lvGetValue(exerciseList, row));
        cells.emplace_back(cellText(exerciseList, row, column), id);
        largestId = std::max(largestId, id);
    }
    std::vector<int> keys(largestId + 1, 0);
    if (!isTextColumn(column)) {
        for (auto& cell : cells) keys[cell.second] = parseLong(cell.first.substr(0, 29).c_str());
        return keys;
    }
    std::stable_sort(cells.begin(), cells.end(), [column](const auto& a, const auto& b) {
        return compareCells(a.first, b.first, column) < 0;
    });
    int rank = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && compareCells(cells[i - 1].first, cells[i].first, column) != 0) ++rank;
        keys[cells[i].second] = rank;
    }
    return keys;
}

void benchSortColumn(int column, const char* header, int repetitions) {
    std::string figure = std::string("Sort 2,000 rows by ") +
                         (isTextColumn(column) ? "a text" : "a number") + " column (" + header +
                         ") vs LVM_SORTITEMS on precomputed integers";
    std::vector<double> ours;
    std::vector<double> baseline;
    std::string failure;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        fillShuffledRows();
        std::vector<int> keys = precomputeKeys(column);
        double start = nowMs();
        SendMessageA(exerciseList, LVM_SORTITEMS, reinterpret_cast<WPARAM>(keys.data()),
                     reinterpret_cast<LPARAM>(comparePrecomputed));
        paintNow();
        baseline.push_back(nowMs() - start);
        if (!sortedAscending(column)) {
            std::fprintf(stderr, "baseline sort left the list unsorted\n");
            finish(2);
        }

        if (!failure.empty()) continue;
        fillShuffledRows();
        sortDirection[column] = 0;  // the next click sorts ascending
        start = nowMs();
        sortExercisesByColumn(column);
        paintNow();
        double elapsed = nowMs() - start;
        if (!sortedAscending(column))
            failure = "sortExercisesByColumn leaves the rows unsorted";
        else if (isModified)
            failure = "sorting marked the document modified";
        else
            ours.push_back(elapsed);
    }
    if (!failure.empty())
        printNotMeasured(figure, format("%.2f ms", median(baseline)), kSortTarget, failure);
    else
        printRatioRow(figure, ours, baseline, 2.0);
}

void benchSort(int repetitions) {
    benchSortColumn(1, "エクササイズ", repetitions);
    benchSortColumn(3, "ウェイト(kg)", repetitions);
}

// ---- day switches ----

constexpr int kSwitchRows = 500;
// The memory runs switch days of fewer rows: at 500 rows a switch takes seconds under Wine
// (see fillShuffledRows), and a thousand of them would take hours.
constexpr int kMemoryRows = 10;
int rowsPerDay = kSwitchRows;

// Suspends the list's drawing while untimed preparation fills it.
struct RedrawSuspended {
    RedrawSuspended() { SendMessageA(exerciseList, WM_SETREDRAW, FALSE, 0); }
    ~RedrawSuspended() {
        SendMessageA(exerciseList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(exerciseList, nullptr, TRUE);
        pumpMessages();
        paintNow();
    }
};

// Two days of rowsPerDay exercises each in the document, day 0 shown. False when the rows do
// not reach the list.
bool loadTwoBusyDays() {
    static MonthProject source;
    std::memset(static_cast<void*>(&source), 0, sizeof source);
    makeSampleMonth(source, 2, rowsPerDay);
    adoptMonth(source);
    showLoadedProject();
    pumpMessages();
    paintNow();
    return lvCount(exerciseList) == rowsPerDay;
}

// Switches to the other of days 0 and 1 the way the program does on a click in the day list.
void switchToOtherDay() {
    int target = 1 - monthProject.currentDay;
    lvSetState(dayList, target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    switchDay();
}

bool showsDay(int day) {
    return monthProject.currentDay == day && lvCount(exerciseList) == rowsPerDay &&
           cellText(exerciseList, 0, 1) == sampleRow(day, 0).cells[1] &&
           cellText(exerciseList, rowsPerDay - 1, 1) == sampleRow(day, rowsPerDay - 1).cells[1];
}

// Checks that a switch there and back shows the other day and keeps the rows; an empty
// string when it does, else what went wrong.
std::string prepareSwitching() {
    RedrawSuspended suspended;
    if (!loadTwoBusyDays()) return "loadCurrentDay does not fill the list";
    Cells before = readAllCells(exerciseList);
    switchToOtherDay();
    pumpMessages();
    if (!showsDay(1)) return "switchDay does not show the other day";
    switchToOtherDay();
    pumpMessages();
    if (!showsDay(0)) return "switching there and back does not show the first day again";
    if (readAllCells(exerciseList) != before) return "a switch there and back changes the rows";
    if (isModified) return "switching days marked the document modified";
    return "";
}

// The list view's own cost of the same change: every cell read, the list emptied and the
// rows inserted again. The rows inserted are those of the day the document shows, so that
// the program's next commit finds the list as it left it; the cost does not depend on them.
void replaceCellsDirectly(const Cells& cells, bool suspendRedraw) {
    if (suspendRedraw) SendMessageA(exerciseList, WM_SETREDRAW, FALSE, 0);
    char buffer[260];
    int count = static_cast<int>(SendMessageA(exerciseList, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < kExerciseColumns; ++column) {
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = buffer;
            item.cchTextMax = sizeof buffer;
            SendMessageA(exerciseList, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageA(exerciseList, LVM_DELETEALLITEMS, 0, 0);
    for (size_t row = 0; row < cells.size(); ++row) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(row);
        item.pszText = const_cast<char*>(cells[row][0].c_str());
        item.lParam = static_cast<LPARAM>(row);
        SendMessageA(exerciseList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < kExerciseColumns; ++column) {
            LVITEMA sub = {};
            sub.iSubItem = column;
            sub.pszText = const_cast<char*>(cells[row][column].c_str());
            SendMessageA(exerciseList, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&sub));
        }
    }
    if (suspendRedraw) {
        SendMessageA(exerciseList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(exerciseList, nullptr, TRUE);
    }
}

void benchSwitch(int repetitions) {
    const std::string figure =
        "Switch between two days of 500 exercises vs reading, emptying and refilling the list";
    std::string failure = prepareSwitching();
    Cells dayCells[2];
    {
        RedrawSuspended suspended;
        if (failure.empty()) {
            dayCells[0] = readAllCells(exerciseList);
            switchToOtherDay();
            pumpMessages();
            dayCells[1] = readAllCells(exerciseList);
        } else {
            loadTwoBusyDays();
            for (int i = 0; i < kSwitchRows; ++i) {
                TemplateRow row = sampleRow(monthProject.currentDay, i);
                dayCells[monthProject.currentDay].emplace_back(row.cells, row.cells + 7);
            }
        }
    }
    std::vector<double> ours;
    std::vector<double> baseline;
    std::vector<double> suspended;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        double start = nowMs();
        replaceCellsDirectly(dayCells[monthProject.currentDay], false);
        paintNow();
        baseline.push_back(nowMs() - start);
        pumpMessages();

        start = nowMs();
        replaceCellsDirectly(dayCells[monthProject.currentDay], true);
        paintNow();
        suspended.push_back(nowMs() - start);
        pumpMessages();

        if (!failure.empty()) continue;
        int target = 1 - monthProject.currentDay;
        start = nowMs();
        switchToOtherDay();
        paintNow();
        double elapsed = nowMs() - start;
        pumpMessages();
        if (!showsDay(target)) {
            failure = "a timed switch did not show the other day";
            continue;
        }
        ours.push_back(elapsed);
    }
    if (!failure.empty()) {
        printNotMeasured(figure, format("%.2f ms", median(baseline)), kSwitchTarget, failure);
    } else {
        printRatioRow(figure + " (switchDay)", ours, baseline, 1.5);
    }
    // For information: the same refill with the list's drawing suspended while it runs.
    double oursMs = failure.empty() ? median(ours) : 0;
    double suspendedMs = median(suspended);
    printTableRow("(information) The same refill of the list with WM_SETREDRAW off while it runs",
                  failure.empty() ? format("%.2f ms (the switch above)", oursMs).c_str() : "-",
                  format("%.2f ms", suspendedMs).c_str(),
                  failure.empty() && suspendedMs > 0 ? format("%.1f", oursMs / suspendedMs).c_str()
                                                     : "-",
                  kNoTarget, kNoVerdict);
}

// ---- start-up ----

std::string besideThisProgram(const char* name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    char* slash = std::strrchr(path, '\\');
    if (slash != nullptr) slash[1] = '\0';
    return std::string(path) + name;
}

// Milliseconds from CreateProcess to the first idle moment the started program reports;
// negative when it does not report within the time allowed.
double timeToFirstIdle(const std::string& program, int run) {
    char eventName[96];
    std::snprintf(eventName, sizeof eventName, "SthenologBenchIdle-%lu-%d", GetCurrentProcessId(),
                  run);
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, eventName);
    std::string commandLine = "\"" + program + "\" " + eventName;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    double start = nowMs();
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        CloseHandle(event);
        return -1;
    }
    DWORD waited = WaitForSingleObject(event, 60000);
    double elapsed = nowMs() - start;
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(event);
    return waited == WAIT_OBJECT_0 ? elapsed : -1;
}

void benchStartup(int repetitions) {
    const std::string processes = " (" + std::to_string(repetitions) + " processes each)";
    const std::string minimalFigure =
        "(information) Start-up to the first idle message loop vs a minimal Win32 window program";
    const std::string treeFigure =
        "Start-up to the first idle message loop vs a program that builds the same window tree "
        "(menu bar, status bar, toolbar, both list views and their columns, tabs, both panels)";
    // Launched in turn, the order turning with each round, so that drift of the machine falls
    // on all three alike.
    const std::string programs[3] = {besideThisProgram("startup_probe.exe"),
                                     besideThisProgram("minimal_window.exe"),
                                     besideThisProgram("window_tree.exe")};
    std::vector<double> times[3];
    int run = 0;
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        for (const std::string& program : programs) timeToFirstIdle(program, run++);
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (int k = 0; k < 3; ++k) {
            int which = (repetition + k) % 3;
            double elapsed = timeToFirstIdle(programs[which], run++);
            if (elapsed < 0) {
                std::fprintf(stderr, "%s did not report its first idle moment\n",
                             programs[which].c_str());
                printNotMeasured(minimalFigure, "-", kNoTarget,
                                 "a started program did not reach its first idle moment");
                printNotMeasured(treeFigure, "-", kStartupTarget,
                                 "a started program did not reach its first idle moment");
                return;
            }
            times[which].push_back(elapsed);
        }
    }
    printRatioRow(minimalFigure + processes, times[0], times[1], 0);
    printRatioRow(treeFigure + processes, times[0], times[2], 1.3);
}

// Where the start-up time goes: the same starts inside this process, whose libraries are
// already loaded, from the first call to the first idle moment; first a minimal window,
// then the program, with the moments its windows are created.
std::vector<std::pair<double, std::string>> creations;
double creationStart;

LRESULT CALLBACK creationHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        const char* name = create->lpcs->lpszClass;
        std::string className = HIWORD(reinterpret_cast<uintptr_t>(name)) != 0 ? name : "#atom";
        if (create->lpcs->lpszName != nullptr && *create->lpcs->lpszName != '\0' &&
            className == "#atom")
            className += std::string(" ") + create->lpcs->lpszName;
        creations.emplace_back(nowMs() - creationStart, className);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void drainToIdle() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (translateProgramMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void reportStartupInProcess() {
    double start = nowMs();
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "MinimalWindow";
    RegisterClassExA(&windowClass);
    HWND minimal = CreateWindowExA(0, windowClass.lpszClassName, "Minimal", WS_OVERLAPPEDWINDOW,
                                   CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
    ShowWindow(minimal, SW_SHOW);
    drainToIdle();
    double minimalMs = nowMs() - start;
    DestroyWindow(minimal);
    drainToIdle();

    HHOOK hook = SetWindowsHookExA(WH_CBT, creationHookProc, nullptr, GetCurrentThreadId());
    creationStart = start = nowMs();
    bool started = startBenchProgram();
    double created = nowMs();
    UnhookWindowsHookEx(hook);
    drainToIdle();
    double idle = nowMs();
    std::fprintf(stderr,
                 "start-up in-process (libraries already loaded): minimal window %.1f ms to the "
                 "first idle moment; the program %.1f ms to a shown window, %.1f ms to the first "
                 "idle moment%s\n",
                 minimalMs, created - start, idle - start,
                 started ? "" : " (the window did not come up)");
    std::fprintf(stderr, "windows created (ms from the start):");
    for (const auto& creation : creations)
        std::fprintf(stderr, " %.1f %s;", creation.first, creation.second.c_str());
    std::fprintf(stderr, " %.1f shown\n", created - start);
}

// ---- memory ----

// GDI objects of this process. Wine's GetGuiResources is a stub that answers 0; there the
// count is taken from the process's GDI handle table, which answers GetObjectType for the
// bare 16-bit index of every live object.
bool gdiCountFromTable = false;

int gdiObjectCount() {
    if (!gdiCountFromTable) return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    int count = 0;
    for (uintptr_t index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    return count;
}

// Chooses the way of counting and checks that it sees an object come and go.
bool chooseGdiCounting() {
    gdiCountFromTable = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) == 0;
    int before = gdiObjectCount();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    int during = gdiObjectCount();
    DeleteObject(brush);
    int after = gdiObjectCount();
    std::fprintf(stderr, "GDI objects counted %s: %d, %d with a brush, %d after\n",
                 gdiCountFromTable ? "from the handle table" : "by GetGuiResources", before,
                 during, after);
    return during == before + 1 && after == before;
}

// Private bytes of this process. Wine's GetProcessMemoryInfo answers 0 for PrivateUsage;
// there the committed private memory is summed over the address space with VirtualQuery,
// which is what the counter means.
bool privateBytesFromRegions = false;

SIZE_T privateBytes() {
    if (!privateBytesFromRegions) {
        PROCESS_MEMORY_COUNTERS_EX counters = {};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
        return counters.PrivateUsage;
    }
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    SIZE_T total = 0;
    const char* address = static_cast<const char*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (address < system.lpMaximumApplicationAddress &&
           VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return total;
}

// Chooses the way of measuring and checks that it sees 8 MB of pages come and go, and that
// 4 MB of small heap blocks, as a leak would leave them, show too.
bool choosePrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    privateBytesFromRegions = counters.PrivateUsage == 0;
    const SIZE_T size = 8 << 20;
    SIZE_T before = privateBytes();
    void* block = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T during = privateBytes();
    VirtualFree(block, 0, MEM_RELEASE);
    SIZE_T after = privateBytes();
    std::fprintf(stderr, "private bytes %s: %.2f MB, %.2f MB with 8 MB more, %.2f MB after\n",
                 privateBytesFromRegions ? "summed over committed private regions"
                                         : "from GetProcessMemoryInfo",
                 before / 1048576.0, during / 1048576.0, after / 1048576.0);
    std::vector<char*> blocks;
    for (int i = 0; i < 4096; ++i) blocks.push_back(new char[1024]());
    SIZE_T withBlocks = privateBytes();
    for (char* small : blocks) delete[] small;
    std::fprintf(stderr, "private bytes with 4 MB of 1 KB heap blocks: %.2f MB\n",
                 withBlocks / 1048576.0);
    return block != nullptr && during >= before + size && after + size <= during &&
           withBlocks >= after + size / 4;
}

struct MemorySample {
    SIZE_T privateBytes;
    int gdiObjects;
};

MemorySample sampleMemory() { return {privateBytes(), gdiObjectCount()}; }

constexpr long long kPrivateGrowthAllowed = 64 * 1024;  // far below one leaked day of rows

void printMemoryRow(const std::string& figure, const MemorySample& start,
                    const MemorySample& end, const std::vector<MemorySample>& trace) {
    long long growth = static_cast<long long>(end.privateBytes) - static_cast<long long>(start.privateBytes);
    int gdiGrowth = end.gdiObjects - start.gdiObjects;
    char ours[128], base[128];
    std::snprintf(ours, sizeof ours, "private %+lld KB, GDI %+d", growth / 1024, gdiGrowth);
    std::snprintf(base, sizeof base, "after warm-up: private %.1f MB, GDI %d",
                  start.privateBytes / 1048576.0, start.gdiObjects);
    std::fprintf(stderr, "%s:", figure.c_str());
    for (const MemorySample& sample : trace)
        std::fprintf(stderr, " %.1f MB/%d", sample.privateBytes / 1048576.0, sample.gdiObjects);
    std::fprintf(stderr, "\n");
    printTableRow(figure.c_str(), ours, base, "-", kMemoryTarget,
                  growth <= kPrivateGrowthAllowed && gdiGrowth <= 0 ? "pass" : "FAIL");
}

// Open and save on the same file; empty when both work.
std::string prepareOpenSave(const std::string& path) {
    static MonthProject source;
    std::memset(static_cast<void*>(&source), 0, sizeof source);
    makeSampleMonth(source, 2, rowsPerDay);
    std::string bytes = encodeProject(source);
    releaseMonthExercises(source);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot write the sample project";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (!openProject(path.c_str())) return "openProject does not open a project file";
    pumpMessages();
    if (monthProject.days[1].exerciseCount != static_cast<uint32_t>(rowsPerDay) ||
        lvCount(exerciseList) != rowsPerDay)
        return "an opened project does not reach the list";
    if (std::strcmp(documentPath, path.c_str()) != 0) return "openProject does not keep the path";
    size_t dialogs = unexpectedDialogs.size();
    if (!saveProject(0) || unexpectedDialogs.size() != dialogs)
        return "saveProject does not save an opened project in place";
    if (!openProject(path.c_str())) return "a saved project does not open again";
    pumpMessages();
    if (monthProject.days[1].exerciseCount != static_cast<uint32_t>(rowsPerDay))
        return "a saved project lost its rows";
    return "";
}

// One save in place and one open of the same file; an empty string when both work.
std::string openSaveCycle(const std::string& path, int cycle) {
    size_t dialogs = unexpectedDialogs.size();
    const char* failed = nullptr;
    if (!saveProject(0))
        failed = "saveProject failed";
    else if (!openProject(path.c_str()))
        failed = "openProject failed";
    if (failed == nullptr) {
        pumpMessages();
        paintNow();
        return "";
    }
    std::string why = std::string(failed) + (cycle <= 0 ? " in warm-up cycle " : " in cycle ") +
                      std::to_string(cycle <= 0 ? cycle + 50 : cycle);
    if (unexpectedDialogs.size() > dialogs) why += " (" + unexpectedDialogs.back() + ")";
    return why;
}

void benchMemory(int cycles) {
    const int warmUp = 100;
    rowsPerDay = kMemoryRows;
    bool counting = chooseGdiCounting() && choosePrivateBytes();
    std::string switchFigure = "Memory over " + std::to_string(cycles) + " day switches (" +
                               std::to_string(kMemoryRows) + " rows each)";
    std::string failure = prepareSwitching();
    if (!counting) failure = "private bytes or GDI objects cannot be measured in this process";
    if (failure.empty()) {
        for (int i = 0; i < warmUp; ++i) {
            switchToOtherDay();
            pumpMessages();
            paintNow();
        }
        std::vector<MemorySample> trace{sampleMemory()};
        for (int i = 1; i <= cycles; ++i) {
            switchToOtherDay();
            pumpMessages();
            paintNow();
            if (i % (cycles / 4 > 0 ? cycles / 4 : 1) == 0) trace.push_back(sampleMemory());
        }
        if (trace.size() == 1) trace.push_back(sampleMemory());
        printMemoryRow(switchFigure, trace.front(), trace.back(), trace);
    } else {
        printNotMeasured(switchFigure, "-", kMemoryTarget, failure);
    }

    std::string cycleFigure = "Memory over " + std::to_string(cycles) + " open-save cycles (2 days x " +
                              std::to_string(kMemoryRows) + " rows)";
    std::string path = benchFolder + "\\month.pjt";
    failure = counting ? prepareOpenSave(path)
                       : "private bytes or GDI objects cannot be measured in this process";
    if (failure.empty()) {
        for (int i = 0; i < warmUp / 2 && failure.empty(); ++i)
            failure = openSaveCycle(path, i + 1 - warmUp / 2);
        std::vector<MemorySample> trace{sampleMemory()};
        for (int i = 1; i <= cycles && failure.empty(); ++i) {
            failure = openSaveCycle(path, i);
            if (i % (cycles / 4 > 0 ? cycles / 4 : 1) == 0) trace.push_back(sampleMemory());
        }
        if (trace.size() == 1) trace.push_back(sampleMemory());
        if (failure.empty()) {
            printMemoryRow(cycleFigure, trace.front(), trace.back(), trace);
            return;
        }
    }
    printNotMeasured(cycleFigure, "-", kMemoryTarget, failure);
}

// ---- the history of earlier months ----

constexpr int kHistoryMonths = 120;
constexpr int kHistoryDays = 20;
constexpr int kHistoryRows = 8;
const char kHistoryTarget[] = "<= 100 ms";
const char kEditorTarget[] = "<= 1.3 x";

// 120 months of 20 training days of 8 rows, one file each, in a folder of their own.
std::string writeHistoryMonths(std::vector<std::string>& paths) {
    std::string folder = benchFolder + "\\history";
    CreateDirectoryA(folder.c_str(), nullptr);
    static MonthProject month;
    for (int i = 0; i < kHistoryMonths; ++i) {
        std::memset(static_cast<void*>(&month), 0, sizeof month);
        makeSampleMonth(month, kHistoryDays, kHistoryRows);
        month.year = 2010 + i / 12;
        month.month = i % 12 + 1;
        month.daysInMonth = daysInMonthOf(month.year, month.month);
        month.currentDay = kHistoryDays;  // after the training days
        std::string bytes = encodeProject(month);
        releaseMonthExercises(month);
        std::string path = folder + "\\" + std::to_string(i) + ".pjt";
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return "cannot write the month files";
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        paths.push_back(path);
    }
    return "";
}

// Opens a month and waits until the history of its folder is ready; the time from the month
// shown (openProject returned) to then, or a negative value when it did not come.
double openAndWaitForHistory(const std::string& path, double& openMs) {
    double begin = nowMs();
    if (!openProject(path.c_str())) return -1;
    double start = nowMs();
    openMs = start - begin;
    while (!liftHistoryReady()) {
        if (nowMs() - start > 10000) return -1;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pumpMessages();
    }
    return nowMs() - start;
}

// The decoder alone over the same files: read whole, decoded, released.
double decodeAlone(const std::vector<std::string>& paths) {
    static MonthProject month;
    static const MonthProject none = {};
    double start = nowMs();
    for (const std::string& path : paths) {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) return -1;
        std::string bytes;
        char buffer[65536];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
        std::fclose(file);
        if (decodeProject(bytes.data(), bytes.size(), none, month, nullptr) != ProjectDecodeResult::Ok)
            return -1;
        releaseMonthExercises(month);
    }
    return nowMs() - start;
}

double openEditorOnce() {
    editorExpected = true;
    double start = nowMs();
    editExercises(1);
    double took = nowMs() - start;
    editorExpected = false;
    return took;
}

void benchHistory(int repetitions) {
    std::string figure = "History of " + std::to_string(kHistoryMonths) +
                         " month files ready after a month opens (" + std::to_string(kHistoryDays) +
                         " days x " + std::to_string(kHistoryRows) + " rows each, from the month shown)";
    std::string editorFigure = "Opening the exercise editor with that history";
    std::vector<std::string> paths;
    std::string failure = writeHistoryMonths(paths);
    std::vector<double> ours;
    std::vector<double> baseline;
    // Two months of the folder in turn, so that every open reads the folder again.
    for (int i = 0; i < repetitions && failure.empty(); ++i) {
        double openMs = 0;
        double took = openAndWaitForHistory(paths[kHistoryMonths - 1 - i % 2], openMs);
        double alone = decodeAlone(paths);
        std::fprintf(stderr, "history: month opened in %.1f ms, its history ready %.1f ms later; "
                     "the decoder alone %.1f ms\n", openMs, took, alone);
        if (took < 0 || alone < 0) failure = "a month or its history did not open";
        ours.push_back(took);
        baseline.push_back(alone);
    }
    std::string name = sampleRow(0, 0).cells[1];
    std::string best;
    if (failure.empty() && (!describeBest(name.c_str(), best) || liftHistorySkippedFiles() != 0))
        failure = "the history does not hold the months written";
    if (!failure.empty()) {
        printNotMeasured(figure, "-", kHistoryTarget, failure);
        printNotMeasured(editorFigure, "-", kEditorTarget, failure);
        return;
    }
    double oursMs = median(ours);
    double baselineMs = median(baseline);
    printTableRow(figure.c_str(), format("%.2f ms", oursMs).c_str(),
                  (format("%.2f ms", baselineMs) + " (the decoder alone)").c_str(),
                  format("%.2f", baselineMs > 0 ? oursMs / baselineMs : 0).c_str(), kHistoryTarget,
                  oursMs <= 100 ? "pass" : "FAIL");

    // The editor with that history against the editor of a month without a file.
    std::vector<double> withHistory;
    std::vector<double> without;
    for (int i = 0; i < repetitions * 3; ++i) withHistory.push_back(openEditorOnce());
    resetMonthProject(2030, 1, 1, 170, 70, 15);
    showLoadedProject();
    pumpMessages();
    for (int i = 0; i < repetitions * 3; ++i) without.push_back(openEditorOnce());
    printRatioRow(editorFigure + " (baseline: a month without a file)", withHistory, without, 1.3);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    int count = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "startup") {
        benchStartup(count > 0 ? count : 31);
        reportStartupInProcess();
        finish(0);
    }
    if (mode != "sort" && mode != "switch" && mode != "memory" && mode != "history") {
        std::fprintf(stderr, "usage: gui_bench.exe sort|switch|startup|memory|history [count]\n");
        return 1;
    }
    bool started = startBenchProgram();
    pumpMessages();
    if (!started) {
        std::fprintf(stderr, "the program's main window did not come up\n");
        finish(1);
    }
    if (mode == "sort") benchSort(count > 0 ? count : 9);
    if (mode == "switch") benchSwitch(count > 0 ? count : 5);
    if (mode == "memory") benchMemory(count > 0 ? count : 1000);
    if (mode == "history") benchHistory(count > 0 ? count : 9);
    for (const std::string& dialog : unexpectedDialogs)
        std::fprintf(stderr, "unexpected dialog: %s\n", dialog.c_str());
    finish(0);
}
