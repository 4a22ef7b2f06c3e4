// Routine files: the exercise rows saved through the real save dialog and loaded back through
// the open dialog, the bytes on disk, and the messages of files that cannot be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "file_io.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"
#include "project_format.h"
#include "texts.h"

using namespace harness;

namespace {

using Row = ExerciseRow;

// The expected captions, filter label and message are spelled out here and compared with the
// dialogs' text as whole strings, so a changed space or bracket in the program's wording fails the
// tests.
const char kSaveTitle[] = "名前を付けて保存";
const char kOpenTitle[] = "ファイルを開く";
const char kFilterLabel[] = "テンプレートファイル(*.tpl)";
const char kTooManyRows[] = "テンプレートの行数が多すぎます";
// The most exercise rows a day holds.
constexpr int kDayRowLimit = 10000;
constexpr int kFileNameField = 1148;
// Passed to GetDlgItem on the file dialog, so it has to be the id which that dialog gives its file
// type box; with a wrong id the recorded list of filters stays empty.
constexpr int kFileTypeCombo = 1136;
// Counted from zero, like the row: currentDay serves directly as the row index in the day list.
constexpr int kDayCountColumn = 2;

// ---- files ----

std::string templateFolder() {
    // The result is ignored because the call merely fails when the folder already exists; the path
    // is returned either way.
    CreateDirectoryA(settings.templateFolder, nullptr);
    return settings.templateFolder;
}

// ---- the exercise list ----

// Whether the screen shows the cell as the list would paint it now (and not an older
// picture): the window's pixels are compared with the list painting itself into a bitmap.
bool screenShowsCell(int row, int column) {
    RECT client;
    GetClientRect(exerciseList, &client);
    RECT area = {};
    // LVM_GETSUBITEMRECT reads its arguments from the rectangle it fills: top carries the column
    // and left the part of the cell wanted. Both are overwritten by the answer, so they must be
    // set before each call.
    area.top = column;
    area.left = LVIR_LABEL;
    // A refused request leaves here, before any device context or bitmap exists that would have to
    // be released.
    if (!SendMessageA(exerciseList, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&area)))
        return false;
    HDC screen = GetDC(exerciseList);
    HDC shown = CreateCompatibleDC(screen);
    HDC printed = CreateCompatibleDC(screen);
    // The bitmaps are made from the screen's context and not from the memory ones: a new memory
    // context holds a 1x1 monochrome bitmap, and a bitmap compatible with it would lose the
    // colours.
    HBITMAP shownBitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HBITMAP printedBitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ oldShown = SelectObject(shown, shownBitmap);
    HGDIOBJ oldPrinted = SelectObject(printed, printedBitmap);
    // The screen is copied before the list is asked to paint, so the copy holds what the user was
    // seeing up to now.
    BitBlt(shown, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    // The list draws into the memory bitmap, leaving the window as it is. PRF_ERASEBKGND makes it
    // fill the background too; a new bitmap has undefined contents, which would otherwise show
    // between the texts.
    SendMessageA(exerciseList, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed),
                 PRF_CLIENT | PRF_ERASEBKGND);
    bool same = true;
    // The right and bottom edges are exclusive, and the first differing pixel ends both loops.
    for (int y = area.top; y < area.bottom && same; ++y)
        for (int x = area.left; x < area.right && same; ++x)
            same = GetPixel(shown, x, y) == GetPixel(printed, x, y);
    // A bitmap can't be deleted while it is selected into a context, so the original objects go
    // back first, then the bitmaps and the contexts are deleted.
    SelectObject(shown, oldShown);
    SelectObject(printed, oldPrinted);
    DeleteObject(shownBitmap);
    DeleteObject(printedBitmap);
    DeleteDC(shown);
    DeleteDC(printed);
    ReleaseDC(exerciseList, screen);
    return same;
}

std::string currentDayCount() {
    // A day without exercises gives an empty string, not "0".
    return cell(dayList, monthProject.currentDay, kDayCountColumn);
}

