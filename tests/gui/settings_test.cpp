// setting.ini at start and at exit, the settings dialog with its folder picker, and the
// autoload of the last saved project, all through the real private-profile functions.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"
#include "project_format.h"
#include "texts.h"

using namespace harness;

namespace {

// Used in two ways: answerPicker expects a child of the picker to show exactly this text, and
// pickerStatus skips the static that holds it. If the program's title text changes, this constant
// has to change with it.
const char kPickerTitle[] = "フォルダを選択してください。";

// ---- setting.ini ----

std::string iniPath(const std::string& folder) { return folder + "\\setting.ini"; }

// A folder standing for the executable's, holding a setting.ini with these lines.
std::string folderWithSettings(const std::string& lines) {
    // The file has to be in place before startProgram gets the folder, because the settings are
    // read during the start.
    std::string folder = makeTestFolder();
    writeFile(iniPath(folder), lines);
    return folder;
}

// Reads from the folder of the current run. The default "(missing)" keeps an absent key apart from
// one with an empty value, which comes back as "".
std::string iniValue(const char* section, const char* key) {
    char value[kPathSize] = "";
    GetPrivateProfileStringA(section, key, "(missing)", value, sizeof(value),
                             iniPath(programFolder()).c_str());
    return value;
}

// The "key=value" entries of a section in file order.
std::vector<std::string> iniSection(const char* section) {
    // The section arrives as strings laid end to end, each closed by a zero byte, with one more
    // zero after the last. The returned size counts the characters without that final zero.
    std::vector<char> buffer(32768);
    DWORD size = GetPrivateProfileSectionA(section, buffer.data(),
                                           static_cast<DWORD>(buffer.size()),
                                           iniPath(programFolder()).c_str());
    std::vector<std::string> entries;
    // Steps over one string and its terminator at a time. For "x=1" and "y=2" the size is 8, so i
    // goes 0, 4, 8 and the loop ends.
    for (DWORD i = 0; i < size;) {
        std::string entry(&buffer[i]);
        if (entry.empty()) break;
        entries.push_back(entry);
        i += static_cast<DWORD>(entry.size()) + 1;
    }
    return entries;
}

// Walks the same zero-separated layout as iniSection, but over the section names. The order is
// that of the file, so a test comparing the result also pins the order in which the sections were
// written.
std::vector<std::string> iniSectionNames() {
    std::vector<char> buffer(4096);
    DWORD size = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                iniPath(programFolder()).c_str());
    std::vector<std::string> names;
    for (DWORD i = 0; i < size;) {
        std::string name(&buffer[i]);
        if (name.empty()) break;
        names.push_back(name);
        i += static_cast<DWORD>(name.size()) + 1;
    }
    return names;
}

// ---- the window ----

RECT windowRect() {
    // Gives the rectangle as it is on screen now, frame included. For a minimised or maximised
    // window this is not the restored rectangle, a difference SettingsClosedWindow relies on.
    RECT rect;
    GetWindowRect(MainWindow, &rect);
    return rect;
}

// Derived from the primary screen at run time, so the tests do not depend on one resolution. On a
// screen 1024 high with a default height of 600, y is (1024 - 600) / 2 = 212 and the bottom is
// 812.
RECT centredDefault() {
    int x = (GetSystemMetrics(SM_CXSCREEN) - uiText::kDefaultWindowWidth) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - uiText::kDefaultWindowHeight) / 2;
    return {x, y, x + uiText::kDefaultWindowWidth, y + uiText::kDefaultWindowHeight};
}

// Compares position and size instead of the four edges, so a window that only moved fails on left
// or top and not on its right and bottom edges as well.
void expectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
    EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top);
}



// The close box; `askedFirst` answers the exit question with Yes. Returns the exit code.
int closeProgram(bool askedFirst) {
    // The answer is queued before the close is posted, since the question comes up while the loop
    // below is dispatching. With `askedFirst` false no answer is prepared, and callers check
    // dialogsSeen() to prove that no question came.
    if (askedFirst) onNextDialog([](HWND box) { pressButton(box, IDYES); });
    // Posted, not sent, so that the close is handled inside runLoopUntilQuit, which then sees the
    // quit and hands back its code.
    PostMessageA(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    return runLoopUntilQuit(5000);
}

// ---- the settings dialog ----

bool checked(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A click on a dialog button as the mouse gives it; returns when its command has run.
void clickNow(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }

// Filled while the picker is open and checked after it has closed. The initial values are the
// failing ones, so a picker that never opened cannot pass for a correct one.
struct PickerSeen {
    bool titleShown = false;
    bool rootIsTheDrives = false;
    std::string statusText;
};

// Looks at direct children only and needs the whole text to match.
bool hasChildWithText(HWND window, const std::string& wanted) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (text(child) == wanted) return true;
    return false;
}

// Asks the shell for the display name instead of spelling it out, because the name depends on the
// language of the system. Returns an empty string if the folder cannot be located.
std::string drivesFolderName() {
    LPITEMIDLIST drives = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives))) return "";
    SHFILEINFOA info = {};
    // SHGFI_PIDL makes the first argument count as an item ID list and not as a path, hence the
    // cast.
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(drives), 0, &info, sizeof(info),
                   SHGFI_PIDL | SHGFI_DISPLAYNAME);
    // The shell allocated the list and the caller owns it. It can go only now, after the name has
    // been looked up through it.
    CoTaskMemFree(drives);
    return info.szDisplayName;
}

