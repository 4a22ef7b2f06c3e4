// Save, Save As and Open of month files through the real file dialogs and message boxes, and
// the replacing writer underneath them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "file_io.h"
#include "expected_texts.h"
#include "harness.h"
#include "month_fixture.h"
#include "project_format.h"
#include "texts.h"

using namespace harness;

namespace {

const char kSaveAsTitle[] = "名前を付けて保存";
const char kOpenTitle[] = "ファイルを開く";
constexpr int kFileNameField = 1148;

// ---- months ----

void cloneMonth(const MonthProject& source, MonthProject& copy) {
    copy = source;
    for (int d = 0; d < kDaySlots; ++d) {
        const DayRecord& day = source.days[d];
        copy.days[d].exercises = nullptr;
        if (day.exerciseCount == 0) continue;
        copy.days[d].exercises = new ExerciseEntry[day.exerciseCount];
        std::memcpy(copy.days[d].exercises, day.exercises,
                    sizeof(ExerciseEntry) * day.exerciseCount);
    }
}


// October 2000 with exercises on three days and texts that the format has to escape.
void sampleMonth(MonthProject& month) {
    std::memset(static_cast<void*>(&month), 0, sizeof month);
    resetMonth(month, 2000, 10, 3, 170, 65, 15);
    DayRecord& first = month.days[0];
    first.intensity = 0;
    first.targets = 0x13;
    first.calories = 2400;
    first.protein = 160;
    first.supplements = 5;
    std::strcpy(first.memo, "朝: ベンチ, 夕方/スクワット\r\n二行目 #$ そのまま");
    std::strcpy(first.dateNote, "12/25");
    setDayExercises(first, {{1, "ベンチプレス", 3, 60, 10, 3, "", 0},
                         {2, "", 4, 0, 12, 2, "名前なし, 重さ/なし #", 0}});
    DayRecord& fifth = month.days[4];
    fifth.weight = 66;
    fifth.condition = 0;
    setDayExercises(fifth, {{7, "スクワット", 9, 100, 5, 5, "フォーム確認", 0}});
    DayRecord& last = month.days[30];
    last.targets = -1;
    setDayExercises(last, {{1, "デッドリフト", 8, 140, 3, 1, "NULLではない", 0},
                        {2, "懸垂", 6, 0, 8, 3, "", 0},
                        {3, "ソフト表示", 0, 65535, 65535, 65535, "ソ", 0}});
}

// Puts a month into the document as an Open would, with the views refreshed.
void showMonth(const MonthProject& month) {
    MonthProject copy;
    cloneMonth(month, copy);
    adoptMonth(copy);
    showLoadedProject();
}

std::string encoded(const MonthProject& month) { return encodeProject(month); }

// ---- files and settings ----

std::string projectFolder() { return settings.projectFolder; }

std::string makeFolder(const std::string& path) {
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

std::string lastEditedProject() {
    char iniPath[kPathSize];
    settingsFilePath(iniPath);
    char value[kPathSize] = "";
    GetPrivateProfileStringA("FOLDER", "LastEditedProject", "(missing)", value, sizeof value,
                             iniPath);
    return value;
}

// ---- driving the program ----


struct FileDialogSeen {
    std::string caption;
    std::string proposedName;
};

// Answers the next file dialog: records it, then confirms `name` or cancels when it is empty.
void answerFileDialog(FileDialogSeen* seen, const std::string& name) {
    onNextDialog([seen, name](HWND dialog) {
        if (seen) {
            seen->caption = text(dialog);
            seen->proposedName = text(fileNameEdit(dialog));
        }
        if (name.empty()) {
            pressButton(dialog, IDCANCEL);
            return;
        }
        SendMessageA(fileNameEdit(dialog), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(name.c_str()));
        pressButton(dialog, IDOK);
    });
}

void answerMessageBox() {
    onNextDialog([](HWND box) { pressButton(box, IDOK); });
}



// Ctrl+S as typed; `done` says when the save has happened.
void pressCtrlS(const std::function<bool()>& done) {
    ASSERT_TRUE(bringToFront());
    keys({VK_CONTROL, 'S'});
    ASSERT_TRUE(waitUntil([&] { return dialogsDone() && done(); }));
    pump();
}

// A click on the toolbar's Save button.
void clickSaveButton() {
    ASSERT_TRUE(bringToFront());
    RECT rect;
    LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, CMD_SAVE, 0);
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)));
    click(toolbar, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }));
    pump();
}

std::string currentFolderOf(HWND dialog) {
    char folder[kPathSize] = "";
    SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
    return folder;
}

