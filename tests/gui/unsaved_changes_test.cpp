// The questions that keep edits from being lost: New and Open on a month with changes ask
// whether to save them first, and the toolbar's delete-all asks before it empties a day.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"
#include "month_fixture.h"
#include "project_format.h"

using namespace harness;

namespace {

using uiText::kSaveQuestionCaption;
const char kNewCaption[] = "新規プロジェクトの作成";
const char kOpenCaption[] = "ファイルを開く";
const char kSaveAsCaption[] = "名前を付けて保存";
const char kErrorBoxCaption[] = "エラー";
const char kCannotOpen[] = "ファイルをオープンできません";

// What the New and Open dialogs bring in instead: March 2001.
void marchMonth(MonthProject& month) {
    std::memset(static_cast<void*>(&month), 0, sizeof month);
    resetMonth(month, 2001, 3, 1, 160, 55, 20);
}

// The height stored on the current day of a month file, or -1 when it cannot be read.
int storedHeight(const std::string& path) {
    std::string bytes = readFile(path);
    MonthProject read;
    if (decodeProject(bytes.data(), bytes.size(), monthProject, read, nullptr) !=
        ProjectDecodeResult::Ok)
        return -1;
    int height = read.days[read.currentDay].height;
    releaseMonthExercises(read);
    return height;
}

std::vector<std::string> captionsSeen() {
    std::vector<std::string> captions;
    for (const Dialog& dialog : dialogsSeen()) captions.push_back(dialog.caption);
    return captions;
}

HWND heightEdit() { return GetDlgItem(basicInfoPanel, IDC_HEIGHT_EDIT); }

}  // namespace

