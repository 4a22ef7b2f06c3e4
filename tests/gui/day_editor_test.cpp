// The right pane: the two day panels, what they mark, how their values and the exercise rows
// reach the month and come back, the popup's status help and the Tab moves out of the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app.h"
#include "catalog.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"
#include "month_fixture.h"

using namespace harness;

namespace {

// The tests compare the whole caption with these two texts, which differ just by the trailing "
// *".
const char kTitleClean[] = "Sthenolog [無題]";
const char kTitleMarked[] = "Sthenolog [無題] *";

// May 2024 (31 days) with the third as today, so the program starts on day index 2.
bool startInMay() {
    // Static, so the address handed over stays valid after this function has returned.
    static const LocalDate today = {2024, 5, 3};
    // Set before the start because the start-up day comes from it: the 3rd gives the zero-based
    // index 2, which is why the tests read monthProject.days[2].
    setTodayForTesting(&today);
    return startProgram();
}

// GetDlgItem searches the direct children of the given panel, so an id that belongs to the other
// panel gives a null handle here.
HWND basicItem(int id) { return GetDlgItem(basicInfoPanel, id); }
HWND healthItem(int id) { return GetDlgItem(healthPanel, id); }

// Judges by the caption the user sees. The flag isModified is checked separately by the tests that
// care about both.
bool titleMarked() { return text(MainWindow) == kTitleMarked; }

// Drops the modified state by hand, so that a test can tell whether its next action raises it
// again. The flag is reset before the caption is refreshed because the caption follows the flag.
void clearMark() {
    isModified = false;
    refreshTitle();
}

// A client rectangle starts at 0, 0, so half of right and bottom is the middle: a control of 80 by
// 20 pixels is clicked at 40, 10.
void clickCenter(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    click(control, rect.right / 2, rect.bottom / 2);
}

// Clicks a tab of the panel tabs and waits until its panel shows.
void chooseTab(int tab) {
    // An ASSERT in a void helper leaves the helper alone and the calling test runs on. A caller
    // that must stop wraps the call in ASSERT_NO_FATAL_FAILURE, as the layout tests do.
    ASSERT_TRUE(bringToFront());
    RECT rect = {};
    // The rectangle comes back in client coordinates of the tab control, the same window the click
    // is given.
    SendMessageA(panelTabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&rect));
    click(panelTabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // Any value other than 0 is taken as the health panel. Waiting for the panel to show lets the
    // caller click into it straight away.
    HWND shown = tab == 0 ? basicInfoPanel : healthPanel;
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(shown) != FALSE; }));
}

// Clicks the row of a day in the day list and waits until that day is the current one.
void clickDay(int day) {
    ASSERT_TRUE(bringToFront());
    RECT rect = {};
    // LVM_GETITEMRECT reads the wanted part of the row from rect.left and then overwrites the
    // field, so it has to be set before the message is sent.
    rect.left = LVIR_BOUNDS;
    SendMessageA(dayList, LVM_GETITEMRECT, day, reinterpret_cast<LPARAM>(&rect));
    // Eight pixels inside the left edge of the row and halfway down it. The row must be scrolled
    // into view for the point to lie in the list; the tests use rows 0 to 6.
    click(dayList, rect.left + 8, (rect.top + rect.bottom) / 2);
    // The day is a zero-based index, as in monthProject.days. Leaving a day stores its panel
    // values and exercise rows, so the tests read the record of a day after clicking another one.
    ASSERT_TRUE(waitUntil([&] { return monthProject.currentDay == day; }));
    // Handles what is still queued after the switch, before the caller reads the panels.
    pump();
}

// Builds an exercise in memory, without the list or a dialog. The body part is an index into the
// catalog, so 3 shows as 胸筋郡, and the weight is a whole number whose fraction stays zero.
ExerciseEntry entry(int32_t number, const char* name, uint8_t part, uint16_t weight,
                    uint16_t reps, uint16_t sets, const char* note) {
    // Zeroing first matters for the two strncpy calls: they write at most size - 1 bytes, so the
    // last byte of each text remains the terminating zero even when the input is cut.
    ExerciseEntry e = {};
    e.number = number;
    std::strncpy(e.name, name, sizeof(e.name) - 1);
    e.bodyPart = part;
    e.weight = weight;
    e.reps = reps;
    e.sets = sets;
    std::strncpy(e.note, note, sizeof(e.note) - 1);
    return e;
}

// Appends a row to the exercise list with the seven cell texts.
void addRow(const std::vector<std::string>& cells) {
    // The count before the first write is the index of the new row, so it is read once, outside
    // the loop. Column 0 is written first, since a list view takes sub-item texts just for an item
    // that exists. The cells are indexed unchecked and must number at least seven.
    int row = lvCount(exerciseList);
    for (int column = 0; column < 7; ++column)
        setExerciseCell(exerciseList, row, column, cells[column].c_str());
}

// Reads a row as displayed, in the column order number, name, body part, weight, repetitions,
// sets, note. Tests compare the result with a whole vector, so one wrong cell fails the row.
std::vector<std::string> rowCells(int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 7; ++column) cells.push_back(cell(exerciseList, row, column));
    return cells;
}

std::string statusHelp() {
    // SB_GETTEXTA copies the text of part 0 without being told a buffer size, so the buffer must
    // be longer than the longest help text. It starts empty, which makes "no help" compare equal
    // to "".
    char buffer[512] = "";
    SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}