bool saveItemEnabled() {
    return (GetMenuState(fileMenu, CMD_SAVE, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

// Opens a file through the Open dialog as a user does; changes of the month shown are
// discarded when Open asks about them.
void openThroughDialog(const std::string& path) {
    if (isModified) answerSaveQuestion(IDNO);
    answerFileDialog(nullptr, path);
    menuCommand(CMD_OPEN);
    ASSERT_EQ(std::string(documentPath), path);
}

// The document as the user sees it: its content, path, title and modified mark.
struct DocumentState {
    std::string content;
    std::string path;
    std::string title;
    bool modified;
    std::string caption;
};

DocumentState documentState() {
    return {encoded(monthProject), documentPath, documentTitle, isModified, text(MainWindow)};
}

void expectSameDocument(const DocumentState& before) {
    DocumentState now = documentState();
    EXPECT_TRUE(now.content == before.content) << "the month changed";
    EXPECT_EQ(now.path, before.path);
    EXPECT_EQ(now.title, before.title);
    EXPECT_EQ(now.modified, before.modified);
    EXPECT_EQ(now.caption, before.caption);
}

// A program with the sample month opened from `folder`\sample.pjt and then edited.
std::string startWithEditedSample(const std::string& folder) {
    EXPECT_TRUE(startProgram());
    makeFolder(projectFolder());
    MonthProject month;
    sampleMonth(month);
    std::string path = folder + "\\sample.pjt";
    writeFile(path, encoded(month));
    releaseMonthExercises(month);
    openThroughDialog(path);
    // An edit of a day other than the current one, which the day editor does not hold.
    monthProject.days[20].height = 181;
    isModified = true;
    refreshTitle();
    clearDialogsSeen();
    return path;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TEST(ProjectFileSave, NeverSavedMonthAsksForANameEmptyOnSaveAndUntitledOnSaveAs) {
    ASSERT_TRUE(startProgram());
    makeFolder(projectFolder());
    isModified = true;
    refreshTitle();
    DocumentState before = documentState();

    FileDialogSeen onSave, onSaveAs;
    answerFileDialog(&onSave, "");
    clickSaveButton();
    answerFileDialog(&onSaveAs, "");
    menuCommand(CMD_SAVE_AS);

    EXPECT_EQ(onSave.caption, kSaveAsTitle);
    EXPECT_EQ(onSave.proposedName, "");
    EXPECT_EQ(onSaveAs.caption, kSaveAsTitle);
    EXPECT_EQ(onSaveAs.proposedName, "無題");
    ASSERT_EQ(dialogsSeen().size(), 2u);
    expectSameDocument(before);
    EXPECT_TRUE(filesIn(projectFolder()).empty());
    EXPECT_EQ(lastEditedProject(), "(missing)");
    EXPECT_TRUE(saveItemEnabled());
}

TEST(ProjectFileSave, SaveAsWritesTheMonthInTheProjectFolderAndRemembersIt) {
    ASSERT_TRUE(startProgram());
    makeFolder(projectFolder());
    MonthProject month;
    sampleMonth(month);
    showMonth(month);
    isModified = true;
    refreshTitle();
    EXPECT_TRUE(saveItemEnabled());

    answerFileDialog(nullptr, "トレーニング10月.pjt");
    menuCommand(CMD_SAVE_AS);

    std::string path = projectFolder() + "\\トレーニング10月.pjt";
    ASSERT_TRUE(fileExists(path));
    std::string bytes = readFile(path);
    EXPECT_TRUE(bytes == encoded(month));
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1),
              "[Sthenolog file version \x83\xC0" "1.0.0.2]\r\n");
    EXPECT_EQ(std::string(documentPath), path);
    EXPECT_EQ(std::string(documentTitle), "トレーニング10月.pjt");
    EXPECT_FALSE(isModified);
    EXPECT_EQ(text(MainWindow), "Sthenolog [トレーニング10月.pjt]");
    EXPECT_EQ(lastEditedProject(), path);
    EXPECT_TRUE(saveItemEnabled());
    EXPECT_EQ(filesIn(projectFolder()).size(), 1u) << "a temporary file was left behind";
    releaseMonthExercises(month);
}

TEST(ProjectFileSave, SaveOnAnOpenedWritableFileRewritesItWithoutADialog) {
    std::string elsewhere = makeFolder(makeTestFolder() + "\\elsewhere");
    std::string path = startWithEditedSample(elsewhere);
    EXPECT_TRUE(saveItemEnabled());
    EXPECT_EQ(text(MainWindow), "Sthenolog [sample.pjt] *");

    pressCtrlS([] { return !isModified; });

    EXPECT_TRUE(dialogsSeen().empty());
    std::string bytes = readFile(path);
    EXPECT_TRUE(bytes == encoded(monthProject));
    EXPECT_NE(bytes.find("\r\n181,"), std::string::npos) << "the edit was not written";
    EXPECT_EQ(std::string(documentTitle), "sample.pjt");
    EXPECT_EQ(text(MainWindow), "Sthenolog [sample.pjt]");
    EXPECT_EQ(lastEditedProject(), path);
    EXPECT_EQ(filesIn(elsewhere).size(), 1u);
}

TEST(ProjectFileSave, SaveAsOfAFileFromAnotherFolderProposesItsNameInTheProjectFolder) {
    std::string elsewhere = makeFolder(makeTestFolder() + "\\elsewhere");
    std::string original = startWithEditedSample(elsewhere);
    std::string originalBytes = readFile(original);

    FileDialogSeen seen;
    onNextDialog([&seen](HWND dialog) {
        seen.proposedName = text(fileNameEdit(dialog));
        pressButton(dialog, IDOK);  // keeps the proposed name
    });
    menuCommand(CMD_SAVE_AS);

    EXPECT_EQ(seen.proposedName, "sample.pjt");
    std::string copy = projectFolder() + "\\sample.pjt";
    EXPECT_EQ(std::string(documentPath), copy);
    EXPECT_TRUE(readFile(copy) == encoded(monthProject));
    EXPECT_TRUE(readFile(original) == originalBytes);
}

TEST(ProjectFileSave, SaveWhenTheFileFolderVanishedAsksAtTheFullPathAndCancelKeepsAll) {
    std::string base = makeTestFolder();
    std::string folder = makeFolder(base + "\\vanishing");
    std::string path = startWithEditedSample(folder);
    std::string oldBytes = readFile(path);
    ASSERT_TRUE(MoveFileA(folder.c_str(), (base + "\\moved").c_str()));
    DocumentState before = documentState();

    FileDialogSeen seen;
    answerFileDialog(&seen, "");
    pressCtrlS([] { return !dialogsSeen().empty(); });

    EXPECT_EQ(seen.caption, kSaveAsTitle);
    EXPECT_EQ(seen.proposedName, "sample.pjt");
    expectSameDocument(before);
    EXPECT_TRUE(readFile(base + "\\moved\\sample.pjt") == oldBytes);
    EXPECT_FALSE(fileExists(folder));
    EXPECT_EQ(lastEditedProject(), "(missing)");
}

// Another program holds the file open without sharing it: Save asks where to save, starting in
// the file's own folder, and replacing the held file fails without touching it.
TEST(ProjectFileSave, SaveOnAFileHeldByAnotherProgramAsksInItsFolderAndCannotReplaceIt) {
    std::string elsewhere = makeFolder(makeTestFolder() + "\\elsewhere");
    std::string path = startWithEditedSample(elsewhere);
    std::string oldBytes = readFile(path);
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DocumentState before = documentState();

    FileDialogSeen seen;
    std::string startFolder;
    onNextDialog([&](HWND dialog) {
        seen.caption = text(dialog);
        seen.proposedName = text(fileNameEdit(dialog));
        startFolder = currentFolderOf(dialog);
        pressButton(dialog, IDOK);
    });
    onNextDialog([](HWND box) { pressButton(box, IDYES); });  // replace the existing file
    answerMessageBox();
    pressCtrlS([] { return dialogsSeen().size() == 3; });

    EXPECT_EQ(seen.caption, kSaveAsTitle);
    EXPECT_EQ(seen.proposedName, "sample.pjt");
    EXPECT_EQ(startFolder, elsewhere);
    ASSERT_EQ(dialogsSeen().size(), 3u);
    EXPECT_EQ(dialogsSeen()[2].text, kMsgWriteFailed);
    EXPECT_EQ(dialogsSeen()[2].caption, uiText::kErrorBoxCaption);
    CloseHandle(held);
    EXPECT_TRUE(readFile(path) == oldBytes);
    EXPECT_EQ(filesIn(elsewhere), std::vector<std::string>{"sample.pjt"});
    expectSameDocument(before);
    EXPECT_EQ(lastEditedProject(), "(missing)");

    clearDialogsSeen();
    pressCtrlS([] { return !isModified; });
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_TRUE(readFile(path) == encoded(monthProject));
}

// A write that fails part-way (the seam stands for a full disk), through Save on the opened
// file and through Save As to a new name.
TEST(ProjectFileSave, FailingWriteKeepsTheOldFileTheMarkAndTheTitle) {
    struct Case {
        const char* label;
        int failingWrite;
        bool saveAs;
    } cases[] = {{"first write of Save", 1, false},
                 {"second write of Save", 2, false},
                 {"second write of Save As", 2, true}};
    std::string folder = makeFolder(makeTestFolder() + "\\files");
    std::string path = startWithEditedSample(folder);
    std::string oldBytes = readFile(path);
    ASSERT_GT(encoded(monthProject).size(), 1024u) << "the file must take several writes";
    DocumentState before = documentState();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clearDialogsSeen();
        failNthFileWriteForTesting(c.failingWrite);
        std::string newPath = folder + "\\new.pjt";
        if (c.saveAs) answerFileDialog(nullptr, newPath);
        answerMessageBox();
        if (c.saveAs)
            menuCommand(CMD_SAVE_AS);
        else
            pressCtrlS([] { return !dialogsSeen().empty(); });

        ASSERT_FALSE(dialogsSeen().empty());
        const Dialog& box = dialogsSeen().back();
        EXPECT_EQ(box.text, kMsgWriteFailed);
        EXPECT_EQ(box.caption, uiText::kErrorBoxCaption);
        EXPECT_TRUE(readFile(path) == oldBytes);
        EXPECT_FALSE(fileExists(newPath));
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"sample.pjt"});
        expectSameDocument(before);
        EXPECT_EQ(lastEditedProject(), "(missing)");
    }

    failNthFileWriteForTesting(0);
    clearDialogsSeen();
    pressCtrlS([] { return !isModified; });
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_TRUE(readFile(path) == encoded(monthProject));
}

