// The command surface: menus, accelerators, toolbar, status bar, title and the New command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"

using namespace harness;

namespace {

// One menu entry, in the same shape whether itemsOf read it from a live menu or a test wrote it as
// the expected value, so that expectItems can compare the two field by field.
struct Item {
    std::string text;  // empty for a separator
    UINT id;
    bool grayed;
};

// Reads a single level by position. An entry that opens a submenu is returned like any other item,
// and what it opens needs a call of its own with the GetSubMenu handle.
std::vector<Item> itemsOf(HMENU menu) {
    std::vector<Item> items;
    // GetMenuItemCount gives -1 for a handle that is not a menu; the loop then does not run and
    // the list comes back empty, which expectItems reports as a size mismatch.
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        MENUITEMINFOA info = {};
        // The structure's size has to be set before the call, because Windows uses it to tell
        // which layout it was handed.
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        // This field goes both ways: the size of the buffer going in, the length of the text
        // coming out. Building info and text anew in each round keeps one item's length from
        // limiting the next.
        info.cch = sizeof(text);
        GetMenuItemInfoA(menu, i, TRUE, &info);
        bool separator = (info.fType & MFT_SEPARATOR) != 0;
        // A separator is reduced to empty text and id 0, whatever the menu stores for it, so that
        // {"", 0, false} describes it in the expected lists.
        items.push_back({separator ? "" : text, separator ? 0 : info.wID,
                         (info.fState & MFS_GRAYED) != 0});
    }
    return items;
}

// Compares size, then order, text, id and gray state. A failed ASSERT here returns from this
// helper alone, so the calling test goes on to its next menu.
void expectItems(HMENU menu, const std::vector<Item>& expected) {
    std::vector<Item> actual = itemsOf(menu);
    // Has to be fatal: the loop below indexes actual by the length of expected and would read past
    // its end if the menu were shorter.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text) << "item " << i;
        // Only entries with text have their id checked. That includes the titles of submenus,
        // which are expected to carry id 0.
        if (!expected[i].text.empty()) {
            EXPECT_EQ(actual[i].id, expected[i].id) << "item " << i;
        }
        EXPECT_EQ(actual[i].grayed, expected[i].grayed) << "item " << i;
    }
}

// SB_GETTEXTA is given no buffer length, so the buffer must simply be larger than any text the
// tests put in the bar; the longest path used here is under 260 bytes.
std::string statusPart(int part) {
    char text[512] = "";
    SendMessageA(statusBar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
    return text;
}

// Sends the message Windows sends while a menu is being walked, without opening one. With MF_POPUP
// in flags, item is a position in menu; otherwise it is a command id. SendMessage returns after
// the window has handled it, so part 0 can be read at once.
void highlight(UINT item, HMENU menu, UINT flags = MF_STRING) {
    SendMessageA(MainWindow, WM_MENUSELECT, MAKEWPARAM(item, flags),
                 reinterpret_cast<LPARAM>(menu));
}

}  // namespace