// Gives the place of a window in client coordinates of the pane. A null source window means screen
// coordinates, and the count of 2 maps both corners of the rectangle at once.
RECT childRect(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, DayEditorPane, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// ---- the values of a whole day as the panels show them ----

struct PanelValues {
    // These texts serve both as what is typed and as what is expected back, so they have to be in
    // the form the panel shows: "172.5" survives the round trip, "172.50" would come back shorter
    // and fail.
    std::string height, weight, bodyFat, memo;
    int intensity;  // 0..4
    // Zero-based list positions. Position i is stored as bit i of the day's targets, so {0, 4, 5}
    // becomes 1 + 16 + 32 = 0x31.
    std::vector<int> targets;
    std::string calories, protein, carbohydrate, fat;
    int condition;  // 0..3
    // Zero-based check box positions, stored as bits in the same way: {0, 3} becomes 1 + 8 = 0x09.
    std::vector<int> supplements;
};

// Enters the values as a user would: typing into the edits, clicking buttons and list items.
void enterPanelValues(const PanelValues& values) {
    // The panel must be showing before its buttons and list items can be clicked, so the work is
    // split by tab.
    chooseTab(0);
    typeInto(basicItem(IDC_HEIGHT_EDIT), values.height);
    typeInto(basicItem(IDC_WEIGHT_EDIT), values.weight);
    typeInto(basicItem(IDC_BODYFAT_EDIT), values.bodyFat);
    typeInto(basicItem(IDC_MEMO_EDIT), values.memo);
    clickCenter(basicItem(IDC_INTENSITY_FIRST + values.intensity));
    HWND targetList = basicItem(IDC_TARGET_LIST);
    // A click toggles a target, so an item that already has the wanted state is skipped; clicking
    // it would undo it. This lets the function start from any earlier selection.
    for (int i = 0; i < 6; ++i) {
        bool wanted = false;
        for (int t : values.targets) wanted = wanted || t == i;
        // LB_GETSEL gives a positive value for a selected item, 0 for an unselected one and a
        // negative one on error, hence the comparison with 0.
        if ((SendMessageA(targetList, LB_GETSEL, i, 0) > 0) == wanted) continue;
        RECT rect = {};
        SendMessageA(targetList, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect));
        click(targetList, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        // Each toggle is awaited before the next item is looked at, so a click that had no effect
        // is reported at its own item.
        ASSERT_TRUE(waitUntil([&] { return (SendMessageA(targetList, LB_GETSEL, i, 0) > 0) == wanted; }));
    }
    // Waits for the radio button clicked before the target list, so that the panel is not left
    // while its choice is still outstanding.
    ASSERT_TRUE(waitUntil([&] {
        return IsDlgButtonChecked(basicInfoPanel, IDC_INTENSITY_FIRST + values.intensity) ==
               BST_CHECKED;
    }));

    chooseTab(1);
    typeInto(healthItem(IDC_CALORIES_EDIT), values.calories);
    typeInto(healthItem(IDC_PROTEIN_EDIT), values.protein);
    typeInto(healthItem(IDC_CARBOHYDRATE_EDIT), values.carbohydrate);
    typeInto(healthItem(IDC_FAT_EDIT), values.fat);
    clickCenter(healthItem(IDC_CONDITION_FIRST + values.condition));
    // Check boxes toggle as well, so just those that differ from the wanted state are clicked.
    for (int k = 0; k < 4; ++k) {
        bool wanted = false;
        for (int s : values.supplements) wanted = wanted || s == k;
        HWND box = healthItem(IDC_SUPPLEMENT_FIRST + k);
        if ((IsDlgButtonChecked(healthPanel, IDC_SUPPLEMENT_FIRST + k) == BST_CHECKED) == wanted)
            continue;
        clickCenter(box);
        ASSERT_TRUE(waitUntil([&] {
            return (IsDlgButtonChecked(healthPanel, IDC_SUPPLEMENT_FIRST + k) == BST_CHECKED) ==
                   wanted;
        }));
    }
    ASSERT_TRUE(waitUntil([&] {
        return IsDlgButtonChecked(healthPanel, IDC_CONDITION_FIRST + values.condition) ==
               BST_CHECKED;
    }));
    // Leaves the basic panel showing, the state in which the program starts.
    chooseTab(0);
}

// Checks both panels whichever tab is chosen, because reading a control's text or state does not
// need it to be visible. The checks are EXPECTs, so one call reports each difference, and the
// trace text tells at which stage of the test it arose.
void expectPanelValues(const PanelValues& values, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), values.height);
    EXPECT_EQ(itemText(basicInfoPanel, IDC_WEIGHT_EDIT), values.weight);
    EXPECT_EQ(itemText(basicInfoPanel, IDC_BODYFAT_EDIT), values.bodyFat);
    EXPECT_EQ(itemText(basicInfoPanel, IDC_MEMO_EDIT), values.memo);
    // Compares the state of each button with the wanted index, so a second checked button fails as
    // well as a missing one.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(IsDlgButtonChecked(basicInfoPanel, IDC_INTENSITY_FIRST + i) == BST_CHECKED,
                  i == values.intensity)
            << "intensity button " << i;
    // Both directions count here too: an item selected beyond the wanted ones is a failure.
    for (int i = 0; i < 6; ++i) {
        bool wanted = false;
        for (int t : values.targets) wanted = wanted || t == i;
        EXPECT_EQ(SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_GETSEL, i, 0) > 0, wanted)
            << "target " << i;
    }
    EXPECT_EQ(itemText(healthPanel, IDC_CALORIES_EDIT), values.calories);
    EXPECT_EQ(itemText(healthPanel, IDC_PROTEIN_EDIT), values.protein);
    EXPECT_EQ(itemText(healthPanel, IDC_CARBOHYDRATE_EDIT), values.carbohydrate);
    EXPECT_EQ(itemText(healthPanel, IDC_FAT_EDIT), values.fat);
    // Conditions and supplements are both four in number, so one loop serves them. The condition
    // is a single choice, the supplements are independent of each other.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(IsDlgButtonChecked(healthPanel, IDC_CONDITION_FIRST + k) == BST_CHECKED,
                  k == values.condition)
            << "condition button " << k;
        bool wanted = false;
        for (int s : values.supplements) wanted = wanted || s == k;
        EXPECT_EQ(IsDlgButtonChecked(healthPanel, IDC_SUPPLEMENT_FIRST + k) == BST_CHECKED, wanted)
            << "supplement " << k;
    }
}

// The start-up day: no body values, 休養日, 普通, nothing else.
const PanelValues kStartDay = {"", "", "", "", 3, {}, "", "", "", "", 2, {}};

// Chosen to strain the storage: decimals in the body values, 40000 beyond a signed 16-bit number,
// the largest signed 32-bit number, and a memo with a line break. In code page 932 the second byte
// of ソ and of 表 is the backslash code, so byte-wise text handling would show up.
const PanelValues kFirstDay = {"172.5", "70.25", "20.5", "脚の日\r\nソフト表示", 0, {0, 4, 5},
                               "40000", "2147483647", "300", "65", 1, {0, 3}};
// Differs from kFirstDay in each value, and its targets and supplements are just those the first
// day leaves out. Anything carried over from one day to the other therefore fails a comparison.
const PanelValues kSecondDay = {"9999", "65", "17", "休み", 4, {1, 2, 3},
                                "1800", "120", "32768", "1", 3, {1, 2}};

}  // namespace

