// The day list in the left pane: its rows and colours, the band naming the current day, the
// day switch, the popup menu and the date-note dialog, and the Tab keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"
#include "project_format.h"

using namespace harness;

namespace {

// The mark is appended straight to the day number, so the 31st reads "31★" as a cell text when it
// is today. Literals here are compared with cell bytes as they stand, and the byte counts in the
// note tests rest on each Japanese character taking two bytes.
const char kStar[] = "★";

// The three pairs of colours go with the row value that lvGetValue reads: 1 for Sunday, 2 for
// Saturday, 3 for today. A row with the value 0 has none of the three backgrounds.
constexpr COLORREF kSundayText = RGB(255, 60, 60);
constexpr COLORREF kSundayBack = RGB(255, 230, 230);
constexpr COLORREF kSaturdayText = RGB(60, 60, 255);
constexpr COLORREF kSaturdayBack = RGB(230, 230, 255);
constexpr COLORREF kTodayText = RGB(210, 60, 210);
constexpr COLORREF kTodayBack = RGB(255, 210, 255);

// ---- the band above the list ----

constexpr int kBandHeight = 40;
// Only the leftmost 200 pixels of the pane are compared. Whatever lies to the right is outside
// both pictures, so the pane may be wider without breaking the comparison.
constexpr int kBandWidth = 200;

// The band as it must look with the given text: the pane's background with the text at 10,10
// in the bold, italic, underlined Shift-JIS font.
Pixels expectedBand(const std::string& caption) {
    return renderPixels(kBandWidth, kBandHeight, [&](HDC dc) {
        RECT all = {0, 0, kBandWidth, kBandHeight};
        FillRect(dc, &all,
                 reinterpret_cast<HBRUSH>(GetClassLongPtrA(DayListPane, GCLP_HBRBACKGROUND)));
        // With no face name GDI picks a font from the other attributes alone, so each of them has
        // to agree with what the program asks for; a different weight, charset or family can give
        // another font and other pixels.
        HFONT font = CreateFontA(20, 0, 0, 0, FW_BOLD, TRUE, TRUE, FALSE, SHIFTJIS_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 VARIABLE_PITCH | FF_ROMAN, nullptr);
        HGDIOBJ previous = SelectObject(dc, font);
        // Without the transparent mode TextOutA would fill a box behind the letters with the DC's
        // background colour and hide the pane's brush there.
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 10, 10, caption.c_str(), static_cast<int>(caption.size()));
        // The font has to leave the DC before it is deleted, because GDI objects must not be
        // deleted while they are selected.
        SelectObject(dc, previous);
        DeleteObject(font);
    });
}

Pixels shownBand() { return grabClient(DayListPane, RECT{0, 0, kBandWidth, kBandHeight}); }

// The expected picture is drawn once, then the screen is grabbed again and again until it matches,
// since the repaint may come after the change that caused it. A caption that never appears costs
// the full 2 seconds.
bool bandReads(const std::string& caption) {
    Pixels expected = expectedBand(caption);
    return waitUntil([&] { return shownBand() == expected; }, 2000);
}

// ---- the rows ----