// A real full disk: a 64 KiB tmpfs mounted for the test, so that the failure is the one the
// system gives. It needs root and is skipped (and counted as skipped) where mounting is
// refused; FailingWriteKeepsTheOldFileTheMarkAndTheTitle above makes the same first write of
// Save fail through the writer's seam everywhere.
class ProjectFileFullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char name[64];
        std::snprintf(name, sizeof name, "sthenolog-full-%lu", GetCurrentProcessId());
        unixFolder = std::string("/tmp/") + name;
        folder = std::string("Z:\\tmp\\") + name;
        mounted = runShell("mkdir -p " + unixFolder + " && mount -t tmpfs -o size=64k tmpfs " +
                           unixFolder);
        ULARGE_INTEGER total = {};
        if (mounted && GetDiskFreeSpaceExA((folder + "\\").c_str(), nullptr, &total, nullptr) &&
            total.QuadPart == 64 * 1024)
            return;
        if (mounted) runShell("umount " + unixFolder);
        mounted = false;
        runShell("rmdir " + unixFolder);
        GTEST_SKIP() << "no tmpfs could be mounted here; the same failing Save is tested through "
                        "the writer's seam by ProjectFileSave.FailingWriteKeepsTheOldFileTheMarkAndTheTitle";
    }
    void TearDown() override {
        if (mounted) runShell("umount " + unixFolder + " && rmdir " + unixFolder);
    }
    // Runs a command of the host's shell and returns whether it succeeded. Wine starts Unix
    // programs directly but gives no handle to wait on, so the command reports its exit
    // status in a file, which appears whole through a rename.
    static bool runShell(const std::string& command) {
        static int counter;
        char name[64];
        std::snprintf(name, sizeof name, "sthenolog-shell-%lu-%d", GetCurrentProcessId(),
                      ++counter);
        std::string unixStatus = std::string("/tmp/") + name;
        std::string status = std::string("Z:\\tmp\\") + name;
        std::string line = "/bin/sh -c \"" + command + "; echo $? >" + unixStatus + ".part; mv " +
                           unixStatus + ".part " + unixStatus + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return false;
        if (process.hProcess) CloseHandle(process.hProcess);
        if (process.hThread) CloseHandle(process.hThread);
        if (!waitUntil([&] { return fileExists(status); }, 10000)) return false;
        std::string code = readFile(status);
        DeleteFileA(status.c_str());
        return code == "0\n";
    }
    // Fills the file system to the last byte.
    void fillDisk() {
        HANDLE file = CreateFileA((folder + "\\filler").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::string block(4096, 'x');
        DWORD written = 0;
        while (WriteFile(file, block.data(), 4096, &written, nullptr) && written == 4096) {
        }
        for (char byte = 'x'; WriteFile(file, &byte, 1, &written, nullptr) && written == 1;) {
        }
        CloseHandle(file);
    }

    std::string unixFolder;
    std::string folder;
    bool mounted = false;
};

