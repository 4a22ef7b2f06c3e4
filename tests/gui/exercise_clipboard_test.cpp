// The program's own clipboard of exercise rows: copy, cut and paste within a day and across
// days and documents, from the keyboard and the toolbar.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app.h"
#include "harness.h"
#include "list_view.h"
#include "project_format.h"

using namespace harness;

// Makes the clipboard's next array allocation fail (exercise_clipboard.cpp).
void failNextClipboardAllocationForTesting();

namespace {

using Row = ExerciseRow;

// The columns are number, name, body part, weight, reps, sets and note. Each value already has the
// form a paste gives back, plain decimals and known part names, so a pasted row compares equal to
// its source. All five rows differ, so a wrong row or a wrong order shows in a comparison.
const std::vector<Row> kFiveRows = {
    Row{"1", "ベンチプレス", "胸筋郡", "60", "10", "3", "フォーム確認"},
    Row{"2", "スクワット", "大腿四頭筋", "80", "8", "4", ""},
    Row{"3", "デッドリフト", "背筋郡", "100", "5", "3", "ベルト"},
    Row{"4", "サイドレイズ", "肩筋郡", "8", "15", "3", "軽め"},
    Row{"5", "クランチ", "腹筋群", "0", "20", "2", ""},
};

// Names the focus bit alone, so the selection stays as it was. Paste looks at both, and the tests
// have to set them apart.
void focusRow(int row) { lvSetState(exerciseList, row, LVIS_FOCUSED, LVIS_FOCUSED); }

// The length check comes first because size() - 2 would wrap on a shorter title and compare would
// then throw.
bool titleMarked() {
    std::string title = text(MainWindow);
    return title.size() >= 2 && title.compare(title.size() - 2, 2, " *") == 0;
}

// Presses a Ctrl shortcut and pumps until the program has handled it.
void pressCtrl(WORD key) {
    keys({VK_CONTROL, key});
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(inputHandled());
}

// The day number serves directly as the row in the day list; column 2 holds the day's count of
// exercises.
std::string dayCountCell(int day) { return cell(dayList, day, 2); }

// Clicks the row of a day in the day list as a user does, which makes it the current day.
void clickDayRow(int day) {
    ASSERT_TRUE(bringToFront());
    // LVM_GETITEMRECT reads the wanted part of the row from rect.left before it overwrites the
    // rectangle, so LVIR_BOUNDS has to stand there first.
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(SendMessageA(dayList, LVM_GETITEMRECT, day, reinterpret_cast<LPARAM>(&rect)));
    click(dayList, rect.left + 15, (rect.top + rect.bottom) / 2);
    // The click is handled later by the message loop. The wait ends as soon as currentDay changes,
    // and the pump after it lets the messages still queued be handled before the lists are read.
    ASSERT_TRUE(waitUntil([day] { return monthProject.currentDay == day; }));
    pump();
}


// TB_GETRECT finds the button by its command id, not by its position. The helper returns without
// waiting for the command, so callers wait for its effect themselves.
void clickToolbarButton(int command) {
    RECT rect = {};
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect)));
    click(toolbar, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

}  // namespace

TEST(ExerciseClipboard, CopiedRowsPasteInFrontOfTheFocusedSelectedRowInTheirOrder) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({1, 3});
    // The argument 0 copies and 1 cuts.
    copyExercises(0);
    EXPECT_EQ(exerciseClipboardCount(), 2);
    EXPECT_EQ(exerciseRows(), kFiveRows);
    EXPECT_FALSE(isModified);
    EXPECT_FALSE(titleMarked());

    // Paste inserts in front of a row only when that row has both the selection and the focus, so
    // row 0 gets both.
    selectExerciseRows({0});
    focusRow(0);
    pasteExercises();
    std::vector<Row> expected = {kFiveRows[1], kFiveRows[3], kFiveRows[0], kFiveRows[1],
                                 kFiveRows[2], kFiveRows[3], kFiveRows[4]};
    EXPECT_EQ(exerciseRows(), expected);
    // Two rows went in at 0 and 1, so the old row 0 is now row 2. It keeps selection and focus,
    // and the pasted rows get neither.
    EXPECT_TRUE(rowSelected(exerciseList, 2));
    EXPECT_TRUE(rowFocused(exerciseList, 2));
    EXPECT_FALSE(rowSelected(exerciseList, 0));
    EXPECT_FALSE(rowSelected(exerciseList, 1));
    EXPECT_EQ(lvSelectedCount(exerciseList), 1);
    EXPECT_TRUE(isModified);
    EXPECT_TRUE(titleMarked());
    EXPECT_EQ(exerciseClipboardCount(), 2);
}