RECT rowRect(int row) {
    // LVM_GETITEMRECT reads the wanted part of the row from rect.left before it fills the
    // rectangle, so this has to be set first. The result comes in client coordinates of the list,
    // and the row must exist, as the message's return value is not looked at.
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    SendMessageA(dayList, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The pixels of the day and weekday cells of a row, as drawn.
Pixels rowPixels(int row) {
    RECT rect = rowRect(row);
    // 70 is the 30 + 40 that the day and weekday columns take up together in the column total. The
    // pixel taken off above and below keeps the lines between rows out of the colour counts.
    rect.right = rect.left + 70;
    InflateRect(&rect, 0, -1);
    return grabClient(dayList, rect);
}

// Clicks 15 pixels into the day column, at half the row's height. The point comes from the row's
// present rectangle, so the row has to be scrolled into view; the tests that click use startTall()
// for that.
void clickRow(int row, bool right = false) {
    RECT rect = rowRect(row);
    click(dayList, rect.left + 15, (rect.top + rect.bottom) / 2, right);
}

// Gives -1 when no row is selected, which the test of a click below the last row waits for.
int selectedRow() { return lvTopSelected(dayList); }

// ---- the popup menu ----

// Watches for a popup menu of this thread while the test pumps; the action runs inside the
// menu's own loop once the menu is on the screen.
struct MenuWatch {
    // Turns true once per watch. The rect and menu below hold something only after that, so tests
    // read them after menuOpenedWithin() has returned true.
    bool opened = false;
    // In screen coordinates, so it can be compared directly with the cursor position or the window
    // rectangle of the list.
    RECT rect = {};
    HMENU menu = nullptr;
    std::function<void(HWND)> action;
    // Nonzero just while the polling runs; both the poll and the functions below set it back to 0
    // after KillTimer, so no timer is killed twice.
    UINT_PTR timer = 0;
};
// A timer callback gets no pointer of the caller's, so the watch has to be global, and there can
// be one watch at a time.
MenuWatch menuWatch;

// "#32768" is the window class the system gives to popup menus. While a menu is open the code that
// opened it does not return, but the menu's own message loop still dispatches timer messages,
// which is how this gets called at that moment. Ticks that find no visible menu just leave the
// timer running.
void CALLBACK pollForMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = findThreadWindow("#32768");
    if (!window || !IsWindowVisible(window)) return;
    // The timer ends before the action runs. Otherwise the next tick could find the same menu
    // still on the screen and send the action's keys a second time.
    KillTimer(nullptr, menuWatch.timer);
    menuWatch.timer = 0;
    menuWatch.opened = true;
    GetWindowRect(window, &menuWatch.rect);
    // MN_GETHMENU asks the menu window which HMENU it shows, so a test can tell the day list's
    // popup from another menu.
    menuWatch.menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    menuWatch.action(window);
}

// Call this before sending the input, as the opening may block the test until the action has
// closed the menu. A watch still running is dropped, and the fresh MenuWatch clears the results of
// the one before.
void watchForMenu(std::function<void(HWND)> action) {
    if (menuWatch.timer) KillTimer(nullptr, menuWatch.timer);
    menuWatch = MenuWatch();
    menuWatch.action = std::move(action);
    // A timer without a window ignores the id passed in and gets a new one from the system. The
    // returned id is the one KillTimer needs.
    menuWatch.timer = SetTimer(nullptr, 0, 20, pollForMenu);
}

void chooseDateNoteItem(HWND) { keys({'E'}); }
void closeMenu(HWND) { keys({VK_ESCAPE}); }

// Pumps until a menu has opened or the time has passed; true when one did. A menu opens
// within the handling of the input that asks for it, so after inputHandled() a time of 0
// tells whether that input opened one.
bool menuOpenedWithin(int milliseconds) {
    // The watch ends here whether or not a menu came, so every further input to be watched needs
    // its own watchForMenu() call.
    waitUntil([] { return menuWatch.opened; }, milliseconds);
    if (menuWatch.timer) KillTimer(nullptr, menuWatch.timer);
    menuWatch.timer = 0;
    return menuWatch.opened;
}

// ---- the program on a given month ----

void showMonth(int year, int month, int day) {
    // Replaces the model first and then lets the program show it; pump() gives the windows time to
    // handle what follows from that. The day counts from 1 while monthProject.currentDay counts
    // from 0, so showMonth(2000, 10, 3) makes currentDay 2.
    resetMonthProject(year, month, day, 0, 0, 0);
    showLoadedProject();
    pump();
}

// Starts the program tall enough to show every row of a month.
void startTall() {
    // A failed ASSERT returns from this function only, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, which stops the test as well.
    ASSERT_TRUE(startProgram());
    MoveWindow(MainWindow, 100, 0, 800, 1010, TRUE);
    ASSERT_TRUE(bringToFront());
    pump();
}

std::string columnTitle(int column, int* width, int* format) {
    char title[64] = "";
    LVCOLUMNA info = {};
    // The list fills in just the members named by the mask; without LVCF_WIDTH and LVCF_FMT the
    // width and format would come back as 0. The format is then cut to its justify bits, so that
    // other flags do not upset a comparison with LVCFMT_LEFT or LVCFMT_RIGHT.
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.pszText = title;
    info.cchTextMax = sizeof(title);
    SendMessageA(dayList, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
    *width = info.cx;
    *format = info.fmt & LVCFMT_JUSTIFYMASK;
    return title;
}

// Changes the model alone: the day is an index from 0, and the count column follows only after
// refreshExerciseCounts(). The new array belongs to the day's record from then on. Each name must
// fit the entry's name field together with its terminator.
void giveExercises(int day, std::initializer_list<const char*> names) {
    releaseDayExercises(day);
    DayRecord& record = monthProject.days[day];
    // The closing parentheses zero the entries, so the fields not set below start out empty
    // instead of holding leftover memory.
    record.exercises = new ExerciseEntry[names.size()]();
    int i = 0;
    for (const char* name : names) {
        record.exercises[i].number = i + 1;
        std::strcpy(record.exercises[i].name, name);
        ++i;
    }
    record.exerciseCount = static_cast<uint32_t>(names.size());
}

}  // namespace

TEST(DayList, HasTheFourColumnsWithTheirTitlesWidthsAndAlignment) {
    ASSERT_TRUE(startProgram());
    struct Column {
        const char* title;
        int width;
        int format;
    } columns[] = {
        // Widths of 0 are measured for the texts they must show (see the whole texts below).
        {"日", 0, LVCFMT_RIGHT},
        {"曜日", 0, LVCFMT_RIGHT},
        {"項", 30, LVCFMT_RIGHT},
        {"備考", 0, LVCFMT_LEFT},
    };
    HWND header = reinterpret_cast<HWND>(SendMessageA(dayList, LVM_GETHEADER, 0, 0));
    ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        int width = 0;
        int format = 0;
        EXPECT_EQ(columnTitle(i, &width, &format), columns[i].title) << i;
        // The measured widths depend on the font, so they are not compared one by one; the sum of
        // 220 checked after the loop holds them together.
        if (columns[i].width > 0) {
            EXPECT_EQ(width, columns[i].width) << i;
        }
        EXPECT_EQ(format, columns[i].format) << i;
        total += width;
    }
    EXPECT_EQ(total, 30 + 40 + 30 + 120);
    DWORD extended =
        static_cast<DWORD>(SendMessageA(dayList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(extended & LVS_EX_GRIDLINES);
    EXPECT_EQ(GetDlgCtrlID(dayList), IDC_DAY_LIST);
    RECT list;
    GetWindowRect(dayList, &list);
    // A RECT is passed as two points, which turns both corners from screen into pane coordinates.
    // The list must then begin right under the 40-pixel band and reach the other three edges of
    // the pane.
    MapWindowPoints(nullptr, DayListPane, reinterpret_cast<POINT*>(&list), 2);
    RECT pane;
    GetClientRect(DayListPane, &pane);
    EXPECT_EQ(list.left, 0);
    EXPECT_EQ(list.top, 40);
    EXPECT_EQ(list.right, pane.right);
    EXPECT_EQ(list.bottom, pane.bottom);
}

TEST(DayList, MonthsStartOnTheirWeekdayWithWeekendsColoured) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    // Today's colours win over those of a weekend, so today is put in a month that none of the
    // cases shows.
    LocalDate elsewhere = {1999, 1, 1};
    setTodayForTesting(&elsewhere);
    // Rows count from 0. February 2000 starts on a Tuesday, so Saturday the 5th is row 4 and
    // Sunday the 6th row 5, and it has 29 rows because a century year divisible by 400 is a leap
    // year. October 2000 starts on a Sunday, which puts Sunday in row 0 and Saturday in row 6.
    struct Case {
        int year, month, rows;
        const char* firstWeekday;
        int saturdayRow, sundayRow, plainRow;
    } cases[] = {
        {2000, 2, 29, "火", 4, 5, 0},
        {2000, 10, 31, "日", 6, 0, 1},
        {1900, 1, 31, "月", 5, 6, 0},
        {2001, 2, 28, "木", 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        // The current day is the last one, so the rows looked at are not selected.
        showMonth(c.year, c.month, c.rows);
        ASSERT_EQ(rowCount(dayList), c.rows);
        EXPECT_EQ(cell(dayList, 0, 0), "1");
        EXPECT_EQ(cell(dayList, 0, 1), c.firstWeekday);
        EXPECT_EQ(cell(dayList, c.rows - 1, 0), std::to_string(c.rows));
        EXPECT_EQ(cell(dayList, c.saturdayRow, 1), "土");
        EXPECT_EQ(cell(dayList, c.sundayRow, 1), "日");
        EXPECT_EQ(lvGetValue(dayList, c.saturdayRow), 2);
        EXPECT_EQ(lvGetValue(dayList, c.sundayRow), 1);
        EXPECT_EQ(lvGetValue(dayList, c.plainRow), 0);

        Pixels saturday = rowPixels(c.saturdayRow);
        EXPECT_GT(countColour(saturday, kSaturdayBack), 0);
        EXPECT_GT(countColour(saturday, kSaturdayText), 0);
        EXPECT_EQ(countColour(saturday, kSundayBack), 0);
        Pixels sunday = rowPixels(c.sundayRow);
        EXPECT_GT(countColour(sunday, kSundayBack), 0);
        EXPECT_GT(countColour(sunday, kSundayText), 0);
        EXPECT_EQ(countColour(sunday, kSaturdayBack), 0);
        Pixels plain = rowPixels(c.plainRow);
        for (COLORREF colour : {kSundayBack, kSaturdayBack, kTodayBack})
            EXPECT_EQ(countColour(plain, colour), 0);
    }
    setTodayForTesting(nullptr);
}

TEST(DayList, WeekdaysRunOnThroughTheWholeMonth) {
    ASSERT_TRUE(startProgram());
    const char* names[] = {"日", "月", "火", "水", "木", "金", "土"};
    showMonth(2000, 2, 1);  // day 1 is a Tuesday
    for (int row = 0; row < 29; ++row) {
        EXPECT_EQ(cell(dayList, row, 0), std::to_string(row + 1));
        // The 2 is the index of Tuesday, the weekday of day 1. Row 0 gives names[2], and row 5,
        // the 6th, gives 7 % 7 = 0, a Sunday.
        EXPECT_EQ(cell(dayList, row, 1), names[(2 + row) % 7]) << row;
    }
}

TEST(DayList, OnlyTheProjectOfTheLocalMonthMarksTodayWithAStar) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    // The last two cases differ from the shown month in one part each, first the month and then
    // the year, so a check of either part alone would star a row wrongly and fail here.
    struct Case {
        LocalDate today;
        int year, month;
        int todayRow;  // -1: no row is today
    } cases[] = {
        {{2000, 2, 29}, 2000, 2, 28},
        {{2001, 1, 6}, 2001, 1, 5},   // a Saturday: today's colours win
        {{2000, 10, 15}, 2000, 10, 14},  // a Sunday
        {{2000, 3, 15}, 2000, 2, -1},
        {{2001, 2, 10}, 2000, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" +
                     std::to_string(c.today.day));
        setTodayForTesting(&c.today);
        showMonth(c.year, c.month, 1);
        int starred = 0;
        int todayRows = 0;
        for (int row = 0; row < rowCount(dayList); ++row) {
            // The comparisons add 0 or 1 to the sums. Counting over all rows also catches a second
            // star or a leftover today colour, which a look at the expected row alone would miss.
            starred += cell(dayList, row, 0).find(kStar) != std::string::npos;
            todayRows += lvGetValue(dayList, row) == 3;
        }
        EXPECT_EQ(starred, c.todayRow < 0 ? 0 : 1);
        EXPECT_EQ(todayRows, starred);
        if (c.todayRow >= 0) {
            EXPECT_EQ(cell(dayList, c.todayRow, 0), std::to_string(c.todayRow + 1) + kStar);
            Pixels today = rowPixels(c.todayRow);
            EXPECT_GT(countColour(today, kTodayBack), 0);
            EXPECT_GT(countColour(today, kTodayText), 0);
            EXPECT_EQ(countColour(today, kSundayBack) + countColour(today, kSaturdayBack), 0);
        }
    }
    setTodayForTesting(nullptr);
}

TEST(DayList, AtStartTodaysRowIsStarredSelectedAndFocused) {
    ASSERT_TRUE(startProgram());
    SYSTEMTIME now;
    GetLocalTime(&now);
    int row = now.wDay - 1;
    EXPECT_EQ(monthProject.currentDay, row);
    EXPECT_EQ(cell(dayList, row, 0), std::to_string(now.wDay) + kStar);
    EXPECT_EQ(lvGetValue(dayList, row), 3);
    EXPECT_TRUE(rowSelected(dayList, row));
    EXPECT_TRUE(rowFocused(dayList, row));
    EXPECT_EQ(SendMessageA(dayList, LVM_GETSELECTEDCOUNT, 0, 0), 1);
}

// At the default size the current day shows whole in the day list, however far down the
// month it lies: at start (today, the 31st), and after New and Open of a month whose current
// day is the 31st.
TEST(DayList, TheCurrentDayShowsWholeAtStartAndAfterNewAndOpen) {
    static const LocalDate lastDay = {2024, 5, 31};
    // Set before the program starts, because the start takes its month and current day from
    // today's date.
    setTodayForTesting(&lastDay);
    ASSERT_TRUE(startProgram());
    // The header lies over the top of the list's client area, so a row counts as whole only from
    // the header's bottom edge down, not from y = 0. The header's rectangle comes in screen
    // coordinates and is mapped into the list before the two are compared.
    auto shownWhole = [](int row) {
        RECT item = {};
        item.left = LVIR_BOUNDS;
        SendMessageA(dayList, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
        RECT client, header;
        GetClientRect(dayList, &client);  // without the scroll bars
        GetWindowRect(reinterpret_cast<HWND>(SendMessageA(dayList, LVM_GETHEADER, 0, 0)), &header);
        MapWindowPoints(nullptr, dayList, reinterpret_cast<POINT*>(&header), 2);
        return item.top >= header.bottom && item.bottom <= client.bottom;
    };
    RECT window;
    GetWindowRect(MainWindow, &window);
    ASSERT_EQ(window.right - window.left, uiText::kDefaultWindowWidth);
    ASSERT_EQ(window.bottom - window.top, uiText::kDefaultWindowHeight);
    EXPECT_TRUE(shownWhole(30)) << "at start";

    MonthProject july;
    // Zeroes the local project, so its counts and pointers start out empty before resetMonth()
    // works on it.
    std::memset(static_cast<void*>(&july), 0, sizeof july);
    resetMonth(july, 2024, 7, 31, 0, 0, 0);
    std::string path = programFolder() + "\\july.pjt";
    writeFile(path, encodeProject(july));
    const UINT commands[] = {CMD_NEW, CMD_OPEN};
    for (UINT command : commands) {
        SCOPED_TRACE(command == CMD_NEW ? "New" : "Open");
        // Scrolls back to the first row and checks that the 31st is then out of sight. Otherwise
        // row 30 could still be visible from the step before, and the test would pass even if New
        // or Open did not scroll.
        SendMessageA(dayList, LVM_ENSUREVISIBLE, 0, FALSE);
        ASSERT_FALSE(shownWhole(30)) << "the list shows all the month at once";
        if (command == CMD_NEW) {
            // The answer is set up before the command is sent, since a modal dialog keeps the
            // command from returning until it is closed. March, like July, has 31 days, so both
            // ways end at currentDay 30.
            onNextDialog([](HWND dialog) {
                setNewDialogDate(dialog, 2024, 3, 31);
                pressButton(dialog, IDOK);
            });
        } else {
            answerFileDialog(path);
        }
        menuCommand(command);
        ASSERT_EQ(monthProject.currentDay, 30);
        EXPECT_TRUE(shownWhole(30));
    }
    setTodayForTesting(nullptr);
}

TEST(DayList, CountCellsShowTheExerciseCountAndStayEmptyForNone) {
    ASSERT_TRUE(startProgram());
    showMonth(2000, 10, 1);
    giveExercises(3, {"ベンチプレス", "スクワット", "デッドリフト"});
    giveExercises(30, {"チンニング"});
    refreshExerciseCounts();
    EXPECT_EQ(cell(dayList, 3, 2), "3");
    EXPECT_EQ(cell(dayList, 30, 2), "1");
    for (int row : {0, 1, 2, 4, 29}) EXPECT_EQ(cell(dayList, row, 2), "") << row;

    // The live count of the day being edited is shown without touching the model.
    setCurrentDayCount(12);
    EXPECT_EQ(cell(dayList, 0, 2), "12");
    EXPECT_EQ(monthProject.days[0].exerciseCount, 0u);
    setCurrentDayCount(0);
    EXPECT_EQ(cell(dayList, 0, 2), "");
    EXPECT_EQ(cell(dayList, 3, 2), "3");
}

TEST(DayList, NotesOfTheModelAreShownInTheLastColumn) {
    ASSERT_TRUE(startProgram());
    resetMonthProject(2000, 10, 1, 0, 0, 0);
    // The note goes in between the reset and the showing: showMonth() does both at once and would
    // leave no place for it.
    std::strcpy(monthProject.days[4].dateNote, "胸の日ソフト表示");
    showLoadedProject();
    EXPECT_EQ(cell(dayList, 4, 3), "胸の日ソフト表示");
    EXPECT_EQ(cell(dayList, 5, 3), "");
}

TEST(DayList, BandNamesTheCurrentDay) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    EXPECT_TRUE(bandReads("2000 年 10 月 1日"));
    // The comparison tells days apart.
    EXPECT_FALSE(shownBand() == expectedBand("2000 年 10 月 2日"));
    showMonth(1999, 12, 31);
    EXPECT_TRUE(bandReads("1999 年 12 月 31日"));
}

TEST(DayList, ClickingARowSwitchesTheDayAndRepaintsTheBand) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    giveExercises(4, {"ベンチプレス"});
    refreshExerciseCounts();
    // These cells are written into the list alone; day 0 of the model still has no exercises. That
    // the model holds two of them after the click shows that the switch committed the list.
    setExerciseCell(exerciseList, 0, 0, "1");
    setExerciseCell(exerciseList, 0, 1, "スクワット");
    setExerciseCell(exerciseList, 1, 0, "2");
    setExerciseCell(exerciseList, 1, 1, "レッグプレス");
    ASSERT_TRUE(bandReads("2000 年 10 月 1日"));

    clickRow(4);
    ASSERT_TRUE(waitUntil([] { return monthProject.currentDay == 4; }));
    EXPECT_TRUE(bandReads("2000 年 10 月 5日"));
    // The rows of the day left were committed into it, and the new day was loaded.
    ASSERT_EQ(monthProject.days[0].exerciseCount, 2u);
    EXPECT_STREQ(monthProject.days[0].exercises[1].name, "レッグプレス");
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, 1), "ベンチプレス");
    EXPECT_EQ(cell(dayList, 0, 2), "2");
    EXPECT_EQ(cell(dayList, 4, 2), "1");
    // Switching days is not an edit: the commit and the loading of the other day leave the
    // document unmodified, and change tracking is on when the switch is over.
    EXPECT_TRUE(trackChanges);
    EXPECT_FALSE(isModified);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
}