TEST(DayEditor, StartsWithTheBasicPanelShownAndNoModifiedMark) {
    ASSERT_TRUE(startInMay());
    EXPECT_EQ(text(MainWindow), kTitleClean);
    EXPECT_FALSE(isModified);

    // An ASSERT, because the loop below reads the tabs by index and expects two of them.
    ASSERT_EQ(SendMessageA(panelTabs, TCM_GETITEMCOUNT, 0, 0), 2);
    const char* tabTexts[2] = {"基本情報", "健康管理"};
    for (int tab = 0; tab < 2; ++tab) {
        char buffer[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // The control copies the text into the caller's buffer, so pointer and size have to be set
        // along with TCIF_TEXT before the message is sent.
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        SendMessageA(panelTabs, TCM_GETITEMA, tab, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(buffer, tabTexts[tab]);
    }
    EXPECT_EQ(SendMessageA(panelTabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(basicInfoPanel));
    EXPECT_FALSE(IsWindowVisible(healthPanel));
    EXPECT_EQ(GetParent(basicInfoPanel), DayEditorPane);
    EXPECT_EQ(GetParent(healthPanel), DayEditorPane);
    EXPECT_EQ(GetDlgCtrlID(panelTabs), IDC_PANEL_TABS);
    EXPECT_EQ(GetDlgCtrlID(exerciseList), IDC_EXERCISE_LIST);

    const char* targets[6] = {"胸", "肩", "背中", "腕", "脚", "その他"};
    HWND targetList = basicItem(IDC_TARGET_LIST);
    ASSERT_EQ(SendMessageA(targetList, LB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
        char buffer[64] = "";
        // LB_GETTEXT takes no buffer size; the buffer has to be longer than the longest item.
        SendMessageA(targetList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, targets[i]);
    }
    DWORD styles = static_cast<DWORD>(SendMessageA(exerciseList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    DWORD wanted = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES;
    // Masked with the three wanted styles, so further extended styles on the list do not fail the
    // test.
    EXPECT_EQ(styles & wanted, wanted);
    // Without LVS_SINGLESEL several rows can be selected at once.
    EXPECT_EQ(GetWindowLongA(exerciseList, GWL_STYLE) & LVS_SINGLESEL, 0);
    expectPanelValues(kStartDay, "start-up day");
    EXPECT_TRUE(dialogsSeen().empty());
}

// The texts are written out here and compared with both the buttons and the catalog tables, so a
// change on either side alone fails. It relies on the button ids running on from each FIRST id in
// catalog order.
TEST(DayEditor, ChoiceButtonsShowTheCatalogTexts) {
    ASSERT_TRUE(startInMay());
    // A catalog count smaller than the number of texts here does not compile. A larger one leaves
    // a null entry at the end, so a new catalog entry needs its text added here.
    const char* intensities[kIntensityCount] = {"高強度", "中強度", "低強度", "休養日", "その他"};
    const char* conditions[kConditionCount] = {"絶好調", "良好", "普通", "不調"};
    const char* supplements[kSupplementCount] = {"プロテイン", "ビタミン類", "アミノ酸", "クレアチン"};
    for (int i = 0; i < kIntensityCount; ++i) {
        EXPECT_EQ(text(basicItem(IDC_INTENSITY_FIRST + i)), intensities[i]) << i;
        EXPECT_STREQ(kIntensityNames[i], intensities[i]) << i;
    }
    for (int i = 0; i < kConditionCount; ++i) {
        EXPECT_EQ(text(healthItem(IDC_CONDITION_FIRST + i)), conditions[i]) << i;
        EXPECT_STREQ(kConditionNames[i], conditions[i]) << i;
    }
    for (int i = 0; i < kSupplementCount; ++i) {
        EXPECT_EQ(text(healthItem(IDC_SUPPLEMENT_FIRST + i)), supplements[i]) << i;
        EXPECT_STREQ(kSupplementNames[i], supplements[i]) << i;
    }
}

// The height a panel needs: its template's 78 dialog units in its font, with its frame.
int panelHeightNeeded(HWND panel) {
    // MapDialogRect converts with the panel's own font, in eighths of its base height: 78 units at
    // a base of 16 pixels make 156. The width of 300 has no influence on the result.
    RECT rect = {0, 0, 300, 78};
    MapDialogRect(panel, &rect);
    // Grows the client rectangle to the window rectangle, which can move the top above 0. With a
    // one-pixel border, 0 to 156 becomes -1 to 157, so the height is bottom minus top, 158, and
    // not just bottom.
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrA(panel, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(panel, GWL_EXSTYLE)));
    return rect.bottom - rect.top;
}

// The page area is as tall as the taller panel needs, never less than 130 pixels: at a width
// that shows the panels whole, their template's height; narrower, where parts of them move
// onto a second row, taller.
TEST(DayEditor, ResizingThePaneLaysOutTabsPanelsAndList) {
    ASSERT_TRUE(startInMay());
    // Computed from the panels' fonts at run time, so the expectation holds for other fonts and
    // screen resolutions. The 130 is the lower limit of the page height.
    int least = std::max({130, panelHeightNeeded(basicInfoPanel), panelHeightNeeded(healthPanel)});
    // The value 0 stands for the maximised window, which has no size command of its own here.
    for (UINT size : {CMD_SIZE_640, CMD_SIZE_800, 0}) {
        if (size)
            menuCommand(size);
        else
            ShowWindow(MainWindow, SW_MAXIMIZE);
        pump();
        RECT client;
        GetClientRect(DayEditorPane, &client);
        int w = client.right, h = client.bottom;
        SCOPED_TRACE(w);
        // The page height is measured from the basic panel, whose top lies 28 pixels down the
        // pane. The comparison with least then judges that height, and the table below judges
        // whether the other windows agree with it.
        int page = childRect(basicInfoPanel).bottom - 28;
        if (size)
            EXPECT_GT(page, least);
        else
            EXPECT_EQ(page, least);
        // Example for w = 500 and page = 140: the tabs take 0 to 174, both panels lie from 4, 28
        // to 494, 168, and the list fills the rest from 174 down to h. The tab control and the
        // list thus meet without a gap or an overlap.
        struct Expected {
            HWND window;
            RECT rect;
        } expected[] = {
            {panelTabs, {0, 0, w, 28 + page + 6}},
            {basicInfoPanel, {4, 28, 4 + w - 10, 28 + page}},
            {healthPanel, {4, 28, 4 + w - 10, 28 + page}},
            {exerciseList, {0, 28 + page + 6, w, h}},
        };
        for (const Expected& e : expected) {
            RECT got = childRect(e.window);
            EXPECT_EQ(got.left, e.rect.left);
            EXPECT_EQ(got.top, e.rect.top);
            EXPECT_EQ(got.right, e.rect.right);
            EXPECT_EQ(got.bottom, e.rect.bottom);
        }
    }
}

// Nothing of either panel is cut at the bottom, whatever the window's size: every control ends
// above the bottom of the panel's client area, and the panel above the bottom of the tab
// control's page area.
TEST(DayEditor, EveryControlOfBothPanelsShowsDownToItsBottomAtEveryWindowSize) {
    ASSERT_TRUE(startInMay());
    const UINT sizes[] = {CMD_SIZE_640, CMD_SIZE_800, 0};  // 0: maximised
    for (UINT size : sizes) {
        SCOPED_TRACE(size ? std::to_string(size) : "maximised");
        if (size)
            menuCommand(size);
        else
            ShowWindow(MainWindow, SW_MAXIMIZE);
        pump();
        for (int tab : {0, 1}) {
            // Stops the test when the tab did not change; otherwise a hidden panel would be
            // measured.
            ASSERT_NO_FATAL_FAILURE(chooseTab(tab));
            HWND panel = tab == 0 ? basicInfoPanel : healthPanel;
            RECT page;
            GetClientRect(panelTabs, &page);
            // With FALSE the message shrinks the control's rectangle to the area below the tab
            // labels, in place.
            SendMessageA(panelTabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
            // The rectangles come from different windows, so they are all brought to screen
            // coordinates before they are compared.
            MapWindowPoints(panelTabs, nullptr, reinterpret_cast<POINT*>(&page), 2);
            RECT window, client;
            GetWindowRect(panel, &window);
            GetClientRect(panel, &client);
            MapWindowPoints(panel, nullptr, reinterpret_cast<POINT*>(&client), 2);
            EXPECT_LE(window.bottom, page.bottom) << "panel " << tab;
            // Goes through the direct children of the panel until GetWindow gives null. Controls
            // added later are covered without a change here.
            for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT rect;
                GetWindowRect(child, &rect);
                // The bottom of a rectangle is the first row outside it, so a control that ends
                // exactly at the client's bottom is still shown whole.
                EXPECT_LE(rect.bottom, client.bottom)
                    << "control " << GetDlgCtrlID(child) << " '" << text(child) << "' of panel " << tab;
            }
        }
    }
}

// The nutrition edits show the largest value of their fields (2147483647, ten digits) whole
// inside their group box, beside their labels; the labels, the other group boxes and their
// buttons stay where they were.
TEST(DayEditor, TheNutritionEditsShowTheirLargestValueWholeWithTheRestInPlace) {
    ASSERT_TRUE(startInMay());
    ASSERT_NO_FATAL_FAILURE(chooseTab(1));
    HWND panel = healthPanel;
    // The four nutrition labels have to stay first in this table, because the end of the test uses
    // placed[0] to placed[3] as the labels.
    struct Placed {
        HWND window;
        int x, y;  // where it stays, in dialog units
    } placed[] = {
        {staticNamed(panel, "総摂取カロリー"), 9, 15},
        {staticNamed(panel, "蛋白質量(g)"), 9, 28},
        {staticNamed(panel, "炭水化物量(g)"), 9, 42},
        {staticNamed(panel, "摂取脂肪量(g)"), 9, 57},
        {healthItem(IDC_NUTRITION_GROUP), 3, 3},
        {healthItem(IDC_CONDITION_GROUP), 120, 3},
        {healthItem(IDC_SUPPLEMENT_GROUP), 177, 3},
        {healthItem(IDC_CONDITION_FIRST), 127, 14},
        {healthItem(IDC_CONDITION_LAST), 127, 56},
        {healthItem(IDC_SUPPLEMENT_FIRST), 183, 15},
        {healthItem(IDC_CREATINE_CHECK), 183, 57},
    };
    for (const Placed& p : placed) {
        ASSERT_NE(p.window, nullptr);
        // Converts the template position into pixels of this panel. The size of 1 by 1 is a
        // filler, as just left and top are compared.
        RECT place = dialogUnits(panel, p.x, p.y, 1, 1);
        RECT rect = rectIn(panel, p.window);
        EXPECT_EQ(rect.left, place.left) << text(p.window);
        EXPECT_EQ(rect.top, place.top) << text(p.window);
    }
    // Measured once, after the positions were checked: the group has to end before the condition
    // group to its right, and each edit has to lie inside it.
    RECT group = rectIn(panel, healthItem(IDC_NUTRITION_GROUP));
    EXPECT_FALSE(overlap(group, rectIn(panel, healthItem(IDC_CONDITION_GROUP))));
    for (int k = 0; k < 4; ++k) {
        // Relies on the ids of the four edits being consecutive, from calories to fat.
        HWND edit = healthItem(IDC_CALORIES_EDIT + k);
        SCOPED_TRACE(k);
        SetWindowTextA(edit, "2147483647");
        RECT client;
        GetClientRect(edit, &client);
        DWORD margins = static_cast<DWORD>(SendMessageA(edit, EM_GETMARGINS, 0, 0));
        // EM_GETMARGINS returns the left margin in the low word and the right one in the high
        // word; what remains of the client width must hold the ten digits.
        EXPECT_GE(client.right - LOWORD(margins) - HIWORD(margins), textWidth(edit, "2147483647"));
        LRESULT first = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
        // Character 9 is the tenth and last digit. The message gives the left edge of a character,
        // so the width of the closing "7" is added below to get where the text ends.
        LRESULT last = SendMessageA(edit, EM_POSFROMCHAR, 9, 0);
        // The coordinates are signed 16-bit values. Text scrolled to the left gives a negative
        // position, and without the cast -12 would read as 65524 and pass.
        EXPECT_GE(static_cast<short>(LOWORD(first)), 0);
        EXPECT_LE(static_cast<short>(LOWORD(last)) + textWidth(edit, "7"), client.right);
        RECT rect = rectIn(panel, edit);
        RECT inside;
        // The edit lies inside the group just when the intersection of the two rectangles is the
        // edit's own rectangle.
        IntersectRect(&inside, &rect, &group);
        EXPECT_TRUE(EqualRect(&inside, &rect)) << "the edit reaches out of its group box";
        for (int l = 0; l < 4; ++l) EXPECT_FALSE(overlap(rect, rectIn(panel, placed[l].window))) << l;
    }
}

// One case for each kind of input, run one after another in the same program. The mark is taken
// away before each action, so a case cannot pass on the mark of the one before it.
TEST(DayEditor, EveryKindOfPanelInputMarksTheDocumentModified) {
    ASSERT_TRUE(startInMay());
    struct Case {
        const char* what;
        int tab;
        std::function<void()> act;
    };
    // Both helpers return an action that is run later, in the loop. It captures by copy because
    // the helper's parameters are gone by then.
    auto typing = [](HWND edit, const char* value) { return [=] { typeInto(edit, value); }; };
    auto clicking = [](HWND button) { return [=] { clickCenter(button); }; };
    HWND targetList = basicItem(IDC_TARGET_LIST);
    const Case cases[] = {
        {"height", 0, typing(basicItem(IDC_HEIGHT_EDIT), "170")},
        {"weight", 0, typing(basicItem(IDC_WEIGHT_EDIT), "70")},
        {"body fat", 0, typing(basicItem(IDC_BODYFAT_EDIT), "20")},
        {"memo", 0, typing(basicItem(IDC_MEMO_EDIT), "メモ")},
        {"high intensity", 0, clicking(basicItem(IDC_INTENSITY_FIRST))},
        {"other intensity", 0, clicking(basicItem(IDC_INTENSITY_LAST))},
        {"target item", 0,
         [=] {
             // The item's rectangle is asked for when the action runs, with the basic panel
             // showing.
             RECT rect = {};
             SendMessageA(targetList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect));
             click(targetList, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
         }},
        {"calories", 1, typing(healthItem(IDC_CALORIES_EDIT), "2000")},
        {"protein", 1, typing(healthItem(IDC_PROTEIN_EDIT), "120")},
        {"carbohydrate", 1, typing(healthItem(IDC_CARBOHYDRATE_EDIT), "250")},
        {"fat", 1, typing(healthItem(IDC_FAT_EDIT), "60")},
        {"condition", 1, clicking(healthItem(IDC_CONDITION_FIRST))},
        {"supplement", 1, clicking(healthItem(IDC_CREATINE_CHECK))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tab is changed before the mark is cleared, and the caption is checked once more, so
        // that a mark can come from the action alone.
        chooseTab(c.tab);
        clearMark();
        ASSERT_EQ(text(MainWindow), kTitleClean);
        c.act();
        EXPECT_TRUE(waitUntil(titleMarked, 3000)) << text(MainWindow);
        EXPECT_TRUE(isModified);
    }
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(DayEditor, LeanBodyMassFollowsWeightAndBodyFatAsTheyAreTyped) {
    ASSERT_TRUE(startInMay());
    // Whole inputs give a whole result: 65 kept at 83 percent is 53.95 and shows 53. With a
    // decimal, 72.4 and 15.3 give 61.3228, shown as 61.3, and 70 and 20.5 give 55.65, shown as
    // 55.6. Body fat of 0 or above 100, or an empty weight, leaves the field empty, while body fat
    // of exactly 100 shows 0.
    struct Case {
        const char* weight;
        const char* bodyFat;
        const char* lean;
    } cases[] = {
        {"70", "20", "56"}, {"65", "17", "53"}, {"1", "50", "0"},   {"80", "100", "0"},
        {"70", "0", ""},    {"70", "101", ""},  {"", "20", ""},
        // With a decimal in either value, one decimal cut towards zero.
        {"72.4", "15.3", "61.3"}, {"62.5", "20", "50"}, {"70", "20.5", "55.6"},
        {"0.01", "50", "0"},      {"72.4", "100", "0"}, {"72.4", "100.1", ""},
        {"9999", "1", "9899"},
    };
    HWND weight = basicItem(IDC_WEIGHT_EDIT);
    HWND bodyFat = basicItem(IDC_BODYFAT_EDIT);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weight) + "/" + c.bodyFat);
        // Typing the weight last shows that both edits drive the value.
        typeInto(bodyFat, c.bodyFat);
        // An empty weight empties the result, so what is read afterwards cannot be left over from
        // the previous text.
        typeInto(weight, "");
        typeInto(weight, c.weight);
        pump();
        EXPECT_EQ(itemText(basicInfoPanel, IDC_LEANMASS_EDIT), c.lean);
        // The same values in the other order: now the body fat is the last change and has to bring
        // the result about.
        typeInto(weight, "");
        typeInto(bodyFat, "");
        typeInto(weight, c.weight);
        typeInto(bodyFat, c.bodyFat);
        pump();
        EXPECT_EQ(itemText(basicInfoPanel, IDC_LEANMASS_EDIT), c.lean);
    }
    // The value is shown only: it never reaches the model.
    commitCurrentDay();
    // These are the values of the last row in the table, so a row added after it changes what is
    // expected here.
    EXPECT_EQ(monthProject.days[2].weight, 9999);
    EXPECT_EQ(monthProject.days[2].bodyFat, 1);
}

TEST(DayEditor, TextLimitsOfTheBasicPanel) {
    ASSERT_TRUE(startInMay());
    typeInto(basicItem(IDC_HEIGHT_EDIT), "12345");  // more digits than the edit shows
    // Text too long for the height is refused as a whole and not cut to "1234". The memo below
    // behaves differently: of 300 characters it keeps the first 255.
    EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), "");
    typeInto(basicItem(IDC_HEIGHT_EDIT), "1234");
    EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), "1234");
    typeInto(basicItem(IDC_MEMO_EDIT), std::string(300, 'm'));
    EXPECT_EQ(itemText(basicInfoPanel, IDC_MEMO_EDIT), std::string(255, 'm'));
    // Ten digits have to fit, since the largest value of the field, 2147483647, has that many. The
    // edit is filled while its panel is hidden.
    typeInto(healthItem(IDC_CALORIES_EDIT), "1234567890");
    EXPECT_EQ(itemText(healthPanel, IDC_CALORIES_EDIT), "1234567890");
}