// ---- dialogs ----


struct FileDialogSeen {
    std::string caption;
    std::string folder;
    // Read before the answer types its own path, so it is the name the program put in the field.
    std::string proposedName;
    std::vector<std::string> filters;
};

// Answers the next file dialog: records what it shows, then confirms `path` (or cancels when
// it is empty).
void answerTemplateDialog(const std::string& path, FileDialogSeen* seen = nullptr) {
    // The handler runs later, when the dialog is up and this function has returned. It therefore
    // keeps its own copy of path, while seen is a bare pointer whose target must outlive the menu
    // command.
    onNextDialog([path, seen](HWND dialog) {
        if (seen) {
            seen->caption = text(dialog);
            char folder[MAX_PATH] = "";
            SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof(folder),
                         reinterpret_cast<LPARAM>(folder));
            seen->folder = folder;
            seen->proposedName = text(fileNameEdit(dialog));
            HWND types = GetDlgItem(dialog, kFileTypeCombo);
            int count = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char label[MAX_PATH] = "";
                SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(label));
                seen->filters.push_back(label);
            }
        }
        if (path.empty()) {
            pressButton(dialog, IDCANCEL);
            return;
        }
        // The path is a full one, so the file chosen doesn't depend on the folder the dialog is
        // showing.
        SendMessageA(fileNameEdit(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        pressButton(dialog, IDOK);
    });
}

// Handlers are used up in the order they were registered, one per dialog, so a test lists its
// answers in the order the dialogs will come. The optional before runs while the box is still
// open, which lets a test change the disk between a question and its answer.
void answerBox(int button, const std::function<void()>& before = nullptr) {
    onNextDialog([button, before](HWND box) {
        if (before) before();
        pressButton(box, button);
    });
}



void saveTemplateAs(const std::string& path) {
    // The answer is registered before the command, because the command opens a modal dialog and
    // waits for it to be closed.
    answerTemplateDialog(path);
    menuCommand(CMD_SAVE_TEMPLATE);
}

void openTemplateFile(const std::string& path) {
    answerTemplateDialog(path);
    menuCommand(CMD_OPEN_TEMPLATE);
}

// The list, the count of the day, the modified mark and the title as the user sees them.
struct ListState {
    std::vector<Row> rows;
    std::string dayCount;
    bool modified;
    std::string caption;
};

ListState listState() { return {exerciseRows(), currentDayCount(), isModified, text(MainWindow)}; }

// Uses EXPECT checks throughout, so one run reports every part of the state that differs.
void expectSameList(const ListState& before) {
    ListState now = listState();
    EXPECT_EQ(now.rows, before.rows);
    EXPECT_EQ(now.dayCount, before.dayCount);
    EXPECT_EQ(now.modified, before.modified);
    EXPECT_EQ(now.caption, before.caption);
}

// No file loaded in these tests contains this row, so finding it after a load means that the old
// list survived. All seven cells are filled, so a lost cell shows as well.
const Row kOldRow = {"9", "古い行", "背筋郡", "50", "5", "5", "前の日"};

}  // namespace

// ---- saving ----

TEST(TemplateSave, AnEmptyListGivesAnEmptyFileThroughTheTemplateDialogInTheTemplateFolder) {
    ASSERT_TRUE(startProgram());
    std::string folder = templateFolder();
    // Starting from the program's folder makes the command itself responsible for the folder the
    // dialog shows.
    SetCurrentDirectoryA(programFolder().c_str());
    FileDialogSeen seen;
    answerTemplateDialog(folder + "\\空.tpl", &seen);
    menuCommand(CMD_SAVE_TEMPLATE);
    EXPECT_EQ(seen.caption, kSaveTitle);
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.proposedName, "");
    EXPECT_EQ(seen.filters, (std::vector<std::string>{kFilterLabel, "All Files(*.*)"}));
    ASSERT_TRUE(fileExists(folder + "\\空.tpl")) << "a new file name is accepted";
    // No rows give zero bytes: the format has no header or closing line.
    EXPECT_EQ(readFile(folder + "\\空.tpl"), "");
    EXPECT_EQ(dialogsSeen().size(), 1u);
}