TEST(Commands, MenusHoldEveryItemInOrderWithExportGrayed) {
    ASSERT_TRUE(startProgram());
    expectItems(GetMenu(MainWindow), {{"ファイル(&F)", 0, false},
                                      {"編集(&E)", 0, false},
                                      {"表示(&V)", 0, false},
                                      {"設定(&O)", 0, false},
                                      {"ヘルプ(&H)", 0, false}});
    // The five titles must open submenus; the comparison above would also pass for plain items
    // with the same text and id 0.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(GetSubMenu(GetMenu(MainWindow), i) != nullptr);
    // The accelerator follows a tab inside the item's text, so comparing the strings checks the
    // shown key names too.
    expectItems(fileMenu, {{"新規作成(&N)...\tCtrl+N", CMD_NEW, false},
                           {"開く(&O)...\tCtrl+O", CMD_OPEN, false},
                           {"", 0, false},
                           {"名前を付けて保存(&A)...", CMD_SAVE_AS, false},
                           {"上書き保存(&S)\tCtrl+S", CMD_SAVE, false},
                           {"", 0, false},
                           {"lsv形式でエクスポート(&E)...", CMD_EXPORT_LSV, true},
                           {"", 0, false},
                           {"テンプレートを開く(&R)...", CMD_OPEN_TEMPLATE, false},
                           {"テンプレートとして保存(&W)...", CMD_SAVE_TEMPLATE, false},
                           {"", 0, false},
                           {"終了(&X)", CMD_EXIT, false}});
    // Nothing to undo or redo in a month just started.
    expectItems(GetSubMenu(GetMenu(MainWindow), 1), {{"元に戻す(&U)\tCtrl+Z", CMD_UNDO, true},
                                                     {"やり直し(&R)\tCtrl+Y", CMD_REDO, true}});
    // 表示 is the third title, position 2. Its only entry opens a second level, which is read
    // separately through GetSubMenu(view, 0).
    HMENU view = GetSubMenu(GetMenu(MainWindow), 2);
    expectItems(view, {{"リサイズ(&R)", 0, false}});
    expectItems(GetSubMenu(view, 0), {{"画面中央に移動", CMD_CENTER, false},
                                      {"800x600", CMD_SIZE_800, false},
                                      {"640x480", CMD_SIZE_640, false}});
    expectItems(GetSubMenu(GetMenu(MainWindow), 3), {{"環境設定(&E)...", CMD_SETTINGS, false}});
    expectItems(GetSubMenu(GetMenu(MainWindow), 4), {{"バージョン情報(&A)...", CMD_ABOUT, false}});
    expectItems(exercisePopupMenu, {{"項目の追加(&I)...", CMD_ADD_EXERCISE, false},
                                    {"項目の編集(&E)...", CMD_EDIT_EXERCISES, false},
                                    {"項目の削除(&D)\tDel", CMD_DELETE_EXERCISES, false},
                                    {"項目を複製して追加(&U)", CMD_DUPLICATE_EXERCISES, false},
                                    {"選択項目を上に移動\tCtrl+R", CMD_MOVE_UP, false},
                                    {"選択項目を下に移動\tCtrl+D", CMD_MOVE_DOWN, false},
                                    {"", 0, false},
                                    {"コピー(&C)\tCtrl+C", CMD_COPY, false},
                                    {"切り取り(&T)\tCtrl+X", CMD_CUT, false},
                                    {"貼り付け(&P)\tCtrl+V", CMD_PASTE, false},
                                    {"全て選択(&A)\tCtrl+A", CMD_SELECT_ALL, false},
                                    {"", 0, false},
                                    {"現在の順位を元にNo.を割り当てる", CMD_RENUMBER_EXERCISES, false}});
    expectItems(dayPopupMenu, {{"備考の編集(&E)...", CMD_EDIT_DATE_NOTE, false}});
}

// Save on a month without a file asks for a name, whichever way it is given: Ctrl+S, the File
// menu's 上書き保存 (enabled whether or not the month has a file) and the toolbar's button. The
// month is then saved there and the focus comes back.
TEST(Commands, SaveOnAMonthWithoutAFileOpensSaveAsFromTheKeyTheMenuAndTheToolbar) {
    enum Way { kCtrlS, kMenu, kToolbar };
    struct Case {
        const char* name;
        Way way;
        // A different name for each way, so that the file left by one round cannot satisfy the
        // fileExists check of the next.
        const char* file;
    } cases[] = {
        {"Ctrl+S", kCtrlS, "key.pjt"},
        {"上書き保存 in the File menu", kMenu, "menu.pjt"},
        {"the toolbar's Save", kToolbar, "toolbar.pjt"},
    };
    ASSERT_TRUE(startProgram());
    std::string folder = settings.projectFolder;
    // The result is ignored because the call also fails when the folder is already there, which is
    // just as good.
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetMonthProject(2024, 5, 3, 170, 65, 15);
        showLoadedProject();
        isModified = true;
        refreshTitle();
        // The case depends on the month having no path; with one, Save would have no reason to ask
        // for a name.
        ASSERT_EQ(documentPath[0], '\0');
        clearDialogsSeen();
        std::string path = folder + "\\" + c.file;
        // The answer is arranged before the command is given, since the file dialog is modal and
        // has to be answered while it is open.
        answerFileDialog(path);
        ASSERT_TRUE(bringToFront());
        // Gives the focus a known owner, which the check after the dialog compares with.
        SetFocus(exerciseList);
        switch (c.way) {
        case kCtrlS: keys({VK_CONTROL, 'S'}); break;
        // Alt+F opens the File menu, then S picks the item marked (&S), 上書き保存. Save As is marked
        // (&A), so the letter is not ambiguous.
        case kMenu: keys({VK_MENU, 'F'}); keys({'S'}); break;
        case kToolbar: {
            RECT button;
            // TB_GETITEMRECT wants a button's index and not its command, hence the conversion
            // first. The rectangle is in the toolbar's client coordinates, and the click goes to
            // its middle.
            LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, CMD_SAVE, 0);
            SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
            click(toolbar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
            break;
        }
        }
        // Both halves are needed: a dialog must have appeared, and it must be finished with,
        // before the saved state is looked at.
        ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }, 10000));
        pump();
        // Exactly one dialog: Save leads straight to Save As, with no question before or after it.
        ASSERT_EQ(dialogsSeen().size(), 1u);
        EXPECT_EQ(dialogsSeen()[0].caption, "名前を付けて保存");
        EXPECT_TRUE(fileExists(path));
        EXPECT_EQ(std::string(documentPath), path);
        EXPECT_FALSE(isModified);
        EXPECT_EQ(text(MainWindow), std::string("Sthenolog [") + c.file + "]");
        EXPECT_EQ(GetFocus(), exerciseList) << "the focus came back";
        // GetMenuState returns -1 for an item that does not exist. That value has the MF_GRAYED
        // bit set, so a missing item fails this check as well.
        EXPECT_FALSE(GetMenuState(fileMenu, CMD_SAVE, MF_BYCOMMAND) & MF_GRAYED);
        // Drops the path just saved to, so that the next way starts from a month without a file
        // again.
        documentPath[0] = '\0';
    }
}