// The tree copies the label into the buffer given here, cut to its size. The buffer starts zeroed,
// so a failed query yields an empty label.
std::string itemLabel(HWND tree, HTREEITEM item) {
    char label[kPathSize] = "";
    TVITEMA query = {};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = label;
    query.cchTextMax = sizeof(label);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return label;
}

// The picker's tree shows the drives folder as its only root item.
bool treeRootIsTheDrives(HWND picker) {
    // A missing tree, an empty one and one with a second root item all give false before any label
    // is compared.
    HWND tree = FindWindowExA(picker, nullptr, WC_TREEVIEWA, nullptr);
    if (!tree) return false;
    HTREEITEM root = TreeView_GetRoot(tree);
    if (!root || TreeView_GetNextSibling(tree, root)) return false;
    return itemLabel(tree, root) == drivesFolderName();
}

// The status line of the picker: the static that is neither the title nor empty.
std::string pickerStatus(HWND picker) {
    // Takes the first match in child order. The text follows the selection, so answerPicker calls
    // this only after selectInTree.
    for (HWND child = GetWindow(picker, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = "";
        GetClassNameA(child, name, sizeof(name));
        std::string shown = text(child);
        if (std::string(name) == "Static" && !shown.empty() && shown != kPickerTitle)
            return shown;
    }
    return "";
}

// Opens the tree from the drives down to the folder and selects it, as clicks on the boxes
// and the last name do. The drive shows as "(C:)" or "name (C:)".
bool selectInTree(HWND picker, const std::string& folder) {
    // The root item stands for the drives folder, so the walk begins with its children. For
    // "C:\a\b" the parts are "C:", "a" and "b", with start going 0, 3, 5, 7; as 7 is past the size
    // of 6, the loop ends with the item of "b".
    HWND tree = FindWindowExA(picker, nullptr, WC_TREEVIEWA, nullptr);
    HTREEITEM item = tree ? TreeView_GetRoot(tree) : nullptr;
    size_t start = 0;
    while (item && start < folder.size()) {
        size_t end = folder.find('\\', start);
        if (end == std::string::npos) end = folder.size();
        std::string part = folder.substr(start, end - start);
        start = end + 1;
        // Only a two-character first part leaves start at 3, and later parts leave it higher. So
        // "C:" becomes "(C:)" while folder names stay as they are.
        if (start == 3) part = "(" + part + ")";  // the drive
        // Expanding comes before asking for the child, because a folder tree may add the items
        // below a node only when that node is opened.
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        HTREEITEM child = TreeView_GetChild(tree, item);
        for (; child; child = TreeView_GetNextSibling(tree, child)) {
            std::string label = itemLabel(tree, child);
            // The drive is matched by the end of its label: "Data (C:)" has 9 characters, so the
            // comparison starts at 9 - 4 = 5. The size test comes first, since the unsigned
            // subtraction would wrap for a label shorter than the part.
            bool drive = part[0] == '(' && label.size() >= part.size() &&
                         lstrcmpiA(label.substr(label.size() - part.size()).c_str(),
                                   part.c_str()) == 0;
            if (drive || lstrcmpiA(label.c_str(), part.c_str()) == 0) break;
        }
        // Null when no label matched. That ends the loop and makes the function return false
        // instead of selecting a parent folder.
        item = child;
    }
    return item && TreeView_SelectItem(tree, item);
}

// Answers the next folder picker: moves the selection to `folder`, then presses `button`.
void answerPicker(const std::string& folder, int button, PickerSeen* seen) {
    // The callback runs after answerPicker has returned, so the folder and the button are captured
    // by value. `seen` is captured as a pointer and must outlive the picker.
    onNextDialog([folder, button, seen](HWND picker) {
        if (seen) {
            seen->titleShown = hasChildWithText(picker, kPickerTitle);
            seen->rootIsTheDrives = treeRootIsTheDrives(picker);
        }
        // An EXPECT, not an ASSERT: a fatal failure would leave the callback before the button is
        // pressed, and the picker would stay open.
        EXPECT_TRUE(selectInTree(picker, folder)) << folder;
        if (seen) seen->statusText = pickerStatus(picker);
        pressButton(picker, button);
    });
}

// Runs the settings command; `inside` works the dialog and must end it.
void withSettingsDialog(const std::function<void(HWND)>& inside) {
    // The callback has to be waiting before the command opens the dialog. Callers read the locals
    // that `inside` filled as soon as this function returns.
    onNextDialog(inside);
    menuCommand(CMD_SETTINGS);
}

Settings settingsCopy() { return settings; }

// Folders are compared by content and flags by value, one check per field, so a failure names the
// setting that changed. A new setting has to be added here before the Cancel test covers it.
void expectSameSettings(const Settings& before) {
    EXPECT_EQ(settings.shutDownConfirmation, before.shutDownConfirmation);
    EXPECT_EQ(settings.recoveryPosition, before.recoveryPosition);
    EXPECT_EQ(settings.autoloadProjectFile, before.autoloadProjectFile);
    EXPECT_STREQ(settings.projectFolder, before.projectFolder);
    EXPECT_STREQ(settings.templateFolder, before.templateFolder);
}

// A folder the picker can reach: it lies below a drive of the computer.
std::string pickableFolder(const std::string& name) {
    // Needs a started program, since the folder is made below its folder. It has to exist before
    // the picker opens, because selectInTree finds it by its label in the tree.
    std::string folder = programFolder() + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

// ---- reading at start, writing at exit ----

TEST(Settings, WithoutAFileDefaultsApplyAndExitWritesEveryKeyWithTheFullFolders) {
    ASSERT_TRUE(startProgram());
    const std::string folder = programFolder();
    // The flag reads the other way round from its name: true means that the exit question is
    // skipped. With the default false the close below is asked about, hence closeProgram(true).
    EXPECT_FALSE(settings.shutDownConfirmation);
    EXPECT_FALSE(settings.recoveryPosition);
    EXPECT_FALSE(settings.autoloadProjectFile);
    EXPECT_EQ(std::string(settings.projectFolder), folder + "\\project");
    EXPECT_EQ(std::string(settings.templateFolder), folder + "\\template");
    expectRect(windowRect(), centredDefault());
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_FALSE(fileExists(iniPath(folder))) << "nothing is written before the exit";

    ASSERT_EQ(closeProgram(true), 0);
    RECT centred = centredDefault();
    // Whole lists are compared here and below, so a missing, an extra or a reordered section or
    // key fails the test, not just a wrong value.
    EXPECT_EQ(iniSectionNames(), (std::vector<std::string>{"POSITION", "SETTING", "FOLDER"}));
    EXPECT_EQ(iniSection("POSITION"),
              (std::vector<std::string>{"RecoveryPosition=no",
                                        "x=" + std::to_string(centred.left),
                                        "y=" + std::to_string(centred.top),
                                        "width=" + std::to_string(uiText::kDefaultWindowWidth),
                                        "height=600", "Maximized=no"}));
    EXPECT_EQ(iniSection("SETTING"),
              (std::vector<std::string>{"ShutDownConfirmation=no", "AutoloadProjectFile=no"}));
    // The default folders are written out in full, so the next start reads them as ordinary stored
    // values.
    EXPECT_EQ(iniSection("FOLDER"),
              (std::vector<std::string>{"Project=" + folder + "\\project",
                                        "Template=" + folder + "\\template"}));
}

// "none" as the project folder counts as not set: the default below the program's folder takes its
// place, and the exit writes that full path instead of "none". The template folder goes through
// unchanged.
TEST(Settings, StoredValuesAreWrittenBackAndLastEditedProjectIsLeftAlone) {
    ASSERT_TRUE(startProgram(folderWithSettings(
        "[SETTING]\r\nShutDownConfirmation=yes\r\nAutoloadProjectFile=no\r\n"
        "[FOLDER]\r\nProject=none\r\nTemplate=D:\\ルーチン\\ソフト表示\r\n"
        "LastEditedProject=D:\\記録\\十月.pjt\r\n")));
    EXPECT_TRUE(settings.shutDownConfirmation);
    EXPECT_EQ(std::string(settings.projectFolder), programFolder() + "\\project");
    EXPECT_STREQ(settings.templateFolder, "D:\\ルーチン\\ソフト表示");

    // No answer is queued. LastEditedProject must come through this exit untouched although
    // autoload is off and no project was opened or saved.
    ASSERT_EQ(closeProgram(false), 0);
    EXPECT_TRUE(dialogsSeen().empty()) << "no exit question with ShutDownConfirmation=yes";
    EXPECT_EQ(iniValue("SETTING", "ShutDownConfirmation"), "yes");
    EXPECT_EQ(iniValue("POSITION", "RecoveryPosition"), "no");
    EXPECT_EQ(iniValue("FOLDER", "Project"), programFolder() + "\\project");
    EXPECT_EQ(iniValue("FOLDER", "Template"), "D:\\ルーチン\\ソフト表示");
    EXPECT_EQ(iniValue("FOLDER", "LastEditedProject"), "D:\\記録\\十月.pjt");
    EXPECT_EQ(iniValue("POSITION", "width"), std::to_string(uiText::kDefaultWindowWidth));
}

TEST(Settings, RecoveryPositionWithoutTheRectangleKeysGivesTheDefaultSizeAtTheOrigin) {
    ASSERT_TRUE(startProgram(folderWithSettings("[POSITION]\r\nRecoveryPosition=yes\r\n")));
    EXPECT_TRUE(settings.recoveryPosition);
    // Missing x and y read as 0 and missing sizes as 800 and 600. The flag alone already switches
    // off centring, even with no stored rectangle.
    expectRect(windowRect(), {0, 0, 800, 600});
}

// `name` becomes part of the test's name, so it holds letters only. `value` is the raw text put
// behind "RecoveryPosition=" and may be empty.
struct RecoveryCase {
    const char* name;
    const char* value;
    bool restores;
};
// GoogleTest finds this by its name and parameter type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const RecoveryCase& c, std::ostream* out) { *out << c.name; }

class SettingsRecoveryValue : public testing::TestWithParam<RecoveryCase> {};

// Anything but exactly "no" counts as set.
TEST_P(SettingsRecoveryValue, RestoresTheStoredRectangleUnlessTheValueIsExactlyNo) {
    const RecoveryCase& c = GetParam();
    ASSERT_TRUE(startProgram(folderWithSettings(std::string("[POSITION]\r\nRecoveryPosition=") +
                                                c.value +
                                                "\r\nx=100\r\ny=50\r\nwidth=640\r\nheight=480\r\n")));
    EXPECT_EQ(settings.recoveryPosition, c.restores);
    // The file stores a size while the check takes edges: 100 + 640 = 740 and 50 + 480 = 530. For
    // "no" the same four keys are in the file and must be ignored.
    expectRect(windowRect(), c.restores ? RECT{100, 50, 740, 530} : centredDefault());
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsRecoveryValue,
                         testing::Values(RecoveryCase{"yes", "yes", true},
                                         RecoveryCase{"CapitalNo", "No", true},
                                         RecoveryCase{"Empty", "", true},
                                         RecoveryCase{"One", "1", true},
                                         RecoveryCase{"no", "no", false}),
                         [](const testing::TestParamInfo<RecoveryCase>& info) {
                             return std::string(info.param.name);
                         });

// "false" and "0" both count as set, because only "no" clears a flag. The two folders are read as
// given, and the dialog must show the values the program holds.
TEST(Settings, OtherFlagsFollowTheSameRuleAndTheDialogShowsThem) {
    ASSERT_TRUE(startProgram(folderWithSettings(
        "[POSITION]\r\nRecoveryPosition=no\r\n"
        "[SETTING]\r\nShutDownConfirmation=false\r\nAutoloadProjectFile=0\r\n"
        "[FOLDER]\r\nProject=C:\\月\r\nTemplate=C:\\型\r\n")));
    EXPECT_TRUE(settings.shutDownConfirmation);
    EXPECT_TRUE(settings.autoloadProjectFile);
    EXPECT_TRUE(dialogsSeen().empty()) << "no LastEditedProject: nothing to open";
    // Each flag starts as the opposite of what is expected below, so a callback that never ran
    // fails the test.
    bool exitBox = false, recoveryBox = true, autoloadBox = false;
    std::string projectEdit, templateEdit;
    // The controls exist only while the dialog is open, so the callback copies their state into
    // the locals and the checks follow after Cancel.
    withSettingsDialog([&](HWND dialog) {
        exitBox = checked(dialog, IDC_SET_NO_EXIT_CONFIRM);
        recoveryBox = checked(dialog, IDC_SET_RECOVER_POSITION);
        autoloadBox = checked(dialog, IDC_SET_AUTOLOAD);
        projectEdit = itemText(dialog, IDC_SET_PROJECT_FOLDER);
        templateEdit = itemText(dialog, IDC_SET_TEMPLATE_FOLDER);
        pressButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].caption, "環境設定");
    EXPECT_TRUE(exitBox);
    EXPECT_FALSE(recoveryBox);
    EXPECT_TRUE(autoloadBox);
    EXPECT_EQ(projectEdit, "C:\\月");
    EXPECT_EQ(templateEdit, "C:\\型");
}

// ---- a window closed minimised or maximised ----

class SettingsClosedWindow : public testing::TestWithParam<int> {};

// The parameter is the ShowWindow command. The exit has to write the rectangle that a restore
// would give, not the one on screen at the time of closing.
TEST_P(SettingsClosedWindow, WritesTheRestoredRectangleNotTheMinimisedOrMaximisedOne) {
    ASSERT_TRUE(startProgram(folderWithSettings(
        "[POSITION]\r\nRecoveryPosition=yes\r\nx=100\r\ny=80\r\nwidth=700\r\nheight=500\r\n")));
    expectRect(windowRect(), {100, 80, 800, 580});
    ShowWindow(MainWindow, GetParam());
    pump();
    // Confirms that the state was really reached before the close; without it the checks on the
    // file would pass for an ordinary window too.
    ASSERT_TRUE(GetParam() == SW_MINIMIZE ? IsIconic(MainWindow) : IsZoomed(MainWindow));
    RECT shown = windowRect();
    // Compares with the stored rectangle, whose right edge is 100 + 700 = 800. Had the window
    // stayed there, writing the wrong rectangle could not be told from writing the right one.
    ASSERT_FALSE(shown.left == 100 && shown.top == 80 && shown.right == 800)
        << "the window did not move, so this case shows nothing";

    ASSERT_EQ(closeProgram(true), 0);
    EXPECT_EQ(iniValue("POSITION", "x"), "100");
    EXPECT_EQ(iniValue("POSITION", "y"), "80");
    EXPECT_EQ(iniValue("POSITION", "width"), "700");
    EXPECT_EQ(iniValue("POSITION", "height"), "500");
}

// A window closed maximised is kept so, beside its restored rectangle, and with
// RecoveryPosition opens maximised again over that rectangle, which a restore then gives; one
// minimised from maximised counts as maximised. Without RecoveryPosition it opens as usual.
TEST(Settings, AWindowClosedMaximisedOpensMaximisedAndRestoresToItsRectangle) {
    // Each case runs the program twice on one folder: the first run writes the state at its exit
    // and the second starts from that file. `written` is the expected Maximized value,
    // `opensMaximised` what the second start makes of it together with `recovery`.
    struct Case {
        const char* name;
        std::vector<int> shows;  // ShowWindow before the close
        const char* recovery;
        const char* written;
        bool opensMaximised;
    } cases[] = {
        {"maximised", {SW_MAXIMIZE}, "yes", "yes", true},
        {"minimised from maximised", {SW_MAXIMIZE, SW_MINIMIZE}, "yes", "yes", true},
        {"restored", {SW_MAXIMIZE, SW_RESTORE}, "yes", "no", false},
        {"maximised without RecoveryPosition", {SW_MAXIMIZE}, "no", "yes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = folderWithSettings(std::string("[POSITION]\r\nRecoveryPosition=") +
                                                c.recovery +
                                                "\r\nx=100\r\ny=80\r\nwidth=700\r\nheight=500\r\n");
        ASSERT_TRUE(startProgram(folder));
        // The order matters: minimising after maximising must still be stored as maximised, while
        // restoring after it must not.
        for (int show : c.shows) ShowWindow(MainWindow, show);
        pump();
        // Set in memory to skip the exit question, so neither close in this loop needs a queued
        // answer.
        settings.shutDownConfirmation = true;
        ASSERT_EQ(closeProgram(false), 0);
        // Ends the first run completely, so that startProgram can be called again within the same
        // test.
        tearDownSthenolog();
        EXPECT_EQ(iniValue("POSITION", "Maximized"), c.written);
        if (c.opensMaximised) {
            EXPECT_EQ(iniValue("POSITION", "width"), "700") << "the restored rectangle is kept";
        }

        ASSERT_TRUE(startProgram(folder));
        EXPECT_EQ(IsZoomed(MainWindow) != FALSE, c.opensMaximised);
        // A maximised window covers its restored rectangle, so the stored one shows only after a
        // restore: 100 + 700 = 800 and 80 + 500 = 580.
        if (c.opensMaximised) {
            ShowWindow(MainWindow, SW_RESTORE);
            pump();
            expectRect(windowRect(), {100, 80, 800, 580});
        }
        settings.shutDownConfirmation = true;
        ASSERT_EQ(closeProgram(false), 0);
        tearDownSthenolog();
        // Stops at the first failing case, non-fatal failures included, so the later cases do not
        // add their own.
        if (::testing::Test::HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(States, SettingsClosedWindow, testing::Values(SW_MINIMIZE, SW_MAXIMIZE),
                         [](const testing::TestParamInfo<int>& info) {
                             // Turns the command into a word, as a test name may hold only
                             // letters, digits and underscores.
                             return std::string(info.param == SW_MINIMIZE ? "Minimised"
                                                                          : "Maximised");
                         });

// `keptAsStored` says whether the window opens on these numbers or falls back to the centred
// default.
struct StoredRectCase {
    const char* name;
    int x, y, width, height;
    bool keptAsStored;
};
void PrintTo(const StoredRectCase& c, std::ostream* out) { *out << c.name; }

class SettingsStoredRect : public testing::TestWithParam<StoredRectCase> {};

// What an older version wrote for a minimised window, other places off every monitor, and a
// size below 1 or too small for the menu bar and both panes give the default window in the
// middle of the screen, and that is what the exit writes back.
TEST_P(SettingsStoredRect, ARectangleOnNoMonitorOrTooSmallFallsBackToTheCentredDefault) {
    const StoredRectCase& c = GetParam();
    ASSERT_TRUE(startProgram(folderWithSettings(
        "[POSITION]\r\nRecoveryPosition=yes\r\nx=" + std::to_string(c.x) +
        "\r\ny=" + std::to_string(c.y) + "\r\nwidth=" + std::to_string(c.width) +
        "\r\nheight=" + std::to_string(c.height) + "\r\n")));
    // Even with a stored place off every monitor, the window has to end up visible.
    EXPECT_TRUE(IsWindowVisible(MainWindow));
    // The one expected rectangle serves both the window at the start and the size written at the
    // exit, so a rejected rectangle must also be replaced in the file.
    RECT expected = c.keptAsStored ? RECT{c.x, c.y, c.x + c.width, c.y + c.height} : centredDefault();
    expectRect(windowRect(), expected);
    ASSERT_EQ(closeProgram(true), 0);
    EXPECT_EQ(iniValue("POSITION", "width"), std::to_string(expected.right - expected.left));
    EXPECT_EQ(iniValue("POSITION", "height"), std::to_string(expected.bottom - expected.top));
}

// The cases sit on the limits: 199 wide or 149 high is refused, 200 by 150 is kept.
// OneCornerOnScreen ends at -700 + 800 = 100 and -500 + 600 = 100, and that visible corner is
// enough. RightOfTheScreen expects the desktop to end at x = 1280 or before.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, SettingsStoredRect,
    testing::Values(StoredRectCase{"MinimisedPosition", -32000, -32000, 160, 28, false},
                    StoredRectCase{"RightOfTheScreen", 1280, 100, 800, 600, false},
                    StoredRectCase{"FarBelow", 100, 5000, 800, 600, false},
                    StoredRectCase{"OneCornerOnScreen", -700, -500, 800, 600, true},
                    StoredRectCase{"NegativeWidth", 100, 100, -300, 600, false},
                    StoredRectCase{"ZeroHeight", 100, 100, 800, 0, false},
                    StoredRectCase{"TooNarrow", 100, 100, 199, 600, false},
                    StoredRectCase{"TooLow", 100, 100, 800, 149, false},
                    StoredRectCase{"SmallestKept", 100, 100, 200, 150, true}),
    [](const testing::TestParamInfo<StoredRectCase>& info) {
        return std::string(info.param.name);
    });

// ---- the folder of the program ----

const char kSettingsPathTooLong[] =
    "プログラムのあるフォルダのパスが長すぎるため、設定ファイル(setting.ini)を読み書きできません。"
    "設定は保存されません。";

// `length` is the size of the folder path in bytes without its terminator. The two flags are
// separate because "\setting.ini" is longer than "\project" and "\template" and stops fitting
// first.
struct DeepFolderCase {
    const char* name;
    size_t length;
    bool settingsFit;
    bool defaultsFit;
};
void PrintTo(const DeepFolderCase& c, std::ostream* out) { *out << c.name; }

class SettingsDeepFolder : public testing::TestWithParam<DeepFolderCase> {};

// Where "\setting.ini" does not fit behind the folder, the program says so once at start and
// reads and writes no settings file at all, neither a cut name in its folder nor the parent
// folder's; a default folder that does not fit is left empty.
TEST_P(SettingsDeepFolder, ReadsAndWritesSettingsOnlyWhereTheirPathFits) {
    const DeepFolderCase& c = GetParam();
    std::string parent;
    std::string folder = makeTestFolderOfLength(c.length, &parent);
    // The cases differ by as little as one byte, so a folder of another length would test the
    // wrong side of a limit.
    ASSERT_EQ(folder.size(), c.length);
    const std::string parentSettings = "[SETTING]\r\nShutDownConfirmation=yes\r\n";
    // The parent's file holds the opposite of the default. If the program fell back to it,
    // shutDownConfirmation would be true and the check below would fail.
    writeFile(iniPath(parent), parentSettings);
    // Listed after the file was written, so the list includes it and can be compared as it stands
    // after the exit.
    std::vector<std::string> parentFiles = filesIn(parent);
    std::string message;
    // The answer is queued before the start, since the box appears during it, and only where a box
    // is expected.
    if (!c.settingsFit) onNextDialog([&](HWND box) {
        // The message text of the box sits in the control with the id 0xFFFF.
        message = itemText(box, 0xFFFF);
        pressButton(box, IDOK);
    });
    ASSERT_TRUE(startProgram(folder));
    ASSERT_EQ(dialogsSeen().size(), c.settingsFit ? 0u : 1u);
    EXPECT_EQ(message, c.settingsFit ? "" : kSettingsPathTooLong);
    EXPECT_FALSE(settings.shutDownConfirmation);
    EXPECT_EQ(std::string(settings.projectFolder), c.defaultsFit ? folder + "\\project" : "");
    EXPECT_EQ(std::string(settings.templateFolder), c.defaultsFit ? folder + "\\template" : "");
    expectRect(windowRect(), centredDefault());

    ASSERT_EQ(closeProgram(true), 0);
    // A folder whose path fits must hold setting.ini and nothing else, and one where it does not
    // fit must stay empty. A folder path that itself reaches kPathSize is not listed at all.
    if (c.settingsFit) {
        EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"setting.ini"}));
    } else if (folder.size() < kPathSize) {
        EXPECT_EQ(filesIn(folder), (std::vector<std::string>{})) << "a file with a cut name";
    }
    EXPECT_EQ(filesIn(parent), parentFiles);
    EXPECT_EQ(readFile(iniPath(parent)), parentSettings);
}

// "\setting.ini" has 12 bytes: 247 + 12 = 259 leaves room for the terminator in 260, while 248
// needs 261. At 252, "\project" with its 8 bytes also comes to 260 without the terminator, so both
// default folders are left empty.
INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsDeepFolder,
    testing::Values(DeepFolderCase{"SettingsJustFit", 247, true, true},
                    DeepFolderCase{"SettingsOneByteTooLong", 248, false, true},
                    DeepFolderCase{"DefaultFoldersTooLong", 252, false, false},
                    DeepFolderCase{"LongerThanAPath", 270, false, false}),
    [](const testing::TestParamInfo<DeepFolderCase>& info) {
        return std::string(info.param.name);
    });