namespace {
// A hook procedure receives no user data, so the handle and the recorded directory have to be
// globals.
HHOOK creationHook;
std::string directoryAtDialogCreation;
LRESULT CALLBACK recordDirectoryAtCreation(int code, WPARAM wParam, LPARAM lParam) {
    // An empty string means nothing is recorded yet; only the first dialog window created counts,
    // and later ones don't overwrite it.
    if (code == HCBT_CREATEWND && directoryAtDialogCreation.empty()) {
        char name[32] = "";
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof(name));
        // #32770 is the window class Windows gives to dialog boxes; the other windows created
        // meanwhile are passed over.
        if (std::string(name) == "#32770") {
            char current[MAX_PATH] = "";
            GetCurrentDirectoryA(sizeof(current), current);
            directoryAtDialogCreation = current;
        }
    }
    // The call must be passed on with its result returned, since a nonzero value from
    // HCBT_CREATEWND would stop the window from being created.
    return CallNextHookEx(creationHook, code, wParam, lParam);
}
}  // namespace

// The dialog itself moves the current directory once it runs, so it is looked at when the
// dialog window is created.
TEST(TemplateSave, TheTemplateFolderIsMadeCurrentBeforeTheDialogAndCancelWritesNothing) {
    ASSERT_TRUE(startProgram());
    std::string folder = templateFolder();
    SetCurrentDirectoryA(programFolder().c_str());
    appendExerciseRows({kOldRow});
    ListState before = listState();
    creationHook = SetWindowsHookExA(WH_CBT, recordDirectoryAtCreation, nullptr,
                                     GetCurrentThreadId());
    answerTemplateDialog("");
    menuCommand(CMD_SAVE_TEMPLATE);
    UnhookWindowsHookEx(creationHook);
    EXPECT_EQ(directoryAtDialogCreation, folder);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{});
    expectSameList(before);
}

// The first column is written as a signed number, so " -7" gives -7. Weight, repetitions and sets
// wrap at 65536: 65536 becomes 0, 65537 becomes 1 and -1 becomes 65535. Digits count up to the
// first other character ("3kg" gives 3) and text without any gives 0. A note reading NULL is
// written just like an empty one.
TEST(TemplateSave, RowsAreWrittenWithNumbersConvertedAndEmptyNotesAsNull) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({
        {"3", "ダンベルフライ", "胸筋郡", "14", "12", "3", ""},
        {"12a", "ベンチプレス", "胸筋郡", "65536", "65537", "-1", "NULL"},
        {" -7", "ソフト表示", "大腿四頭筋", "x", "08", "3kg", "フォーム確認"},
    });
    ListState before = listState();
    std::string path = templateFolder() + "\\胸.tpl";
    saveTemplateAs(path);
    EXPECT_EQ(readFile(path),
              "3,ダンベルフライ,胸筋郡,14,12,3,NULL\r\n"
              "12,ベンチプレス,胸筋郡,0,1,65535,NULL\r\n"
              "-7,ソフト表示,大腿四頭筋,0,8,3,フォーム確認\r\n");
    // The conversion affects the file alone: the list still shows "12a" and "65536" after the
    // save.
    expectSameList(before);
    // Saving a template neither names the document nor marks it; the title still says untitled.
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
}

