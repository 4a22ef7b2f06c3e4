// The diary laid out for the screen's DPI. The cases of AtEveryDpi run once for every DPI of
// the table in tests/gui/CMakeLists.txt, each on a Wine prefix whose screen has that DPI and
// is as large in inches as the 1280 by 1024 screen of the other tests (STHENOLOG_WINE_DPI
// names it). The cases of DpiChange run on the 96-DPI screen and move the window to a screen
// of another scale as the system announces it, with WM_DPICHANGED.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"

using namespace harness;

namespace {

// The DPI the case runs at, as the table gave it; 0 when the case was started without it.
int tableDpi() {
    const char* value = std::getenv("STHENOLOG_WINE_DPI");
    return value ? std::atoi(value) : 0;
}

// A size of a 96-DPI screen at a DPI, rounded as the layout rounds it.
int at(int dpi, int pixels) { return MulDiv(pixels, dpi, 96); }

RECT windowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

RECT screenClient(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string describe(HWND control) {
    return "control " + std::to_string(GetDlgCtrlID(control)) + " '" + text(control) + "'";
}

// Shows a month whose last day is today, so that the day list shows its widest day, "31★",
// on its first day, so that the row of the 31st is not the selected one.
void showMonthEndingToday() {
    static const LocalDate lastDay = {2000, 10, 31};
    setTodayForTesting(&lastDay);
    resetMonthProject(2000, 10, 1, 0, 0, 0);
    showLoadedProject();
    setTodayForTesting(nullptr);
    pump();
}

// Starts the program on a screen of the table's DPI.
void startAtTableDpi() {
    int dpi = tableDpi();
    ASSERT_GT(dpi, 0) << "STHENOLOG_WINE_DPI is not set: scripts/gui-test.sh runs these cases, "
                         "each on a prefix of its DPI";
    ASSERT_TRUE(startProgram());
    showMonthEndingToday();
    HDC screen = GetDC(nullptr);
    int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(screenDpi, dpi) << "the Wine prefix does not have the table's DPI";
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), at(dpi, 1280));
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), at(dpi, 1024));
    ASSERT_EQ(windowDpi, dpi);
    ASSERT_EQ(cell(dayList, 30, 0), "31★");
}

// Every control of both day panels inside its panel from its top to its bottom, each panel
// inside the page of the tab control, and nothing of either under the exercise list. With
// `wholeWidth` also from left to right, inside the panel and inside the pane that shows it.
void expectPanelsInside(bool wholeWidth) {
    RECT page;
    GetClientRect(panelTabs, &page);
    SendMessageA(panelTabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    MapWindowPoints(panelTabs, nullptr, reinterpret_cast<POINT*>(&page), 2);
    RECT list = windowRect(exerciseList);
    RECT pane = screenClient(DayEditorPane);
    for (HWND panel : {basicInfoPanel, healthPanel}) {
        SCOPED_TRACE(panel == basicInfoPanel ? "basic panel" : "health panel");
        RECT window = windowRect(panel);
        RECT client = screenClient(panel);
        EXPECT_GE(window.top, page.top);
        EXPECT_LE(window.bottom, page.bottom);
        EXPECT_LE(window.bottom, list.top);
        for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect = windowRect(child);
            EXPECT_GE(rect.top, client.top) << describe(child);
            EXPECT_LE(rect.bottom, client.bottom) << describe(child);
            EXPECT_LE(rect.bottom, list.top) << describe(child) << " reaches under the list";
            EXPECT_GE(rect.left, client.left) << describe(child);
            if (!wholeWidth) continue;
            EXPECT_LE(rect.right, client.right) << describe(child);
            EXPECT_LE(rect.right, pane.right) << describe(child) << " is cut by the pane";
        }
    }
}