// At the root of a drive the folder already ends in its backslash.
TEST(Settings, AtADriveRootTheDefaultFoldersHaveOneBackslash) {
    // Joining with a fixed backslash would give "C:\\project" with two of them here. The test does
    // not call closeProgram, so it does not itself cause a settings file to be written to the
    // root.
    ASSERT_TRUE(startProgram("C:\\"));
    EXPECT_STREQ(settings.projectFolder, "C:\\project");
    EXPECT_STREQ(settings.templateFolder, "C:\\template");
    char path[kPathSize];
    // The buffer is not initialised, so the result has to be true before the path is looked at.
    ASSERT_TRUE(settingsFilePath(path));
    EXPECT_STREQ(path, "C:\\setting.ini");
}

// Fills the stack below the caller with a pattern, so that a buffer of a later call that is left
// partly unwritten shows it instead of a zero that happened to be there.
__attribute__((noinline)) void fillStackBelow() {
    // `volatile` keeps the compiler from dropping writes that nobody reads, and `noinline` gives
    // the array a frame of its own, which lies below the caller's and is free again on return.
    volatile char area[64 * 1024];
    for (size_t i = 0; i < sizeof(area); ++i) area[i] = '\xEE';
}

// A value longer than a path is cut at a whole character, never leaving half of one or a byte
// the reader did not write.
TEST(Settings, OverlongFolderValuesAreCutAtAWholeCharacter) {
    // The character takes two bytes here, so the string has 300 bytes and neither folder value
    // fits into a path.
    std::string wide150;
    for (int i = 0; i < 150; ++i) wide150 += "あ";
    ASSERT_TRUE(startProgram(folderWithSettings("[FOLDER]\r\nProject=C:\\x" + wide150 +
                                                "\r\nTemplate=C:\\" + wide150 + "\r\n")));
    // Read again straight from here, where the stack below holds the pattern.
    fillStackBelow();
    loadSettings();
    // A path holds 259 bytes. After the 4 of "C:\x" 255 remain, an odd number, so the cut falls at
    // 254, or 127 characters. After the 3 of "C:\" 256 remain, which is exactly 128 characters.
    // The differing prefixes thus cover both a split and an unsplit last character.
    EXPECT_EQ(std::string(settings.projectFolder), "C:\\x" + wide150.substr(0, 254));
    EXPECT_EQ(std::string(settings.templateFolder), "C:\\" + wide150.substr(0, 256));
}

