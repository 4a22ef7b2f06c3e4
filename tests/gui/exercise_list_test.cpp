// The exercise list: sorting by a column, moving, duplicating, renumbering and deleting rows,
// the popup menu and its enabling, the row tint and the Tab keys of the right pane.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app.h"
#include "harness.h"
#include "list_view.h"

using namespace harness;

namespace {

using Row = std::vector<std::string>;  // the seven cell texts

// A test of the modified mark checks this text as well as isModified, since the title follows the
// flag only after refreshTitle has run.
const char kTitle[] = "Sthenolog [無題]";
const char kTitleModified[] = "Sthenolog [無題] *";
constexpr int kCountColumn = 2;  // exercise count of a day in the day list

// The cells not given as arguments get fixed texts, so a comparison of rowTexts with a row built
// here covers all seven columns. row("4", "d") is {"4", "d", "胸", "", "10", "3", ""}.
Row row(const std::string& number, const std::string& name = "", const std::string& weight = "",
        const std::string& note = "") {
    return {number, name, "胸", weight, "10", "3", note};
}

// Puts the rows into the list of the current day, as loading a day does; no modified mark.
void fillRows(const std::vector<Row>& rows) {
    // The old rows go first, so an empty `rows` leaves an empty list; the renumber test relies on
    // that.
    clearExerciseList();
    for (size_t r = 0; r < rows.size(); ++r)
        for (int k = 0; k < 7; ++k)
            setExerciseCell(exerciseList, static_cast<int>(r), k, rows[r][k].c_str());
    // The flag is cleared after the cells are written, and the title refreshed last, so that both
    // start out unmodified whatever the writes did to them.
    isModified = false;
    refreshTitle();
}

// ASSERT_ macros need a function returning void and leave only that function: if the program does
// not start, the rows are not filled, and the calling test goes on with its next line.
void startWithRows(const std::vector<Row>& rows) {
    ASSERT_TRUE(startProgram());
    fillRows(rows);
}

// Reads the list afresh on each call, so it can stand inside a waitUntil condition and see the
// rows change.
std::vector<std::string> columnTexts(int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < rowCount(exerciseList); ++r) texts.push_back(cell(exerciseList, r, column));
    return texts;
}

Row rowTexts(int r) {
    Row texts;
    for (int k = 0; k < 7; ++k) texts.push_back(cell(exerciseList, r, k));
    return texts;
}

// Selects exactly the given rows, as Ctrl+clicks do, and puts the focus mark on `focus`.
void selectRows(std::initializer_list<int> rows, int focus) {
    // Index -1 addresses all items at once; without this the selection and focus mark left by an
    // earlier step would stay beside the new ones.
    ListView_SetItemState(exerciseList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int r : rows) ListView_SetItemState(exerciseList, r, LVIS_SELECTED, LVIS_SELECTED);
    // A negative focus leaves no row with the focus mark, as the tint test wants before it reads
    // colours.
    if (focus >= 0) ListView_SetItemState(exerciseList, focus, LVIS_FOCUSED, LVIS_FOCUSED);
}

// The indices come in ascending order, whatever order the rows were selected in, so they compare
// directly with a literal list.
std::vector<int> selectedRows() {
    std::vector<int> rows;
    for (int r = 0; r < rowCount(exerciseList); ++r)
        if (rowSelected(exerciseList, r)) rows.push_back(r);
    return rows;
}

// Keystrokes go to the focused control of the foreground window, so the program has to be in front
// before the list gets the focus. GetFocus sees the list only because it belongs to the thread
// that runs the test.
void focusList() {
    ASSERT_TRUE(bringToFront());
    SetFocus(exerciseList);
    ASSERT_EQ(GetFocus(), exerciseList);
}

// Input is handled in order: once this later keystroke took effect, the earlier ones had.
void waitForEarlierKeys() {
    // A test that expects nothing to happen has no change of its own to wait for; this focus
    // change serves instead. It takes the focus away from the list, so call focusList again before
    // sending the list more keys.
    keys({VK_MENU, VK_SHIFT, 'L'});  // focus to the day list
    ASSERT_TRUE(waitUntil([] { return GetFocus() == dayList; }));
}

// Clicks at a point of a window's client area with the real mouse, once the cursor stays
// there. The desktop process may still hold pointer events from before the move (windows
// that appeared under the pointer) that would put the cursor back where it was; a message
// to the desktop window lets it handle them first.
void clickAt(HWND window, POINT point, bool right = false) {
    // `point` is a copy, so the caller's variable stays in client coordinates; the right-click
    // test converts its own afterwards to compare it with the menu's corner.
    ClientToScreen(window, &point);
    bool moved = false;
    // The first pass sets the cursor even if it is already in place, because `moved` is still
    // false. Success takes a later pass that finds it at the point; a pass that finds it elsewhere
    // puts it back and tries again.
    ASSERT_TRUE(waitUntil([&] {
        POINT now;
        GetCursorPos(&now);
        if (moved && now.x == point.x && now.y == point.y) return true;
        SetCursorPos(point.x, point.y);
        DWORD_PTR answer;
        // The timeout bounds the wait if the desktop does not answer. The result is ignored, since
        // the next pass checks the cursor itself.
        SendMessageTimeoutA(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer);
        moved = true;
        return false;
    })) << "the cursor does not stay at " << point.x << "," << point.y;
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    // Press and release go in one call, so that no other input can get in between them.
    SendInput(2, inputs, sizeof(INPUT));
}