TEST(DayList, ClickingTheCurrentRowCommitsAndReloadsItWithoutTheModifiedMark) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 3);
    setExerciseCell(exerciseList, 0, 0, "1");
    setExerciseCell(exerciseList, 0, 1, "ベンチプレス");
    ASSERT_EQ(monthProject.days[2].exerciseCount, 0u);

    clickRow(2);
    // currentDay stays at 2 here and cannot tell when the click has been handled, so the wait is
    // for the committed count.
    ASSERT_TRUE(waitUntil([] { return monthProject.days[2].exerciseCount == 1; }));
    EXPECT_STREQ(monthProject.days[2].exercises[0].name, "ベンチプレス");
    EXPECT_EQ(monthProject.currentDay, 2);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, 1), "ベンチプレス");
    EXPECT_EQ(cell(dayList, 2, 2), "1");
    EXPECT_TRUE(trackChanges);
    EXPECT_FALSE(isModified);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
}

TEST(DayList, DownMovesOnlyTheSelectionAndSpaceThenSwitches) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 10);
    SetFocus(dayList);
    keys({VK_DOWN});
    ASSERT_TRUE(waitUntil([] { return selectedRow() == 10; }));
    // Nothing is expected to happen, so there is nothing to wait for; pumping gives an unwanted
    // switch the chance to show before currentDay is checked.
    pump();
    EXPECT_EQ(monthProject.currentDay, 9);
    EXPECT_TRUE(bandReads("2000 年 10 月 10日"));

    keys({VK_SPACE});
    ASSERT_TRUE(waitUntil([] { return monthProject.currentDay == 10; }));
    EXPECT_TRUE(bandReads("2000 年 10 月 11日"));
    EXPECT_EQ(selectedRow(), 10);
    EXPECT_FALSE(isModified);
}