TEST(TemplateSave, RowsWithSeparatorsOrAnEmptyNameComeBackAsTheyWereSaved) {
    ASSERT_TRUE(startProgram());
    const std::vector<Row> rows = {
        {"1", "ベンチ,プレス", "胸筋郡", "60", "10", "3", "左/右, #1"},
        {"2", "", "背筋郡", "0", "12", "2", ""},
        {"3", "#;#:##", "#", "1", "2", "3", "#$ 改行ではない"},
        {"4", "ソ/ソ", "ソフト", "65535", "0", "1", "a,,b//c"},
    };
    appendExerciseRows(rows);
    std::string path = templateFolder() + "\\往復.tpl";
    saveTemplateAs(path);
    std::string bytes = readFile(path);
    size_t lines = 0, commas = 0;
    for (char byte : bytes) {
        lines += byte == '\n';
        commas += byte == ',';
    }
    EXPECT_EQ(lines, 4u);
    // Four rows of seven cells need six separators each, 24 in all, so the commas typed inside
    // cells can't stand in the file as plain commas.
    EXPECT_EQ(commas, 24u) << "no cell adds or loses a separator: " << bytes;

    clearExerciseList();
    // A different row is put in the list first, so the rows compared below can only have come from
    // the file.
    appendExerciseRows({kOldRow});
    openTemplateFile(path);
    EXPECT_EQ(exerciseRows(), rows);
    EXPECT_TRUE(dialogsSeen().size() == 2u);
}

TEST(TemplateSave, AFailingWriteShowsTheMessageAndLeavesTheOldFile) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({{"1", "スクワット", "大腿四頭筋", "100", "8", "5", ""}});
    std::string folder = templateFolder();
    std::string path = folder + "\\脚.tpl";
    writeFile(path, "1,前の版,大腿四頭筋,80,8,5,NULL\r\n");
    // Makes the first write fail; passing 0 after the command switches the failure off again for
    // whatever is written later.
    failNthFileWriteForTesting(1);
    answerTemplateDialog(path);
    answerBox(IDYES);  // replace the existing file?
    answerBox(IDOK);
    menuCommand(CMD_SAVE_TEMPLATE);
    failNthFileWriteForTesting(0);
    // The file dialog, the overwrite question and the error box, in that order, which makes index
    // 2 the error.
    ASSERT_EQ(dialogsSeen().size(), 3u);
    EXPECT_EQ(dialogsSeen()[2].text, kMsgWriteFailed);
    EXPECT_EQ(dialogsSeen()[2].caption, uiText::kErrorBoxCaption);
    EXPECT_EQ(readFile(path), "1,前の版,大腿四頭筋,80,8,5,NULL\r\n");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"脚.tpl"}) << "no temporary file left";
}

TEST(TemplateSave, AFolderThatVanishedShowsTheOpenMessage) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({{"1", "スクワット", "大腿四頭筋", "100", "8", "5", ""}});
    std::string folder = templateFolder() + "\\消える";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string path = folder + "\\脚.tpl";
    // The file has to exist, or the dialog wouldn't ask about overwriting and there would be no
    // moment at which to remove the folder.
    writeFile(path, "old\r\n");
    answerTemplateDialog(path);
    answerBox(IDYES, [&] {  // while the overwrite question is up, the folder goes away
        // The file goes first because RemoveDirectoryA removes only empty folders.
        DeleteFileA(path.c_str());
        RemoveDirectoryA(folder.c_str());
    });
    answerBox(IDOK);
    menuCommand(CMD_SAVE_TEMPLATE);
    ASSERT_EQ(dialogsSeen().size(), 3u);
    // The failure comes at opening the file, so this is the open message and not the one for a
    // failed write.
    EXPECT_EQ(dialogsSeen()[2].text, kMsgCannotOpen);
    EXPECT_EQ(dialogsSeen()[2].caption, uiText::kErrorBoxCaption);
    EXPECT_FALSE(fileExists(folder));
}

// ---- loading ----

TEST(TemplateOpen, TheOpenDialogShowsTheTemplateTitleFilterAndFolderAndCancelKeepsAll) {
    ASSERT_TRUE(startProgram());
    std::string folder = templateFolder();
    appendExerciseRows({kOldRow});
    ListState before = listState();
    FileDialogSeen seen;
    answerTemplateDialog("", &seen);
    menuCommand(CMD_OPEN_TEMPLATE);
    EXPECT_EQ(seen.caption, kOpenTitle);
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.proposedName, "");
    EXPECT_EQ(seen.filters, (std::vector<std::string>{kFilterLabel, "All Files(*.*)"}));
    expectSameList(before);
}

