// The lifts of earlier days at hand: the exercise editor's last time and best, read from the
// month files beside the document, "前回と同じ", and the rows marked that beat a record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app.h"
#include "harness.h"
#include "list_view.h"
#include "month_fixture.h"
#include "project_format.h"

using namespace harness;

namespace {

const char kBench[] = "ベンチプレス";
const int kChestRadio = IDC_M_PART_FIRST + 3;  // 胸筋郡

HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// A month file with the given rows on days (1-based), shown on `shownDay`.
struct DayRows {
    int day;
    std::initializer_list<ExerciseEntry> rows;
};
std::string monthFile(int year, int month, int shownDay, std::initializer_list<DayRows> days) {
    MonthProject* project = new MonthProject();
    std::memset(static_cast<void*>(project), 0, sizeof *project);
    resetMonth(*project, year, month, shownDay, 170, 70, 15);
    for (const DayRows& day : days) setDayExercises(project->days[day.day - 1], day.rows);
    std::string bytes = encodeProject(*project);
    releaseMonthExercises(*project);
    delete project;
    return bytes;
}

ExerciseEntry set(const char* name, uint16_t weight, uint8_t fraction, uint16_t reps, uint16_t sets,
                  const char* note = "") {
    ExerciseEntry entry = {};
    entry.number = 1;
    std::strcpy(entry.name, name);
    entry.bodyPart = 3;
    entry.weight = weight;
    entry.weightFraction = fraction;
    entry.reps = reps;
    entry.sets = sets;
    std::strcpy(entry.note, note);
    return entry;
}

// Three months of bench press: the best in November (in a subfolder), the last time in
// December, and January, opened on the 10th, with a bench press only after that day.
std::string writeThreeMonths() {
    std::string folder = makeTestFolder() + "\\diary";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\2025").c_str(), nullptr);
    writeFile(folder + "\\2025\\2025-11.pjt",
              monthFile(2025, 11, 1, {{3, {set(kBench, 70, 0, 5, 1), set(kBench, 50, 0, 12, 2)}}}));
    writeFile(folder + "\\2025-12.pjt",
              monthFile(2025, 12, 1,
                        {{20, {set(kBench, 60, 0, 10, 3), set(kBench, 62, 50, 8, 1),
                               set(kBench, 90, 0, 1, 1, "ウォームアップ 重すぎ")}}}));
    std::string january = folder + "\\2026-01.pjt";
    writeFile(january, monthFile(2026, 1, 10, {{20, {set(kBench, 100, 0, 5, 5)}}}));
    return january;
}

bool openAndRead(const std::string& path) {
    EXPECT_TRUE(startProgram());
    EXPECT_TRUE(openProject(path.c_str()));
    return waitUntil(liftHistoryReady);
}

std::string statusText() {
    char text[512] = "";
    SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

// Types a name into the combo as the keyboard does: its edit changes and tells the combo.
void typeName(HWND dialog, const char* name) {
    HWND edit = GetWindow(item(dialog, IDC_M_NAME_COMBO), GW_CHILD);
    SetFocus(edit);
    typeInto(edit, name);
}

// The tip the list asks for when the mouse rests on a row.
std::string rowTip(int row) {
    char text[512] = "";
    NMLVGETINFOTIPA tip = {};
    tip.hdr.hwndFrom = exerciseList;
    tip.hdr.idFrom = IDC_EXERCISE_LIST;
    tip.hdr.code = LVN_GETINFOTIPA;
    tip.pszText = text;
    tip.cchTextMax = sizeof text;
    tip.iItem = row;
    SendMessageA(DayEditorPane, WM_NOTIFY, IDC_EXERCISE_LIST, reinterpret_cast<LPARAM>(&tip));
    return text;
}

// The pixels of a row drawn in the colour of a row that beats a record; the mouse rests on
// the day list, so that no tip of the exercise list covers the row.
int recordPixels(int row) {
    moveMouse(dayList, 5, 5);
    EXPECT_FALSE(rowSelected(exerciseList, row)) << row;
    RECT rect = {};
    ListView_GetItemRect(exerciseList, row, &rect, LVIR_BOUNDS);
    InvalidateRect(exerciseList, nullptr, TRUE);
    UpdateWindow(exerciseList);
    return countColour(grabClient(exerciseList, rect), RGB(255, 228, 150));
}

const char kLastTime[] = "前回 (12月20日): 60 kg × 10回 × 3、62.5 kg × 8回 × 1、90 kg × 1回 × 1";
const char kBest[] = "自己ベスト: 70 kg × 5回 (推定1RM 81.7 kg、2025年11月3日)";
const char kRecord[] = "自己ベスト更新: ベンチプレス 65 kg × 8回 (推定1RM 82.3 kg、前回の記録 81.7 kg)";

TEST(LiftHistory, ThreeMonthsGiveTheLastTimeTheBestAndMarkANewRecordThatFollowsDeleteAndUndo) {
    ASSERT_TRUE(openAndRead(writeThreeMonths()));
    ASSERT_EQ(monthProject.currentDay, 9);
    onNextDialog([](HWND dialog) {
        // Nothing named yet: no lines, nothing to repeat.
        EXPECT_EQ(itemText(dialog, IDC_M_LAST_TIME), "");
        EXPECT_FALSE(IsWindowEnabled(item(dialog, IDC_M_SAME_AS_LAST)));
        typeName(dialog, kBench);
        // The warm-up set is part of the last time but no best: 90 kg x 1 would be 90.0.
        EXPECT_EQ(itemText(dialog, IDC_M_LAST_TIME), kLastTime);
        EXPECT_EQ(itemText(dialog, IDC_M_BEST), kBest);
        ASSERT_TRUE(IsWindowEnabled(item(dialog, IDC_M_SAME_AS_LAST)));
        SendMessageA(item(dialog, IDC_M_SAME_AS_LAST), BM_CLICK, 0, 0);
        EXPECT_EQ(itemText(dialog, IDC_M_WEIGHT_EDIT), "60");
        EXPECT_EQ(itemText(dialog, IDC_M_REPS_EDIT), "10");
        EXPECT_EQ(itemText(dialog, IDC_M_SETS_EDIT), "3");
        EXPECT_EQ(IsDlgButtonChecked(dialog, kChestRadio), BST_CHECKED);
        EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), kBench);
        // Another name that the history does not hold.
        typeName(dialog, "ベンチプレスX");
        EXPECT_EQ(itemText(dialog, IDC_M_LAST_TIME), "前回: 記録なし");
        EXPECT_FALSE(IsWindowEnabled(item(dialog, IDC_M_SAME_AS_LAST)));
        typeName(dialog, kBench);
        setItemText(dialog, IDC_M_WEIGHT_EDIT, "65");
        setItemText(dialog, IDC_M_REPS_EDIT, "8");
        setItemText(dialog, IDC_M_SETS_EDIT, "1");
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_TRUE(dialogsDone());
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, 3), "65");
    EXPECT_EQ(statusText(), kRecord);
    EXPECT_TRUE(exerciseRowIsRecord(0));
    EXPECT_EQ(rowTip(0), kRecord);
    EXPECT_GT(recordPixels(0), 0);