TEST_F(ProjectFileFullDisk, SaveOnAFullDiskKeepsTheOldFileTheMarkAndTheTitle) {
    std::string path = startWithEditedSample(folder);
    std::string oldBytes = readFile(path);
    fillDisk();
    DocumentState before = documentState();

    answerMessageBox();
    pressCtrlS([] { return !dialogsSeen().empty(); });

    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].text, kMsgWriteFailed);
    EXPECT_EQ(dialogsSeen()[0].caption, uiText::kErrorBoxCaption);
    EXPECT_TRUE(readFile(path) == oldBytes);
    std::vector<std::string> files = filesIn(folder);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"filler", "sample.pjt"}));
    expectSameDocument(before);
    EXPECT_EQ(lastEditedProject(), "(missing)");

    // With room again the same Save goes through.
    DeleteFileA((folder + "\\filler").c_str());
    clearDialogsSeen();
    pressCtrlS([] { return !isModified; });
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_TRUE(readFile(path) == encoded(monthProject));
}

// ---------------------------------------------------------------------------------------------

TEST(ProjectFileOpen, ASavedMonthOpensBackEqual) {
    ASSERT_TRUE(startProgram());
    makeFolder(projectFolder());
    MonthProject month;
    sampleMonth(month);
    showMonth(month);
    answerFileDialog(nullptr, "round.pjt");
    menuCommand(CMD_SAVE_AS);
    std::string path = projectFolder() + "\\round.pjt";
    ASSERT_TRUE(fileExists(path));

    resetMonthProject(1999, 1, 1, 0, 0, 0);
    showLoadedProject();
    isModified = true;
    FileDialogSeen seen;
    answerSaveQuestion(IDNO);
    answerFileDialog(&seen, path);
    menuCommand(CMD_OPEN);

    EXPECT_EQ(seen.caption, kOpenTitle);
    EXPECT_EQ(seen.proposedName, "");
    EXPECT_TRUE(monthsEqual(monthProject, month));
    EXPECT_EQ(std::string(monthProject.days[0].memo), month.days[0].memo);
    EXPECT_EQ(std::string(monthProject.days[0].dateNote), "12/25");
    ASSERT_EQ(monthProject.days[0].exerciseCount, 2u);
    EXPECT_EQ(std::string(monthProject.days[0].exercises[1].name), "");
    EXPECT_EQ(monthProject.days[0].exercises[1].bodyPart, 4);
    EXPECT_EQ(std::string(documentPath), path);
    EXPECT_EQ(std::string(documentTitle), "round.pjt");
    EXPECT_FALSE(isModified);
    EXPECT_EQ(text(MainWindow), "Sthenolog [round.pjt]");
    EXPECT_TRUE(saveItemEnabled());
    releaseMonthExercises(month);
}