// Every header of a list, and the given cells, show what they show when their column is far
// wider than anything it holds: nothing of them is cut. The list must be wide enough to show
// all its columns with any one of them `wide` pixels wide.
void expectHeadersAndCellsWhole(HWND list, const std::vector<std::pair<int, int>>& cells, int wide) {
    auto cellInk = [list](int row, int column) {
        RECT rect = {};
        rect.top = column;
        rect.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        if (column == 0)
            rect.right = rect.left + static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
        InflateRect(&rect, -2, -1);
        return textInk(list, rect);
    };
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column) {
        std::vector<std::pair<std::string, Pixels>> shown;
        shown.emplace_back("header " + std::to_string(column), headerInk(list, column));
        for (const auto& c : cells)
            if (c.second == column)
                shown.emplace_back("row " + std::to_string(c.first) + " of column " + std::to_string(column),
                                   cellInk(c.first, column));
        int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, wide);
        std::vector<Pixels> whole;
        whole.push_back(headerInk(list, column));
        for (const auto& c : cells)
            if (c.second == column) whole.push_back(cellInk(c.first, column));
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, width);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GT(whole[i].width, 0) << shown[i].first;
            EXPECT_TRUE(shown[i].second == whole[i])
                << shown[i].first << " is cut: " << shown[i].second.width << " pixels of ink, "
                << whole[i].width << " when wide";
        }
    }
}

// The longest help of both menus, highlighted, shows whole in part 0 of the status bar.
void expectLongestHelpWhole(int dpi) {
    std::string longest = highlightWidestMenuHelp();
    Pixels shown = statusPartInk(0);
    int edges[2] = {};
    SendMessageA(statusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    RECT bar;
    GetClientRect(statusBar, &bar);
    int wide[2] = {bar.right - at(dpi, 40), -1};  // all but the size grip
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(wide));
    Pixels whole = statusPartInk(0);
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    SendMessageA(MainWindow, WM_EXITMENULOOP, 0, 0);
    EXPECT_GT(whole.width, 0);
    EXPECT_TRUE(shown == whole) << longest << " is cut: " << shown.width << " pixels of ink, "
                                << whole.width << " in a wide part";
}

// Both lists' headers, the widest day "31★" and a weekday, each whole; the divider is moved
// first so that each list shows all its columns.
void expectListsWhole(int dpi) {
    int splitter = splitterPos;
    {
        SCOPED_TRACE("day list");
        setSplitter(at(dpi, 500));
        expectHeadersAndCellsWhole(dayList, {{30, 0}, {29, 1}}, at(dpi, 150));
    }
    {
        SCOPED_TRACE("exercise list");
        setSplitter(at(dpi, 60));
        expectHeadersAndCellsWhole(exerciseList, {}, at(dpi, 150));
    }
    setSplitter(splitter);
}

int toolbarImageSize() {
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
    int width = 0, height = 0;
    ImageList_GetIconSize(images, &width, &height);
    return width == height ? width : -1;
}

// The standard images come in 16 and 24 pixels: the larger from 144 DPI on, where the small
// icons are 24 pixels or more.
int toolbarImageSizeAt(int dpi) { return dpi >= 144 ? 24 : 16; }

int columnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
}

// The window's rectangle at another DPI as the system suggests it: the same top-left corner,
// the size scaled.
RECT suggestedAt(int fromDpi, int toDpi, const RECT& rect) {
    return RECT{rect.left, rect.top, rect.left + MulDiv(rect.right - rect.left, toDpi, fromDpi),
                rect.top + MulDiv(rect.bottom - rect.top, toDpi, fromDpi)};
}

void changeDpi(int dpi, RECT suggested) {
    SendMessageA(MainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pump();
}

}  // namespace

TEST(AtEveryDpi, BothDayPanelsShowEveryControlInsideThemAndNoneUnderTheExerciseList) {
    ASSERT_NO_FATAL_FAILURE(startAtTableDpi());
    for (UINT size : {CMD_SIZE_640, CMD_SIZE_800}) {
        SCOPED_TRACE(size);
        menuCommand(size);
        pump();
        expectPanelsInside(false);
    }
    SCOPED_TRACE("maximised");
    ShowWindow(MainWindow, SW_MAXIMIZE);
    pump();
    expectPanelsInside(true);
}