TEST(Commands, MenuHelpShowsInPartZeroAndIsEmptiedWhenTheMenuCloses) {
    ASSERT_TRUE(startProgram());
    for (const uiText::CommandText& c : uiText::kMainMenuHelps) {
        // The export item is highlighted with its grayed flag, as a real menu would report it: a
        // grayed item must show its help too. fileMenu is passed for the whole table, even for
        // commands of other menus.
        highlight(c.command, fileMenu, c.command == CMD_EXPORT_LSV ? MF_GRAYED : MF_STRING);
        EXPECT_EQ(statusPart(0), c.text) << c.command;
    }
    // A resize entry and a menu-bar title have no help: the help of the item highlighted
    // before them goes.
    const char* lastHelp = uiText::textOf(uiText::kMainMenuHelps, CMD_ABOUT);
    HMENU view = GetSubMenu(GetMenu(MainWindow), 2);
    struct Silent {
        UINT item;
        HMENU menu;
        UINT flags;
    } silent[] = {
        {CMD_CENTER, GetSubMenu(view, 0), MF_STRING},
        {CMD_SIZE_800, GetSubMenu(view, 0), MF_STRING},
        {CMD_SIZE_640, GetSubMenu(view, 0), MF_STRING},
        {0, view, MF_POPUP},                // リサイズ
        {2, GetMenu(MainWindow), MF_POPUP},  // 表示
    };
    for (const Silent& s : silent) {
        // Puts a known help in part 0 before each silent entry. Without it, an empty part could
        // mean that nothing had been shown yet, and not that the help was removed.
        highlight(CMD_ABOUT, GetSubMenu(GetMenu(MainWindow), 4));
        ASSERT_EQ(statusPart(0), lastHelp);
        highlight(s.item, s.menu, s.flags);
        EXPECT_EQ(statusPart(0), "") << s.item;
    }
    highlight(CMD_ABOUT, GetSubMenu(GetMenu(MainWindow), 4));
    // Windows sends this when the menu loop ends; FALSE says that it was not a shortcut menu. No
    // highlight message comes before it here, so the emptying is due to this message alone.
    SendMessageA(MainWindow, WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(statusPart(0), "");
}

// Walked with the keyboard as a user does: the File menu's first item shows its help, so does
// 編集's first, and moving on to 表示 and into its リサイズ entries, which have none, leaves
// part 0 empty.
TEST(Commands, ItemsWithoutHelpLeaveNoHelpOfAnEarlierItemInTheStatusBar) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    // These are static because the timer callback is a lambda without captures, as a plain
    // function pointer requires, and can reach only static variables of the test.
    static std::vector<std::string> seen;  // part 0 at each step
    static int step;
    // Statics keep their values if the test is run again in the same process, so they are set
    // afresh here.
    seen.clear();
    step = 0;
    HMENU view = GetSubMenu(GetMenu(MainWindow), 2);
    HMENU resize = GetSubMenu(view, 0);
    static HMENU highlightedIn[4];
    highlightedIn[0] = fileMenu;
    highlightedIn[1] = GetSubMenu(GetMenu(MainWindow), 1);
    highlightedIn[2] = view;
    highlightedIn[3] = resize;
    static DWORD started;
    started = GetTickCount();
    // An open menu runs its own message loop, which still dispatches timer messages, so the walk
    // is driven from this callback. Steps 0 to 3 wait for the matching entry of highlightedIn, 4
    // means done, and 10 or more means given up.
    auto poll = [](HWND, UINT, UINT_PTR, DWORD) {
        if (step > 3) return;
        // The step's menu has its first item highlighted: File's 新規作成, 編集's 元に戻す,
        // 表示's リサイズ, then リサイズ's 画面中央に移動. A walk that stops closes the menus, so that the test ends.
        bool highlighted = GetMenuState(highlightedIn[step], 0, MF_BYPOSITION) & MF_HILITE;
        // The 5 seconds count from the start of the whole walk and not from the current step.
        // Until then, an item not yet highlighted just means trying again at the next tick.
        if (!highlighted && GetTickCount() - started < 5000) return;
        if (highlighted) seen.push_back(statusPart(0));
        if (highlighted && step < 3) {
            // The same key serves all three moves: File to 編集, 編集 to 表示, and from リサイズ into its
            // submenu.
            keys({VK_RIGHT});
            ++step;
            return;
        }
        // A failed walk keeps its place in the number: giving up at step 2 leaves 12, which the
        // failure message prints.
        step = highlighted ? 4 : step + 10;
        // Three presses leave even the deepest state: the リサイズ submenu, then the 表示 menu, then the
        // menu bar.
        for (int i = 0; i < 3; ++i) keys({VK_ESCAPE});
    };
    // With no window given, SetTimer ignores the id passed in and returns a new one, which
    // KillTimer needs.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, poll);
    keys({VK_MENU, 'F'});
    // Waits longer than the callback's own 5 seconds, so that a stuck walk has closed its menus
    // before this gives up.
    bool walked = waitUntil([] { return step == 4; }, 10000);
    // Stopped before the assertion, because a failing ASSERT leaves the test at once and the timer
    // would go on firing.
    KillTimer(nullptr, timer);
    ASSERT_TRUE(walked) << "step " << step;
    EXPECT_EQ(seen, (std::vector<std::string>{"新しいプロジェクトを作成します",
                                              "直前の変更を取り消します", "", ""}));
}