TEST(ProjectFileOpen, ARefusedFileLeavesTheOpenMonthAsItWas) {
    MonthProject month;
    sampleMonth(month);
    std::string good = encoded(month);
    releaseMonthExercises(month);
    std::string shortFile = good.substr(0, good.find("デッドリフト"));
    std::string hugeCount = good;
    hugeCount.replace(hugeCount.find("170,65,15,0,19,2\r\n"), 18, "170,65,15,0,19,10001\r\n");
    struct Case {
        const char* label;
        std::string bytes;  // empty with folder: the path is a folder
        bool folder;
        std::string caption;
        const char* message;
    } cases[] = {
        {"not a project", "Sthenolog version 1\r\n2000,1,0,31\r\n", false,
         "Sthenolog version 1", kMsgNotProject},
        {"empty file", "", false, "", kMsgNotProject},
        {"exercise lines missing, not opened", shortFile, false, uiText::kErrorBoxCaption, kMsgIncompleteProject},
        {"count beyond the bound", hugeCount, false, uiText::kErrorBoxCaption, kMsgCorruptProject},
        {"a folder", "", true, uiText::kErrorBoxCaption, kMsgCannotOpen},
    };
    std::string folder = makeFolder(makeTestFolder() + "\\files");
    startWithEditedSample(folder);
    DocumentState before = documentState();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = folder + "\\" + c.label;
        if (c.folder)
            makeFolder(path);
        else
            writeFile(path, c.bytes);
        clearDialogsSeen();
        if (c.folder) {
            // The dialog would step into a folder; the autoload passes a path directly.
            answerMessageBox();
            EXPECT_FALSE(openProject(path.c_str()));
        } else {
            answerSaveQuestion(IDNO);  // the month keeps its changes when the file is refused
            answerFileDialog(nullptr, path);
            onNextDialog([](HWND box) { pressButton(box, GetDlgItem(box, IDNO) ? IDNO : IDOK); });
            menuCommand(CMD_OPEN);
        }
        ASSERT_FALSE(dialogsSeen().empty());
        EXPECT_EQ(dialogsSeen().back().text, c.message);
        EXPECT_EQ(dialogsSeen().back().caption, c.caption);
        expectSameDocument(before);
    }
}

// A file of `size` bytes: `head`, then zero bytes up to its end, which setting the end of
// the file leaves unwritten, so that it takes next to no room on the disk.
bool writeSparseFile(const std::string& path, const std::string& head, LONGLONG size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &written, nullptr) &&
              written == head.size();
    LARGE_INTEGER end;
    end.QuadPart = size;
    ok = ok && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