TEST(DayList, ClickBelowTheLastRowLeavesNoSelectionAndSwitchesNothing) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2001, 2, 5);
    // Row 27 is the 28th, the last day of February 2001. The click goes 15 pixels below it, which
    // needs the empty space in the list that is asserted next.
    RECT last = rowRect(27);
    RECT client;
    GetClientRect(dayList, &client);
    ASSERT_LT(last.bottom + 20, client.bottom);
    click(dayList, 15, last.bottom + 15);
    ASSERT_TRUE(waitUntil([] { return selectedRow() == -1; }));
    pump();
    EXPECT_EQ(monthProject.currentDay, 4);

    // Without a selected row neither Enter, the Apps key nor a right-click opens the menu.
    // One at a time, so that no later input closes a menu before the watch has seen it.
    struct Input {
        const char* what;
        std::function<void()> send;
    } inputs[] = {
        {"Enter", [] { keys({VK_RETURN}); }},
        {"Apps", [] { keys({VK_APPS}); }},
        {"right-click", [&] { click(dayList, 15, last.bottom + 15, true); }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        watchForMenu(closeMenu);
        SetFocus(dayList);
        input.send();
        ASSERT_TRUE(inputHandled());
        EXPECT_FALSE(menuOpenedWithin(0));
    }
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(DayList, TheAppsKeyOpensTheMenuAtTheListsCorner) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    RECT list;
    GetWindowRect(dayList, &list);
    SetFocus(dayList);
    watchForMenu(closeMenu);
    keys({VK_APPS});
    ASSERT_TRUE(menuOpenedWithin(3000));
    EXPECT_EQ(menuWatch.menu, dayPopupMenu);
    EXPECT_EQ(menuWatch.rect.left, list.left);
    EXPECT_EQ(menuWatch.rect.top, list.top);
    // The watch has sent Escape by now, but the menu window may take a moment to go. Waiting for
    // that keeps the checks below from running while it is still open.
    ASSERT_TRUE(waitUntil([] {
        HWND menu = findThreadWindow("#32768");
        return !menu || !IsWindowVisible(menu);
    }));
    EXPECT_EQ(monthProject.currentDay, 0);
    EXPECT_TRUE(dialogsSeen().empty());
}