struct LoadCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A std::string and not a C string, because one case holds a zero byte in the middle.
    std::string bytes;
    std::vector<Row> rows;
};
// Lets a failure print the case's name in place of a dump of the structure; it has to stay in the
// namespace of LoadCase for the test library to find it.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class TemplateLoad : public testing::TestWithParam<LoadCase> {};

// The rows of the file replace those of the list, the day shows their count and the document
// is marked modified, whatever the file holds.
TEST_P(TemplateLoad, ReplacesTheRowsShowsTheCountAndMarksTheDocument) {
    const LoadCase& c = GetParam();
    ASSERT_TRUE(startProgram());
    appendExerciseRows({kOldRow, kOldRow});
    std::string path = templateFolder() + "\\読み込み.tpl";
    writeFile(path, c.bytes);
    openTemplateFile(path);
    // Just the open dialog: none of these files, however malformed, brings up a message.
    EXPECT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(exerciseRows(), c.rows);
    if (!c.rows.empty()) {
        EXPECT_TRUE(screenShowsCell(0, 1)) << "the list paints again after the load";
    }
    EXPECT_EQ(currentDayCount(), c.rows.empty() ? "" : std::to_string(c.rows.size()));
    EXPECT_TRUE(isModified);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");
}

// For the cut cells: of 400 name bytes 59 stay, of 300 in the third column 259, of 300 in the note
// 255. A name of 100 bytes 0x83 keeps 58, because that byte opens a two-byte Shift-JIS character
// and a cut at 59 would split a pair.
const std::string kLongName(400, 'n');
const std::string kCutName = std::string(59, 'n');