// Open reads no file above 256 MiB into memory: a larger one is refused as a file that cannot
// be opened, while one of exactly that size is read (and then found not to be a project).
TEST(ProjectFileOpen, AFileAbove256MiBIsRefusedAndOneOfThatSizeIsRead) {
    constexpr LONGLONG kLimit = 256LL * 1024 * 1024;
    struct Case {
        const char* label;
        LONGLONG size;
        const char* caption;
        const char* message;
    } cases[] = {
        {"one byte above", kLimit + 1, "エラー", "ファイルをオープンできません"},
        {"exactly the limit", kLimit, "big diary", "プロジェクトファイルではありません"},
    };
    std::string folder = makeFolder(makeTestFolder() + "\\files");
    startWithEditedSample(folder);
    DocumentState before = documentState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = folder + "\\big.pjt";
        ASSERT_TRUE(writeSparseFile(path, "big diary\r\n", c.size));
        clearDialogsSeen();
        answerSaveQuestion(IDNO);  // the month keeps its changes when the file is refused
        answerFileDialog(nullptr, path);
        answerMessageBox();
        menuCommand(CMD_OPEN);
        DeleteFileA(path.c_str());
        ASSERT_EQ(dialogsSeen().size(), 3u);
        EXPECT_EQ(dialogsSeen()[2].text, c.message);
        EXPECT_EQ(dialogsSeen()[2].caption, c.caption);
        expectSameDocument(before);
    }
}

// ---- files cut short ----

namespace {

struct CutFile {
    const char* label;
    std::string bytes;
};

// The sample month's file cut in the ways a file ends early: in a day's body line, after a
// day block, within a day's exercise lines, at the last line break, or written with CR alone
// as line end (one long line).
std::vector<CutFile> cutSampleFiles() {
    MonthProject month;
    sampleMonth(month);
    std::string good = encoded(month);
    releaseMonthExercises(month);
    auto afterLines = [&good](int count) {
        size_t at = 0;
        for (int i = 0; i < count; ++i) at = good.find("\r\n", at) + 2;
        return good.substr(0, at);
    };
    std::string crOnly;
    for (char ch : good)
        if (ch != '\n') crOnly += ch;
    return {
        {"cut inside the body line of day 3", afterLines(10) + "170,6"},
        {"missing its last day blocks", afterLines(40)},
        {"cut within the exercise lines of day 31", good.substr(0, good.find("2,懸垂"))},
        {"cut inside an exercise line of day 31", good.substr(0, good.find("懸垂") + 2)},
        {"without its last line break", good.substr(0, good.size() - 2)},
        {"CR alone as line end", crOnly},
    };
}

}  // namespace