// Enter on a day opens 備考の編集 for the selected row at once, without a menu and without
// switching the day; the note typed reaches the row.
TEST(DayList, EnterOpensTheDateNoteDialogOfTheSelectedDay) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    // The index -1 addresses all rows, so this clears every selection and focus before row 4 gets
    // them. Changing the selection this way leaves the current day at 0, which lets the test tell
    // the selected day from the current one.
    ListView_SetItemState(dayList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(dayList, 4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(dayList);
    // No menu should come. The watch is there to record one if it does, and to close it so that
    // the test does not hang in the menu's loop.
    watchForMenu(closeMenu);
    std::string caption;
    onNextDialog([&](HWND dialog) {
        caption = text(dialog);
        typeInto(GetDlgItem(dialog, IDC_DATENOTE_EDIT), "脚の日");
        pressButton(dialog, IDOK);
    });
    keys({VK_RETURN});
    ASSERT_TRUE(waitUntil([] { return dialogsSeen().size() == 1 && dialogsDone(); }));
    pump();
    EXPECT_FALSE(menuOpenedWithin(0)) << "a menu came first";
    EXPECT_EQ(caption, "備考の編集");
    EXPECT_STREQ(monthProject.days[4].dateNote, "脚の日");
    EXPECT_EQ(cell(dayList, 4, 3), "脚の日");
    EXPECT_EQ(monthProject.currentDay, 0);
    EXPECT_EQ(GetFocus(), dayList);
}

TEST(DayList, RightClickSelectsTheRowAndOpensTheMenuAtTheMouseWithoutSwitching) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    watchForMenu(closeMenu);
    clickRow(7, true);
    ASSERT_TRUE(menuOpenedWithin(3000));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(menuWatch.menu, dayPopupMenu);
    EXPECT_EQ(menuWatch.rect.left, cursor.x);
    EXPECT_EQ(menuWatch.rect.top, cursor.y);
    EXPECT_EQ(selectedRow(), 7);
    EXPECT_EQ(monthProject.currentDay, 0);
}