TEST(Commands, EveryToolbarButtonAnswersWithItsTooltipString) {
    ASSERT_TRUE(startProgram());
    // TB_BUTTONCOUNT includes separators, so the number changes when one is added or removed.
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 12);
    for (const uiText::CommandText& c : uiText::kToolbarTips) {
        // Builds the request a tooltip control sends when it is about to appear, so no mouse has
        // to hover. The window answers by filling in lpszText and hinst.
        TOOLTIPTEXTA tip = {};
        tip.hdr.hwndFrom = toolbar;
        tip.hdr.idFrom = c.command;
        tip.hdr.code = TTN_NEEDTEXTA;
        SendMessageA(MainWindow, WM_NOTIFY, c.command, reinterpret_cast<LPARAM>(&tip));
        // lpszText may hold either a pointer or a string id. It has to be an id, below 65536,
        // before the cast that hands it to LoadStringA makes sense.
        ASSERT_TRUE(IS_INTRESOURCE(tip.lpszText)) << c.command;
        char text[256] = "";
        LoadStringA(tip.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(tip.lpszText)), text,
                    sizeof(text));
        EXPECT_EQ(std::string(text), c.text) << c.command;
    }
}

TEST(Commands, TitleShowsTheDocumentAndTheModifiedMark) {
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    isModified = true;
    // The test writes the globals directly, so the caption changes only once refreshTitle is
    // called.
    refreshTitle();
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");
    std::strcpy(documentTitle, "10月.pjt");
    std::strcpy(documentPath, "C:\\diary\\10月.pjt");
    isModified = false;
    refreshTitle();
    EXPECT_EQ(text(MainWindow), "Sthenolog [10月.pjt]");
    // The same refreshTitle call fills part 1 as well: the caption takes documentTitle, the status
    // bar the full documentPath.
    EXPECT_EQ(statusPart(1), "C:\\diary\\10月.pjt");
}