// A file that ends before its last day block is offered as an untitled month: No keeps the
// open month, Yes shows what could be read, marked as modified, and Save then asks for a new
// name, so the damaged file is never written over.
TEST(ProjectFileOpen, ACutFileIsOfferedAsAnUntitledMonthThatIsNeverSavedOverIt) {
    std::string folder = makeFolder(makeTestFolder() + "\\files");
    std::string sample = startWithEditedSample(folder);
    std::string path = folder + "\\cut.pjt";
    for (const CutFile& c : cutSampleFiles()) {
        SCOPED_TRACE(c.label);
        openThroughDialog(sample);
        monthProject.days[20].height = 181;
        isModified = true;
        refreshTitle();
        writeFile(path, c.bytes);
        DocumentState before = documentState();

        MessageBoxSeen seen;
        answerSaveQuestion(IDNO);
        answerFileDialog(nullptr, path);
        answerMessageBoxSeen(IDNO, &seen);
        menuCommand(CMD_OPEN);
        EXPECT_EQ(seen.text, kMsgIncompleteProject);
        EXPECT_EQ(seen.caption, uiText::kErrorBoxCaption);
        EXPECT_EQ(seen.owner, MainWindow);
        EXPECT_TRUE(seen.warningIcon);
        EXPECT_TRUE(seen.yesAndNoOnly);
        expectSameDocument(before);

        answerSaveQuestion(IDNO);
        answerFileDialog(nullptr, path);
        answerMessageBoxSeen(IDYES, &seen);
        menuCommand(CMD_OPEN);
        MonthProject read;
        ASSERT_EQ(decodeProject(c.bytes.data(), c.bytes.size(), monthProject, read, nullptr),
                  ProjectDecodeResult::Incomplete);
        EXPECT_TRUE(monthsEqual(monthProject, read)) << "the month is not what the file holds";
        EXPECT_EQ(exerciseRows().size(), read.days[read.currentDay].exerciseCount);
        for (int d = 0; d < read.daysInMonth; ++d)
            EXPECT_EQ(cell(dayList, d, 2), read.days[d].exerciseCount ? std::to_string(read.days[d].exerciseCount) : "");
        releaseMonthExercises(read);
        EXPECT_STREQ(documentPath, "");
        EXPECT_STREQ(documentTitle, "無題");
        EXPECT_TRUE(isModified);
        EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");

        FileDialogSeen onSave;
        answerFileDialog(&onSave, "");
        menuCommand(CMD_SAVE);
        EXPECT_EQ(onSave.caption, kSaveAsTitle);
        EXPECT_EQ(onSave.proposedName, "");
        EXPECT_TRUE(readFile(path) == c.bytes) << "the cut file was written";
        EXPECT_TRUE(isModified);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(lastEditedProject(), "(missing)");
}

// The last saved project, cut since, is offered the same way at start.
TEST(ProjectFileOpen, ACutLastProjectIsOfferedAtStart) {
    std::string folder = makeTestFolder();
    std::string path = folder + "\\last.pjt";
    std::vector<CutFile> cuts = cutSampleFiles();
    writeFile(path, cuts[1].bytes);
    writeFile(folder + "\\setting.ini",
              "[SETTING]\r\nAutoloadProjectFile=yes\r\n[FOLDER]\r\nLastEditedProject=" + path + "\r\n");
    MessageBoxSeen seen;
    answerMessageBoxSeen(IDYES, &seen);
    ASSERT_TRUE(startProgram(folder));
    EXPECT_EQ(seen.text, kMsgIncompleteProject);
    EXPECT_EQ(monthProject.year, 2000);
    EXPECT_EQ(monthProject.month, 10);
    EXPECT_EQ(monthProject.days[0].exerciseCount, 2u);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");
    EXPECT_STREQ(documentPath, "");
}

// The not-a-project box takes the file's first line as its caption: without the line break,
// at most the 2,023 bytes the format reads of a line, never half of a double-byte character,
// even when the line is 50,000,000 bytes long.
TEST(ProjectFileOpen, TheNotAProjectCaptionIsTheFirstLineCutAtAWholeCharacter) {
    std::string folder = makeFolder(makeTestFolder() + "\\files");
    startWithEditedSample(folder);
    DocumentState before = documentState();
    std::string wide;
    for (int i = 0; i < 1500; ++i) wide += "あ";
    std::string huge;
    huge.reserve(50000000 + 2);
    while (huge.size() < 50000000) huge += "漢字";
    struct Case {
        const char* label;
        std::string bytes;
        std::string caption;
    } cases[] = {
        {"a short line", "no marker here\r\n2000,1,0,31\r\n", "no marker here"},
        {"double-byte characters past the cut", wide + "\r\n", wide.substr(0, 2022)},
        {"one byte, then double-byte characters", "x" + wide, "x" + wide.substr(0, 2022)},
        {"50,000,000 bytes without a line break", huge, huge.substr(0, 2022)},
    };
    std::string path = folder + "\\other.pjt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, c.bytes);
        MessageBoxSeen seen;
        answerSaveQuestion(IDNO);
        answerFileDialog(nullptr, path);
        answerMessageBoxSeen(IDOK, &seen);
        menuCommand(CMD_OPEN);
        EXPECT_EQ(seen.text, kMsgNotProject);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.owner, MainWindow);
        expectSameDocument(before);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(ProjectFileWriter, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    std::string folder = makeTestFolder();
    std::string path = folder + "\\target.pjt";
    writeFile(path, std::string(5000, 'o'));
    std::string bytes("short\r\n\x1A\0end", 12);
    EXPECT_EQ(writeFileReplacing(path.c_str(), bytes), WriteResult::Ok);
    EXPECT_TRUE(readFile(path) == bytes);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"target.pjt"});

    std::string back;
    EXPECT_TRUE(readWholeFile(path.c_str(), back));
    EXPECT_TRUE(back == bytes);
    EXPECT_FALSE(readWholeFile(folder.c_str(), back));
    EXPECT_FALSE(readWholeFile((folder + "\\missing.pjt").c_str(), back));
}

TEST(ProjectFileWriter, FailuresLeaveTheTargetAndRemoveTheTemporaryFile) {
    std::string folder = makeTestFolder();
    std::string path = folder + "\\target.pjt";
    std::string old = "old bytes\r\n";
    writeFile(path, old);
    std::string bytes(3000, 'n');
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        failNthFileWriteForTesting(n);
        EXPECT_EQ(writeFileReplacing(path.c_str(), bytes), WriteResult::WriteFailed);
        EXPECT_TRUE(readFile(path) == old);
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"target.pjt"});
    }
    failNthFileWriteForTesting(4);  // beyond the three writes of this file: no failure
    EXPECT_EQ(writeFileReplacing(path.c_str(), bytes), WriteResult::Ok);
    failNthFileWriteForTesting(0);
    EXPECT_TRUE(readFile(path) == bytes);

    std::string gone = folder + "\\gone\\target.pjt";
    EXPECT_EQ(writeFileReplacing(gone.c_str(), bytes), WriteResult::CannotOpen);
    EXPECT_FALSE(fileExists(folder + "\\gone"));
}

// ---- the temporary file of a save ----