TEST(ExerciseClipboard, PasteWithoutAFocusedSelectedRowAppendsAndTwiceInsertsTwice) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({kFiveRows[0], kFiveRows[1], kFiveRows[2]});
    selectExerciseRows({0, 2});
    copyExercises(0);
    // Row 1 has the focus without the selection, row 2 the selection without the focus.
    selectExerciseRows({2});
    focusRow(1);
    pasteExercises();
    pasteExercises();
    // Both pastes go to the end: copies of rows 0 and 2 become rows 3 and 4, then rows 5 and 6.
    // The first paste neither uses up the clipboard nor moves the place of the second.
    std::vector<Row> expected = {kFiveRows[0], kFiveRows[1], kFiveRows[2], kFiveRows[0],
                                 kFiveRows[2], kFiveRows[0], kFiveRows[2]};
    EXPECT_EQ(exerciseRows(), expected);
    // Each row carries a value of its own in the list. Seven different values for seven rows show
    // that pasted rows do not take over the value of their source or of an earlier paste.
    std::set<LPARAM> ids;
    for (int row = 0; row < rowCount(exerciseList); ++row) {
        ids.insert(lvGetValue(exerciseList, row));
        EXPECT_EQ(rowSelected(exerciseList, row), row == 2) << row;
    }
    EXPECT_EQ(ids.size(), 7u);
}

TEST(ExerciseClipboard, CopyOrCutWithNothingSelectedEmptiesTheClipboard) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    for (int cut : {0, 1}) {
        // One row is put on the clipboard first, so that a count of 0 afterwards proves that the
        // empty selection emptied it.
        selectExerciseRows({0});
        copyExercises(0);
        ASSERT_EQ(exerciseClipboardCount(), 1);
        selectExerciseRows({});
        copyExercises(cut);
        EXPECT_EQ(exerciseClipboardCount(), 0) << cut;
        pasteExercises();
        EXPECT_EQ(exerciseRows(), kFiveRows) << cut;
        EXPECT_FALSE(isModified) << cut;
    }
    selectExerciseRows({0});
    copyExercises(0);
    // Here the list has no rows at all, which must act like a list without a selection: the cut
    // empties the clipboard and is no change to the document.
    clearExerciseList();
    copyExercises(1);
    EXPECT_EQ(exerciseClipboardCount(), 0);
    EXPECT_FALSE(isModified);
}

TEST(ExerciseClipboard, CutRemovesTheSelectedRowsUpdatesTheCountAndPastesIntoAnotherDay) {
    ASSERT_TRUE(startProgram());
    const int firstDay = monthProject.currentDay;
    appendExerciseRows(kFiveRows);
    selectExerciseRows({0, 2, 4});
    copyExercises(1);
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[1], kFiveRows[3]}));
    EXPECT_TRUE(isModified);
    EXPECT_TRUE(titleMarked());
    EXPECT_EQ(dayCountCell(firstDay), "2");
    EXPECT_EQ(exerciseClipboardCount(), 3);

    // Days 10 and 11 exist in every month, and one of them always differs from the current day.
    const int otherDay = firstDay == 10 ? 11 : 10;
    clickDayRow(otherDay);
    ASSERT_EQ(monthProject.currentDay, otherDay);
    ASSERT_EQ(rowCount(exerciseList), 0);
    EXPECT_EQ(exerciseClipboardCount(), 3);
    pasteExercises();
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[0], kFiveRows[2], kFiveRows[4]}));
    EXPECT_EQ(dayCountCell(otherDay), "3");
    EXPECT_EQ(dayCountCell(firstDay), "2");

    // Going back shows that the first day kept its two remaining rows while the other day was
    // filled.
    clickDayRow(firstDay);
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[1], kFiveRows[3]}));
}

TEST(ExerciseClipboard, TheClipboardSurvivesOpeningAProject) {
    ASSERT_TRUE(startProgram());
    MonthProject month = {};
    resetMonth(month, 2023, 2, 5, 170, 70, 15);
    const std::string path = programFolder() + "\\february.pjt";
    writeFile(path, encodeProject(month));
    appendExerciseRows(kFiveRows);
    selectExerciseRows({1, 3});
    copyExercises(0);

    // The handler must be in place before the command opens the dialog. Appending rows leaves
    // isModified false, so the next dialog is the file dialog and no question about saving comes
    // before it.
    onNextDialog([path](HWND dialog) {
        SendMessageA(fileNameEdit(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        pressButton(dialog, IDOK);
    });
    // Posted, not sent, so that the waitUntil below runs the message loop while the project is
    // opened.
    PostMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(CMD_OPEN, 0), 0);
    ASSERT_TRUE(waitUntil([&] { return std::string(documentPath) == path; }));
    pump();
    EXPECT_EQ(monthProject.month, 2);
    EXPECT_EQ(rowCount(exerciseList), 0);
    EXPECT_FALSE(isModified);
    pasteExercises();
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[1], kFiveRows[3]}));
    EXPECT_EQ(dayCountCell(monthProject.currentDay), "2");
    EXPECT_TRUE(isModified);
    EXPECT_TRUE(titleMarked());
}