// ---- autoload ----

struct AutoloadCase {
    // `lastEditedLine` is a whole line with its line end, or empty to leave the key out
    // altogether.
    const char* name;
    const char* lastEditedLine;
};
void PrintTo(const AutoloadCase& c, std::ostream* out) { *out << c.name; }

class SettingsAutoloadNothing : public testing::TestWithParam<AutoloadCase> {};

// Both "none" and an absent key mean that there is no last project. Autoload stays switched on,
// yet the program starts untitled and with an empty documentPath, without asking or complaining.
TEST_P(SettingsAutoloadNothing, WithoutALastProjectNothingIsOpened) {
    ASSERT_TRUE(startProgram(folderWithSettings(
        std::string("[SETTING]\r\nAutoloadProjectFile=yes\r\n[FOLDER]\r\n") +
        GetParam().lastEditedLine)));
    EXPECT_TRUE(settings.autoloadProjectFile);
    EXPECT_TRUE(dialogsSeen().empty()) << "neither a file dialog nor an error";
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    EXPECT_EQ(documentPath[0], '\0');
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsAutoloadNothing,
                         testing::Values(AutoloadCase{"None", "LastEditedProject=none\r\n"},
                                         AutoloadCase{"Missing", ""}),
                         [](const testing::TestParamInfo<AutoloadCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {
// A hook procedure gets no pointer of its own from the caller, so the handle and the recorded
// title live at file level.
HHOOK showHook;
std::string titleWhenShown;
// Sees messages on their way to the window procedure. Of those that show the main window it
// records the title at the first only, so a title set later cannot hide a window that appeared
// untitled.
LRESULT CALLBACK recordTitleAtShow(int code, WPARAM wParam, LPARAM lParam) {
    // The pointer is read only after the code has been checked, which the order of the conditions
    // below ensures.
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam &&
        call->hwnd == MainWindow && titleWhenShown.empty())
        titleWhenShown = text(MainWindow);
    return CallNextHookEx(showHook, code, wParam, lParam);
}
}  // namespace

TEST(Settings, AutoloadOpensTheLastSavedProjectBeforeTheWindowShows) {
    std::string folder = makeTestFolder();
    MonthProject month;
    // The month is a local without initial values, so its counts and exercise pointers are zeroed
    // before resetMonth works on it.
    std::memset(static_cast<void*>(&month), 0, sizeof(month));
    resetMonth(month, 2000, 10, 5, 170, 65, 15);
    // The day index counts from 0: day 5 in the call above is index 4, the currentDay expected
    // after loading. The entry therefore has to show in the exercise list right after the start.
    month.days[4].exerciseCount = 1;
    month.days[4].exercises = new ExerciseEntry[1]{{1, "ベンチプレス", 3, 60, 10, 3, "", 0}};
    std::string project = folder + "\\十月.pjt";
    writeFile(project, encodeProject(month));
    // The entry came from new[] and the encoded copy is already on disk, so the month can give it
    // up before the program starts.
    releaseMonthExercises(month);
    writeFile(iniPath(folder), "[SETTING]\r\nAutoloadProjectFile=yes\r\n[FOLDER]\r\n"
                               "LastEditedProject=" + project + "\r\n");

    // Installed before the start, as the window is first shown during it. The hook is limited to
    // this thread, so it needs no module handle.
    showHook = SetWindowsHookExA(WH_CALLWNDPROC, recordTitleAtShow, nullptr,
                                 GetCurrentThreadId());
    ASSERT_TRUE(startProgram(folder));
    UnhookWindowsHookEx(showHook);
    EXPECT_TRUE(dialogsSeen().empty());
    // The title at the moment of showing already names the file, which proves that the load came
    // before the first show and not just before startProgram returned.
    EXPECT_EQ(titleWhenShown, "Sthenolog [十月.pjt]");
    EXPECT_EQ(text(MainWindow), "Sthenolog [十月.pjt]");
    EXPECT_FALSE(isModified);
    EXPECT_EQ(std::string(documentPath), project);
    EXPECT_EQ(monthProject.year, 2000);
    EXPECT_EQ(monthProject.month, 10);
    EXPECT_EQ(monthProject.currentDay, 4);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, 1), "ベンチプレス");
}