// A dialog manager turns Enter into the default button or IDOK and Escape into IDCANCEL. The
// panels must not close, hide, lose the focus or change a text because of that.
TEST(DayEditor, EnterAndEscapeInAPanelDoNothing) {
    ASSERT_TRUE(startInMay());
    // Condition 2 is the one chosen at start-up, so giving its button the focus does not amount to
    // a new choice.
    struct Case {
        int tab;
        HWND panel;
        HWND control;
    } cases[] = {
        {0, basicInfoPanel, basicItem(IDC_HEIGHT_EDIT)},
        {0, basicInfoPanel, basicItem(IDC_TARGET_LIST)},
        {1, healthPanel, healthItem(IDC_CALORIES_EDIT)},
        {1, healthPanel, healthItem(IDC_CONDITION_FIRST + 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetDlgCtrlID(c.control));
        chooseTab(c.tab);
        // The focus is set directly, since a click would change a selection and with it the
        // modified flag that is checked below.
        SetFocus(c.control);
        ASSERT_EQ(GetFocus(), c.control);
        std::string before = text(c.control);
        for (WORD key : {VK_RETURN, VK_ESCAPE}) {
            keys({key});
            ASSERT_TRUE(inputHandled());
            EXPECT_TRUE(IsWindow(c.panel));
            EXPECT_TRUE(IsWindowVisible(c.panel));
            EXPECT_EQ(GetFocus(), c.control);
            EXPECT_EQ(text(c.control), before);
            EXPECT_FALSE(isModified);
            EXPECT_TRUE(IsWindowVisible(MainWindow));
        }
    }
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(DayEditor, EveryPanelValueStaysWithItsDayAcrossDaySwitchesWithoutAMark) {
    ASSERT_TRUE(startInMay());
    enterPanelValues(kFirstDay);
    clickDay(5);
    // Day 5 has to show the start values, which proves that nothing typed for day 2 stayed in the
    // controls.
    expectPanelValues(kStartDay, "a day never edited");
    enterPanelValues(kSecondDay);
    // Typing has marked the document. The mark is cleared here so that the check after the two
    // switches shows whether switching and storing set it again.
    clearMark();

    clickDay(2);
    expectPanelValues(kFirstDay, "first day again");
    clickDay(5);
    expectPanelValues(kSecondDay, "second day again");
    EXPECT_EQ(text(MainWindow), kTitleClean);
    EXPECT_FALSE(isModified);

    const DayRecord& first = monthProject.days[2];
    // Compared as whole numbers of the smallest unit, which avoids floating point: 172.5 in tenths
    // is 1725, 70.25 in hundredths is 7025.
    EXPECT_EQ(fixedUnits(dayHeight(first), kBodyPlaces), 1725u);
    EXPECT_EQ(fixedUnits(dayWeight(first), kWeightPlaces), 7025u);
    EXPECT_EQ(fixedUnits(dayBodyFat(first), kBodyPlaces), 205u);
    EXPECT_EQ(first.calories, 40000);
    EXPECT_EQ(first.protein, 2147483647);
    EXPECT_EQ(first.targets, 0x31);
    EXPECT_EQ(first.supplements, 0x09);
    EXPECT_EQ(first.intensity, 0);
    EXPECT_EQ(first.condition, 1);
    EXPECT_STREQ(first.memo, "脚の日\r\nソフト表示");
    EXPECT_TRUE(dialogsSeen().empty());
}

// A body value is stored to its field's decimals and shown again as its shortest decimal; a
// value 0 shows as an empty edit.
TEST(DayEditor, BodyValuesAreStoredWithTheirDecimalsAndShownAsTheShortestDecimal) {
    ASSERT_TRUE(startInMay());
    // The cases cover a trailing zero, a value without a leading digit (".5" is stored as 5 tenths
    // and shown as "0.5"), the largest accepted values, and three spellings of zero.
    struct Case {
        const char* typed[3];  // height, weight, body fat
        uint32_t units[3];     // tenths, hundredths, tenths
        const char* shown[3];
    } cases[] = {
        {{"172.5", "62.50", "15.0"}, {1725, 6250, 150}, {"172.5", "62.5", "15"}},
        {{"60.0", "0.05", ".5"}, {600, 5, 5}, {"60", "0.05", "0.5"}},
        {{"9999.9", "9999.99", "100"}, {99999, 999999, 1000}, {"9999.9", "9999.99", "100"}},
        {{"0.0", "0.", "0"}, {0, 0, 0}, {"", "", ""}},
    };
    const int ids[3] = {IDC_HEIGHT_EDIT, IDC_WEIGHT_EDIT, IDC_BODYFAT_EDIT};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[1]);
        for (int i = 0; i < 3; ++i) typeInto(basicItem(ids[i]), c.typed[i]);
        // Leaving the day stores the edits in its record. Coming back further down fills the edits
        // from that record, so the shown texts have passed through storage.
        clickDay(0);
        const DayRecord& day = monthProject.days[2];
        EXPECT_EQ(fixedUnits(dayHeight(day), kBodyPlaces), c.units[0]);
        EXPECT_EQ(fixedUnits(dayWeight(day), kWeightPlaces), c.units[1]);
        EXPECT_EQ(fixedUnits(dayBodyFat(day), kBodyPlaces), c.units[2]);
        clickDay(2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(itemText(basicInfoPanel, ids[i]), c.shown[i]) << i;
    }
}

TEST(DayEditor, ExerciseCellsAreNarrowedToTheirFieldsOnADaySwitch) {
    ASSERT_TRUE(startInMay());
    // Both are longer than their fields, which hold 59 bytes of name and 255 bytes of note besides
    // the terminating zero.
    std::string longName(70, 'n');
    std::string longNote(300, 'o');
    // Full-width texts whose cut falls inside a character: 35 "ア" (70 bytes), 150 "ソ".
    std::string wideName, wideNote;
    // The cut must not split a two-byte character: 59 bytes hold 29 whole ones, which is 58 bytes,
    // and 255 bytes hold 127, which is 254.
    for (int i = 0; i < 35; ++i) wideName += "ア";
    for (int i = 0; i < 150; ++i) wideNote += "ソ";
    // Out-of-range input is narrowed, not rejected. Weight, repetitions and sets keep the low 16
    // bits, so 65536 becomes 0, 65537 becomes 1 and -1 becomes 65535. The number is held at
    // 2147483647 instead. Digits are read up to the first character that does not fit: " 12kg"
    // gives 12 and "x" gives 0. An unknown body part becomes the first one of the catalog.
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> shown;
    } cases[] = {
        {{"70000", longName, "胸筋郡", "65536", "65537", "7", longNote},
         {"70000", longName.substr(0, 59), "胸筋郡", "0", "1", "7", longNote.substr(0, 255)}},
        {{"-5", "ベンチプレス", "胸筋", " 12kg", "x", "65535", ""},
         {"-5", "ベンチプレス", "上腕二頭筋", "12", "0", "65535", ""}},
        {{"2147483648", "", "その他", "-1", "+8", "0", "ソフト表示"},
         {"2147483647", "", "その他", "65535", "8", "0", "ソフト表示"}},
        {{"4", wideName, "前腕", "1", "1", "1", wideNote},
         {"4", wideName.substr(0, 58), "前腕", "1", "1", "1", wideNote.substr(0, 254)}},
        // A weight keeps two decimals, cut and never rounded, and shows its shortest decimal.
        {{"5", "", "胸筋郡", "62.50", "1", "1", ""}, {"5", "", "胸筋郡", "62.5", "1", "1", ""}},
        {{"6", "", "胸筋郡", "62.567", "1", "1", ""}, {"6", "", "胸筋郡", "62.56", "1", "1", ""}},
        {{"7", "", "胸筋郡", "60.0", "1", "1", ""}, {"7", "", "胸筋郡", "60", "1", "1", ""}},
        {{"8", "", "胸筋郡", "1.5.5", "1", "1", ""}, {"8", "", "胸筋郡", "1.5", "1", "1", ""}},
    };
    // The texts go into the list as they are. The narrowing is seen after the day was stored and
    // loaded again by the two clicks.
    for (const Case& c : cases) addRow(c.typed);
    clickDay(0);
    EXPECT_EQ(rowCount(exerciseList), 0);
    clickDay(2);
    const int rows = static_cast<int>(std::size(cases));
    // Stops before rows and array elements that do not exist would be read.
    ASSERT_EQ(rowCount(exerciseList), rows);
    for (int row = 0; row < rows; ++row) EXPECT_EQ(rowCells(row), cases[row].shown) << "row " << row;
    const DayRecord& day = monthProject.days[2];
    ASSERT_EQ(day.exerciseCount, static_cast<uint32_t>(rows));
    // Element 4 is the row typed as "62.50", which is 6250 hundredths.
    EXPECT_EQ(fixedUnits(exerciseWeight(day.exercises[4]), kWeightPlaces), 6250u);
    EXPECT_EQ(day.exercises[0].number, 70000);
    EXPECT_EQ(day.exercises[0].bodyPart, 3);
    // Index 0 comes from the text "胸筋", which matches no catalog name.
    EXPECT_EQ(day.exercises[1].bodyPart, 0);
    EXPECT_EQ(day.exercises[2].bodyPart, 10);
    EXPECT_EQ(std::strlen(day.exercises[0].name), 59u);
    EXPECT_EQ(std::strlen(day.exercises[0].note), 255u);
    // The rows were put straight into the list, and neither storing nor loading a day may count as
    // an edit.
    EXPECT_FALSE(isModified);
}