POINT centreOf(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Successive clicks land a few pixels left and right of the item's centre, so that two of them
// never make a double-click and none comes near the dividers.
void clickHeader(int column) {
    // Static, so that the side alternates across calls and also from one test to the next. The
    // first click lands at +4, the second at -4, 8 pixels apart.
    static bool right;
    right = !right;
    HWND header = ListView_GetHeader(exerciseList);
    RECT rect;
    Header_GetItemRect(header, column, &rect);
    POINT point = centreOf(rect);
    point.x += right ? 4 : -4;
    clickAt(header, point);
}

void clickTab(int tab) {
    RECT rect;
    TabCtrl_GetItemRect(panelTabs, tab, &rect);
    clickAt(panelTabs, centreOf(rect));
}

// Clicks a column header and waits until the given column reads as expected.
void sortBy(int column, int checkedColumn, const std::vector<std::string>& expected) {
    // The click is handled later, hence the wait. `expected` must differ from the order shown
    // before the click, or the wait can end before any sorting. The checked column may be another
    // than the clicked one, which shows that whole rows moved and not just the cells of the sorted
    // column.
    clickHeader(column);
    EXPECT_TRUE(waitUntil([&] { return columnTexts(checkedColumn) == expected; }))
        << "after a click on column " << column << ": "
        << ::testing::PrintToString(columnTexts(checkedColumn));
}

// ---- the popup menu, seen from inside its own loop ----

const UINT kPopupCommands[] = {CMD_ADD_EXERCISE,        CMD_EDIT_EXERCISES, CMD_DELETE_EXERCISES,
                               CMD_DUPLICATE_EXERCISES, CMD_MOVE_UP,        CMD_MOVE_DOWN,
                               CMD_COPY,                CMD_CUT,            CMD_PASTE,
                               CMD_SELECT_ALL,          CMD_RENUMBER_EXERCISES};

// Filled by probePopup while the menu is up and read by the test after it has closed. `enabled`
// has an entry for each of kPopupCommands; asking for another command with [] would add one that
// reads false.
struct PopupProbe {
    UINT choose = 0;  // command to click; 0 closes the menu without a choice
    bool shown = false;
    RECT rect = {};
    std::map<UINT, bool> enabled;
};
// A timer procedure gets no pointer of the caller's, so the probe is passed through this variable.
// It is null except while probePopupOpenedBy runs, and a tick that finds it null does nothing.
PopupProbe* activeProbe;

// "#32768" is the window class of the system's popup menus. Returning FALSE ends the enumeration
// at the first visible one; if there is none, the caller's handle stays null.
BOOL CALLBACK findVisibleMenu(HWND window, LPARAM lParam) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof(name));
    if (std::strcmp(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = window;
    return FALSE;
}

HWND visibleMenuWindow() {
    HWND menu = nullptr;
    // Only windows of the calling thread are looked at, so a menu open in another program is not
    // mistaken for this one.
    EnumThreadWindows(GetCurrentThreadId(), findVisibleMenu, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

// Takes screen coordinates and returns at once, without clickAt's wait for the cursor, because it
// is called from a timer procedure inside the menu's own loop.
void clickScreen(POINT point) {
    SetCursorPos(point.x, point.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Runs inside the menu's modal loop: records the menu once it is up, then chooses or closes.
void CALLBACK probePopup(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = visibleMenuWindow();
    // Until the menu is visible the timer is left running, so the next tick looks again.
    if (!activeProbe || !menu) return;
    // Stopped before anything else is done, so that a further tick cannot record the menu or click
    // in it a second time.
    KillTimer(nullptr, timer);
    PopupProbe& probe = *activeProbe;
    probe.shown = true;
    GetWindowRect(menu, &probe.rect);
    // For a command that is not in the menu GetMenuState returns -1, which has all bits set; the
    // masked value is then not 0 and the command counts as disabled.
    for (UINT command : kPopupCommands)
        probe.enabled[command] =
            (GetMenuState(exercisePopupMenu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    if (!probe.choose) {
        EndMenu();
        return;
    }
    for (int position = 0; position < GetMenuItemCount(exercisePopupMenu); ++position) {
        if (GetMenuItemID(exercisePopupMenu, position) != probe.choose) continue;
        RECT item;
        // With a null window the system looks up the popup's window itself; if that fails, the
        // window found above is given explicitly.
        if (!GetMenuItemRect(nullptr, exercisePopupMenu, position, &item))
            GetMenuItemRect(menu, exercisePopupMenu, position, &item);
        clickScreen({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        return;
    }
    // Reached when the menu has no such command. It must still be closed, or its loop would go on
    // and hold up the test.
    EndMenu();
}

// Does what opens the popup, waits until it has been shown and closed again.
template <typename Open>
PopupProbe probePopupOpenedBy(Open open, UINT choose = 0) {
    // The probe lives on this stack frame, so activeProbe must point to it before the popup can
    // open and must be reset before the function returns.
    PopupProbe probe;
    probe.choose = choose;
    activeProbe = &probe;
    // While the menu is open the test's own code stands still, but the menu's loop still
    // dispatches timer messages, so probePopup gets to run there. With no window given, the system
    // picks the timer's id, which is needed to stop it.
    UINT_PTR timer = SetTimer(nullptr, 0, 20, probePopup);
    open();
    // Both parts are needed: before the menu opens none is visible either, and once `shown` is set
    // the menu is still up.
    bool closed = waitUntil([&] { return probe.shown && !visibleMenuWindow(); });
    // Needed when the popup never appeared and probePopup did not stop the timer itself; otherwise
    // the call has nothing left to stop.
    KillTimer(nullptr, timer);
    activeProbe = nullptr;
    EXPECT_TRUE(closed) << "the popup menu did not open and close";
    return probe;
}

// Opens the popup with Enter in the list and clicks the item of the command.
void chooseFromPopup(UINT command) {
    // The command must be enabled for the current selection, since a click on a greyed item does
    // not close the menu and the wait would fail. Its effect may come after the menu has closed,
    // so callers wait for it themselves.
    focusList();
    probePopupOpenedBy([] { keys({VK_RETURN}); }, command);
}

// ---- the row tint, read from the screen ----

// The colour on screen in the middle of the row's name cell (the rows here have no names).
COLORREF rowBackground(int r) {
    // Forces a complete repaint before the pixel is read, so that the colour belongs to the rows
    // as they are now and not to an earlier order.
    RedrawWindow(exerciseList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    pump();
    RECT name;
    ListView_GetSubItemRect(exerciseList, r, 1, LVIR_BOUNDS, &name);
    POINT point = centreOf(name);
    ClientToScreen(exerciseList, &point);
    // The pixel is taken from the screen and not from the window, so the list must be in front and
    // uncovered and the row scrolled into view.
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return color;
}

// Compared exactly, which needs a display with eight bits per colour channel; with fewer, 230
// would come back rounded.
const COLORREF kTint = RGB(230, 255, 255);

std::vector<bool> tintedRows() {
    std::vector<bool> tinted;
    for (int r = 0; r < rowCount(exerciseList); ++r) tinted.push_back(rowBackground(r) == kTint);
    return tinted;
}

// A line break at the end gives no empty last line, but an empty line in between is kept:
// "a\r\n\r\nb" becomes "a", "", "b". A last line without a break is taken up to the end of the
// text.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

// The "No." header shows whole in the list's font; the note column gives up the pixels it
// takes, so that the columns' total stays the same.
TEST(ExerciseList, TheNumberHeaderShowsWholeWithTheColumnsTotalKept) {
    ASSERT_TRUE(startProgram());
    // These add up to 640, the total checked below. Column 6 is left out of the single checks, as
    // it gives up what column 0 gains: with 36 for column 0 it would have to be 194.
    const int defaults[7] = {30, 140, 80, 70, 60, 60, 200};
    int widths[7];
    int total = 0;
    for (int column = 0; column < 7; ++column) {
        widths[column] = ListView_GetColumnWidth(exerciseList, column);
        total += widths[column];
    }
    EXPECT_EQ(total, 640);
    EXPECT_GE(widths[0], defaults[0]);
    for (int column = 1; column < 6; ++column) EXPECT_EQ(widths[column], defaults[column]) << column;

    // The same header is drawn at its real width and then at 150 pixels, where it has ample room;
    // if the narrow one were cut, its ink would differ.
    Pixels shown = headerInk(exerciseList, 0);
    ListView_SetColumnWidth(exerciseList, 0, 150);
    Pixels wide = headerInk(exerciseList, 0);
    // Two headers without any ink would compare equal, so the comparison below means something
    // only if the wide one shows ink.
    EXPECT_GT(wide.width, 0);
    EXPECT_TRUE(shown == wide) << "No. is cut: " << shown.width << " pixels of ink, " << wide.width
                               << " when wide";
}

// ---- sorting ----

TEST(ExerciseList, HeaderClicksSortAscendingThenDescendingWithADirectionPerColumn) {
    startWithRows({row("2", "a", "50"), row("10", "b", "70"), row("1", "c", "60")});
    ASSERT_TRUE(bringToFront());
    // By text "10" would come before "2", so this order also shows that the column sorts as
    // numbers.
    sortBy(0, 0, {"1", "2", "10"});
    sortBy(0, 0, {"10", "2", "1"});
    sortBy(0, 0, {"1", "2", "10"});
    // The first click on column 3 sorts ascending, although column 0 has been clicked three times
    // by now.
    sortBy(3, 3, {"50", "60", "70"});
    sortBy(0, 0, {"10", "2", "1"});  // column 0 goes on from its own last direction
    sortBy(3, 3, {"70", "60", "50"});

    // The directions outlast the rows of a day.
    fillRows({row("1", "x", "9"), row("2", "y", "5")});
    // Column 3 was last sorted descending, so this click has to sort ascending. The rows are
    // filled as 9, 5 to make the change visible.
    sortBy(3, 3, {"5", "9"});
}

// The header shows the common controls' sort arrow on the column last sorted, up for
// ascending and down for descending, and on no other; rows of another day take it away.
TEST(ExerciseList, TheSortedColumnShowsTheHeadersArrow) {
    startWithRows({row("2", "a", "50"), row("10", "b", "70"), row("1", "c", "60")});
    ASSERT_TRUE(bringToFront());
    // Gives one character per column: ^ for up, v for down, - for none and ! for both flags at
    // once, which no step expects.
    auto arrows = [] {
        HWND header = ListView_GetHeader(exerciseList);
        std::string shown;
        for (int column = 0; column < 7; ++column) {
            HDITEMA item = {};
            item.mask = HDI_FORMAT;
            Header_GetItem(header, column, &item);
            shown += (item.fmt & HDF_SORTUP) ? (item.fmt & HDF_SORTDOWN ? "!" : "^")
                                             : (item.fmt & HDF_SORTDOWN ? "v" : "-");
        }
        return shown;
    };
    // The steps build on each other: column 0 goes up, then down, and is up again on its third
    // click, although column 3 was sorted in between. Inserting a step changes what the later ones
    // must show.
    struct Step {
        int column;  // -1: the rows of another day are shown
        const char* arrows;
    } steps[] = {
        {0, "^------"}, {0, "v------"}, {3, "---^---"}, {0, "^------"}, {6, "------^"}, {-1, "-------"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        if (step.column >= 0) {
            clickHeader(step.column);
            EXPECT_TRUE(waitUntil([&] { return arrows() == step.arrows; })) << arrows();
        } else {
            fillRows({row("1", "x", "9")});
            // fillRows calls the program directly instead of sending input, so the result is
            // checked at once, without a wait.
            EXPECT_EQ(arrows(), step.arrows);
        }
    }
}

// Each case clicks its column twice, so the next case on the same column starts with ascending
// again. An odd number of clicks would turn the later cases for columns 1 and 3 around.
TEST(ExerciseList, NumberColumnsSortByTheirLeadingNumberAndTextColumnsByTheirText) {
    struct Case {
        int column;
        std::vector<std::string> cells;
        std::vector<std::string> ascending;
    } cases[] = {
        // a cell without digits counts as 0; blanks, signs and trailing text as atol reads them
        {3, {"abc", "5", "-3", " 7kg", "+4"}, {"-3", "abc", "+4", "5", " 7kg"}},
        // a weight by its exact value, decimals included
        {3, {"62.5", "62.25", "62", "100", "61.99", "62.05"},
         {"61.99", "62", "62.05", "62.25", "62.5", "100"}},
        // differences beyond the 32-bit range must not turn the order around
        {4, {"2147483647", "-2147483648", "0", "-1"}, {"-2147483648", "-1", "0", "2147483647"}},
        {5, {"99999999999", "-99999999999", "1"}, {"-99999999999", "1", "99999999999"}},
        {0, {"10", "9", "100", "1"}, {"1", "9", "10", "100"}},
        {1, {"squat", "bench", "deadlift"}, {"bench", "deadlift", "squat"}},
        // the user-locale order, not the byte order: lower case before upper case
        {1, {"B", "a", "b", "a", "A"}, {"a", "a", "A", "b", "B"}},
        {6, {"abd", "abc", "ab"}, {"ab", "abc", "abd"}},
    };
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    for (const Case& c : cases) {
        std::vector<Row> rows;
        for (size_t r = 0; r < c.cells.size(); ++r) {
            rows.push_back(row(std::to_string(r)));
            // Replaces the cell under test only after the row is built; for column 0 it takes the
            // place of the running number.
            rows.back()[c.column] = c.cells[r];
        }
        fillRows(rows);
        // The plain reverse is right because cells that compare equal within a case also have the
        // same text, like the two "a". A case with different but equal-ranking texts, such as "5"
        // and "5kg", would depend on how ties are ordered.
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        sortBy(c.column, c.column, c.ascending);
        sortBy(c.column, c.column, descending);
    }
}

// Names take part whole: thirty names of 59 bytes (the most a name holds) that differ only in
// their last two bytes sort by them, in both directions.
TEST(ExerciseList, NamesThatDifferOnlyAtTheirEndSortByTheWholeName) {
    std::string same;
    for (int i = 0; i < 28; ++i) same += "ベ";
    same += "x";
    std::vector<std::string> names;
    // The leading zero makes all endings two digits, "00" to "29", so `names` is built in
    // ascending text order and can serve as the expected result.
    for (int i = 0; i < 30; ++i) names.push_back(same + (i < 10 ? "0" : "") + std::to_string(i));
    // 28 characters of two bytes, the "x" and two digits make 56 + 1 + 2 = 59. This holds only if
    // the compiler stores the character in two bytes; in UTF-8 it takes three and the name would
    // have 87.
    ASSERT_EQ(names[29].size(), 59u);
    std::vector<Row> rows;
    // 7 and 30 have no common factor, so i * 7 modulo 30 meets every name exactly once, in the
    // order 0, 7, 14, 21, 28, 5 and so on: a shuffle that is the same in every run.
    for (int i = 0; i < 30; ++i) rows.push_back(row(std::to_string(i), names[(i * 7) % 30]));
    startWithRows(rows);
    ASSERT_TRUE(bringToFront());
    sortBy(1, 1, names);
    sortBy(1, 1, std::vector<std::string>(names.rbegin(), names.rend()));
}

TEST(ExerciseList, NotesAgreeingInTheirFirst29BytesCompareEqual) {
    std::string same(29, 'n');
    startWithRows({row("1", "", "", same + "b"), row("2", "", "", same + "a"),
                   row("3", "", "", same.substr(0, 28) + "z"), row("4", "", "", same)});
    // compareExerciseRows takes the value the list keeps for a row, not the row's position, so the
    // position is translated first.
    auto idOf = [](int r) { return lvGetValue(exerciseList, r); };
    EXPECT_EQ(compareExerciseRows(idOf(0), idOf(1), 6), 0);
    EXPECT_EQ(compareExerciseRows(idOf(0), idOf(3), 6), 0);
    // The third note has "z" as its 29th byte where the first has "n", so the difference still
    // falls inside the compared part.
    EXPECT_GT(compareExerciseRows(idOf(2), idOf(0), 6), 0);

    // The note that differs within its first 29 bytes sorts apart from the three equal ones.
    ASSERT_TRUE(bringToFront());
    clickHeader(6);
    // The wait is on the direction and not on the cells, because the order among the three equal
    // notes is not laid down. 1 stands for ascending and 2 for descending, so row 3 must come last
    // now and first after the next click.
    ASSERT_TRUE(waitUntil([] { return sortDirection[6] == 1; }));
    std::vector<std::string> numbers = columnTexts(0);
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[3], "3");
    clickHeader(6);
    ASSERT_TRUE(waitUntil([] { return sortDirection[6] == 2; }));
    EXPECT_EQ(columnTexts(0)[0], "3");
}

TEST(ExerciseList, SortingLeavesTheModifiedMarkAsItWas) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    // The first click sorts ascending, the second descending.
    struct Case {
        bool modified;
        std::vector<std::string> sorted;
    } cases[] = {{false, {"1", "2"}}, {true, {"2", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modified ? "modified" : "unmodified");
        // Filled in the reverse of the expected order, so that sortBy really waits for the click
        // to take effect.
        fillRows({row(c.sorted[1]), row(c.sorted[0])});
        // fillRows has just cleared the flag, so the modified case sets it afterwards and
        // refreshes the title to match.
        isModified = c.modified;
        refreshTitle();
        sortBy(0, 0, c.sorted);
        EXPECT_EQ(isModified, c.modified);
        EXPECT_EQ(text(MainWindow), c.modified ? kTitleModified : kTitle);
    }
}

TEST(ExerciseList, SortingThenSwitchingDaysStoresTheSortedOrder) {
    startWithRows({row("3", "c"), row("1", "a"), row("2", "b")});
    ASSERT_TRUE(bringToFront());
    // Clicks the number column but checks the names: number 1 belongs to "a", so the names come
    // out in order only if whole rows moved.
    sortBy(0, 1, {"a", "b", "c"});
    int day = monthProject.currentDay;
    // Takes the day before, or the day after if the current one is the first, so the index is
    // valid on any day of the month.
    int other = day > 0 ? day - 1 : day + 1;
    // The click needs the row on screen; its rectangle is read only after the list has scrolled.
    ListView_EnsureVisible(dayList, other, FALSE);
    RECT rect;
    ListView_GetItemRect(dayList, other, &rect, LVIR_BOUNDS);
    clickAt(dayList, {rect.left + 10, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(waitUntil([&] { return monthProject.currentDay == other; }));

    std::string path = programFolder() + "\\sorted.pjt";
    // The handler is registered before the command goes out, and the command is posted and not
    // sent, since a sent one would not return until the dialog had closed.
    onNextDialog([&](HWND dialog) {
        setItemText(dialog, 1148, path);
        pressButton(dialog, IDOK);
    });
    PostMessageA(MainWindow, WM_COMMAND, CMD_SAVE_AS, 0);
    ASSERT_TRUE(waitUntil([&] { return fileExists(path) && pendingDialogHandlers() == 0; }));
    // A file can exist before all of it is written, so the test also waits for the modified mark
    // to go away before it reads the contents.
    ASSERT_TRUE(waitUntil([&] { return !isModified; }));
    std::vector<std::string> lines = splitLines(readFile(path));
    // marker, month line, then per day: body, nutrition, text and the exercise lines
    size_t line = 2 + 3 * static_cast<size_t>(day);  // the days before hold no exercises
    ASSERT_GT(lines.size(), line + 6);
    // The last field of the body line is the number of exercise lines that follow the day's three
    // fixed lines.
    EXPECT_EQ(lines[line].substr(lines[line].rfind(',') + 1), "3");
    EXPECT_EQ(lines[line + 3].substr(0, 4), "1,a,");
    EXPECT_EQ(lines[line + 4].substr(0, 4), "2,b,");
    EXPECT_EQ(lines[line + 5].substr(0, 4), "3,c,");
}

// ---- moving ----

TEST(ExerciseList, CtrlRAndCtrlDSwapTheFocusedRowWithItsNeighbour) {
    startWithRows({row("1", "a"), row("2", "b"), row("3", "c"), row("4", "d")});
    // Two rows are selected and the focus is on the last. The key moves the focused row all the
    // same, whereas the popup greys both moves while two rows are selected.
    selectRows({1, 3}, 3);
    focusList();
    keys({VK_CONTROL, 'R'});
    ASSERT_TRUE(waitUntil([] { return columnTexts(1) == std::vector<std::string>{"a", "b", "d", "c"}; }));
    EXPECT_EQ(rowTexts(2), row("4", "d"));
    EXPECT_TRUE(rowFocused(exerciseList, 2));
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 2}));  // the other selected row stays selected
    EXPECT_TRUE(isModified);
    EXPECT_EQ(text(MainWindow), kTitleModified);

    // The order is now a, b, d, c, so moving row 0 down gives b, a, d, c; the selection and the
    // focus mark go along to row 1.
    selectRows({0}, 0);
    keys({VK_CONTROL, 'D'});
    ASSERT_TRUE(waitUntil([] { return columnTexts(1) == std::vector<std::string>{"b", "a", "d", "c"}; }));
    EXPECT_EQ(rowTexts(1), row("1", "a"));
    EXPECT_TRUE(rowFocused(exerciseList, 1));
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
}

TEST(ExerciseList, MovingTheFirstRowUpOrTheLastRowDownDoesNothing) {
    struct Case {
        int row;
        WORD key;
    } cases[] = {{0, 'R'}, {2, 'D'}};
    startWithRows({row("1", "a"), row("2", "b"), row("3", "c")});
    for (const Case& c : cases) {
        selectRows({c.row}, c.row);
        // The id counter is compared as well, so that a refused move shows up if it used a new row
        // id although the texts ended up the same.
        int ids = nextRowId;
        focusList();
        keys({VK_CONTROL, c.key});
        waitForEarlierKeys();
        EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(nextRowId, ids);
        EXPECT_EQ(selectedRows(), std::vector<int>{c.row});
        EXPECT_FALSE(isModified);
        EXPECT_EQ(text(MainWindow), kTitle);
    }
}

TEST(ExerciseList, WithTheFocusOffTheSelectedRowNeitherMoveIsOfferedNorDone) {
    startWithRows({row("1", "a"), row("2", "b"), row("3", "c")});
    // The middle row could move either way if it had the focus, as the popup test shows; here only
    // the focus mark on another row stands against it.
    selectRows({1}, 2);
    focusList();
    PopupProbe probe = probePopupOpenedBy([] { keys({VK_RETURN}); });
    EXPECT_FALSE(probe.enabled[CMD_MOVE_UP]);
    EXPECT_FALSE(probe.enabled[CMD_MOVE_DOWN]);
    focusList();
    keys({VK_CONTROL, 'R'});
    keys({VK_CONTROL, 'D'});
    waitForEarlierKeys();
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(isModified);
}

// ---- duplicating, renumbering, deleting, selecting ----

TEST(ExerciseList, DuplicateAppendsCopiesOfTheSelectedRowsInOrderUnselected) {
    // The numbers run downwards, so copies put in by number instead of at the end would show up at
    // once in the comparison with `rows`.
    std::vector<Row> rows = {row("5", "a", "10", "x"), row("4", "b", "20"), row("3", "c", "30", "z"),
                             row("2", "d", "40"), row("1", "e", "50")};
    startWithRows(rows);
    selectRows({0, 2}, 0);
    chooseFromPopup(CMD_DUPLICATE_EXERCISES);
    ASSERT_TRUE(waitUntil([] { return rowCount(exerciseList) == 7; }));
    for (int r = 0; r < 5; ++r) EXPECT_EQ(rowTexts(r), rows[r]) << "row " << r;
    EXPECT_EQ(rowTexts(5), rows[0]);
    EXPECT_EQ(rowTexts(6), rows[2]);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(text(MainWindow), kTitleModified);
    // The day list counts the copies right away, without a change of day: 5 rows and 2 copies.
    EXPECT_EQ(cell(dayList, monthProject.currentDay, kCountColumn), "7");
}

TEST(ExerciseList, RenumberGivesEveryRowItsPositionAndMarksEvenAnEmptyListModified) {
    struct Case {
        std::vector<Row> rows;
        std::vector<std::string> numbers;
    } cases[] = {{{}, {}}, {{row("7"), row("7"), row("x")}, {"1", "2", "3"}}};
    ASSERT_TRUE(startProgram());
    for (const Case& c : cases) {
        fillRows(c.rows);
        chooseFromPopup(CMD_RENUMBER_EXERCISES);
        // Waits for the flag and not for the cells, because in the empty list the mark is the only
        // thing that changes.
        ASSERT_TRUE(waitUntil([] { return isModified; }));
        EXPECT_EQ(columnTexts(0), c.numbers);
        EXPECT_EQ(text(MainWindow), kTitleModified);
    }
}

TEST(ExerciseList, DeleteKeyRemovesTheSelectedRowsWithoutAQuestion) {
    startWithRows({row("1", "a"), row("2", "b"), row("3", "c"), row("4", "d")});
    ASSERT_EQ(cell(dayList, monthProject.currentDay, kCountColumn), "4");
    // The rows are not adjacent, so that shifting positions matter: removing row 0 and then
    // position 2 of the shortened list would take "d" and leave b, c instead of b, d.
    selectRows({0, 2}, 2);
    focusList();
    keys({VK_DELETE});
    ASSERT_TRUE(waitUntil([] { return rowCount(exerciseList) == 2; }));
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"b", "d"}));
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_EQ(text(MainWindow), kTitleModified);
    EXPECT_EQ(cell(dayList, monthProject.currentDay, kCountColumn), "2");
}

TEST(ExerciseList, DeleteFromThePopupWithNothingLeftEmptiesTheDayCount) {
    startWithRows({row("1", "a")});
    selectRows({0}, 0);
    chooseFromPopup(CMD_DELETE_EXERCISES);
    ASSERT_TRUE(waitUntil([] { return rowCount(exerciseList) == 0; }));
    // A day without exercises has a blank count cell, not "0".
    EXPECT_EQ(cell(dayList, monthProject.currentDay, kCountColumn), "");
    EXPECT_EQ(text(MainWindow), kTitleModified);
}

TEST(ExerciseList, CtrlASelectsEveryRowWithoutMovingTheFocusMark) {
    startWithRows({row("1"), row("2"), row("3")});
    selectRows({}, 1);
    focusList();
    keys({VK_CONTROL, 'A'});
    ASSERT_TRUE(waitUntil([] { return selectedRows().size() == 3; }));
    EXPECT_TRUE(rowFocused(exerciseList, 1));
    EXPECT_FALSE(rowFocused(exerciseList, 0));
    EXPECT_FALSE(isModified);
}

// ---- the popup ----

TEST(ExerciseList, PopupEnablingFollowsTheSelection) {
    // A case lists only the commands it is about, and the others are not checked. Paste is
    // expected off wherever it is listed, because nothing is copied in this test.
    struct Case {
        const char* name;
        std::vector<int> selected;
        int focus;
        std::map<UINT, bool> enabled;
    } cases[] = {
        {"none", {}, 1, {{CMD_ADD_EXERCISE, true}, {CMD_EDIT_EXERCISES, false},
                         {CMD_DELETE_EXERCISES, false}, {CMD_DUPLICATE_EXERCISES, false},
                         {CMD_MOVE_UP, false}, {CMD_MOVE_DOWN, false}, {CMD_COPY, false},
                         {CMD_CUT, false}, {CMD_PASTE, false}, {CMD_SELECT_ALL, true},
                         {CMD_RENUMBER_EXERCISES, true}}},
        {"middle row", {1}, 1, {{CMD_ADD_EXERCISE, true}, {CMD_EDIT_EXERCISES, true},
                                {CMD_DELETE_EXERCISES, true}, {CMD_DUPLICATE_EXERCISES, true},
                                {CMD_MOVE_UP, true}, {CMD_MOVE_DOWN, true}, {CMD_COPY, true},
                                {CMD_CUT, true}, {CMD_PASTE, false}, {CMD_SELECT_ALL, true},
                                {CMD_RENUMBER_EXERCISES, true}}},
        {"first row", {0}, 0, {{CMD_MOVE_UP, false}, {CMD_MOVE_DOWN, true}}},
        {"last row", {2}, 2, {{CMD_MOVE_UP, true}, {CMD_MOVE_DOWN, false}}},
        {"two rows", {0, 1}, 1, {{CMD_ADD_EXERCISE, false}, {CMD_EDIT_EXERCISES, true},
                                 {CMD_DELETE_EXERCISES, true}, {CMD_DUPLICATE_EXERCISES, true},
                                 {CMD_MOVE_UP, false}, {CMD_MOVE_DOWN, false}, {CMD_COPY, true},
                                 {CMD_CUT, true}, {CMD_PASTE, false}, {CMD_SELECT_ALL, true},
                                 {CMD_RENUMBER_EXERCISES, true}}},
    };
    startWithRows({row("1"), row("2"), row("3")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done by hand because selectRows takes an initializer list, which cannot be made from the
        // vector of a case.
        ListView_SetItemState(exerciseList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int r : c.selected) ListView_SetItemState(exerciseList, r, LVIS_SELECTED, LVIS_SELECTED);
        ListView_SetItemState(exerciseList, c.focus, LVIS_FOCUSED, LVIS_FOCUSED);
        focusList();
        PopupProbe probe = probePopupOpenedBy([] { keys({VK_RETURN}); });
        for (const auto& [command, enabled] : c.enabled)
            EXPECT_EQ(probe.enabled[command], enabled) << "command " << command;
    }
}

TEST(ExerciseList, PasteIsOfferedOnceTheClipboardHoldsARow) {
    startWithRows({row("1", "a"), row("2", "b")});
    // With nothing selected in either probe, the clipboard is the only difference between them, so
    // paste is shown to depend on it and not on the selection.
    selectRows({}, 0);
    focusList();
    EXPECT_FALSE(probePopupOpenedBy([] { keys({VK_RETURN}); }).enabled[CMD_PASTE]);
    selectRows({1}, 1);
    focusList();
    keys({VK_CONTROL, 'C'});
    // The copy has to be finished before the popup opens, as the menu's state is recorded as soon
    // as it is up.
    ASSERT_TRUE(waitUntil([] { return exerciseClipboardCount() == 1; }));
    selectRows({}, 0);
    focusList();
    EXPECT_TRUE(probePopupOpenedBy([] { keys({VK_RETURN}); }).enabled[CMD_PASTE]);
}

TEST(ExerciseList, RightClickBelowTheLastRowOpensThePopupAtTheCursor) {
    startWithRows({row("1"), row("2")});
    ASSERT_TRUE(bringToFront());
    RECT last;
    ListView_GetItemRect(exerciseList, 1, &last, LVIR_BOUNDS);
    RECT client;
    GetClientRect(exerciseList, &client);
    POINT point = {60, last.bottom + 30};
    // Makes sure that the point is still inside the list, in the empty space under the rows;
    // otherwise the click would hit something else.
    ASSERT_LT(point.y, client.bottom);
    PopupProbe probe = probePopupOpenedBy([&] { clickAt(exerciseList, point, true); });
    ClientToScreen(exerciseList, &point);
    EXPECT_EQ(probe.rect.left, point.x);
    EXPECT_EQ(probe.rect.top, point.y);
    EXPECT_FALSE(probe.enabled[CMD_EDIT_EXERCISES]);  // nothing is selected below the rows
}

TEST(ExerciseList, EnterAndTheMenuKeyOpenThePopupAtTheListsTopLeftCorner) {
    startWithRows({row("1")});
    RECT list;
    // The window rectangle is in screen coordinates, like the menu's, and includes the border, so
    // the menu is expected at the outer corner and not at the first row.
    GetWindowRect(exerciseList, &list);
    for (WORD key : {VK_RETURN, VK_APPS}) {
        SCOPED_TRACE(key);
        focusList();
        PopupProbe probe = probePopupOpenedBy([key] { keys({key}); });
        EXPECT_EQ(probe.rect.left, list.left);
        EXPECT_EQ(probe.rect.top, list.top);
    }
}

// ---- the tint ----

TEST(ExerciseList, FirstThirdAndFifthRowsAreTintedAlsoAfterSortingAndMoving) {
    // The numbers are shuffled so that sorting really moves the rows: a tint tied to a row instead
    // of its position would break the pattern.
    startWithRows({row("5"), row("3"), row("1"), row("4"), row("2")});
    ASSERT_TRUE(bringToFront());
    const std::vector<bool> alternating = {true, false, true, false, true};
    EXPECT_EQ(tintedRows(), alternating);
    EXPECT_NE(rowBackground(1), rowBackground(0));

    sortBy(0, 0, {"1", "2", "3", "4", "5"});
    EXPECT_EQ(tintedRows(), alternating);

    selectRows({0}, 0);
    focusList();
    keys({VK_CONTROL, 'D'});
    ASSERT_TRUE(waitUntil([] { return cell(exerciseList, 1, 0) == "1"; }));
    // A selected row is painted in the selection colour instead of the tint, so the selection is
    // cleared before the colours are read.
    selectRows({}, -1);
    EXPECT_EQ(tintedRows(), alternating);
}

// ---- Tab keys and the tabs ----

TEST(ExerciseList, ClickingATabShowsItsPanelAndFocusesTheTabs) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    // Tab 1 comes first and then tab 0, so that the second click always has to switch back.
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        // The focus starts elsewhere, so finding it on the tabs shows that the click put it there.
        SetFocus(exerciseList);
        clickTab(tab);
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(tab ? healthPanel : basicInfoPanel); }));
        EXPECT_FALSE(IsWindowVisible(tab ? basicInfoPanel : healthPanel));
        EXPECT_EQ(GetFocus(), panelTabs);
    }
}

// Going forward, Tab leads from the tabs into the shown panel and from the list to the day list;
// Shift+Tab leads from the list to the panel's last control and from the tabs to the day list. The
// second tab is tried too, since the control expected there is another one.
TEST(ExerciseList, TabKeysCloseTheKeyboardCycleOfTheRightPane) {
    ASSERT_TRUE(startProgram());
    struct Case {
        const char* name;
        int tab;
        // Points to the program's variable, which is read when the case runs; the same goes for
        // `panel`.
        HWND* from;
        bool shift;
        HWND* panel;  // nullptr: the day list
        int control;
    } cases[] = {
        {"list, Tab", 0, &exerciseList, false, nullptr, 0},
        {"list, Tab, second tab", 1, &exerciseList, false, nullptr, 0},
        {"list, Shift+Tab", 0, &exerciseList, true, &basicInfoPanel, IDC_MEMO_EDIT},
        {"list, Shift+Tab, second tab", 1, &exerciseList, true, &healthPanel, IDC_CREATINE_CHECK},
        {"tabs, Tab", 0, &panelTabs, false, &basicInfoPanel, IDC_HEIGHT_EDIT},
        {"tabs, Tab, second tab", 1, &panelTabs, false, &healthPanel, IDC_CALORIES_EDIT},
        {"tabs, Shift+Tab", 1, &panelTabs, true, nullptr, 0},
    };
    ASSERT_TRUE(bringToFront());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Choose the tab as a click does.
        if (TabCtrl_GetCurSel(panelTabs) != c.tab) {
            clickTab(c.tab);
            ASSERT_TRUE(waitUntil([&] { return TabCtrl_GetCurSel(panelTabs) == c.tab; }));
        }
        // Must come after the choice of the tab, because a click on a tab moves the focus to the
        // tabs.
        SetFocus(*c.from);
        ASSERT_EQ(GetFocus(), *c.from);
        if (c.shift)
            keys({VK_SHIFT, VK_TAB});
        else
            keys({VK_TAB});
        HWND expected = c.panel ? GetDlgItem(*c.panel, c.control) : dayList;
        ASSERT_TRUE(expected != nullptr);
        EXPECT_TRUE(waitUntil([&] { return GetFocus() == expected; }));
    }
}

// After the message that a day takes no more rows, the focus is back in the list, so that its
// keys work again without a click.
TEST(ExerciseList, AfterTheRowLimitMessageTheListHasTheFocusAgain) {
    const char kTooMany[] = "1日に登録できるエクササイズは10000件までです";
    ASSERT_TRUE(startProgram());
    std::string path = programFolder() + "\\ten-thousand.tpl";
    std::string lines;
    for (int i = 1; i <= 10000; ++i) lines += std::to_string(i) + ",スクワット,大腿四頭筋,100,5,5,NULL\r\n";
    writeFile(path, lines);
    answerFileDialog(path);
    menuCommand(CMD_OPEN_TEMPLATE);
    // The list is now exactly full, so a single further row is enough to bring up the message.
    ASSERT_EQ(rowCount(exerciseList), 10000);
    selectRows({0}, 0);
    focusList();
    keys({VK_CONTROL, 'C'});
    ASSERT_TRUE(waitUntil([] { return exerciseClipboardCount() == 1; }));

    // Captureless lambdas convert to plain function pointers, so `run` can hold them; whatever an
    // action needs must be set up before the loop.
    struct Case {
        const char* what;
        void (*run)();
    } cases[] = {
        {"duplicate from the popup", [] { chooseFromPopup(CMD_DUPLICATE_EXERCISES); }},
        {"add from the popup", [] { chooseFromPopup(CMD_ADD_EXERCISE); }},
        {"paste from the popup", [] { chooseFromPopup(CMD_PASTE); }},
        {"Ctrl+V", [] {
             focusList();
             keys({VK_CONTROL, 'V'});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the Ctrl+A of the case before: with more than one row selected the popup greys
        // "add", and the click on it would not close the menu.
        selectRows({0}, 0);
        std::string message;
        onNextDialog([&](HWND box) {
            message = itemText(box, 0xFFFF);
            pressButton(box, IDOK);
        });
        // The dialogs seen add up over the whole test, so the wait below looks for one more than
        // before this case. It also waits until the handler is done, since that writes to the
        // local `message`.
        size_t seen = dialogsSeen().size();
        c.run();
        ASSERT_TRUE(waitUntil([&] { return dialogsSeen().size() > seen && dialogsDone(); }));
        EXPECT_EQ(message, kTooMany);
        EXPECT_TRUE(waitUntil([] { return GetFocus() == exerciseList; }, 2000));
        // Sent without any click or SetFocus in between, so it reaches the list only if the
        // program itself gave the focus back.
        keys({VK_CONTROL, 'A'});
        EXPECT_TRUE(waitUntil([] { return lvSelectedCount(exerciseList) == 10000; }, 3000))
            << "Ctrl+A selected " << lvSelectedCount(exerciseList) << " rows";
        EXPECT_EQ(rowCount(exerciseList), 10000);
    }
}