namespace {

RECT intersection(const RECT& a, const RECT& b) {
    RECT both = {};
    IntersectRect(&both, &a, &b);
    return both;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string show(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " - " +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

// What shows of the panels: the tab control's page, inside the right pane and above the
// exercise list, in screen coordinates.
RECT visiblePage() {
    RECT page;
    GetClientRect(panelTabs, &page);
    SendMessageA(panelTabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    MapWindowPoints(panelTabs, nullptr, reinterpret_cast<POINT*>(&page), 2);
    RECT visible = intersection(page, screenClient(DayEditorPane));
    visible.bottom = std::min(visible.bottom, windowRect(exerciseList).top);
    return visible;
}

// Every control of both panels whole inside what shows of the page, and each label as wide as
// its text; the memo wraps its lines at its visible width: its formatting rectangle lies
// within what shows.
void expectEveryControlVisible() {
    RECT visible = visiblePage();
    for (HWND panel : {basicInfoPanel, healthPanel}) {
        SCOPED_TRACE(panel == basicInfoPanel ? "basic panel" : "health panel");
        RECT client = intersection(screenClient(panel), visible);
        for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect = windowRect(child);
            EXPECT_TRUE(inside(rect, client))
                << describe(child) << " at " << show(rect) << " outside " << show(client);
            char name[16] = "";
            GetClassNameA(child, name, sizeof(name));
            if (lstrcmpiA(name, "Static") == 0) {
                EXPECT_LE(textWidth(child, text(child)), rect.right - rect.left)
                    << describe(child) << " is cut";
            }
        }
    }
    HWND memo = GetDlgItem(basicInfoPanel, IDC_MEMO_EDIT);
    RECT wrapping = {};
    SendMessageA(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&wrapping));
    MapWindowPoints(memo, nullptr, reinterpret_cast<POINT*>(&wrapping), 2);
    RECT memoClient = screenClient(memo);
    EXPECT_GT(wrapping.right - wrapping.left, 0);
    EXPECT_TRUE(inside(RECT{wrapping.left, memoClient.top, wrapping.right, memoClient.bottom},
                       intersection(memoClient, visible)))
        << "the memo wraps at " << show(wrapping) << ", shows " << show(visible);
}

}  // namespace

// At the window's default size, and at 表示 → 640x480, every control of both panels shows
// whole; the default window lies within the work area.
TEST(AtEveryDpi, AtTheDefaultSizeAndAt640x480EveryControlOfBothPanelsShowsWhole) {
    ASSERT_NO_FATAL_FAILURE(startAtTableDpi());
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(inside(windowRect(MainWindow), work)) << show(windowRect(MainWindow));
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "640x480" : "the default size");
        if (small) menuCommand(CMD_SIZE_640);
        for (int tab : {0, 1}) {
            SCOPED_TRACE(tab);
            TabCtrl_SetCurSel(panelTabs, tab);
            NMHDR change = {panelTabs, IDC_PANEL_TABS, static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageA(DayEditorPane, WM_NOTIFY, IDC_PANEL_TABS, reinterpret_cast<LPARAM>(&change));
            pump();
            expectEveryControlVisible();
        }
    }
}

namespace {

// Every digit of the edit's text lies inside its formatting rectangle: none scrolled out on
// the left, none cut on the right.
void expectDigitsWhole(HWND edit, const char* when) {
    RECT shown = {};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    std::string digits = text(edit);
    ASSERT_EQ(digits, "2147483647") << when;
    int first = static_cast<short>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0)));
    int last = static_cast<short>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 9, 0)));
    EXPECT_GE(first, shown.left) << when << ": the first digit is scrolled out";
    EXPECT_LE(last + textWidth(edit, "7"), shown.right) << when << ": the last digit is cut";
}

}  // namespace