TEST(DayEditor, MemoIsStoredAsAtMost255BytesWithoutHalfACharacter) {
    ASSERT_TRUE(startInMay());
    std::string memo;
    // With "いう" the text has 258 bytes but just 129 characters. The 255-byte field has room for
    // one byte of "い" after the 127 whole characters, and that byte has to be dropped.
    for (int i = 0; i < 127; ++i) memo += "あ";  // 254 bytes
    // The edit's limit counts characters here, so the typed text is longer than the field.
    typeInto(basicItem(IDC_MEMO_EDIT), memo + "いう");
    clickDay(0);
    clickDay(2);
    EXPECT_EQ(itemText(basicInfoPanel, IDC_MEMO_EDIT), memo);
    EXPECT_EQ(std::strlen(monthProject.days[2].memo), 254u);
}

TEST(DayEditor, RowsAreLoadedFromTheDayAndAnEmptiedListStoresNoExercises) {
    ASSERT_TRUE(startInMay());
    // The second entry holds the odd values: a negative number, an empty name, a body part of 200
    // outside the catalog, which shows as the first name, and the largest 16-bit weight.
    setDayExercises(monthProject.days[2], {entry(1, "ベンチプレス", 3, 60, 10, 3, "フォーム"),
                      entry(-7, "", 200, 65535, 0, 1, "")});
    // Brings the changed model into the controls. It has to run before any day switch, which would
    // store the old contents of the controls over the model.
    showLoadedProject();
    ASSERT_EQ(rowCount(exerciseList), 2);
    EXPECT_EQ(rowCells(0), (std::vector<std::string>{"1", "ベンチプレス", "胸筋郡", "60", "10",
                                                     "3", "フォーム"}));
    EXPECT_EQ(rowCells(1), (std::vector<std::string>{"-7", "", "上腕二頭筋", "65535", "0", "1",
                                                     ""}));
    EXPECT_EQ(text(MainWindow), kTitleClean);

    // Registered before the command, because the question is modal and holds the command up until
    // it is answered.
    onNextDialog([](HWND box) { pressButton(box, IDYES); });  // delete both rows?
    menuCommand(CMD_DELETE_ALL_EXERCISES);
    EXPECT_EQ(rowCount(exerciseList), 0);
    // The model is empty as soon as the command is done. The two clicks then show that storing an
    // empty list leaves no earlier rows behind.
    EXPECT_EQ(monthProject.days[2].exerciseCount, 0u);
    clickDay(3);
    clickDay(2);
    EXPECT_EQ(rowCount(exerciseList), 0);
    EXPECT_EQ(monthProject.days[2].exerciseCount, 0u);
}