// New and Open on a month with changes ask first, naming the month: Yes saves (Save As for a
// month without a file), and a Save As cancelled or failed stops the command; No goes on and
// leaves the file as it was; Cancel stops before any dialog of the command. A month without
// changes is not asked about.
TEST(UnsavedChanges, NewAndOpenAskToSaveTheChangesFirst) {
    enum SaveAs { kNoSaveAs, kSaveAsNamed, kSaveAsCancelled, kSaveAsFails };
    struct Case {
        const char* name;
        UINT command;
        bool withFile;  // the month was opened from a file
        bool edited;
        int answer;     // to the question (0: none comes)
        SaveAs saveAs;
        std::vector<std::string> captions;  // the dialogs in the order they came
        bool savedEdit;  // the edit reached a file
        bool replaced;   // the command's month is shown
    };
    const std::vector<Case> cases = {
        {"New, Cancel", CMD_NEW, false, true, IDCANCEL, kNoSaveAs, {kSaveQuestionCaption}, false, false},
        {"New, No", CMD_NEW, false, true, IDNO, kNoSaveAs, {kSaveQuestionCaption, kNewCaption}, false, true},
        {"New, Yes, Save As", CMD_NEW, false, true, IDYES, kSaveAsNamed,
         {kSaveQuestionCaption, kSaveAsCaption, kNewCaption}, true, true},
        {"New, Yes, Save As cancelled", CMD_NEW, false, true, IDYES, kSaveAsCancelled,
         {kSaveQuestionCaption, kSaveAsCaption}, false, false},
        {"New with a file, Yes", CMD_NEW, true, true, IDYES, kNoSaveAs,
         {kSaveQuestionCaption, kNewCaption}, true, true},
        {"New without changes", CMD_NEW, true, false, 0, kNoSaveAs, {kNewCaption}, false, true},
        {"Open, Cancel", CMD_OPEN, true, true, IDCANCEL, kNoSaveAs, {kSaveQuestionCaption}, false, false},
        {"Open, No", CMD_OPEN, true, true, IDNO, kNoSaveAs, {kSaveQuestionCaption, kOpenCaption}, false, true},
        {"Open with a file, Yes", CMD_OPEN, true, true, IDYES, kNoSaveAs,
         {kSaveQuestionCaption, kOpenCaption}, true, true},
        {"Open, Yes, a Save As that fails", CMD_OPEN, false, true, IDYES, kSaveAsFails,
         {kSaveQuestionCaption, kSaveAsCaption, kErrorBoxCaption}, false, false},
        {"Open without changes", CMD_OPEN, false, false, 0, kNoSaveAs, {kOpenCaption}, false, true},
    };
    ASSERT_TRUE(startProgram());
    std::string folder = settings.projectFolder;
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string monthFile = folder + "\\五月.pjt";
    std::string marchFile = folder + "\\march.pjt";
    std::string savedAs = folder + "\\保存先.pjt";
    // A folder where the save's temporary file would go makes the save fail.
    std::string blocker = savedAs + ".tmp";
    MonthProject march;
    marchMonth(march);
    writeFile(marchFile, encodeProject(march));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An untitled May 2024, shown on the 3rd.
        resetMonthProject(2024, 5, 3, 170, 65, 15);
        showLoadedProject();
        std::string original = encodeProject(monthProject);
        DeleteFileA(savedAs.c_str());
        if (c.withFile) {
            writeFile(monthFile, original);
            ASSERT_TRUE(openProject(monthFile.c_str()));
        }
        std::string title = c.withFile ? "五月.pjt" : "無題";
        SetFocus(heightEdit());
        if (c.edited) typeInto(heightEdit(), "177");
        ASSERT_EQ(isModified, c.edited);
        clearDialogsSeen();

        MessageBoxSeen question;
        std::string buttons;
        if (c.answer) {
            onNextDialog([&](HWND box) {
                question.text = itemText(box, 0xFFFF);
                question.owner = GetWindow(box, GW_OWNER);
                buttons = std::string(GetDlgItem(box, IDYES) ? "Y" : "") +
                                   (GetDlgItem(box, IDNO) ? "N" : "") +
                                   (GetDlgItem(box, IDCANCEL) ? "C" : "");
                pressButton(box, c.answer);
            });
        }
        std::string failure;
        switch (c.saveAs) {
        case kSaveAsNamed: answerFileDialog(savedAs); break;
        case kSaveAsCancelled: onNextDialog([](HWND dialog) { pressButton(dialog, IDCANCEL); }); break;
        case kSaveAsFails:
            CreateDirectoryA(blocker.c_str(), nullptr);
            answerFileDialog(savedAs);
            onNextDialog([&](HWND box) {
                failure = itemText(box, 0xFFFF);
                pressButton(box, IDOK);
            });
            break;
        case kNoSaveAs: break;
        }
        bool commandDialog = c.captions.back() == kNewCaption || c.captions.back() == kOpenCaption;
        if (commandDialog && c.command == CMD_NEW) {
            onNextDialog([](HWND dialog) {
                setNewDialogDate(dialog, 2001, 3, 1);
                pressButton(dialog, IDOK);
            });
        } else if (commandDialog) {
            answerFileDialog(marchFile);
        }
        ASSERT_TRUE(bringToFront());
        SetFocus(heightEdit());
        keys({VK_CONTROL, static_cast<WORD>(c.command == CMD_NEW ? 'N' : 'O')});
        ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }, 10000));
        pump();

        EXPECT_EQ(captionsSeen(), c.captions);
        if (c.answer) {
            EXPECT_EQ(question.text, uiText::saveQuestion(title));
            EXPECT_EQ(question.owner, MainWindow);
            EXPECT_EQ(buttons, "YNC");
        }
        if (c.saveAs == kSaveAsFails) {
            EXPECT_EQ(failure, kCannotOpen);
            RemoveDirectoryA(blocker.c_str());
        }
        std::string savedTo = c.saveAs == kSaveAsNamed ? savedAs : monthFile;
        if (c.savedEdit) {
            EXPECT_EQ(storedHeight(savedTo), 177) << savedTo;
        } else {
            EXPECT_FALSE(fileExists(savedAs));
            if (c.withFile) {
                EXPECT_TRUE(readFile(monthFile) == original) << "the file changed";
            }
        }
        if (c.replaced) {
            EXPECT_EQ(monthProject.year, 2001);
            EXPECT_EQ(monthProject.month, 3);
            EXPECT_FALSE(isModified);
        } else {
            // Everything as it was: the month, its edit and its mark.
            EXPECT_EQ(monthProject.year, 2024);
            EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), "177");
            EXPECT_TRUE(isModified);
            EXPECT_EQ(text(MainWindow), "Sthenolog [" + title + "] *");
        }
        EXPECT_EQ(GetFocus(), heightEdit()) << "the focus came back";
        if (::testing::Test::HasFailure()) return;
    }
    releaseMonthExercises(march);
}