// Commas and slashes both separate, and a run of them counts as one: "1,,胸筋郡" puts the group in
// the name column, and a line of separators alone gives no row. Missing cells stay empty, cells
// past the seventh are dropped, and NULL loads as empty in any column. Byte 0x1A ends the file,
// while a zero byte ends only its own line; that case passes its length, 14, because the literal
// would otherwise stop at the zero.
INSTANTIATE_TEST_SUITE_P(
    Files, TemplateLoad,
    testing::Values(
        LoadCase{"OneSquat", "1,スクワット,大腿四頭筋,100,8,5,NULL\r\n",
                 {{"1", "スクワット", "大腿四頭筋", "100", "8", "5", ""}}},
        LoadCase{"EmptyFile", "", {}},
        LoadCase{"NullInAnyColumn", "NULL,NULL,NULL,NULL,NULL,NULL,NULL\r\n",
                 {{"", "", "", "", "", "", ""}}},
        LoadCase{"BlankLineBetweenRows",
                 "1,懸垂,背筋郡,0,8,3,NULL\r\n\r\n,,\r\n2,ディップス,上腕三頭筋,10,10,3,肘\r\n",
                 {{"1", "懸垂", "背筋郡", "0", "8", "3", ""},
                  {"2", "ディップス", "上腕三頭筋", "10", "10", "3", "肘"}}},
        LoadCase{"NineTokens", "1,a,胸筋郡,1,2,3,備考,余り,もう一つ\r\n",
                 {{"1", "a", "胸筋郡", "1", "2", "3", "備考"}}},
        LoadCase{"ShortLine", "7,ランジ\r\n", {{"7", "ランジ", "", "", "", "", ""}}},
        LoadCase{"CommaInNameOfAPlainFile", "1,ベンチ,プレス,胸筋郡,60,10,3,NULL\r\n",
                 {{"1", "ベンチ", "プレス", "胸筋郡", "60", "10", "3"}}},
        LoadCase{"SlashInNameOfAPlainFile", "1,ベンチ/プレス,胸筋郡,60,10,3,NULL\r\n",
                 {{"1", "ベンチ", "プレス", "胸筋郡", "60", "10", "3"}}},
        LoadCase{"EmptyNameOfAPlainFile", "1,,胸筋郡,60,10,3,NULL\r\n",
                 {{"1", "胸筋郡", "60", "10", "3", "", ""}}},
        LoadCase{"LineFeedsOnlyAndNoFinalBreak", "1,a,胸筋郡,1,1,1,x\n2,b,背筋郡,2,2,2,y",
                 {{"1", "a", "胸筋郡", "1", "1", "1", "x"}, {"2", "b", "背筋郡", "2", "2", "2", "y"}}},
        LoadCase{"EndOfFileByte", std::string("1,a,胸筋郡,1,1,1,x\r\n\x1A" "2,b,c\r\n"),
                 {{"1", "a", "胸筋郡", "1", "1", "1", "x"}}},
        LoadCase{"ZeroByteEndsTheLine", std::string("1,a\0b,c\r\n2,d\r\n", 14),
                 {{"1", "a", "", "", "", "", ""}, {"2", "d", "", "", "", "", ""}}},
        LoadCase{"OverlongCellsAreCut",
                 "1," + kLongName + "," + std::string(300, 'b') + ",1,1,1," +
                     std::string(300, 'x') + "\r\n" + std::string(30000, 'y') + "\r\n" + "2," +
                     std::string(100, '\x83') + "\r\n",
                 {{"1", kCutName, std::string(259, 'b'), "1", "1", "1", std::string(255, 'x')},
                  {std::string(259, 'y'), "", "", "", "", "", ""},
                  {"2", std::string(58, '\x83'), "", "", "", "", ""}}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(TemplateOpen, AFileThatCannotBeOpenedShowsTheMessageAndKeepsTheList) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({kOldRow});
    ListState before = listState();
    std::string path = templateFolder() + "\\使用中.tpl";
    writeFile(path, "1,a,b,1,1,1,NULL\r\n");
    // Another program holds the file without sharing it.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    answerTemplateDialog(path);
    answerBox(IDOK);
    menuCommand(CMD_OPEN_TEMPLATE);
    // The handle stays open until the command has returned, so the file is locked for the whole
    // attempt.
    CloseHandle(held);
    ASSERT_EQ(dialogsSeen().size(), 2u);
    EXPECT_EQ(dialogsSeen()[1].text, kMsgCannotOpen);
    EXPECT_EQ(dialogsSeen()[1].caption, uiText::kErrorBoxCaption);
    expectSameList(before);
}

// The upper boundary: exactly the limit loads without a message, and the test below adds one row
// more.
TEST(TemplateOpen, AsManyRowsAsADayHoldsAllLoad) {
    ASSERT_TRUE(startProgram());
    std::string bytes;
    for (int i = 0; i < kDayRowLimit; ++i) bytes += "1,a,b,1,1,1,NULL\r\n";
    std::string path = templateFolder() + "\\満杯.tpl";
    writeFile(path, bytes);
    openTemplateFile(path);
    EXPECT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(rowCount(exerciseList), kDayRowLimit);
    EXPECT_EQ(currentDayCount(), "10000");
}

// A day holds at most 10000 exercises; more would make the month file that
// stores the day unreadable, so such a file is refused before the list is touched.
TEST(TemplateOpen, MoreRowsThanADayHoldsAreRefusedAndTheListIsKept) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({kOldRow});
    ListState before = listState();
    std::string bytes;
    // 10001 rows, one too many. The comparison at the end also covers the modified mark and the
    // title, so a refused file must not mark the document.
    for (int i = 0; i < kDayRowLimit + 1; ++i) bytes += "1,a,b,1,1,1,NULL\r\n";
    std::string path = templateFolder() + "\\長い.tpl";
    writeFile(path, bytes);
    answerTemplateDialog(path);
    answerBox(IDOK);
    menuCommand(CMD_OPEN_TEMPLATE);
    ASSERT_EQ(dialogsSeen().size(), 2u);
    EXPECT_EQ(dialogsSeen()[1].text, kTooManyRows);
    EXPECT_EQ(dialogsSeen()[1].caption, uiText::kErrorBoxCaption);
    expectSameList(before);
}