TEST(DayEditor, IntensityAndConditionFromOutsideTheirRangesCheckNoButtonAndAreKept) {
    ASSERT_TRUE(startInMay());
    // The buttons stand for 0 to 4 and 0 to 3, so neither value has a button.
    monthProject.days[2].intensity = 7;
    monthProject.days[2].condition = 200;
    showLoadedProject();
    for (int id = IDC_INTENSITY_FIRST; id <= IDC_INTENSITY_LAST; ++id)
        EXPECT_EQ(IsDlgButtonChecked(basicInfoPanel, id), BST_UNCHECKED) << id;
    for (int id = IDC_CONDITION_FIRST; id <= IDC_CONDITION_LAST; ++id)
        EXPECT_EQ(IsDlgButtonChecked(healthPanel, id), BST_UNCHECKED) << id;
    // The day is stored with no button checked in either group. The stored values have to stay as
    // they were and not turn into a default.
    clickDay(0);
    clickDay(2);
    EXPECT_EQ(monthProject.days[2].intensity, 7);
    EXPECT_EQ(monthProject.days[2].condition, 200);
}

TEST(DayEditor, FailedArrayRequestKeepsTheDayAsItWasAndSaysSo) {
    ASSERT_TRUE(startInMay());
    // The model is set up directly and then shown, which gives the day a known stored state that
    // differs from the later edits.
    monthProject.days[2].height = 170;
    setDayExercises(monthProject.days[2], {entry(1, "スクワット", 6, 100, 5, 5, "深く"),
                      entry(2, "レッグカール", 7, 40, 12, 3, "")});
    showLoadedProject();
    // The user changes the day: one row less, another height.
    lvDeleteRow(exerciseList, 0);
    typeInto(basicItem(IDC_HEIGHT_EDIT), "180");

    HWND owner = nullptr;
    bool onlyOk = false;
    // The handler writes to the locals by reference. That works because the test waits for the
    // dialog to be done before it goes on, so they are still alive.
    onNextDialog([&](HWND box) {
        owner = GetWindow(box, GW_OWNER);
        onlyOk = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDNO) && !GetDlgItem(box, IDYES);
        pressButton(box, IDOK);
    });
    // Armed as late as possible, right before the switch that stores the day, so that the failure
    // hits this request and not one made during the set-up.
    failNextDayArrayForTesting();
    clickDay(4);
    ASSERT_TRUE(waitUntil(dialogsDone));

    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].caption, "メモリの確保に失敗しました。");
    EXPECT_EQ(dialogsSeen()[0].text, "Error");
    EXPECT_EQ(owner, MainWindow);
    EXPECT_TRUE(onlyOk);

    const DayRecord& day = monthProject.days[2];
    // Storing is all or nothing: the two old rows are still there, and the height is 170 although
    // 180 was typed and needs no array.
    ASSERT_EQ(day.exerciseCount, 2u);
    ASSERT_NE(day.exercises, nullptr);
    EXPECT_STREQ(day.exercises[0].name, "スクワット");
    EXPECT_STREQ(day.exercises[1].name, "レッグカール");
    EXPECT_EQ(day.height, 170);

    // Coming back shows the stored day, so the edits that could not be stored are gone from the
    // controls as well.
    clickDay(2);
    EXPECT_EQ(rowCount(exerciseList), 2);
    EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), "170");
}