// The toolbar's delete-all asks first when the day has exercises, naming the day and their
// count, with No as the default answer; an empty day is not asked about.
TEST(UnsavedChanges, DeleteAllAsksFirstWithNoAsTheDefault) {
    static const LocalDate today = {2024, 5, 3};
    setTodayForTesting(&today);
    ASSERT_TRUE(startProgram());
    const std::vector<ExerciseRow> rows = {
        {"1", "ベンチプレス", "胸筋郡", "60", "10", "3", ""},
        {"2", "スクワット", "大腿四頭筋", "100", "5", "5", ""},
        {"3", "懸垂", "背筋郡", "0", "8", "3", "自重"},
    };
    struct Case {
        const char* name;
        size_t rows;
        int answer;  // 0: no question comes; IDOK: Enter, which takes the default answer
        bool emptied;
    } cases[] = {
        {"Enter", 3, IDOK, false},
        {"No", 3, IDNO, false},
        {"Yes", 3, IDYES, true},
        {"an empty day", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearExerciseList();
        appendExerciseRows(std::vector<ExerciseRow>(rows.begin(), rows.begin() + c.rows));
        isModified = false;
        refreshTitle();
        clearDialogsSeen();
        ASSERT_TRUE(bringToFront());
        SetFocus(exerciseList);
        std::string question;
        if (c.answer) {
            onNextDialog([&](HWND box) {
                question = itemText(box, 0xFFFF);
                if (c.answer != IDOK) {
                    pressButton(box, c.answer);
                    return;
                }
                EXPECT_TRUE(dialogShown(box));
                keys({VK_RETURN});
            });
        }
        RECT button;
        LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, CMD_DELETE_ALL_EXERCISES, 0);
        ASSERT_TRUE(SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button)));
        click(toolbar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
        ASSERT_TRUE(inputHandled());
        ASSERT_TRUE(waitUntil([] { return dialogsDone(); }));
        pump();

        if (c.answer) {
            ASSERT_EQ(dialogsSeen().size(), 1u);
            EXPECT_EQ(dialogsSeen()[0].caption, uiText::kDeleteAllCaption);
            EXPECT_EQ(question, "5月3日のエクササイズ3件を全て削除しますか？");
        } else {
            EXPECT_TRUE(dialogsSeen().empty()) << dialogsSeen()[0].text;
        }
        if (c.emptied) {
            EXPECT_EQ(rowCount(exerciseList), 0);
            EXPECT_EQ(monthProject.days[2].exerciseCount, 0u);
            EXPECT_EQ(cell(dayList, 2, 2), "");
            EXPECT_TRUE(isModified);
        } else {
            EXPECT_EQ(exerciseRows(), rows);
            EXPECT_EQ(cell(dayList, 2, 2), "3");
            EXPECT_FALSE(isModified);
        }
        EXPECT_EQ(GetFocus(), exerciseList);
    }
    setTodayForTesting(nullptr);
}