TEST(ExerciseClipboard, CopyKeepsTheModifiedMarkAsItWas) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({1});
    for (bool marked : {false, true}) {
        // The flag is set directly and refreshTitle brings the title in line with it, so both
        // states are tested without a real edit.
        isModified = marked;
        refreshTitle();
        copyExercises(0);
        EXPECT_EQ(isModified, marked);
        EXPECT_EQ(titleMarked(), marked);
    }
}

// Rows travel as the fields of an exercise: numbers come back as plain decimals of their
// field, body parts as one of the eleven names, texts cut to their field sizes.
TEST(ExerciseClipboard, PastedCellsAreTheDecimalsAndTextsOfTheStoredFields) {
    // Both texts are longer than their fields keep: 59 bytes of a name and 255 of a note come
    // back.
    const std::string longName(70, 'n');
    const std::string longNote(300, 'm');
    struct Case {
        Row source;
        Row pasted;
    };
    // Weight, reps and sets are 16 bits wide and wrap: 70000 - 65536 = 4464, 65536 gives 0 and -1
    // gives 65535. The number column keeps its sign and 2147483647. Text is read up to the first
    // character that is no digit, so "12kg" gives 12 and "abc" gives 0. An empty or unknown body
    // part becomes 上腕二頭筋.
    const Case cases[] = {
        {Row{"007", "a", "胸筋郡", "060", "10", "3", ""},
         Row{"7", "a", "胸筋郡", "60", "10", "3", ""}},
        {Row{"", "b", "", "", "", "", "x"}, Row{"0", "b", "上腕二頭筋", "0", "0", "0", "x"}},
        {Row{"abc", "c", "胸筋", "12kg", " 7", "-1", ""},
         Row{"0", "c", "上腕二頭筋", "12", "7", "65535", ""}},
        {Row{"-3", "d", "その他", "70000", "65536", "65535", ""},
         Row{"-3", "d", "その他", "4464", "0", "65535", ""}},
        {Row{"2147483647", longName, "肩筋郡", "1", "1", "1", longNote},
         Row{"2147483647", longName.substr(0, 59), "肩筋郡", "1", "1", "1",
             longNote.substr(0, 255)}},
    };
    ASSERT_TRUE(startProgram());
    for (const Case& c : cases) appendExerciseRows({c.source});
    // Row -1 stands for all rows. The cut then empties the list, so pasted row i belongs to
    // cases[i].
    lvSetState(exerciseList, -1, LVIS_SELECTED, LVIS_SELECTED);
    copyExercises(1);
    ASSERT_EQ(rowCount(exerciseList), 0);
    pasteExercises();
    ASSERT_EQ(rowCount(exerciseList), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(exerciseRow(i), cases[i].pasted) << i;
}

TEST(ExerciseClipboard, LongJapaneseTextsAreCutBetweenCharacters) {
    ASSERT_TRUE(startProgram());
    std::string name, note;
    for (int i = 0; i < 40; ++i) name += "ア";  // 80 bytes
    for (int i = 0; i < 200; ++i) note += "メ";  // 400 bytes
    appendExerciseRows({Row{"1", name, "前腕", "1", "1", "1", note}});
    selectExerciseRows({0});
    copyExercises(0);
    pasteExercises();
    Row pasted = exerciseRow(1);
    // Each character takes two bytes, so an odd limit would split one. Of 59 bytes 58 are used,
    // which is 29 characters; of 255 bytes 254, which is 127.
    EXPECT_EQ(pasted[1], name.substr(0, 58));
    EXPECT_EQ(pasted[6], note.substr(0, 254));
}

TEST(ExerciseClipboard, CtrlCXVActOnTheExerciseListOnlyWhileItHasTheFocus) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({1, 2});
    ASSERT_TRUE(bringToFront());

    // The rows stay selected in the exercise list, so only the missing focus can keep the
    // shortcuts from copying or cutting them.
    SetFocus(dayList);
    pressCtrl('C');
    pressCtrl('X');
    EXPECT_EQ(exerciseClipboardCount(), 0);
    EXPECT_EQ(exerciseRows(), kFiveRows);

    SetFocus(exerciseList);
    ASSERT_EQ(GetFocus(), exerciseList);
    pressCtrl('C');
    EXPECT_EQ(exerciseClipboardCount(), 2);
    EXPECT_FALSE(isModified);
    pressCtrl('X');
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[0], kFiveRows[3], kFiveRows[4]}));
    EXPECT_TRUE(isModified);

    SetFocus(dayList);
    pressCtrl('V');
    EXPECT_EQ(rowCount(exerciseList), 3);

    SetFocus(exerciseList);
    // The cut took the selected rows away, so no row is both selected and focused and the paste
    // goes to the end.
    pressCtrl('V');
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[0], kFiveRows[3], kFiveRows[4],
                                           kFiveRows[1], kFiveRows[2]}));
}