TEST(DayEditor, StatusBarNamesEachPopupItemAndClearsWhenTheMenuCloses) {
    ASSERT_TRUE(startInMay());
    const auto& cases = uiText::kExercisePopupHelps;
    HMENU menu = exercisePopupMenu;
    for (const uiText::CommandText& c : cases) {
        // WM_MENUSELECT carries the item id in the low word, the flags in the high word and the
        // menu in the second parameter. Sending it directly tests the help without opening a menu.
        SendMessageA(DayEditorPane, WM_MENUSELECT, MAKEWPARAM(c.command, MF_HILITE),
                     reinterpret_cast<LPARAM>(menu));
        EXPECT_EQ(statusHelp(), c.text) << c.command;
    }
    // A separator, a command without help and a high word that is not the id show no help: the
    // help of the item highlighted before them goes.
    for (WPARAM other : {MAKEWPARAM(0, MF_SEPARATOR | MF_HILITE), MAKEWPARAM(CMD_DELETE_ALL_EXERCISES, MF_HILITE),
                         MAKEWPARAM(CMD_NEW, MF_HILITE), MAKEWPARAM(7, CMD_ADD_EXERCISE)}) {
        // A known help text is shown before each of the cases, so that the empty text afterwards
        // is a real change and not left from the previous round.
        const uiText::CommandText& last = cases[std::size(cases) - 1];
        SendMessageA(DayEditorPane, WM_MENUSELECT, MAKEWPARAM(last.command, MF_HILITE),
                     reinterpret_cast<LPARAM>(menu));
        ASSERT_EQ(statusHelp(), last.text);
        SendMessageA(DayEditorPane, WM_MENUSELECT, other, reinterpret_cast<LPARAM>(menu));
        EXPECT_EQ(statusHelp(), "") << std::hex << other;
    }
    // TRUE marks the end of a shortcut menu, as opposed to the menu bar.
    SendMessageA(DayEditorPane, WM_EXITMENULOOP, TRUE, 0);
    EXPECT_EQ(statusHelp(), "");
}

// The popup as the user opens it with a right click on the list: the highlighted first item
// shows its help, and closing the menu clears it.
TEST(DayEditor, HighlightingTheAddItemOfThePopupShowsItsHelp) {
    ASSERT_TRUE(startInMay());
    ASSERT_TRUE(bringToFront());
    // The timer callback is a plain function pointer and its lambda cannot capture, so what it
    // shares with the test is static. Statics outlive the test, hence the reset in case it runs
    // again in the same process.
    static std::string seenWhileOpen;
    static int step;
    seenWhileOpen.clear();
    step = 0;
    // While the popup is open the thread sits in the menu's own message loop and the click may not
    // return. That loop still dispatches timer messages, so the callback can operate the menu from
    // inside.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        // #32768 is the window class of popup menus in Windows.
        HWND menu = FindWindowA("#32768", nullptr);
        bool open = menu && IsWindowVisible(menu);
        // Step 0 waits for the menu and presses Down to highlight the first item. Step 1 waits for
        // its help, keeps the text and closes the menu. Step 2 does nothing more, so no key is
        // sent twice.
        if (step == 0 && open) {
            keys({VK_DOWN});
            step = 1;
        } else if (step == 1 && !statusHelp().empty()) {
            seenWhileOpen = statusHelp();
            keys({VK_ESCAPE});
            step = 2;
        }
    });
    RECT list;
    GetClientRect(exerciseList, &list);
    // The list is empty at start-up, so a point near its bottom lies below any row.
    click(exerciseList, list.right / 2, list.bottom - 20, true);
    bool closed = waitUntil([] {
        HWND menu = FindWindowA("#32768", nullptr);
        return step == 2 && !(menu && IsWindowVisible(menu));
    });
    // Stopped before the ASSERT, which would otherwise leave the test with the timer still
    // running.
    KillTimer(nullptr, timer);
    ASSERT_TRUE(closed) << "step " << step;
    EXPECT_EQ(seenWhileOpen, "新しいエクササイズを追加します");
    pump();
    EXPECT_EQ(statusHelp(), "");
    EXPECT_TRUE(dialogsSeen().empty());
}