    // A set below the best and the 8-rep max is no record; one above the rep max for its reps is.
    ExerciseEntry below = set(kBench, 60, 0, 8, 3);
    insertExerciseRow(1, below);
    ExerciseEntry repMax = set(kBench, 52, 50, 12, 1);  // 12 reps: 50 kg held; e1RM 73.5
    insertExerciseRow(2, repMax);
    EXPECT_FALSE(exerciseRowIsRecord(1));
    EXPECT_EQ(rowTip(1), "");
    EXPECT_EQ(recordPixels(1), 0);
    EXPECT_EQ(rowTip(2), "自己ベスト更新: ベンチプレス 52.5 kg × 12回 (12回の前回の記録 50 kg)");

    selectExerciseRows({0});
    deleteSelectedExercises();
    ASSERT_EQ(rowCount(exerciseList), 2);
    EXPECT_FALSE(exerciseRowIsRecord(0));
    EXPECT_EQ(recordPixels(0), 0);
    EXPECT_EQ(rowTip(0), "");

    // Ctrl+Z brings the row back, and its mark with it.
    ASSERT_TRUE(bringToFront());
    SetFocus(exerciseList);
    keys({VK_CONTROL, 'Z'});
    ASSERT_TRUE(inputHandled());
    int back = -1;
    for (int row = 0; row < rowCount(exerciseList); ++row)
        if (cell(exerciseList, row, 3) == "65") back = row;
    ASSERT_GE(back, 0);
    EXPECT_TRUE(exerciseRowIsRecord(back));
    EXPECT_EQ(rowTip(back), kRecord);
    EXPECT_GT(recordPixels(back), 0);
}

// The current month comes from memory with its unsaved rows, and a month without a file
// from itself alone; a later day of the month is no earlier day.
TEST(LiftHistory, AMonthWithoutAFileUsesItsOwnEarlierDaysAsTheyStandInMemory) {
    ASSERT_TRUE(startProgram());
    setDayExercises(monthProject.days[1], {set(kBench, 40, 0, 10, 2)});
    setDayExercises(monthProject.days[20], {set(kBench, 200, 0, 1, 1)});
    monthProject.currentDay = 4;
    showLoadedProject();
    ASSERT_TRUE(liftHistoryReady());
    std::string month = std::to_string(monthProject.month);
    onNextDialog([month](HWND dialog) {
        // Chosen from the list with the keyboard: the chest names, ベンチプレス first.
        ASSERT_TRUE(dialogShown(dialog));
        SendMessageA(item(dialog, kChestRadio), BM_CLICK, 0, 0);
        SetFocus(GetWindow(item(dialog, IDC_M_NAME_COMBO), GW_CHILD));
        keys({VK_DOWN});
        ASSERT_TRUE(inputHandled(dialog));
        ASSERT_EQ(itemText(dialog, IDC_M_NAME_COMBO), kBench);
        EXPECT_EQ(itemText(dialog, IDC_M_LAST_TIME), "前回 (" + month + "月2日): 40 kg × 10回 × 2セット");
        EXPECT_EQ(itemText(dialog, IDC_M_BEST).rfind("自己ベスト: 40 kg × 10回 (推定1RM 53.3 kg、", 0), 0u);
        pressButton(dialog, IDCANCEL);
    });
    editExercises(1);
    EXPECT_TRUE(dialogsDone());
}