// Closing a month with changes offers to save them, whatever the setting that turns the exit
// question off says: Yes, the default answer, saves (Save As for a month without a file) and
// closes, and a Save As cancelled or failed keeps the program running; No closes and leaves
// the file as it was; Cancel keeps the program running with the edit and the focus.
TEST(UnsavedChanges, ClosingAMonthWithChangesOffersToSaveThem) {
    enum SaveAs { kNoSaveAs, kSaveAsNamed, kSaveAsCancelled, kSaveAsFails };
    struct Case {
        const char* name;
        bool questionOff;  // 終了時に終了の確認を行わない is ticked
        bool withFile;
        int answer;  // IDOK: Enter, which takes the default answer
        SaveAs saveAs;
        std::vector<std::string> captions;
        bool saved;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"Enter", false, true, IDOK, kNoSaveAs, {uiText::kExitCaption}, true, true},
        {"Yes, Save As", false, false, IDYES, kSaveAsNamed, {uiText::kExitCaption, kSaveAsCaption},
         true, true},
        {"Yes, Save As cancelled", false, false, IDYES, kSaveAsCancelled,
         {uiText::kExitCaption, kSaveAsCaption}, false, false},
        {"Yes, a Save As that fails", false, false, IDYES, kSaveAsFails,
         {uiText::kExitCaption, kSaveAsCaption, kErrorBoxCaption}, false, false},
        {"No", false, true, IDNO, kNoSaveAs, {uiText::kExitCaption}, false, true},
        {"Cancel", false, true, IDCANCEL, kNoSaveAs, {uiText::kExitCaption}, false, false},
        {"question off, Yes", true, true, IDYES, kNoSaveAs, {uiText::kExitCaption}, true, true},
        {"question off, Cancel", true, false, IDCANCEL, kNoSaveAs, {uiText::kExitCaption}, false,
         false},
    };
    std::string folder = makeTestFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startProgram(folder));
        settings.shutDownConfirmation = c.questionOff;
        std::string projects = settings.projectFolder;
        CreateDirectoryA(projects.c_str(), nullptr);
        std::string monthFile = projects + "\\五月.pjt";
        std::string savedAs = projects + "\\保存先.pjt";
        std::string blocker = savedAs + ".tmp";
        DeleteFileA(savedAs.c_str());
        std::string original = encodeProject(monthProject);
        if (c.withFile) {
            writeFile(monthFile, original);
            ASSERT_TRUE(openProject(monthFile.c_str()));
        }
        std::string title = c.withFile ? "五月.pjt" : "無題";
        typeInto(heightEdit(), "177");
        ASSERT_TRUE(isModified);
        clearDialogsSeen();

        std::string question;
        std::string buttons;
        onNextDialog([&](HWND box) {
            question = itemText(box, 0xFFFF);
            buttons = std::string(GetDlgItem(box, IDYES) ? "Y" : "") +
                      (GetDlgItem(box, IDNO) ? "N" : "") + (GetDlgItem(box, IDCANCEL) ? "C" : "");
            if (c.answer != IDOK) {
                pressButton(box, c.answer);
                return;
            }
            EXPECT_TRUE(dialogShown(box));
            keys({VK_RETURN});
        });
        switch (c.saveAs) {
        case kSaveAsNamed: answerFileDialog(savedAs); break;
        case kSaveAsCancelled: onNextDialog([](HWND dialog) { pressButton(dialog, IDCANCEL); }); break;
        case kSaveAsFails:
            CreateDirectoryA(blocker.c_str(), nullptr);
            answerFileDialog(savedAs);
            onNextDialog([](HWND box) { pressButton(box, IDOK); });
            break;
        case kNoSaveAs: break;
        }
        ASSERT_TRUE(bringToFront());
        SetFocus(heightEdit());
        keys({VK_MENU, VK_F4});
        if (c.closes) {
            EXPECT_EQ(runLoopUntilQuit(10000), 0);
            EXPECT_FALSE(IsWindow(MainWindow));
        } else {
            ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }, 10000));
            pump();
            EXPECT_TRUE(IsWindowVisible(MainWindow));
            EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), "177");
            EXPECT_EQ(text(MainWindow), "Sthenolog [" + title + "] *");
            EXPECT_EQ(GetFocus(), heightEdit()) << "the focus came back";
        }
        EXPECT_EQ(captionsSeen(), c.captions);
        EXPECT_EQ(question, uiText::saveQuestion(title));
        EXPECT_EQ(buttons, "YNC");
        RemoveDirectoryA(blocker.c_str());
        std::string savedTo = c.saveAs == kSaveAsNamed ? savedAs : monthFile;
        if (c.saved) {
            EXPECT_EQ(storedHeight(savedTo), 177) << savedTo;
        } else {
            EXPECT_FALSE(fileExists(savedAs));
            if (c.withFile) {
                EXPECT_TRUE(readFile(monthFile) == original) << "the file changed";
            }
        }
        if (!c.closes) {
            onNextDialog([](HWND box) { pressButton(box, IDNO); });
            PostMessageA(MainWindow, WM_CLOSE, 0, 0);
            ASSERT_EQ(runLoopUntilQuit(10000), 0);
        }
        tearDownSthenolog();
        if (::testing::Test::HasFailure()) return;
    }
}