// The note is edited for the selected row, chosen here by a right-click that does not switch
// the day; the dialog keeps 58 bytes of what was typed, never half a character, and a note that
// changed marks the document modified while an OK that leaves it as it was marks nothing.
TEST(DayList, DateNoteFromTheMenuIsCutTo58BytesAtAWholeCharacterAndMarksOnlyAChange) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    // The names give the byte lengths: 35 two-byte characters make 70, and 29 make 58. With the
    // leading "a", 28 characters end at byte 57 and the 29th takes bytes 58 and 59, so a cut at 58
    // would split it and 57 bytes must be stored.
    std::string legs70;
    std::string legs58;
    std::string wide71 = "a";
    std::string wide57 = "a";
    for (int i = 0; i < 35; ++i) legs70 += "脚";
    for (int i = 0; i < 29; ++i) legs58 += "脚";
    for (int i = 0; i < 35; ++i) wide71 += "あ";
    for (int i = 0; i < 28; ++i) wide57 += "あ";
    struct Case {
        std::string typed;  // empty: OK without typing
        std::string stored;
        bool marks;
    };
    const std::vector<Case> all = {
        {std::string(70, 'a'), std::string(58, 'a'), true},
        {legs70, legs58, true},
        {wide71, wide57, true},  // not 58 bytes ending in the first byte of "あ"
        {"", "前の備考", false},
        {"前の備考", "前の備考", false},
        {"短い", "短い", true},
    };

    showMonth(2000, 10, 1);
    int row = 7;
    for (const Case& c : all) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the same note and an unmodified document, so neither the note nor
        // the mark of the case before can decide the result.
        std::strcpy(monthProject.days[row].dateNote, "前の備考");
        fillDayList();
        isModified = false;
        refreshTitle();
        std::string initial;
        std::string caption;
        onNextDialog([&](HWND dialog) {
            caption = text(dialog);
            initial = itemText(dialog, IDC_DATENOTE_EDIT);
            if (!c.typed.empty()) typeInto(GetDlgItem(dialog, IDC_DATENOTE_EDIT), c.typed);
            pressButton(dialog, IDOK);
        });
        // The list of dialogs grows over the whole loop, so the wait compares it with its size
        // before this click instead of with a fixed number.
        size_t seen = dialogsSeen().size();
        // Both helpers are in place before the click: the watch picks the menu item, and the
        // handler set above then answers the dialog which that item opens.
        watchForMenu(chooseDateNoteItem);
        clickRow(row, true);
        ASSERT_TRUE(menuOpenedWithin(3000));
        ASSERT_TRUE(waitUntil([&] { return dialogsSeen().size() > seen && dialogsDone(); }));
        pump();
        EXPECT_EQ(caption, "備考の編集");
        EXPECT_EQ(initial, "前の備考");
        EXPECT_EQ(std::string(monthProject.days[row].dateNote), c.stored);
        EXPECT_EQ(cell(dayList, row, 3), c.stored);
        EXPECT_EQ(monthProject.currentDay, 0);
        EXPECT_EQ(isModified, c.marks);
        EXPECT_EQ(text(MainWindow), c.marks ? "Sthenolog [無題] *" : "Sthenolog [無題]");
        EXPECT_EQ(GetFocus(), dayList);
        // Every case uses a row of its own, 7, 10, 13, 16, 19 and 22, so the right-click has to
        // move the selection each time, and none of them is the current day in row 0.
        row += 3;
    }
    EXPECT_EQ(dialogsSeen().size(), all.size());
}