// The stored path names a file that was never created. The error box is part of the start, so its
// answer is queued beforehand. Afterwards the program must be as after a start without autoload:
// today's month, no title and no path.
TEST(Settings, AutoloadOfAMissingFileShowsTheOpenErrorAndStartsOnToday) {
    std::string folder = makeTestFolder();
    writeFile(iniPath(folder), "[SETTING]\r\nAutoloadProjectFile=yes\r\n[FOLDER]\r\n"
                               "LastEditedProject=" + folder + "\\消えた.pjt\r\n");
    onNextDialog([](HWND box) { pressButton(box, IDOK); });
    ASSERT_TRUE(startProgram(folder));
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].text, kMsgCannotOpen);
    EXPECT_EQ(dialogsSeen()[0].caption, uiText::kErrorBoxCaption);
    LocalDate today = localToday();
    EXPECT_EQ(monthProject.year, today.year);
    EXPECT_EQ(monthProject.month, today.month);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    EXPECT_EQ(documentPath[0], '\0');
}

// ---- the settings dialog and the folder picker ----

TEST(Settings, OkStoresTheTickedBoxesTheTypedFolderAndThePickedOne) {
    ASSERT_TRUE(startProgram());
    std::string picked = pickableFolder("型");
    PickerSeen seen;
    std::string templateEdit;
    // The boxes start unticked, as the defaults are all off, so one click ticks each. The typed
    // folder goes in directly, while the other comes through the picker, which covers both ways of
    // filling an edit.
    withSettingsDialog([&](HWND dialog) {
        clickNow(dialog, IDC_SET_RECOVER_POSITION);
        clickNow(dialog, IDC_SET_AUTOLOAD);
        typeInto(GetDlgItem(dialog, IDC_SET_PROJECT_FOLDER), "D:\\月の記録");
        // Queued only here, when the settings dialog is already open, so that the picker gets this
        // answer. The click on the next line returns after the picker has closed, and the edit can
        // be read at once.
        answerPicker(picked, IDOK, &seen);
        clickNow(dialog, IDC_SET_BROWSE_TEMPLATE);
        templateEdit = itemText(dialog, IDC_SET_TEMPLATE_FOLDER);
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(seen.titleShown);
    EXPECT_TRUE(seen.rootIsTheDrives);
    EXPECT_EQ(seen.statusText, picked) << "the selection's path shows as the status text";
    EXPECT_EQ(templateEdit, picked);
    EXPECT_FALSE(settings.shutDownConfirmation);
    EXPECT_TRUE(settings.recoveryPosition);
    EXPECT_TRUE(settings.autoloadProjectFile);
    EXPECT_STREQ(settings.projectFolder, "D:\\月の記録");
    EXPECT_EQ(std::string(settings.templateFolder), picked);
    // OK changes only the settings in memory. The checks after closeProgram then show that the
    // exit writes these values and not those read at the start.
    EXPECT_FALSE(fileExists(iniPath(programFolder()))) << "kept in memory until the exit";

    ASSERT_EQ(closeProgram(true), 0);
    EXPECT_EQ(iniValue("POSITION", "RecoveryPosition"), "yes");
    EXPECT_EQ(iniValue("SETTING", "AutoloadProjectFile"), "yes");
    EXPECT_EQ(iniValue("FOLDER", "Project"), "D:\\月の記録");
    EXPECT_EQ(iniValue("FOLDER", "Template"), picked);
}

TEST(Settings, CancelAfterBrowsingAndTickingChangesNothing) {
    ASSERT_TRUE(startProgram());
    std::string picked = pickableFolder("選んだ");
    // Taken before the dialog opens, so any change the dialog made despite Cancel shows up in the
    // comparison.
    Settings before = settingsCopy();
    std::string projectEdit;
    withSettingsDialog([&](HWND dialog) {
        clickNow(dialog, IDC_SET_NO_EXIT_CONFIRM);
        clickNow(dialog, IDC_SET_RECOVER_POSITION);
        clickNow(dialog, IDC_SET_AUTOLOAD);
        // The picker is confirmed with OK, so the edit really changes. Only Cancel on the settings
        // dialog may discard that.
        answerPicker(picked, IDOK, nullptr);
        clickNow(dialog, IDC_SET_BROWSE_PROJECT);
        projectEdit = itemText(dialog, IDC_SET_PROJECT_FOLDER);
        pressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(projectEdit, picked) << "the picker did fill the edit";
    expectSameSettings(before);
}

TEST(Settings, CancellingThePickerLeavesTheEditAsItWas) {
    ASSERT_TRUE(startProgram());
    std::string other = pickableFolder("別");
    std::string before = settings.projectFolder;
    std::string projectEdit;
    // The picker's selection is moved to another folder before it is cancelled, so an edit that
    // followed the selection would be caught. The settings dialog then ends with OK, which stores
    // whatever the edit holds.
    withSettingsDialog([&](HWND dialog) {
        answerPicker(other, IDCANCEL, nullptr);
        clickNow(dialog, IDC_SET_BROWSE_PROJECT);
        projectEdit = itemText(dialog, IDC_SET_PROJECT_FOLDER);
        pressButton(dialog, IDOK);
    });
    ASSERT_EQ(dialogsSeen().size(), 2u) << "the settings dialog and the picker";
    EXPECT_EQ(projectEdit, before);
    EXPECT_EQ(std::string(settings.projectFolder), before);
}

// The new flag must work from memory, without a restart or a written file. No answer is queued for
// the close, and the count of one dialog shows that the question did not come.
TEST(Settings, TickingNoExitConfirmationMakesTheVeryNextCloseSkipTheQuestion) {
    ASSERT_TRUE(startProgram());
    withSettingsDialog([](HWND dialog) {
        clickNow(dialog, IDC_SET_NO_EXIT_CONFIRM);
        pressButton(dialog, IDOK);
    });
    // A month without changes: only one with changes is still asked about.
    ASSERT_EQ(closeProgram(false), 0);
    EXPECT_EQ(dialogsSeen().size(), 1u) << "only the settings dialog";
    EXPECT_FALSE(IsWindow(MainWindow));
    EXPECT_EQ(iniValue("SETTING", "ShutDownConfirmation"), "yes");
}