// The nutrition values keep ten digits; 2147483647 shows whole right after it is typed and
// when its day is shown again.
TEST(AtEveryDpi, TenDigitNutritionValuesShowWholeWhenTypedAndAfterADaySwitch) {
    ASSERT_NO_FATAL_FAILURE(startAtTableDpi());
    TabCtrl_SetCurSel(panelTabs, 1);
    NMHDR change = {panelTabs, IDC_PANEL_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(DayEditorPane, WM_NOTIFY, IDC_PANEL_TABS, reinterpret_cast<LPARAM>(&change));
    ASSERT_TRUE(bringToFront());
    for (int k = 0; k < 4; ++k) {
        HWND edit = GetDlgItem(healthPanel, IDC_CALORIES_EDIT + k);
        SCOPED_TRACE(k);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        typeCharacters("2147483647");
        ASSERT_TRUE(inputHandled());
        expectDigitsWhole(edit, "typed");
    }
    for (int day : {1, 0}) {
        ListView_SetItemState(dayList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(dayList, day, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetFocus(dayList);
        keys({VK_SPACE});
        ASSERT_TRUE(inputHandled());
        ASSERT_EQ(monthProject.currentDay, day);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        expectDigitsWhole(GetDlgItem(healthPanel, IDC_CALORIES_EDIT + k), "after a day switch");
    }
}

TEST(AtEveryDpi, EveryColumnHeaderTheWidestDayAndTheLongestMenuHelpShowWhole) {
    ASSERT_NO_FATAL_FAILURE(startAtTableDpi());
    int dpi = tableDpi();
    MoveWindow(MainWindow, 0, 0, at(dpi, 1200), at(dpi, 1000), TRUE);
    ASSERT_TRUE(bringToFront());
    pump();
    expectListsWhole(dpi);
    expectLongestHelpWhole(dpi);
}

TEST(AtEveryDpi, PresetsDividerBandColumnsAndToolbarImagesHaveTheirScaledSizes) {
    ASSERT_NO_FATAL_FAILURE(startAtTableDpi());
    int dpi = tableDpi();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Preset {
        UINT command;
        int width, height;
    } presets[] = {{CMD_SIZE_640, 640, 480}, {CMD_SIZE_800, 800, 600}};
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.command);
        menuCommand(p.command);
        pump();
        RECT rect = windowRect(MainWindow);
        EXPECT_EQ(rect.right - rect.left, at(dpi, p.width));
        EXPECT_EQ(rect.bottom - rect.top, at(dpi, p.height));
        EXPECT_EQ(rect.left, screenWidth / 2 - at(dpi, p.width) / 2);
        EXPECT_EQ(rect.top, screenHeight / 2 - at(dpi, p.height) / 2);
    }

    EXPECT_EQ(splitterPos, at(dpi, 210));
    RECT left = rectIn(MainWindow, DayListPane);
    RECT right = rectIn(MainWindow, DayEditorPane);
    EXPECT_EQ(left.right - left.left, at(dpi, 210));
    EXPECT_EQ(right.left - left.right, at(dpi, 5)) << "the divider's gap";
    EXPECT_EQ(rectIn(DayListPane, dayList).top, at(dpi, 40)) << "the band above the day list";
    RECT panel = rectIn(DayEditorPane, basicInfoPanel);
    EXPECT_EQ(panel.left, at(dpi, 4));
    EXPECT_EQ(panel.top, at(dpi, 28));
    RECT pane;
    GetClientRect(DayEditorPane, &pane);
    EXPECT_EQ(panel.right - panel.left, pane.right - at(dpi, 10));
    EXPECT_EQ(toolbarImageSize(), toolbarImageSizeAt(dpi));

    // Columns at their scaled widths; the "No." and day columns wider only as far as their
    // texts need, and the note columns giving those pixels up.
    const int exerciseWidths[7] = {30, 140, 80, 70, 60, 60, 200};
    int total = 0, scaledTotal = 0;
    for (int column = 0; column < 7; ++column) {
        total += columnWidth(exerciseList, column);
        scaledTotal += at(dpi, exerciseWidths[column]);
        if (column >= 1 && column <= 5) {
            EXPECT_EQ(columnWidth(exerciseList, column), at(dpi, exerciseWidths[column])) << column;
        }
    }
    EXPECT_EQ(total, scaledTotal);
    EXPECT_GE(columnWidth(exerciseList, 0), at(dpi, 30));
    const int dayWidths[4] = {30, 40, 30, 120};
    total = scaledTotal = 0;
    for (int column = 0; column < 4; ++column) {
        total += columnWidth(dayList, column);
        scaledTotal += at(dpi, dayWidths[column]);
    }
    EXPECT_EQ(total, scaledTotal);
    EXPECT_EQ(columnWidth(dayList, 2), at(dpi, 30));
    EXPECT_GE(columnWidth(dayList, 0), at(dpi, 30));

    int edges[2] = {};
    ASSERT_EQ(SendMessageA(statusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_GE(edges[0], at(dpi, 300));
    EXPECT_EQ(edges[1] - edges[0], at(dpi, 700)) << "the path's part keeps its width";
}

// The rectangle in setting.ini is in pixels of a 96-DPI screen at every DPI: a window closed
// at 144 DPI opens the same window at 96 DPI, and the other way round.
TEST(AtEveryDpi, TheStoredWindowRectangleIsIn96DpiPixels) {
    int dpi = tableDpi();
    ASSERT_GT(dpi, 0);
    std::string folder = makeTestFolder();
    writeFile(folder + "\\setting.ini",
              "[POSITION]\r\nRecoveryPosition=yes\r\nx=100\r\ny=80\r\nwidth=700\r\nheight=500\r\n");
    ASSERT_TRUE(startProgram(folder));
    ASSERT_EQ(windowDpi, dpi);
    RECT rect = windowRect(MainWindow);
    EXPECT_EQ(rect.left, at(dpi, 100));
    EXPECT_EQ(rect.top, at(dpi, 80));
    EXPECT_EQ(rect.right - rect.left, at(dpi, 700));
    EXPECT_EQ(rect.bottom - rect.top, at(dpi, 500));

    MoveWindow(MainWindow, at(dpi, 60), at(dpi, 40), at(dpi, 720), at(dpi, 540), TRUE);
    settings.shutDownConfirmation = true;
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(runLoopUntilQuit(), 0);
    tearDownSthenolog();
    char value[32];
    std::string file = folder + "\\setting.ini";
    const std::pair<const char*, const char*> stored[] = {
        {"x", "60"}, {"y", "40"}, {"width", "720"}, {"height", "540"}};
    for (const auto& key : stored) {
        GetPrivateProfileStringA("POSITION", key.first, "", value, sizeof(value), file.c_str());
        EXPECT_STREQ(value, key.second) << key.first;
    }
}

// ---- moving to a screen of another scale ----

TEST(DpiChange, OnAScreenOfAnotherScaleTheWindowTakesTheSuggestedRectangleAndLaysItselfOut) {
    ASSERT_TRUE(startProgram());
    showMonthEndingToday();
    ASSERT_EQ(windowDpi, 96);
    // The controls that came with a font of their own: the same font for 144 DPI afterwards.
    struct OwnFont {
        HWND control;
        LOGFONTA font;
    } ownFonts[] = {{statusBar, {}}, {dayList, {}}, {exerciseList, {}}};
    for (OwnFont& own : ownFonts)
        ASSERT_TRUE(GetObjectA(fontOf(own.control), sizeof(own.font), &own.font));
    ASSERT_EQ(toolbarImageSize(), 16);
    int noteBefore = columnWidth(exerciseList, 6);
    ListView_SetColumnWidth(exerciseList, 1, 170);  // a width the user chose
    RECT suggested = {60, 40, 60 + 1200, 40 + 900};
    changeDpi(144, suggested);

    EXPECT_EQ(windowDpi, 144);
    RECT rect = windowRect(MainWindow);
    EXPECT_TRUE(EqualRect(&rect, &suggested));
    EXPECT_EQ(splitterPos, 315);
    RECT left = rectIn(MainWindow, DayListPane);
    RECT right = rectIn(MainWindow, DayEditorPane);
    EXPECT_EQ(right.left - left.right, 8) << "the divider's gap";
    EXPECT_EQ(rectIn(DayListPane, dayList).top, 60) << "the band above the day list";
    EXPECT_EQ(rectIn(DayEditorPane, basicInfoPanel).top, 42);
    EXPECT_EQ(toolbarImageSize(), 24);
    EXPECT_EQ(columnWidth(exerciseList, 1), 255);
    EXPECT_EQ(columnWidth(exerciseList, 6), MulDiv(noteBefore, 144, 96));

    // The panels draw in their template's font made for 144 DPI (10 points: 20 pixels), and so
    // does the tab control.
    HFONT panelFont = fontOf(GetDlgItem(basicInfoPanel, IDC_HEIGHT_EDIT));
    LOGFONTA font = {};
    ASSERT_TRUE(GetObjectA(panelFont, sizeof(font), &font));
    EXPECT_EQ(font.lfHeight, -20);
    for (HWND panel : {basicInfoPanel, healthPanel})
        for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            LOGFONTA own = {};
            GetObjectA(fontOf(child), sizeof(own), &own);
            EXPECT_EQ(own.lfHeight, -20) << describe(child);
        }
    EXPECT_EQ(fontOf(panelTabs), panelFont);
    for (const OwnFont& own : ownFonts) {
        LOGFONTA now = {};
        ASSERT_TRUE(GetObjectA(fontOf(own.control), sizeof(now), &now));
        EXPECT_EQ(now.lfHeight, MulDiv(own.font.lfHeight, 144, 96)) << GetDlgCtrlID(own.control);
        EXPECT_STREQ(now.lfFaceName, own.font.lfFaceName);
    }

    // The window is as wide as 800 pixels at 96 DPI: as there, the memo reaches past the pane.
    expectPanelsInside(false);
    ASSERT_TRUE(bringToFront());
    expectListsWhole(144);
    expectLongestHelpWhole(144);
}

// Back on a screen of the first scale, after screens of two others, every window is where it
// was, as large as it was and in a font as large as it was.
TEST(DpiChange, BackAtTheFirstScaleEveryWindowIsAsItWasAtStart) {
    ASSERT_TRUE(startProgram());
    ListView_SetColumnWidth(exerciseList, 1, 171);
    using Entry = std::tuple<std::string, int, LONG, LONG, LONG, LONG, LONG>;
    auto snapshot = [] {
        std::vector<Entry> entries;
        EnumChildWindows(
            MainWindow,
            [](HWND child, LPARAM out) {
                char name[64] = "";
                GetClassNameA(child, name, sizeof(name));
                RECT rect = rectIn(MainWindow, child);
                LOGFONTA font = {};
                if (fontOf(child)) GetObjectA(fontOf(child), sizeof(font), &font);
                reinterpret_cast<std::vector<Entry>*>(out)->emplace_back(
                    name, GetDlgCtrlID(child), rect.left, rect.top, rect.right, rect.bottom,
                    font.lfHeight);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&entries));
        for (HWND list : {dayList, exerciseList}) {
            int columns = list == dayList ? 4 : 7;
            for (int column = 0; column < columns; ++column)
                entries.emplace_back(list == dayList ? "day column" : "exercise column", column,
                                     columnWidth(list, column), 0, 0, 0, 0);
        }
        int edges[2] = {};
        SendMessageA(statusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
        entries.emplace_back("status parts", 0, edges[0], edges[1], splitterPos, 0, 0);
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    std::vector<Entry> before = snapshot();
    RECT start = windowRect(MainWindow);
    RECT at120 = suggestedAt(96, 120, start);
    RECT at192 = suggestedAt(120, 192, at120);
    changeDpi(120, at120);
    changeDpi(192, at192);
    changeDpi(96, start);
    std::vector<Entry> after = snapshot();
    EXPECT_EQ(windowDpi, 96);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << std::get<0>(before[i]) << " " << std::get<1>(before[i]);
}

// A window closed on a 144-DPI screen is stored in 96-DPI pixels, and the next start on the
// 96-DPI screen opens it that large.
TEST(DpiChange, ClosedOnAScreenOfAnotherScaleTheWindowOpensScaledBack) {
    std::string folder = makeTestFolder();
    writeFile(folder + "\\setting.ini", "[POSITION]\r\nRecoveryPosition=yes\r\n");
    ASSERT_TRUE(startProgram(folder));
    changeDpi(144, RECT{150, 120, 150 + 1200, 120 + 900});
    settings.shutDownConfirmation = true;
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(runLoopUntilQuit(), 0);
    tearDownSthenolog();

    ASSERT_TRUE(startProgram(folder));
    EXPECT_EQ(windowDpi, 96);
    RECT rect = windowRect(MainWindow);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    EXPECT_EQ(splitterPos, 210);
    EXPECT_EQ(toolbarImageSize(), 16);
}