// The popup's commands arrive at the pane and run whatever has the focus.
TEST(DayEditor, PopupCommandsReachTheirListOperations) {
    ASSERT_TRUE(startInMay());
    using Rows = std::vector<std::string>;  // the names, top to bottom
    auto names = [] {
        Rows shown;
        for (int row = 0; row < rowCount(exerciseList); ++row)
            shown.push_back(cell(exerciseList, row, 1));
        return shown;
    };
    auto numbers = [] {
        Rows shown;
        for (int row = 0; row < rowCount(exerciseList); ++row)
            shown.push_back(cell(exerciseList, row, 0));
        return shown;
    };
    // Each check describes the list after its command ran on rows A, B, C numbered 7, 8, 9 with B
    // selected. Moving up gives B, A, C; duplicating or pasting the one row gives four.
    struct Case {
        UINT command;
        std::function<void()> check;
    } cases[] = {
        {CMD_MOVE_UP, [&] { EXPECT_EQ(names(), (Rows{"B", "A", "C"})); }},
        {CMD_MOVE_DOWN, [&] { EXPECT_EQ(names(), (Rows{"A", "C", "B"})); }},
        {CMD_DELETE_EXERCISES, [&] { EXPECT_EQ(names(), (Rows{"A", "C"})); }},
        {CMD_DUPLICATE_EXERCISES, [&] { EXPECT_EQ(rowCount(exerciseList), 4); }},
        {CMD_RENUMBER_EXERCISES, [&] { EXPECT_EQ(numbers(), (Rows{"1", "2", "3"})); }},
        {CMD_SELECT_ALL,
         [&] {
             for (int row = 0; row < 3; ++row) EXPECT_TRUE(rowSelected(exerciseList, row));
         }},
        {CMD_COPY,
         [&] {
             EXPECT_EQ(exerciseClipboardCount(), 1);
             EXPECT_EQ(names(), (Rows{"A", "B", "C"}));
         }},
        {CMD_CUT,
         [&] {
             EXPECT_EQ(exerciseClipboardCount(), 1);
             EXPECT_EQ(names(), (Rows{"A", "C"}));
         }},
        {CMD_PASTE, [&] { EXPECT_EQ(rowCount(exerciseList), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case starts from the same three rows, whatever the previous command did to the
        // list.
        clearExerciseList();
        addRow({"7", "A", "前腕", "1", "1", "1", ""});
        addRow({"8", "B", "前腕", "2", "2", "2", ""});
        addRow({"9", "C", "前腕", "3", "3", "3", ""});
        lvSetState(exerciseList, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Paste fills the clipboard itself, so it does not depend on the copy and cut cases that
        // ran before it.
        if (c.command == CMD_PASTE) {
            SendMessageA(DayEditorPane, WM_COMMAND, CMD_COPY, 0);
            ASSERT_EQ(exerciseClipboardCount(), 1);
        }
        // The focus is put outside the exercise list on purpose, so that a command which looks at
        // the focus fails.
        SetFocus(dayList);
        SendMessageA(DayEditorPane, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        pump();
        c.check();
    }
    // Deleting a selected row is among these commands, so it has to work without a question,
    // unlike deleting all rows.
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(DayEditor, AddAndEditFromThePopupGiveTheFocusBack) {
    ASSERT_TRUE(startInMay());
    addRow({"1", "A", "前腕", "1", "1", "1", ""});
    lvSetState(exerciseList, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (UINT command : {CMD_ADD_EXERCISE, CMD_EDIT_EXERCISES}) {
        SCOPED_TRACE(command);
        // The record of dialogs is emptied for each command, so the count of one below belongs to
        // this command.
        clearDialogsSeen();
        SetFocus(dayList);
        onNextDialog([](HWND dialog) { pressButton(dialog, IDCANCEL); });
        // Posted, not sent: the dialog is modal, and a sent message would not return until it is
        // closed, so the wait below would start too late.
        PostMessageA(DayEditorPane, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        ASSERT_TRUE(waitUntil(dialogsDone));
        ASSERT_EQ(dialogsSeen().size(), 1u);
        EXPECT_TRUE(dialogsSeen()[0].expected);
        // Cancelling has to return the focus to the window that had it before, here the day list,
        // and leave the row count alone.
        EXPECT_EQ(GetFocus(), dayList);
        EXPECT_EQ(rowCount(exerciseList), 1);
    }
}

// Tab and Shift+Tab move through the fields of a panel and out of it at its first and last
// controls.
TEST(DayEditor, TabAndShiftTabLeaveThePanelsAtTheirFirstAndLastControls) {
    ASSERT_TRUE(startInMay());
    // Tab enters a group of radio buttons at the checked one, so the expected target depends on
    // the intensity chosen at start-up and is looked up instead of fixed.
    HWND checkedIntensity = nullptr;
    for (int id = IDC_INTENSITY_FIRST; id <= IDC_INTENSITY_LAST; ++id)
        if (IsDlgButtonChecked(basicInfoPanel, id) == BST_CHECKED) checkedIntensity = basicItem(id);
    ASSERT_NE(checkedIntensity, nullptr);
    // The edges lead to the tabs going backwards and to the exercise list going forwards. The
    // other cases, such as Shift+Tab on the creatine box, check that moves inside a panel still
    // work on those same controls.
    struct Case {
        const char* what;
        int tab;
        HWND from;
        bool shift;
        HWND to;
    } cases[] = {
        {"height, Tab", 0, basicItem(IDC_HEIGHT_EDIT), false, basicItem(IDC_WEIGHT_EDIT)},
        {"height, Shift+Tab", 0, basicItem(IDC_HEIGHT_EDIT), true, panelTabs},
        // The lean body mass is only shown: Tab passes it by, to the intensity chosen.
        {"body fat, Tab", 0, basicItem(IDC_BODYFAT_EDIT), false, checkedIntensity},
        {"intensity, Shift+Tab", 0, checkedIntensity, true, basicItem(IDC_BODYFAT_EDIT)},
        {"memo, Tab", 0, basicItem(IDC_MEMO_EDIT), false, exerciseList},
        {"calories, Tab", 1, healthItem(IDC_CALORIES_EDIT), false, healthItem(IDC_PROTEIN_EDIT)},
        {"calories, Shift+Tab", 1, healthItem(IDC_CALORIES_EDIT), true, panelTabs},
        {"creatine, Tab", 1, healthItem(IDC_CREATINE_CHECK), false, exerciseList},
        {"creatine, Shift+Tab", 1, healthItem(IDC_CREATINE_CHECK), true,
         healthItem(IDC_SUPPLEMENT_FIRST + 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooseTab(c.tab);
        // Set directly for each case, so a failed move does not shift the starting point of the
        // next one.
        SetFocus(c.from);
        ASSERT_EQ(GetFocus(), c.from);
        if (c.shift)
            keys({VK_SHIFT, VK_TAB});
        else
            keys({VK_TAB});
        EXPECT_TRUE(waitUntil([&] { return GetFocus() == c.to; }, 3000)) << GetDlgCtrlID(GetFocus());
    }
    // The memo keeps no tab character from the key that left it.
    EXPECT_EQ(itemText(basicInfoPanel, IDC_MEMO_EDIT), "");
}

TEST(DayEditor, ClosingPutsTheEdgeControlsBackToTheirOwnProcedures) {
    ASSERT_TRUE(startInMay());
    // The first and the last control of each panel, which have their own window procedure so that
    // Tab can leave the panel there.
    HWND edges[4] = {basicItem(IDC_HEIGHT_EDIT), basicItem(IDC_MEMO_EDIT),
                     healthItem(IDC_CALORIES_EDIT), healthItem(IDC_CREATINE_CHECK)};
    // Controls of the same kind without the special procedure, for comparison by position. The
    // weight edit stands for both edits of the basic panel, and the first supplement box for the
    // creatine box.
    HWND plain[4] = {basicItem(IDC_WEIGHT_EDIT), basicItem(IDC_WEIGHT_EDIT),
                     healthItem(IDC_PROTEIN_EDIT), healthItem(IDC_SUPPLEMENT_FIRST)};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(GetWindowLongPtrA(edges[i], GWLP_WNDPROC), GetWindowLongPtrA(plain[i], GWLP_WNDPROC));
    // Called directly here to see its effect while the windows still exist.
    unsubclassPanelEdges();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetWindowLongPtrA(edges[i], GWLP_WNDPROC), GetWindowLongPtrA(plain[i], GWLP_WNDPROC));
    // Without the edge procedure Shift+Tab in the height edit is the dialog manager's again.
    ASSERT_TRUE(bringToFront());
    SetFocus(edges[0]);
    keys({VK_SHIFT, VK_TAB});
    ASSERT_TRUE(inputHandled());
    EXPECT_NE(GetFocus(), panelTabs);
}

TEST(DayEditor, SavedFileBringsBackEveryPanelValueOfTwoDays) {
    ASSERT_TRUE(startInMay());
    enterPanelValues(kFirstDay);
    // The row is added while day 2 is current and stored with it by the click on day 6.
    addRow({"1", "デッドリフト", "背筋郡", "140", "3", "1", "腰に注意"});
    clickDay(6);
    enterPanelValues(kSecondDay);
    std::string path = programFolder() + "\\二日分.pjt";
    // The answer is prepared before the command, since the file dialog holds the command up until
    // it is answered.
    answerFileDialog(path);
    menuCommand(CMD_SAVE_AS);
    ASSERT_TRUE(fileExists(path));

    onNextDialog([](HWND dialog) { pressButton(dialog, IDOK); });
    menuCommand(CMD_NEW);
    // Proves that the month was emptied, so the values found after opening must come from the
    // file.
    expectPanelValues(kStartDay, "after New");

    answerFileDialog(path);
    menuCommand(CMD_OPEN);
    ASSERT_EQ(std::string(documentPath), path);
    // Day 6 was current when the file was saved, and opening brings it back as the current day.
    ASSERT_EQ(monthProject.currentDay, 6);
    expectPanelValues(kSecondDay, "second day from the file");
    clickDay(2);
    expectPanelValues(kFirstDay, "first day from the file");
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(rowCells(0), (std::vector<std::string>{"1", "デッドリフト", "背筋郡", "140", "3",
                                                     "1", "腰に注意"}));
    EXPECT_FALSE(isModified);
}

TEST(DayEditor, TheTabsAndEveryControlWithoutAFontOfItsOwnDrawInTheDayPanelsFont) {
    ASSERT_TRUE(startInMay());
    HFONT panelFont = fontOf(basicInfoPanel);
    ASSERT_NE(panelFont, nullptr);
    EXPECT_EQ(fontOf(panelTabs), panelFont);
    LOGFONTA tabs = {};
    LOGFONTA health = {};
    GetObjectA(fontOf(panelTabs), sizeof(tabs), &tabs);
    // Compared by height and face name and not by handle, because two font handles can stand for
    // the same font.
    GetObjectA(fontOf(healthPanel), sizeof(health), &health);
    EXPECT_EQ(tabs.lfHeight, health.lfHeight);
    EXPECT_STREQ(tabs.lfFaceName, health.lfFaceName);
    // Each label fits its tab in that font.
    const char* labels[2] = {"基本情報", "健康管理"};
    for (int tab = 0; tab < 2; ++tab) {
        RECT rect = {};
        SendMessageA(panelTabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&rect));
        // Measured with the tab control's own font; a tab sized for a smaller font would cut its
        // label.
        EXPECT_GE(rect.right - rect.left, textWidth(panelTabs, labels[tab])) << labels[tab];
    }

    // No control of the window is left to the system font.
    HWND toolTips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    HWND dayHeader = reinterpret_cast<HWND>(SendMessageA(dayList, LVM_GETHEADER, 0, 0));
    HWND exerciseHeader = reinterpret_cast<HWND>(SendMessageA(exerciseList, LVM_GETHEADER, 0, 0));
    struct Control {
        const char* name;
        HWND window;
    } controls[] = {{"status bar", statusBar},      {"toolbar", toolbar},
                    {"tooltips", toolTips},         {"day list", dayList},
                    {"day list header", dayHeader}, {"exercise list", exerciseList},
                    {"exercise list header", exerciseHeader}};
    for (const Control& control : controls) {
        ASSERT_NE(control.window, nullptr) << control.name;
        // A null font is what a control reports when it draws in the system font.
        EXPECT_NE(fontOf(control.window), nullptr) << control.name;
    }
}