// A path that does not fit in part 1 is shown with "..." in place of the end of its folder,
// cut between whole characters, and the file name whole; one that fits is shown whole. A
// narrower window shows less of the folder.
TEST(Commands, ALongPathShowsItsStartAndItsWholeFileNameWithAnEllipsisBetween) {
    ASSERT_TRUE(startProgram());
    std::string folder = "C:\\";
    // Each round adds 4 bytes, so the folder has 3 + 56 * 4 = 227. The name adds 23 (a backslash,
    // nine double-byte characters and ".pjt"), giving a path of 250 bytes.
    for (int i = 0; i < 56; ++i) folder += "記録";  // double-byte characters all the way
    const std::string name = "\\トレーニング月間表.pjt";
    const std::string path = folder + name;
    // Checked before the copy below, since strcpy does not look at the size of its target.
    ASSERT_LT(path.size(), 260u);
    std::strcpy(documentPath, path.c_str());
    // The ink of part 1 as far as the bar shows it: not beyond the bar nor over its size grip.
    auto partInk = [] {
        RECT part, bar;
        SendMessageA(statusBar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
        GetClientRect(statusBar, &bar);
        bar.right -= GetSystemMetrics(SM_CXVSCROLL);
        IntersectRect(&part, &part, &bar);
        // Leaves out a 2-pixel edge, so that the part's border is not counted as ink.
        InflateRect(&part, -2, -2);
        return textInk(statusBar, part);
    };
    // The largest size_t, so the first width passes the "shows less than before" check whatever it
    // keeps. The widths must therefore run from wide to narrow.
    size_t keptBefore = std::string::npos;
    for (int width : {800, 640}) {
        SCOPED_TRACE(width);
        MoveWindow(MainWindow, 0, 0, width, 600, TRUE);
        refreshTitle();
        pump();
        std::string shown = statusPart(1);
        // Fatal because the sizes are unsigned: a text of 26 bytes or fewer would leave no folder
        // bytes, and a still shorter one would make the subtractions below wrap round.
        ASSERT_GT(shown.size(), name.size() + 3) << shown;
        EXPECT_EQ(shown.substr(shown.size() - name.size()), name);
        // The bytes of the folder left before the dots. A text of 63 bytes gives 63 - 23 - 3 = 37:
        // "C:\" and 17 whole double-byte characters.
        size_t kept = shown.size() - name.size() - 3;
        EXPECT_EQ(shown.substr(kept, 3), "...");
        EXPECT_EQ(shown.substr(0, kept), path.substr(0, kept));
        // The 3 bytes of "C:\" are single; after them the folder is pairs, so an odd remainder
        // means a split character.
        EXPECT_EQ((kept - 3) % 2, 0u) << "half a character before the ellipsis";
        EXPECT_GT(kept, 3u) << "the start of the folder is shown";
        EXPECT_LT(kept, keptBefore);
        keptBefore = kept;
        // Nothing of it is hidden: it shows as in a part wide enough for anything.
        Pixels fitted = partInk();
        // Remembers the program's own edges, which are put back after the comparison so that the
        // next width does not start from the widened ones.
        int edges[2] = {};
        SendMessageA(statusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
        // Right edges, not widths: part 0 shrinks to nothing and part 1 runs to 4000, far beyond
        // the bar. partInk clips that to what the bar can show.
        int wide[2] = {0, 4000};
        SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(wide));
        Pixels whole = partInk();
        SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
        EXPECT_GT(whole.width, 0);
        EXPECT_TRUE(fitted == whole) << shown << " is cut: " << fitted.width << " pixels of ink, "
                                     << whole.width << " in a wide part";
    }
    std::strcpy(documentPath, "C:\\diary\\10月.pjt");
    refreshTitle();
    EXPECT_EQ(statusPart(1), "C:\\diary\\10月.pjt");
}

TEST(Commands, ALongTitleIsCutWithoutSplittingADoubleByteCharacter) {
    ASSERT_TRUE(startProgram());
    // 259 bytes: "a" then 129 double-byte characters, so a cut at any odd place would split one.
    std::string title = "a";
    for (int i = 0; i < 129; ++i) title += "日";
    ASSERT_EQ(title.size(), 259u);
    // The added 1 copies the terminating zero too, 260 bytes in all.
    std::memcpy(documentTitle, title.c_str(), title.size() + 1);
    isModified = true;
    refreshTitle();
    std::string shown = text(MainWindow);
    EXPECT_LE(shown.size(), 259u);
    EXPECT_EQ(shown.substr(0, 12), "Sthenolog [a");
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "] *");
    // Takes off the 12 bytes of "Sthenolog [a" and the 3 of "] *". A caption of 259 bytes leaves
    // 244, which is 122 whole characters.
    std::string kept = shown.substr(12, shown.size() - 15);
    EXPECT_EQ(kept.size() % 2, 0u);
    // An even length alone could still hide wrong bytes, so the kept part is also compared with
    // the title, from just after its "a".
    EXPECT_EQ(title.compare(1, kept.size(), kept), 0);
}