// A note of 59 bytes from a file keeps all of them when the dialog is left as it was.
TEST(DayList, DateNoteOfAFileIsKeptWholeByAnOkWithoutChanges) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    std::string full = "b";
    for (int i = 0; i < 29; ++i) full += "脚";
    // One byte more than the dialog keeps of a typed note. An OK that stored the field's cut text
    // regardless would shorten the note and be noticed.
    ASSERT_EQ(full.size(), 59u);
    std::strcpy(monthProject.days[0].dateNote, full.c_str());
    fillDayList();
    SetFocus(dayList);
    onNextDialog([](HWND dialog) { pressButton(dialog, IDOK); });
    keys({VK_RETURN});
    ASSERT_TRUE(waitUntil([] { return dialogsSeen().size() == 1 && dialogsDone(); }));
    EXPECT_EQ(std::string(monthProject.days[0].dateNote), full);
    EXPECT_FALSE(isModified);
}

// A user who only edits a date note and closes is offered to save the change.
TEST(DayList, ClosingAfterOnlyADateNoteChangedAsksAboutTheChanges) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    SetFocus(dayList);
    onNextDialog([](HWND dialog) {
        typeInto(GetDlgItem(dialog, IDC_DATENOTE_EDIT), "計測日");
        pressButton(dialog, IDOK);
    });
    // No month is loaded here, so the key acts on the row selected at start, which is today's.
    keys({VK_RETURN});
    ASSERT_TRUE(waitUntil([] { return dialogsSeen().size() == 1 && dialogsDone(); }));
    std::string question;
    onNextDialog([&](HWND box) {
        // 0xFFFF is the control id of the text in a system message box.
        question = itemText(box, 0xFFFF);
        pressButton(box, IDCANCEL);
    });
    // Posted, so the call returns at once and the question box runs while the test pumps in
    // waitUntil().
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([] { return dialogsSeen().size() == 2 && dialogsDone(); }));
    EXPECT_EQ(dialogsSeen()[1].caption, uiText::kExitCaption);
    EXPECT_EQ(question, uiText::saveQuestion("無題"));
    EXPECT_TRUE(IsWindowVisible(MainWindow));
}