TEST(ExerciseClipboard, ToolbarButtonsCopyCutAndPasteWhileTheListHasTheFocus) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({4});
    ASSERT_TRUE(bringToFront());
    SetFocus(exerciseList);
    clickToolbarButton(CMD_COPY);
    ASSERT_TRUE(waitUntil([] { return exerciseClipboardCount() == 1; }));
    selectExerciseRows({0});
    clickToolbarButton(CMD_CUT);
    ASSERT_TRUE(waitUntil([] { return rowCount(exerciseList) == 4; }));
    // The count was 1 before the cut as well. Only the paste below, which brings back row 0 and
    // not row 4, shows that the cut replaced the copied row.
    EXPECT_EQ(exerciseClipboardCount(), 1);
    EXPECT_EQ(exerciseRow(0), kFiveRows[1]);
    clickToolbarButton(CMD_PASTE);
    ASSERT_TRUE(waitUntil([] { return rowCount(exerciseList) == 5; }));
    EXPECT_EQ(exerciseRow(4), kFiveRows[0]);
    EXPECT_EQ(GetFocus(), exerciseList);
}

TEST(ExerciseClipboard, AFailedAllocationLeavesTheClipboardEmptyAndTheListUnchanged) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({0});
    copyExercises(0);
    ASSERT_EQ(exerciseClipboardCount(), 1);
    selectExerciseRows({1, 2});
    // The error box is modal and opens inside copyExercises, so its answer has to be ready before
    // the call.
    onNextDialog([](HWND box) { pressButton(box, IDOK); });
    failNextClipboardAllocationForTesting();
    copyExercises(1);
    // The row copied earlier is gone too: a failed cut leaves nothing on the clipboard, yet
    // deletes no row and keeps the selection.
    EXPECT_EQ(exerciseClipboardCount(), 0);
    EXPECT_EQ(exerciseRows(), kFiveRows);
    EXPECT_TRUE(rowSelected(exerciseList, 1));
    EXPECT_FALSE(isModified);
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_TRUE(dialogsSeen()[0].expected);
    EXPECT_EQ(dialogsSeen()[0].caption, "エラー");
    EXPECT_EQ(dialogsSeen()[0].text, "メモリの確保に失敗しました");
    pasteExercises();
    EXPECT_EQ(exerciseRows(), kFiveRows);
}

TEST(ExerciseClipboard, TheClipboardSurvivesANewProject) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({3});
    copyExercises(1);
    // The two dialogs are answered in the order they come: first the question about saving, then
    // the dialog of the new project. SendMessage returns only when both are closed.
    answerSaveQuestion(IDNO);  // the cut is a change
    onNextDialog([](HWND dialog) { pressButton(dialog, IDOK); });
    SendMessageA(MainWindow, WM_COMMAND, CMD_NEW, 0);
    ASSERT_EQ(dialogsSeen().size(), 2u);
    EXPECT_EQ(rowCount(exerciseList), 0);
    EXPECT_FALSE(isModified);
    pasteExercises();
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{kFiveRows[3]}));
    EXPECT_TRUE(isModified);
}

TEST(ExerciseClipboard, ReleaseEmptiesItAndClosingTheWindowReleasesIt) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFiveRows);
    selectExerciseRows({0, 1});
    copyExercises(0);
    releaseExerciseClipboard();
    EXPECT_EQ(exerciseClipboardCount(), 0);
    // A second release finds the clipboard already empty and must change nothing; the paste after
    // it adds no row.
    releaseExerciseClipboard();
    pasteExercises();
    EXPECT_EQ(rowCount(exerciseList), 5);

    // Rows 0 and 1 are still selected, so this fills the clipboard again for the window to release
    // when it closes.
    copyExercises(0);
    ASSERT_EQ(exerciseClipboardCount(), 2);
    settings.shutDownConfirmation = true;  // no exit question
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(runLoopUntilQuit(3000), 0);
    EXPECT_EQ(exerciseClipboardCount(), 0);
}