TEST(Commands, NewOkReplacesTheMonthAndGivesTheFocusBack) {
    ASSERT_TRUE(startProgram());
    SetFocus(exerciseList);
    isModified = true;
    // A modified month makes New ask about saving first. That question is the first dialog seen,
    // and the New dialog the second.
    answerSaveQuestion(IDNO);
    onNextDialog([](HWND dialog) {
        setNewDialogDate(dialog, 2000, 10, 15);
        setItemText(dialog, IDC_NEW_HEIGHT, "170");
        setItemText(dialog, IDC_NEW_WEIGHT, "65");
        // One more than 65535, the largest value 16 bits can hold. The new month is expected to
        // have 0 for it.
        setItemText(dialog, IDC_NEW_BODYFAT, "65536");
        pressButton(dialog, IDOK);
    });
    // Posted and not sent: SendMessage would return only after the modal dialogs had closed, and
    // the test could not wait with a time limit.
    PostMessageA(MainWindow, WM_COMMAND, CMD_NEW, 0);
    ASSERT_TRUE(waitUntil([] { return monthProject.year == 2000; }));
    ASSERT_EQ(dialogsSeen().size(), 2u);
    EXPECT_EQ(dialogsSeen()[1].caption, "新規プロジェクトの作成");
    EXPECT_EQ(monthProject.month, 10);
    // Days are counted from 0 in the project, so the 15th chosen in the dialog is 14 here.
    EXPECT_EQ(monthProject.currentDay, 14);
    EXPECT_EQ(monthProject.daysInMonth, 31);
    // Index 30 is 31 October; looking at the last day shows that the height was given to the end
    // of the month and not just to the first day.
    EXPECT_EQ(monthProject.days[30].height, 170);
    EXPECT_EQ(monthProject.days[0].weight, 65);
    EXPECT_EQ(monthProject.days[0].bodyFat, 0);
    EXPECT_FALSE(isModified);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    EXPECT_EQ(GetFocus(), exerciseList);
}

// The New dialog opens with the focus on the height, its text selected, so that a height
// typed at once and Enter create the month with it; the dialog has neither a minimise nor a
// maximise box.
TEST(Commands, NewDialogTakesAHeightTypedAtOnceAndHasNoMinimiseOrMaximiseBox) {
    ASSERT_TRUE(startProgram());
    HWND focused = nullptr;
    HWND height = nullptr;
    LONG style = 0;
    // The lambda writes to locals of the test by reference. That holds because the test waits for
    // the dialog to finish before it reads them.
    onNextDialog([&](HWND dialog) {
        EXPECT_TRUE(dialogShown(dialog));
        focused = GetFocus();
        height = GetDlgItem(dialog, IDC_NEW_HEIGHT);
        style = GetWindowLongA(dialog, GWL_STYLE);
        // Nothing is selected or cleared first. The digits replace the old height only if its text
        // was already selected; otherwise they would be mixed with it. The line end acts as Enter.
        typeCharacters("170\r\n");
    });
    ASSERT_TRUE(bringToFront());
    // A different list from the one used in the OK test, so a fixed return to exerciseList would
    // not pass.
    SetFocus(dayList);
    PostMessageA(MainWindow, WM_COMMAND, CMD_NEW, 0);
    ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }));
    pump();
    EXPECT_EQ(focused, height) << "the focus is not on the height";
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(monthProject.days[0].height, 170);
    EXPECT_EQ(GetFocus(), dayList);
}