TEST(DayList, CancelledDateNoteChangesNothingAndGivesTheFocusBack) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    showMonth(2000, 10, 1);
    std::strcpy(monthProject.days[0].dateNote, "休み");
    fillDayList();
    SetFocus(dayList);
    onNextDialog([](HWND dialog) {
        typeInto(GetDlgItem(dialog, IDC_DATENOTE_EDIT), "書き換え");
        pressButton(dialog, IDCANCEL);
    });
    keys({VK_RETURN});
    // The focus returns only after the dialog has closed, so waiting for it also covers the
    // closing.
    ASSERT_TRUE(waitUntil([] { return dialogsSeen().size() == 1 && GetFocus() == dayList; }));
    EXPECT_STREQ(monthProject.days[0].dateNote, "休み");
    EXPECT_EQ(cell(dayList, 0, 3), "休み");
    EXPECT_FALSE(isModified);
}

TEST(DayList, TabGoesToThePanelTabsAndShiftTabToTheExerciseList) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    ASSERT_NE(panelTabs, nullptr);
    ASSERT_NE(exerciseList, nullptr);
    SetFocus(dayList);
    keys({VK_TAB});
    EXPECT_TRUE(waitUntil([] { return GetFocus() == panelTabs; }));
    SetFocus(dayList);
    keys({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(waitUntil([] { return GetFocus() == exerciseList; }));
    EXPECT_EQ(monthProject.currentDay, localToday().day - 1);
}

// ---- whole texts ----

namespace {

// The text of a cell without its grid lines, and of a header item without its dividers.
Pixels cellInk(int row, int column) {
    RECT rect = {};
    // LVM_GETSUBITEMRECT takes the column from rect.top and the wanted part from rect.left. For
    // column 0 the bounds are those of the whole row, so the right edge is cut back to the
    // column's own width.
    rect.top = column;
    rect.left = LVIR_BOUNDS;
    SendMessageA(dayList, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    if (column == 0) rect.right = rect.left + static_cast<int>(SendMessageA(dayList, LVM_GETCOLUMNWIDTH, 0, 0));
    InflateRect(&rect, -2, -1);
    return textInk(dayList, rect);
}

}  // namespace

TEST(DayList, TheWidestDayNumberAndEveryHeaderShowWholeWithTheColumnsTotalKept) {
    ASSERT_NO_FATAL_FAILURE(startTall());
    setSplitter(760);  // room to show every column wide
    LocalDate lastDay = {2000, 10, 31};
    setTodayForTesting(&lastDay);
    showMonth(2000, 10, 1);
    // The override is needed only while the rows are filled; the star stays in the cell
    // afterwards, as the next line checks.
    setTodayForTesting(nullptr);
    ASSERT_EQ(cell(dayList, 30, 0), "31★");

    int widths[4];
    for (int column = 0; column < 4; ++column)
        widths[column] = static_cast<int>(SendMessageA(dayList, LVM_GETCOLUMNWIDTH, column, 0));
    EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3], 30 + 40 + 30 + 120);
    EXPECT_GE(widths[0], 30);
    EXPECT_LE(widths[1], 40);
    EXPECT_EQ(widths[2], 30);

    // What the columns show at their widths is what they show when wide enough for anything.
    struct Shown {
        const char* what;
        Pixels ink;
    } shown[] = {{"31★", cellInk(30, 0)},           {"月", cellInk(29, 1)},
                 {"日", headerInk(dayList, 0)},   {"曜日", headerInk(dayList, 1)},
                 {"項", headerInk(dayList, 2)},   {"備考", headerInk(dayList, 3)}};
    // Four columns of 150 take 600 pixels, which fits into the pane widened above. The cells have
    // moved and grown by then, so the comparison looks at the ink of the texts and not at where it
    // stands. The entries of wide must keep the order of shown.
    for (int column = 0; column < 4; ++column) SendMessageA(dayList, LVM_SETCOLUMNWIDTH, column, 150);
    Pixels wide[] = {cellInk(30, 0),         cellInk(29, 1),         headerInk(dayList, 0),
                     headerInk(dayList, 1), headerInk(dayList, 2), headerInk(dayList, 3)};
    for (size_t i = 0; i < sizeof(wide) / sizeof(wide[0]); ++i) {
        // Two pictures without any ink would also be equal, so the wide one has to show something
        // first.
        EXPECT_GT(wide[i].width, 0) << shown[i].what;
        EXPECT_TRUE(shown[i].ink == wide[i]) << shown[i].what << " is cut: " << shown[i].ink.width
                                             << " pixels of ink, " << wide[i].width << " when wide";
    }
}