// Every save of a file writes the same temporary file beside it, its own name with ".tmp"
// added: one that a killed save left behind is taken over and goes once the save is done.
TEST(ProjectFileWriter, ALeftoverTemporaryFileIsTakenOverAndRemoved) {
    std::string folder = makeTestFolder();
    std::string path = folder + "\\target.pjt";
    writeFile(path, "old\r\n");
    writeFile(path + ".tmp", std::string(10000, 'x'));  // as a save killed while it wrote
    std::string bytes(3000, 'n');
    EXPECT_EQ(writeFileReplacing(path.c_str(), bytes), WriteResult::Ok);
    EXPECT_TRUE(readFile(path) == bytes);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"target.pjt"});

    // A failing write removes it as well.
    writeFile(path + ".tmp", "left");
    failNthFileWriteForTesting(2);
    EXPECT_EQ(writeFileReplacing(path.c_str(), "other" + bytes), WriteResult::WriteFailed);
    failNthFileWriteForTesting(0);
    EXPECT_TRUE(readFile(path) == bytes);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"target.pjt"});
}

// While one save writes the temporary file, another save of the same file (a second copy of
// the program) finds it in use: it is refused and touches neither that file nor the target.
TEST(ProjectFileSave, ASecondSaveOfAFileBeingSavedIsRefusedAndMixesNothing) {
    std::string folder = makeFolder(makeTestFolder() + "\\files");
    std::string path = startWithEditedSample(folder);
    std::string oldBytes = readFile(path);
    // The first save, half way through its file, holds it as a save does.
    HANDLE first = CreateFileA((path + ".tmp").c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                               nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    const std::string half = "[Sthenolog file version \x83\xC0" "1.0.0.2]\r\n2000,10,";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(first, half.data(), static_cast<DWORD>(half.size()), &written, nullptr));
    DocumentState before = documentState();

    answerMessageBox();
    menuCommand(CMD_SAVE);
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].text, kMsgWriteFailed);
    EXPECT_EQ(dialogsSeen()[0].caption, uiText::kErrorBoxCaption);
    expectSameDocument(before);
    EXPECT_TRUE(readFile(path) == oldBytes);
    EXPECT_EQ(GetFileSize(first, nullptr), half.size());

    // The first save ends: its file takes the target's place while it still holds it.
    ASSERT_TRUE(MoveFileExA((path + ".tmp").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
    CloseHandle(first);
    EXPECT_TRUE(readFile(path) == half);
    clearDialogsSeen();
    menuCommand(CMD_SAVE);
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_TRUE(readFile(path) == encoded(monthProject));
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"sample.pjt"});
}

// A file deep in folders: its temporary name (four bytes longer) must fit the 259 bytes of a
// path. When it does, Save writes the file; when it does not, Save and Save As are refused
// with the write-failure message, and the old file, the mark and the title stay, with nothing
// else left in the folder.
TEST(ProjectFileSave, SavingDeepInFoldersWritesTheFileOrRefusesAndLeavesNothing) {
    ASSERT_TRUE(startProgram());
    MonthProject month;
    sampleMonth(month);
    std::string original = encoded(month);
    releaseMonthExercises(month);
    for (size_t pathLength : {255u, 256u, 259u}) {
        SCOPED_TRACE(pathLength);
        std::string folder = makeTestFolderOfLength(pathLength - 6);
        std::string path = folder + "\\x.pjt";
        ASSERT_EQ(path.size(), pathLength);
        writeFile(path, original);
        ASSERT_TRUE(fileExists(path));
        clearDialogsSeen();
        ASSERT_TRUE(openProject(path.c_str()));
        monthProject.days[20].height = 181;
        isModified = true;
        refreshTitle();
        DocumentState before = documentState();

        bool fits = pathLength + 4 <= 259;
        if (!fits) answerMessageBox();
        menuCommand(CMD_SAVE);
        if (fits) {
            EXPECT_TRUE(dialogsSeen().empty()) << dialogsSeen().front().text;
            EXPECT_TRUE(readFile(path) == encoded(monthProject));
            EXPECT_FALSE(isModified);
        } else {
            ASSERT_EQ(dialogsSeen().size(), 1u);
            EXPECT_EQ(dialogsSeen()[0].text, kMsgWriteFailed);
            expectSameDocument(before);
            EXPECT_TRUE(readFile(path) == original);
        }
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"x.pjt"});

        // Save As to a new name of the same length in that folder, through the dialog.
        std::string other = folder + "\\y.pjt";
        clearDialogsSeen();
        answerFileDialog(nullptr, other);
        if (!fits) answerMessageBox();
        menuCommand(CMD_SAVE_AS);
        if (fits) {
            EXPECT_EQ(std::string(documentPath), other);
            EXPECT_TRUE(readFile(other) == encoded(monthProject));
            EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"x.pjt", "y.pjt"}));
        } else {
            ASSERT_EQ(dialogsSeen().size(), 2u);
            EXPECT_EQ(dialogsSeen()[1].text, kMsgWriteFailed);
            expectSameDocument(before);
            EXPECT_EQ(filesIn(folder), std::vector<std::string>{"x.pjt"});
        }
    }
}