// A file changed after it was read is read again when the editor opens next.
TEST(LiftHistory, AFileChangedSinceItWasReadIsReadAgainWhenTheEditorOpens) {
    std::string january = writeThreeMonths();
    ASSERT_TRUE(openAndRead(january));
    std::string december = january.substr(0, january.rfind('\\')) + "\\2025-12.pjt";
    writeFile(december, monthFile(2025, 12, 1, {{28, {set(kBench, 80, 0, 3, 2)}}}));
    // Its time of change moves on, whatever the clock's grain.
    HANDLE file = CreateFileA(december.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME later = {};
    GetSystemTimeAsFileTime(&later);
    later.dwHighDateTime += 1;
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
    onNextDialog([](HWND dialog) {
        typeName(dialog, kBench);
        EXPECT_TRUE(waitUntil([dialog] {
            return itemText(dialog, IDC_M_LAST_TIME) == "前回 (12月28日): 80 kg × 3回 × 2セット";
        })) << itemText(dialog, IDC_M_LAST_TIME);
        pressButton(dialog, IDCANCEL);
    });
    editExercises(1);
    EXPECT_TRUE(dialogsDone());
}

// A file that cannot be opened and one that is no month are passed over, left as they are,
// and the month opens and works with the rest.
TEST(LiftHistory, AnUnreadableAndADamagedFileArePassedOverAndTheMonthWorks) {
    std::string january = writeThreeMonths();
    std::string folder = january.substr(0, january.rfind('\\'));
    std::string damaged = folder + "\\damaged.pjt";
    std::string damagedBytes = "not a month\r\n\x81\xff garbage";
    writeFile(damaged, damagedBytes);
    std::string locked = folder + "\\locked.pjt";
    writeFile(locked, monthFile(2025, 10, 1, {{1, {set(kBench, 150, 0, 1, 1)}}}));
    HANDLE held = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(openAndRead(january));
    CloseHandle(held);
    EXPECT_EQ(liftHistorySkippedFiles(), 2);
    EXPECT_EQ(statusText(), "履歴: 読めないファイル 2 件を除きました");
    EXPECT_EQ(readFile(damaged), damagedBytes);
    onNextDialog([](HWND dialog) {
        typeName(dialog, kBench);
        EXPECT_EQ(itemText(dialog, IDC_M_LAST_TIME), kLastTime);
        EXPECT_EQ(itemText(dialog, IDC_M_BEST), kBest);
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_TRUE(dialogsDone());
    EXPECT_EQ(rowCount(exerciseList), 1);
    EXPECT_TRUE(saveProject(0));
}

// The editor grows at its bottom for the history and stays inside the screen.
TEST(AtEveryDpi, TheExerciseEditorWithItsHistoryStaysInsideTheScreenBelowItsButtons) {
    ASSERT_TRUE(startProgram());
    onNextDialog([](HWND dialog) {
        RECT window = {};
        GetWindowRect(dialog, &window);
        HMONITOR monitor = MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        GetMonitorInfoA(monitor, &info);
        EXPECT_GE(window.left, info.rcWork.left);
        EXPECT_GE(window.top, info.rcWork.top);
        EXPECT_LE(window.right, info.rcWork.right);
        EXPECT_LE(window.bottom, info.rcWork.bottom);
        RECT client = {};
        GetClientRect(dialog, &client);
        RECT ok = rectIn(dialog, item(dialog, IDOK));
        // Where the template puts it: its place and its size each in pixels, as the dialog
        // manager maps them.
        RECT units = {116, 255, 63, 14};
        MapDialogRect(dialog, &units);
        EXPECT_EQ(ok.left, units.left);
        EXPECT_EQ(ok.top, units.top);
        EXPECT_EQ(ok.right - ok.left, units.right);
        EXPECT_EQ(ok.bottom - ok.top, units.bottom);
        for (int id : {IDC_M_HISTORY_GROUP, IDC_M_LAST_TIME, IDC_M_BEST, IDC_M_SAME_AS_LAST}) {
            RECT rect = rectIn(dialog, item(dialog, id));
            EXPECT_GE(rect.top, ok.bottom) << id;
            EXPECT_LE(rect.bottom, client.bottom) << id;
            EXPECT_LE(rect.right, client.right) << id;
        }
        pressButton(dialog, IDCANCEL);
    });
    editExercises(1);
    EXPECT_TRUE(dialogsDone());
}

}  // namespace