TEST(Commands, NewCancelChangesNothing) {
    ASSERT_TRUE(startProgram());
    // A value the test can recognise afterwards; a month made anew would not have it on the fourth
    // day.
    monthProject.days[3].height = 181;
    isModified = true;
    int year = monthProject.year;
    int month = monthProject.month;
    SetFocus(exerciseList);
    // No to saving gets past the question, but the change must still count as unsaved once New
    // itself is cancelled.
    answerSaveQuestion(IDNO);
    onNextDialog([](HWND dialog) {
        setItemText(dialog, IDC_NEW_HEIGHT, "150");
        pressButton(dialog, IDCANCEL);
    });
    PostMessageA(MainWindow, WM_COMMAND, CMD_NEW, 0);
    // Cancelling leaves no change in the month to wait for, so the end is told by the second
    // dialog's window being gone.
    ASSERT_TRUE(waitUntil([] {
        return dialogsSeen().size() == 2 && !IsWindow(dialogsSeen()[1].window);
    }));
    pump();
    EXPECT_EQ(monthProject.year, year);
    EXPECT_EQ(monthProject.month, month);
    EXPECT_EQ(monthProject.days[3].height, 181);
    EXPECT_TRUE(isModified);
    EXPECT_EQ(GetFocus(), exerciseList);
}

TEST(Commands, AboutBoxOpensCentredAndClosesWithOkAndWithEscape) {
    ASSERT_TRUE(startProgram());
    // IDCANCEL stands for the Escape round, as Escape in a dialog arrives as that command.
    for (int answer : {IDOK, IDCANCEL}) {
        clearDialogsSeen();
        RECT rect = {};
        std::string product;
        onNextDialog([&](HWND dialog) {
            // Position and texts are read while the box is open, since its window no longer exists
            // when they are checked.
            GetWindowRect(dialog, &rect);
            product = itemText(dialog, IDC_ABOUT_PRODUCT) + "|" + itemText(dialog, IDC_ABOUT_VERSION);
            if (answer == IDOK)
                pressButton(dialog, IDOK);
            else
                keys({VK_ESCAPE});  // the dialog is the active window
        });
        PostMessageA(MainWindow, WM_COMMAND, CMD_ABOUT, 0);
        ASSERT_TRUE(waitUntil([] {
            return dialogsSeen().size() == 1 && !IsWindow(dialogsSeen()[0].window);
        }));
        EXPECT_EQ(product, "Sthenolog|Ver 1.0");
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        // The two halves are rounded down separately. With a screen of 1920 and a box of 301 this
        // is 960 - 150 = 810, while (1920 - 301) / 2 would give 809.
        EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2);
        EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2);
    }
}

TEST(Commands, TheLongestHelpOfBothMenusShowsWholeInPartZeroWithThePathAfterIt) {
    ASSERT_TRUE(startProgram());
    // Wide enough for both parts to show even when part 0 has grown beyond its usual 300 pixels.
    MoveWindow(MainWindow, 0, 0, 1280, 600, TRUE);
    ASSERT_TRUE(bringToFront());
    std::string longest = highlightWidestMenuHelp();
    ASSERT_EQ(statusPart(0), longest);

    int edges[2] = {};
    ASSERT_EQ(SendMessageA(statusBar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_GE(edges[0], 300);
    // Edges are right-hand positions, so the difference is the width of part 1, 700. If part 0
    // grew to 340, the second edge would have to be 1040.
    EXPECT_EQ(edges[1] - edges[0], 1000 - 300) << "part 1 keeps its width after part 0";
    Pixels shown = statusPartInk(0);
    // Gives part 0 1000 pixels as the uncut reference; -1 lets the last part run to the bar's
    // right border.
    int wide[2] = {1000, -1};
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(wide));
    Pixels whole = statusPartInk(0);
    EXPECT_GT(whole.width, 0);
    // Equal ink in the program's own part and in the wide one means that no pixel of the help was
    // cut off.
    EXPECT_TRUE(shown == whole) << longest << " is cut: " << shown.width
                                << " pixels of ink, " << whole.width << " in a wide part";
}
