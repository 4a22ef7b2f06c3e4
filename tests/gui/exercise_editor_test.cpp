// The exercise dialog: adding a row, editing the selected rows with the "有効" boxes, the name
// combo with its body-part refill and prefixes, and the numbers it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../reliability/driver.h"
#include "app.h"
#include "catalog.h"
#include "harness.h"
#include "list_view.h"

using namespace harness;

namespace {

using Row = ExerciseRow;

// editExercises(1) opens the dialog with the first caption, editExercises(2) with the second.
const char kAddCaption[] = "メソッドの追加";
const char kEditCaption[] = "メソッドの編集";
const char kNameTooLong[] = "メソッド名が長すぎます";

// The combo's names for the first body part, in the order the combo lists them.
const std::vector<std::string> kBicepsNames = {
    "バーベルバイセップスカール", "ダンベルバイセップスカール", "プリーチャーカール",
    "ケーブルカール", "コンセントレーションカール", "ハンマーカール",
};

// This order of the boxes is the index into columnOfBox, controlOfBox and Case::shared further
// down, so a change here has to be made there too.
const int kApplyBoxes[7] = {IDC_M_APPLY_NAME, IDC_M_APPLY_NUMBER, IDC_M_APPLY_WEIGHT,
                            IDC_M_APPLY_REPS, IDC_M_APPLY_SETS,   IDC_M_APPLY_PART,
                            IDC_M_APPLY_NOTE};

// The columns are number, name, body part, weight, reps, sets and note. No column holds one value
// in all four rows: even the sets are 3, 4, 3, 3. With all rows selected every box therefore
// starts unchecked. Rows 0 and 2 alone do share their sets.
const std::vector<Row> kFourRows = {
    Row{"1", "ベンチプレス", "胸筋郡", "60", "10", "3", "フォーム確認"},
    Row{"2", "スクワット", "大腿四頭筋", "80", "8", "4", ""},
    Row{"3", "デッドリフト", "背筋郡", "100", "5", "3", "ベルト"},
    Row{"4", "サイドレイズ", "肩筋郡", "8", "15", "3", "軽め"},
};

bool titleMarked() {
    std::string title = text(MainWindow);
    return title.size() >= 2 && title.compare(title.size() - 2, 2, " *") == 0;
}

HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A control that does not exist counts as disabled as well, because IsWindowEnabled gives FALSE
// for a null window.
bool enabled(HWND dialog, int id) { return IsWindowEnabled(item(dialog, id)) != FALSE; }

// The click a user gives a button: the button sends its BN_CLICKED itself. A disabled button
// takes no click from a user (and an auto radio button would loop over its group).
void clickButton(HWND dialog, int id) {
    if (!enabled(dialog, id)) {
        // ADD_FAILURE marks the test as failed without ending it, so the dialog's handler still
        // reaches its button and the modal loop can end.
        ADD_FAILURE() << "control " << id << " is disabled";
        return;
    }
    // Sent, not posted, so the dialog has already handled the BN_CLICKED when this returns and the
    // caller can look at the result at once.
    SendMessageA(item(dialog, id), BM_CLICK, 0, 0);
}

// Checks the boxes that start unchecked, as a user clicks them.
void checkEveryBox(HWND dialog) {
    // A click toggles a box, so one that is already checked must be left alone or it would end up
    // unchecked.
    for (int box : kApplyBoxes)
        if (!checked(dialog, box)) clickButton(dialog, box);
}

// The index is also the offset of the part's radio button from IDC_M_PART_FIRST. A name that is no
// body part gives -1.
int partIndexOf(const std::string& name) {
    for (int i = 0; i < kBodyPartCount; ++i)
        if (name == bodyPartName(i)) return i;
    return -1;
}

std::vector<std::string> comboItems(HWND dialog) {
    HWND combo = item(dialog, IDC_M_NAME_COMBO);
    std::vector<std::string> items;
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT is given no buffer length, so the buffer must have room for the longest
        // entry and its terminator.
        char text[512] = "";
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Gives CB_ERR when no entry is selected, even if the edit shows a text.
int comboSelection(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_M_NAME_COMBO, CB_GETCURSEL, 0, 0));
}

// The edit is the combo's child window. It is the window that gets the focus and the keys, so
// tests compare the parent of the focused window with the combo.
HWND comboEdit(HWND dialog) { return GetWindow(item(dialog, IDC_M_NAME_COMBO), GW_CHILD); }

// Picks a prefix and double-clicks it, as the prefix list reports a double-click.
void doubleClickPrefix(HWND dialog, int index) {
    HWND list = item(dialog, IDC_M_PREFIX_LIST);
    // LB_SETCURSEL sends no notification to the dialog, so the double-click is reported by hand,
    // with the list's handle in lParam as the list itself would do.
    SendMessageA(list, LB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_M_PREFIX_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
}

// The owner must be the editor dialog and not the main window, or the editor would stay usable
// behind the box.
void expectErrorBox(const MessageBoxSeen& parts, const char* message, HWND owner) {
    EXPECT_EQ(parts.text, message);
    EXPECT_EQ(parts.caption, "エラー");
    EXPECT_TRUE(parts.warningIcon);
    EXPECT_EQ(parts.owner, owner);
}

// Opens the dialog through editExercises; the handler looks at it, changes it and returns the
// button to press. Returns whether the dialog opened.
bool runEditor(int mode, const std::function<int(HWND)>& handler) {
    size_t before = dialogsSeen().size();
    // The handler runs to its end before its return value is pressed as a button. editExercises
    // returns only after the dialog has closed, so handlers may capture a test's locals by
    // reference.
    onNextDialog([handler](HWND dialog) { pressButton(dialog, handler(dialog)); });
    editExercises(mode);
    return dialogsSeen().size() > before;
}

// Runs an action once the dialog's modal loop has shown the dialog, so that real mouse input
// reaches it. The loop shows a new dialog when its queue first runs empty, and timers fire
// only then.
std::function<void()> shownAction;
void CALLBACK runShownAction(HWND window, UINT, UINT_PTR id, DWORD) {
    // The timer would go on firing, and the wait below runs messages, so without this the action
    // could start a second time.
    KillTimer(window, id);
    // The action is moved into a local, so it stays alive while it runs even if it hands a new
    // action to whenShown.
    std::function<void()> action = std::move(shownAction);
    EXPECT_TRUE(waitUntil([window] { return IsWindowVisible(window) != FALSE; }));
    action();
}
void whenShown(HWND dialog, std::function<void()> action) {
    // There is room for one waiting action only: a second call before the timer fires would
    // replace the first.
    shownAction = std::move(action);
    SetTimer(dialog, 1, 10, runShownAction);
}

// The body part comes from the radio id; row[2] is not used. The radio click needs an enabled
// button, so the body part's box has to be checked beforehand. The name is set before that click,
// which refills the combo but keeps the name.
void setAllFields(HWND dialog, const Row& row, int radio) {
    SetWindowTextA(item(dialog, IDC_M_NAME_COMBO), row[1].c_str());
    setItemText(dialog, IDC_M_NUMBER_EDIT, row[0]);
    clickButton(dialog, radio);
    setItemText(dialog, IDC_M_WEIGHT_EDIT, row[3]);
    setItemText(dialog, IDC_M_REPS_EDIT, row[4]);
    setItemText(dialog, IDC_M_SETS_EDIT, row[5]);
    setItemText(dialog, IDC_M_NOTE_EDIT, row[6]);
}

}  // namespace

TEST(ExerciseEditor, EditWithNoSelectedRowOpensNothing) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({});
    // No handler is set up, since no dialog may open: editing needs at least one selected row.
    editExercises(2);
    EXPECT_TRUE(dialogsSeen().empty()) << "a dialog opened";
    for (int row = 0; row < 4; ++row) EXPECT_EQ(exerciseRow(row), kFourRows[row]);
    EXPECT_FALSE(isModified);
    EXPECT_FALSE(titleMarked());
}

TEST(ExerciseEditor, AddOpensOnTheFirstBodyPartWithItsNamesAnEmptyNameAndDefaults) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows({kFourRows[0], kFourRows[1]});
    selectExerciseRows({});
    ASSERT_TRUE(runEditor(1, [](HWND dialog) {
        EXPECT_EQ(text(dialog), kAddCaption);
        // The focus is in the edit inside the combo, so the comparison is with its parent.
        EXPECT_EQ(GetParent(GetFocus()), item(dialog, IDC_M_NAME_COMBO));
        RECT rect;
        GetWindowRect(dialog, &rect);
        // Halving the sums drops a half pixel, so the centres may differ by one.
        EXPECT_LE(std::abs((rect.left + rect.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
        EXPECT_LE(std::abs((rect.top + rect.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
        for (int id = IDC_M_PART_FIRST; id <= IDC_M_PART_LAST; ++id)
            EXPECT_EQ(checked(dialog, id), id == IDC_M_PART_FIRST) << id;
        EXPECT_EQ(comboItems(dialog), kBicepsNames);
        // The names are listed but none is chosen; the name field starts empty.
        EXPECT_EQ(comboSelection(dialog), CB_ERR);
        EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), "");
        // The suggested number is the count of rows plus one: two rows give 3.
        EXPECT_EQ(itemText(dialog, IDC_M_NUMBER_EDIT), "3");
        EXPECT_EQ(itemText(dialog, IDC_M_WEIGHT_EDIT), "0");
        EXPECT_EQ(itemText(dialog, IDC_M_REPS_EDIT), "1");
        EXPECT_EQ(itemText(dialog, IDC_M_SETS_EDIT), "1");
        EXPECT_EQ(itemText(dialog, IDC_M_NOTE_EDIT), "");
        HWND prefixes = item(dialog, IDC_M_PREFIX_LIST);
        EXPECT_EQ(SendMessageA(prefixes, LB_GETCOUNT, 0, 0), 17);
        EXPECT_EQ(SendMessageA(prefixes, LB_GETCURSEL, 0, 0), 0);
        char first[64] = "";
        SendMessageA(prefixes, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        EXPECT_STREQ(first, "フラット");
        // A new row takes every field, so in add mode the boxes are all checked and cannot be
        // switched off.
        for (int box : kApplyBoxes) {
            EXPECT_TRUE(checked(dialog, box)) << box;
            EXPECT_FALSE(enabled(dialog, box)) << box;
        }
        const std::pair<int, int> buddies[] = {
            {IDC_M_UPDOWN_WEIGHT, IDC_M_WEIGHT_EDIT}, {IDC_M_UPDOWN_REPS, IDC_M_REPS_EDIT},
            {IDC_M_UPDOWN_SETS, IDC_M_SETS_EDIT}, {IDC_M_UPDOWN_NUMBER, IDC_M_NUMBER_EDIT}};
        for (const auto& [upDown, buddy] : buddies) {
            LRESULT attached = SendDlgItemMessageA(dialog, upDown, UDM_GETBUDDY, 0, 0);
            EXPECT_EQ(reinterpret_cast<HWND>(attached), item(dialog, buddy)) << upDown;
            // The up-down writes its limits through these pointers. -1 lies outside the expected
            // range, so a message that wrote nothing would fail the checks.
            int low = -1, high = -1;
            SendDlgItemMessageA(dialog, upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                                reinterpret_cast<LPARAM>(&high));
            EXPECT_EQ(low, 0);
            EXPECT_EQ(high, 65535);
        }
        return IDOK;
    }));
    ASSERT_EQ(rowCount(exerciseList), 3);
    // OK without any typing stores what the dialog showed, with 上腕二頭筋 as the name of the first
    // radio button. With no row selected, the new row goes to the end.
    EXPECT_EQ(exerciseRow(2), (Row{"3", "", "上腕二頭筋", "0", "1", "1", ""}));
    EXPECT_FALSE(rowSelected(exerciseList, 2));
    EXPECT_EQ(cell(dayList, monthProject.currentDay, 2), "3");  // the day's count
    EXPECT_TRUE(isModified);
    EXPECT_TRUE(titleMarked());
}

TEST(ExerciseEditor, AddWithTheThirdRowSelectedInsertsTheNewRowAsTheThird) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({2});
    const Row added{"9", "ランジ", "大腿四頭筋", "20", "12", "2", "左右"};
    ASSERT_TRUE(runEditor(1, [&](HWND dialog) {
        // Four rows are in the list, so 5 is suggested; the typed 9 replaces it.
        EXPECT_EQ(itemText(dialog, IDC_M_NUMBER_EDIT), "5");
        setAllFields(dialog, added, IDC_M_PART_FIRST + 6);
        return IDOK;
    }));
    ASSERT_EQ(rowCount(exerciseList), 5);
    EXPECT_EQ(exerciseRow(2), added);
    // The new row takes index 2 without the selection. The row that was there moves to 3 and stays
    // selected.
    EXPECT_FALSE(rowSelected(exerciseList, 2));
    EXPECT_EQ(exerciseRow(3), kFourRows[2]);
    EXPECT_TRUE(rowSelected(exerciseList, 3));
    EXPECT_EQ(exerciseRow(4), kFourRows[3]);
    // The new row must have a list value of its own, not that of the row it was put in front of.
    EXPECT_NE(lvGetValue(exerciseList, 2), lvGetValue(exerciseList, 3));
}

TEST(ExerciseEditor, EditOfOneRowShowsItWithEveryBoxCheckedAndEnabled) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({2});
    ASSERT_TRUE(runEditor(2, [](HWND dialog) {
        EXPECT_EQ(text(dialog), kEditCaption);
        EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), "デッドリフト");
        EXPECT_EQ(comboSelection(dialog), 0);  // first of the back exercises
        EXPECT_EQ(comboItems(dialog).size(), 8u);
        // 背筋郡 is body part 4, counted from 0.
        EXPECT_TRUE(checked(dialog, IDC_M_PART_FIRST + 4));
        EXPECT_EQ(itemText(dialog, IDC_M_NUMBER_EDIT), "3");
        EXPECT_EQ(itemText(dialog, IDC_M_WEIGHT_EDIT), "100");
        EXPECT_EQ(itemText(dialog, IDC_M_REPS_EDIT), "5");
        EXPECT_EQ(itemText(dialog, IDC_M_SETS_EDIT), "3");
        EXPECT_EQ(itemText(dialog, IDC_M_NOTE_EDIT), "ベルト");
        for (int box : kApplyBoxes) {
            EXPECT_TRUE(checked(dialog, box)) << box;
            EXPECT_TRUE(enabled(dialog, box)) << box;
        }
        // This test only looks at the dialog, so it cancels and writes nothing.
        return IDCANCEL;
    }));
}

// With several rows selected a box starts checked, its field showing the value, only when
// every selected row holds that value; the other fields start unchecked, empty and disabled.
// OK without a change then gives every row back as it was.
TEST(ExerciseEditor, EditOfSeveralRowsChecksOnlyTheFieldsTheyAllShare) {
    // Rows 0 and 1 share name, number, reps and body part. Rows 0 and 2 share name, weight, reps,
    // sets and the empty note. All three together share only the name and the reps of 8.
    const std::vector<Row> rows = {
        Row{"1", "スクワット", "大腿四頭筋", "80", "8", "4", ""},
        Row{"1", "スクワット", "大腿四頭筋", "100", "8", "5", "重い"},
        Row{"2", "スクワット", "背筋郡", "80", "8", "4", ""},
    };
    // The columns of the seven boxes, in box order: name, number, weight, reps, sets, part, note.
    const int columnOfBox[7] = {1, 0, 3, 4, 5, 2, 6};
    // The body part has no single control but a row of radio buttons, so its entry is 0 and the
    // loop over the radio ids checks it separately.
    const int controlOfBox[7] = {IDC_M_NAME_COMBO, IDC_M_NUMBER_EDIT, IDC_M_WEIGHT_EDIT,
                                 IDC_M_REPS_EDIT,  IDC_M_SETS_EDIT,   0,
                                 IDC_M_NOTE_EDIT};
    // Sharing an empty value counts as sharing: for rows 0 and 2 the note box is checked although
    // its field shows nothing. A single selected row shares every field with itself.
    struct Case {
        std::vector<int> selected;
        std::array<bool, 7> shared;  // box order
    } const cases[] = {
        {{0, 1}, {true, true, false, true, false, true, false}},
        {{0, 2}, {true, false, true, true, true, false, true}},
        {{0, 1, 2}, {true, false, false, true, false, false, false}},
        {{1}, {true, true, true, true, true, true, true}},
    };
    ASSERT_TRUE(startProgram());
    appendExerciseRows(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selected));
        // Where a field is shared, each selected row holds its value, so the first selected row
        // can supply the expected text.
        const Row& top = rows[c.selected.front()];
        selectExerciseRows({});
        // Each call adds one row to the selection, which was cleared just before.
        for (int row : c.selected) lvSetState(exerciseList, row, LVIS_SELECTED, LVIS_SELECTED);
        ASSERT_TRUE(runEditor(2, [&](HWND dialog) {
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(checked(dialog, kApplyBoxes[i]), c.shared[i]) << "box " << i;
                EXPECT_TRUE(enabled(dialog, kApplyBoxes[i])) << "box " << i;
                std::string expected = c.shared[i] ? top[columnOfBox[i]] : "";
                if (controlOfBox[i] != 0) {
                    EXPECT_EQ(itemText(dialog, controlOfBox[i]), expected) << "box " << i;
                    EXPECT_EQ(enabled(dialog, controlOfBox[i]), c.shared[i]) << "box " << i;
                }
            }
            int part = partIndexOf(top[2]);
            for (int id = IDC_M_PART_FIRST; id <= IDC_M_PART_LAST; ++id) {
                // When the body parts differ, no radio button is checked at all, not even that of
                // the first row.
                EXPECT_EQ(checked(dialog, id), c.shared[5] && id == IDC_M_PART_FIRST + part) << id;
                EXPECT_EQ(enabled(dialog, id), c.shared[5]) << id;
            }
            // The prefix list belongs to the name, so it follows the name's box.
            EXPECT_EQ(enabled(dialog, IDC_M_PREFIX_LIST), c.shared[0]);
            return IDOK;
        }));
        // Every row has to come back unchanged, including those with differing fields. The next
        // case relies on that, since the list is not filled again.
        EXPECT_EQ(exerciseRows(), rows);
    }
}

// The user's way: Ctrl+A, Enter, 項目の編集 from the popup menu, only セット数 changed to 4:
// every row keeps its other fields.
TEST(ExerciseEditor, ChangingOnlyTheSetsOfAllRowsKeepsEveryOtherFieldOfEachRow) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    ASSERT_TRUE(bringToFront());
    SetFocus(exerciseList);
    keys({VK_CONTROL, 'A'});
    ASSERT_TRUE(inputHandled());
    ASSERT_EQ(lvSelectedCount(exerciseList), 4);
    bool edited = false;
    driver::PopupSeen seen;
    // The popup is opened with Enter. The last function sets up the dialog's handler while the
    // popup is up, so the handler is ready when the command opens the dialog.
    ASSERT_TRUE(driver::choosePopup(exercisePopupMenu, [] { keys({VK_RETURN}); }, CMD_EDIT_EXERCISES,
                                    seen, [&](const driver::PopupSeen&) {
                                        onNextDialog([&](HWND dialog) {
                                            EXPECT_FALSE(checked(dialog, IDC_M_APPLY_SETS));
                                            // The sets differ between the rows, so the field
                                            // starts disabled. The click on its box enables it and
                                            // makes OK write it.
                                            clickButton(dialog, IDC_M_APPLY_SETS);
                                            setItemText(dialog, IDC_M_SETS_EDIT, "4");
                                            edited = true;
                                            pressButton(dialog, IDOK);
                                        });
                                    }));
    ASSERT_TRUE(seen.chosen);
    // The flag shows that the handler really ran; the row checks alone would not say why the sets
    // stayed the same.
    ASSERT_TRUE(edited);
    for (int row = 0; row < 4; ++row) {
        Row expected = kFourRows[row];
        expected[5] = "4";
        EXPECT_EQ(exerciseRow(row), expected) << row;
    }
    EXPECT_TRUE(titleMarked());
}

TEST(ExerciseEditor, EditingThreeRowsWithOnlyTheWeightBoxWritesThatWeightIntoAllThree) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({0, 1, 3});
    ASSERT_TRUE(runEditor(2, [](HWND dialog) {
        // The weights 60, 80 and 8 differ, so the box starts unchecked and one click checks it.
        clickButton(dialog, IDC_M_APPLY_WEIGHT);
        setItemText(dialog, IDC_M_WEIGHT_EDIT, "42");
        return IDOK;
    }));
    for (int row : {0, 1, 3}) {
        Row expected = kFourRows[row];
        expected[3] = "42";
        EXPECT_EQ(exerciseRow(row), expected) << row;
        // OK also takes the selection off the edited rows.
        EXPECT_FALSE(rowSelected(exerciseList, row)) << row;
    }
    // Row 2 lies between the edited rows but was not selected, so it must keep its weight of 100.
    EXPECT_EQ(exerciseRow(2), kFourRows[2]);
    EXPECT_TRUE(isModified);
    EXPECT_TRUE(titleMarked());
}

// A weight with decimals goes into every selected row as its shortest decimal and comes back
// into the dialog exactly; its arrows step whole kilograms and keep the decimals.
TEST(ExerciseEditor, AWeightWithDecimalsReachesEverySelectedRowAndStepsByWholeKilograms) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({0, 2});
    ASSERT_TRUE(runEditor(2, [](HWND dialog) {
        // Rows that share no field start with every box unticked: only the weight is ticked.
        clickButton(dialog, IDC_M_APPLY_WEIGHT);
        setItemText(dialog, IDC_M_WEIGHT_EDIT, "62.50");
        return IDOK;
    }));
    for (int row : {0, 2}) {
        Row expected = kFourRows[row];
        // The zero at the end is dropped: "62.50" is stored as "62.5".
        expected[3] = "62.5";
        EXPECT_EQ(exerciseRow(row), expected) << row;
    }
    EXPECT_EQ(exerciseRow(1), kFourRows[1]);

    struct Step {
        WORD key;
        const char* shown;
    };
    // From 62.5 the first arrow up gives 63.5, then two down give 62.5 and 61.5. The half kilogram
    // stays through every step.
    const Step steps[] = {{VK_UP, "63.5"}, {VK_DOWN, "62.5"}, {VK_DOWN, "61.5"}};
    // ASSERT macros return without a value, so a handler that returns the button cannot use them.
    // It collects what it sees here, and the checks that need an ASSERT follow after the dialog
    // has closed.
    std::string opened;
    std::vector<std::string> stepped;
    selectExerciseRows({2});
    ASSERT_TRUE(runEditor(2, [&](HWND dialog) {
        EXPECT_TRUE(dialogShown(dialog));
        opened = itemText(dialog, IDC_M_WEIGHT_EDIT);
        SetFocus(item(dialog, IDC_M_WEIGHT_EDIT));
        for (const Step& step : steps) {
            keys({step.key});
            // The text is read only after the dialog has handled the key, or it would still show
            // the value from before the step.
            EXPECT_TRUE(inputHandled(dialog));
            stepped.push_back(itemText(dialog, IDC_M_WEIGHT_EDIT));
        }
        return IDOK;
    }));
    EXPECT_EQ(opened, "62.5");
    // The sizes must match before the loop below uses one index for both lists.
    ASSERT_EQ(stepped.size(), std::size(steps));
    for (size_t i = 0; i < stepped.size(); ++i) EXPECT_EQ(stepped[i], steps[i].shown) << i;
    EXPECT_EQ(exerciseRow(2)[3], "61.5");
}

TEST(ExerciseEditor, EditingWithEveryBoxUncheckedChangesNoCellButDeselectsAndMarksModified) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({0, 2});
    ASSERT_TRUE(runEditor(2, [](HWND dialog) {
        // Only the sets are shared by rows 0 and 2, so the other boxes start unchecked and their
        // fields disabled. setAllFields needs them enabled, above all the radio button it clicks.
        checkEveryBox(dialog);
        setAllFields(dialog, Row{"77", "ランジ", "", "42", "99", "9", "変更"}, IDC_M_PART_LAST);
        // Every box is checked at this point, so one click each unchecks them all. The typed
        // values stay in the fields but must not reach the rows.
        for (int box : kApplyBoxes) clickButton(dialog, box);
        return IDOK;
    }));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(exerciseRow(row), kFourRows[row]) << row;
        EXPECT_FALSE(rowSelected(exerciseList, row)) << row;
    }
    // Pressing OK counts as a change of the document even though no cell got a new value.
    EXPECT_TRUE(isModified);
    EXPECT_TRUE(titleMarked());
}

// Each box governs its own controls and column: unchecked, it disables them and keeps that
// column; every other field is still written.
TEST(ExerciseEditor, AnUncheckedBoxDisablesItsControlsAndKeepsItsColumn) {
    struct Case {
        int box;
        int column;
        std::vector<int> controls;
    };
    std::vector<int> radios;
    for (int id = IDC_M_PART_FIRST; id <= IDC_M_PART_LAST; ++id) radios.push_back(id);
    // The name's box governs two controls and the body part's box all radio buttons; the other
    // boxes govern one edit each.
    const Case cases[] = {
        {IDC_M_APPLY_NAME, 1, {IDC_M_NAME_COMBO, IDC_M_PREFIX_LIST}},
        {IDC_M_APPLY_NUMBER, 0, {IDC_M_NUMBER_EDIT}},
        {IDC_M_APPLY_WEIGHT, 3, {IDC_M_WEIGHT_EDIT}},
        {IDC_M_APPLY_REPS, 4, {IDC_M_REPS_EDIT}},
        {IDC_M_APPLY_SETS, 5, {IDC_M_SETS_EDIT}},
        {IDC_M_APPLY_PART, 2, radios},
        {IDC_M_APPLY_NOTE, 6, {IDC_M_NOTE_EDIT}},
    };
    const std::vector<int> allControls = [&] {
        std::vector<int> all{IDC_M_NAME_COMBO, IDC_M_PREFIX_LIST, IDC_M_NUMBER_EDIT,
                             IDC_M_WEIGHT_EDIT, IDC_M_REPS_EDIT, IDC_M_SETS_EDIT,
                             IDC_M_NOTE_EDIT};
        all.insert(all.end(), radios.begin(), radios.end());
        return all;
    }();
    // その他 is the name that belongs to the last radio button, which setAllFields clicks below, so
    // the expected row can be compared whole.
    const Row changed{"77", "ランジ", "その他", "42", "99", "9", "変更"};
    ASSERT_TRUE(startProgram());
    for (const Case& c : cases) {
        // Each case starts from fresh rows, because the case before it has overwritten row 1.
        clearExerciseList();
        appendExerciseRows(kFourRows);
        selectExerciseRows({1});
        ASSERT_TRUE(runEditor(2, [&](HWND dialog) {
            setAllFields(dialog, changed, IDC_M_PART_LAST);
            // One row is selected, so all boxes start checked and this click unchecks just the one
            // under test, after the new values are in.
            clickButton(dialog, c.box);
            EXPECT_FALSE(checked(dialog, c.box));
            for (int id : allControls) {
                bool governed = std::find(c.controls.begin(), c.controls.end(), id) !=
                                c.controls.end();
                EXPECT_EQ(enabled(dialog, id), !governed) << c.box << " " << id;
            }
            // The up-downs stay enabled whatever the box says. The loop needs their ids to be
            // consecutive, from weight to number.
            for (int id = IDC_M_UPDOWN_WEIGHT; id <= IDC_M_UPDOWN_NUMBER; ++id)
                EXPECT_TRUE(enabled(dialog, id)) << id;
            clickButton(dialog, c.box);  // checked again: enabled again
            for (int id : c.controls) EXPECT_TRUE(enabled(dialog, id)) << c.box << " " << id;
            // The box is left unchecked for OK, so its column must keep the old value although the
            // field holds a new one.
            clickButton(dialog, c.box);
            for (int id : c.controls) EXPECT_FALSE(enabled(dialog, id)) << c.box << " " << id;
            return IDOK;
        }));
        // Everything is expected as typed except the one governed column, which still has the
        // value of the old row 1.
        Row expected = changed;
        expected[c.column] = kFourRows[1][c.column];
        EXPECT_EQ(exerciseRow(1), expected) << c.box;
        EXPECT_EQ(exerciseRow(0), kFourRows[0]);
    }
}

// A name that is not in the chosen body part's list stays as its first, selected entry; a
// name that is in the list is selected there; an empty name selects nothing.
TEST(ExerciseEditor, BodyPartClickKeepsTheNameInTheCombo) {
    struct Case {
        const char* name;
        int part;
        size_t count;
        int selection;
        const char* selected;
    };
    // The count includes a kept name. Body part 9 shows 8 entries, the foreign ベンチプレス and 7 of its
    // own, and body part 10 shows the typed name and 1 of its own. レッグプレス is already in its list,
    // so it is not added again and is selected at its own place, 1.
    const Case cases[] = {
        {"ベンチプレス", 9, 8, 0, "ベンチプレス"},   // not a shoulder exercise: kept first
        {"レッグプレス", 6, 5, 1, "レッグプレス"},   // in the thigh list
        {"自作メニュー", 10, 2, 0, "自作メニュー"},  // typed name of the user's own
        {"", 4, 8, CB_ERR, ""},
    };
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({0});
    ASSERT_TRUE(runEditor(2, [&](HWND dialog) {
        EXPECT_EQ(comboSelection(dialog), 0);  // ベンチプレス is the first chest exercise
        for (const Case& c : cases) {
            // The typing goes to the edit inside the combo, which leaves the new name without a
            // matching selection until the radio click looks it up.
            typeInto(comboEdit(dialog), c.name);
            clickButton(dialog, IDC_M_PART_FIRST + c.part);
            EXPECT_TRUE(checked(dialog, IDC_M_PART_FIRST + c.part)) << c.name;
            EXPECT_EQ(comboItems(dialog).size(), c.count) << c.name;
            EXPECT_EQ(comboSelection(dialog), c.selection) << c.name;
            EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), c.selected) << c.name;
        }
        // The last choice before OK is the one the row must get, whatever the earlier cases left
        // in the combo.
        typeInto(comboEdit(dialog), "レッグプレス");
        clickButton(dialog, IDC_M_PART_FIRST + 6);
        return IDOK;
    }));
    EXPECT_EQ(exerciseRow(0)[1], "レッグプレス");
    EXPECT_EQ(exerciseRow(0)[2], "大腿四頭筋");
}

TEST(ExerciseEditor, ANameTypedInAddModeSurvivesABodyPartClick) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(runEditor(1, [](HWND dialog) {
        typeInto(comboEdit(dialog), "ケーブルプレス");
        clickButton(dialog, IDC_M_PART_FIRST + 3);
        std::vector<std::string> items = comboItems(dialog);
        // The typed name goes in front of the 6 chest exercises.
        EXPECT_EQ(items.size(), 7u);
        // The check for an empty list keeps a failure here from reading past the end, since
        // EXPECT_EQ above does not stop the handler.
        EXPECT_EQ(items.empty() ? "" : items[0], "ケーブルプレス");
        EXPECT_EQ(comboSelection(dialog), 0);
        return IDOK;
    }));
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(exerciseRow(0), (Row{"1", "ケーブルプレス", "胸筋郡", "0", "1", "1", ""}));
}

TEST(ExerciseEditor, DoubleClickedPrefixGoesDirectlyInFrontOfTheName) {
    ASSERT_TRUE(startProgram());
    // runEditor would press its button as soon as the handler returns. Here the dialog must stay
    // open until the real double-click has been handled, so the action presses OK itself.
    onNextDialog([](HWND dialog) {
        clickButton(dialog, IDC_M_PART_FIRST + 3);
        SendDlgItemMessageA(dialog, IDC_M_NAME_COMBO, CB_SETCURSEL, 0, 0);  // ベンチプレス
        EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), "ベンチプレス");
        whenShown(dialog, [dialog] {
            // A real double-click on "インクライン", the second prefix.
            HWND prefixes = item(dialog, IDC_M_PREFIX_LIST);
            RECT rect = {};
            // The item's rectangle comes from the list, so the click hits index 1 whatever the
            // font or the height of the items.
            SendMessageA(prefixes, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
            doubleClick(prefixes, rect.left + 10, (rect.top + rect.bottom) / 2);
            // The double-click arrives through the message loop, so the test waits for the name to
            // change before it compares it.
            EXPECT_TRUE(waitUntil([dialog] {
                return itemText(dialog, IDC_M_NAME_COMBO) != "ベンチプレス";
            }));
            EXPECT_EQ(SendMessageA(prefixes, LB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), "インクラインベンチプレス");
            pressButton(dialog, IDOK);
        });
    });
    editExercises(1);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(exerciseRow(0)[1], "インクラインベンチプレス");
    // Twelve characters of two bytes each: nothing, not even a space, goes between prefix and
    // name.
    EXPECT_EQ(exerciseRow(0)[1].size(), 24u);
    EXPECT_EQ(dialogsSeen().size(), 1u);
}

TEST(ExerciseEditor, APrefixThatWouldPass59BytesShowsTheTooLongBoxAndLeavesTheName) {
    // スタンディング is 14 bytes.
    struct Case {
        size_t nameBytes;
        bool fits;
    };
    // With the 14 bytes of the prefix, 45 makes 59 and just fits, 46 makes 60 and is refused, and
    // 59 makes 73.
    const Case cases[] = {{45, true}, {46, false}, {59, false}};
    ASSERT_TRUE(startProgram());
    for (const Case& c : cases) {
        // The counts of dialogs below are for one case, so those of the case before are dropped.
        clearDialogsSeen();
        const std::string name(c.nameBytes, 'a');
        MessageBoxSeen box;
        HWND editor = nullptr;
        ASSERT_TRUE(runEditor(1, [&](HWND dialog) {
            editor = dialog;
            SetWindowTextA(item(dialog, IDC_M_NAME_COMBO), name.c_str());
            // The box opens inside the double-click's SendMessage and blocks it, so the answer
            // must be waiting already. It is set up only when a box is due.
            if (!c.fits) answerMessageBoxSeen(IDOK, &box);
            doubleClickPrefix(dialog, 3);
            std::string expected = c.fits ? "スタンディング" + name : name;
            EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), expected) << c.nameBytes;
            // The editor must outlive the error box, so the user can shorten the name and try
            // again.
            EXPECT_TRUE(IsWindow(dialog));
            return IDOK;
        }));
        // No row is selected, so each added row goes to the end of the list.
        EXPECT_EQ(exerciseRow(rowCount(exerciseList) - 1)[1], c.fits ? "スタンディング" + name : name);
        // The editor is the first dialog seen; a refused prefix adds the error box as the second.
        ASSERT_EQ(dialogsSeen().size(), c.fits ? 1u : 2u) << c.nameBytes;
        if (!c.fits) {
            EXPECT_TRUE(dialogsSeen()[1].expected);
            expectErrorBox(box, kNameTooLong, editor);
        }
    }
}

TEST(ExerciseEditor, ADoubleClickWithNoPrefixSelectedSaysSoAndLeavesTheName) {
    ASSERT_TRUE(startProgram());
    MessageBoxSeen box;
    HWND editor = nullptr;
    ASSERT_TRUE(runEditor(1, [&](HWND dialog) {
        editor = dialog;
        SetWindowTextA(item(dialog, IDC_M_NAME_COMBO), "ベンチプレス");
        // An index of -1 takes the selection off the list, which the dialog otherwise opens with
        // on its first prefix.
        SendDlgItemMessageA(dialog, IDC_M_PREFIX_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        answerMessageBoxSeen(IDOK, &box);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_M_PREFIX_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(item(dialog, IDC_M_PREFIX_LIST)));
        EXPECT_EQ(itemText(dialog, IDC_M_NAME_COMBO), "ベンチプレス");
        return IDCANCEL;
    }));
    ASSERT_EQ(dialogsSeen().size(), 2u);
    expectErrorBox(box, "接頭語が選択されていません", editor);
}

// The number edits take, key by key, no value above their field's largest and no more digits
// than they show (the keystroke that would pass is refused), and the row gets what they show:
// 70000 typed as a weight is 7000, never a value cut to 16 bits.
TEST(ExerciseEditor, TypedNumbersStayWithinTheirFieldsAndTheRowGetsWhatTheyShow) {
    struct Case {
        const char* typed;
        const char* weight;  // 16 bits, five digits, two decimals
        const char* reps;    // also sets: 16 bits, five digits, whole
        const char* number;  // 32 bits, five digits shown
    };
    // Each refused key leaves the text as it was and typing goes on. For 65536 as a weight, 6553
    // stands, the last 6 would pass 65535 and is refused. The number field is wider and takes it.
    // In 62.5 the whole-number fields refuse only the point, so 625 remains. In 65535.999 the
    // weight refuses the third decimal.
    const Case cases[] = {
        {"65535", "65535", "65535", "65535"},
        {"65536", "6553", "6553", "65536"},
        {"70000", "7000", "7000", "70000"},
        {"123456", "12345", "12345", "12345"},
        {"", "0", "0", "0"},
        {"62.5", "62.5", "625", "625"},
        {"65535.999", "65535.99", "65535", "65535"},
    };
    ASSERT_TRUE(startProgram());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown[3];
        ASSERT_TRUE(runEditor(1, [&](HWND dialog) {
            EXPECT_TRUE(dialogShown(dialog));
            const int ids[3] = {IDC_M_WEIGHT_EDIT, IDC_M_REPS_EDIT, IDC_M_NUMBER_EDIT};
            for (int i = 0; i < 3; ++i) {
                HWND edit = item(dialog, ids[i]);
                // The field opens with a default value, which has to go first or the typed digits
                // would be added to it.
                SetWindowTextA(edit, "");
                SetFocus(edit);
                typeCharacters(c.typed);
                // All typed characters must be handled before the text is read and before the
                // focus moves on to the next edit.
                EXPECT_TRUE(inputHandled(dialog));
                shown[i] = text(edit);
            }
            return IDOK;
        }));
        // With nothing typed the edit stays empty and does not show a 0, while the row checked
        // below gets 0.
        EXPECT_EQ(shown[0], *c.typed ? c.weight : "");
        EXPECT_EQ(shown[1], *c.typed ? c.reps : "");
        EXPECT_EQ(shown[2], *c.typed ? c.number : "");
        Row added = exerciseRow(rowCount(exerciseList) - 1);
        EXPECT_EQ(added[3], c.weight);
        EXPECT_EQ(added[4], c.reps);
        EXPECT_EQ(added[0], c.number);
    }
}

// Values that a 16-bit up-down position cannot hold come back unchanged from an edit that
// applies every field.
TEST(ExerciseEditor, EditingARowWithLargeValuesKeepsThemExactly) {
    ASSERT_TRUE(startProgram());
    // 65535, 40000 and 32768 lie above 32767, the largest signed 16-bit value, and 100000 has more
    // digits than the number field lets the user type. The -3 of the next row lies below the
    // up-down's lower limit of 0.
    const Row large{"100000", "ベンチプレス", "胸筋郡", "65535", "40000", "32768", "x"};
    const Row negative{"-3", "ベンチプレス", "胸筋郡", "1", "2", "3", ""};
    appendExerciseRows({large, negative});
    for (int row : {0, 1}) {
        selectExerciseRows({row});
        // With one row selected every box is checked, so OK writes all seven fields back from what
        // the dialog holds.
        ASSERT_TRUE(runEditor(2, [](HWND) { return IDOK; }));
    }
    EXPECT_EQ(exerciseRow(0), large);
    EXPECT_EQ(exerciseRow(1), negative);
}

TEST(ExerciseEditor, CancelAfterChangingFieldsLeavesRowsSelectionAndMarkAsTheyWere) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({1, 2});
    ASSERT_TRUE(runEditor(2, [](HWND dialog) {
        // The two rows share no field, so all boxes start unchecked; checking them enables the
        // controls that are changed next.
        checkEveryBox(dialog);
        setAllFields(dialog, Row{"77", "ランジ", "", "42", "99", "9", "変更"}, IDC_M_PART_LAST);
        doubleClickPrefix(dialog, 0);
        clickButton(dialog, IDC_M_APPLY_NOTE);
        return IDCANCEL;
    }));
    // The second round cancels the add mode, with rows 1 and 2 still selected from before.
    ASSERT_TRUE(runEditor(1, [](HWND dialog) {
        setAllFields(dialog, Row{"77", "ランジ", "", "42", "99", "9", "変更"}, IDC_M_PART_LAST);
        return IDCANCEL;
    }));
    ASSERT_EQ(rowCount(exerciseList), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(exerciseRow(row), kFourRows[row]) << row;
        // Cancel must keep the selection, whereas OK takes it off the edited rows.
        EXPECT_EQ(rowSelected(exerciseList, row), row == 1 || row == 2) << row;
    }
    EXPECT_FALSE(isModified);
    EXPECT_FALSE(titleMarked());
}

TEST(ExerciseEditor, PopupCommandsOpenTheDialogOverTheMainWindowAndGiveTheFocusBack) {
    ASSERT_TRUE(startProgram());
    appendExerciseRows(kFourRows);
    selectExerciseRows({3});
    SetFocus(exerciseList);
    // The order matters. Adding puts a new row at 3 in front of the selected one, which moves to 4
    // and stays selected, so the edit that follows changes row 4.
    for (int command : {CMD_ADD_EXERCISE, CMD_EDIT_EXERCISES}) {
        onNextDialog([](HWND dialog) {
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), MainWindow);
            // While the dialog is open its owner takes no input. It has to be enabled again before
            // the focus can return to the list.
            EXPECT_FALSE(IsWindowEnabled(MainWindow));
            setItemText(dialog, IDC_M_NOTE_EDIT, "ポップアップ");
            pressButton(dialog, IDOK);
        });
        // SendMessage returns after the dialog has closed, so the focus can be checked right away.
        SendMessageA(DayEditorPane, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        EXPECT_EQ(GetFocus(), exerciseList) << command;
    }
    ASSERT_EQ(dialogsSeen().size(), 2u);
    EXPECT_EQ(dialogsSeen()[0].caption, kAddCaption);
    EXPECT_EQ(dialogsSeen()[1].caption, kEditCaption);
    ASSERT_EQ(rowCount(exerciseList), 5);
    EXPECT_EQ(exerciseRow(3)[6], "ポップアップ");  // added in front of the selected row
    EXPECT_EQ(exerciseRow(4)[6], "ポップアップ");  // then edited
    EXPECT_EQ(exerciseRow(4)[1], kFourRows[3][1]);
}

namespace {

// Gives the control's rectangle relative to the dialog, so it can be compared with the places that
// dialogUnits returns.
RECT inDialog(HWND dialog, int id) { return rectIn(dialog, item(dialog, id)); }

}  // namespace

TEST(ExerciseEditor, TheFourNumberEditsShowFiveDigitsWholeBesideTheirUpDownsWithTheRestInPlace) {
    ASSERT_TRUE(startProgram());
    // The coordinates are in dialog units and dialogUnits converts them for the open dialog, so
    // the expected places follow the size of its font.
    struct NumberField {
        int edit;
        int upDown;
        int applyBox;
        int boxX, boxY;      // where the 有効 box stays, in dialog units
        const char* label;
        int labelX, labelY;  // where the label stays
    } fields[] = {
        {IDC_M_NUMBER_EDIT, IDC_M_UPDOWN_NUMBER, IDC_M_APPLY_NUMBER, 97, 93, "No.", 15, 93},
        {IDC_M_WEIGHT_EDIT, IDC_M_UPDOWN_WEIGHT, IDC_M_APPLY_WEIGHT, 97, 108, "ウェイト(kg)", 15, 108},
        {IDC_M_REPS_EDIT, IDC_M_UPDOWN_REPS, IDC_M_APPLY_REPS, 215, 93, "レップ数", 140, 93},
        {IDC_M_SETS_EDIT, IDC_M_UPDOWN_SETS, IDC_M_APPLY_SETS, 215, 108, "セット数", 140, 108},
    };
    ASSERT_TRUE(runEditor(1, [&](HWND dialog) {
        for (const NumberField& field : fields) {
            SCOPED_TRACE(field.label);
            HWND edit = item(dialog, field.edit);
            for (const char* digits : {"12345", "65535"}) {
                SetWindowTextA(edit, digits);
                RECT client;
                GetClientRect(edit, &client);
                DWORD margins = static_cast<DWORD>(SendMessageA(edit, EM_GETMARGINS, 0, 0));
                // EM_GETMARGINS returns the left margin in the low word and the right one in the
                // high word. What remains of the client width is the room for the digits.
                int room = client.right - LOWORD(margins) - HIWORD(margins);
                EXPECT_GE(room, textWidth(edit, digits)) << digits;
                // The first digit and the end of the last one lie inside the edit.
                LRESULT first = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
                // Index 4 is the fifth and last digit. Both positions are cast to short because x
                // is signed: a text scrolled to the left has a negative position, which would
                // otherwise read as a large one.
                LRESULT last = SendMessageA(edit, EM_POSFROMCHAR, 4, 0);
                EXPECT_GE(static_cast<short>(LOWORD(first)), 0) << digits;
                // digits + 4 is the string of the last digit alone, so its left edge plus its
                // width is where the number ends.
                EXPECT_LE(static_cast<short>(LOWORD(last)) + textWidth(edit, digits + 4),
                          client.right) << digits;
            }
            // The up-down is the edit's, beside the text and not over it.
            HWND upDown = item(dialog, field.upDown);
            EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)), edit);
            RECT textArea;
            GetClientRect(edit, &textArea);
            // The two points are the corners of the rectangle, moved from the edit's coordinates
            // to the dialog's, where the arrows are measured.
            MapWindowPoints(edit, dialog, reinterpret_cast<POINT*>(&textArea), 2);
            RECT arrows = inDialog(dialog, field.upDown);
            EXPECT_FALSE(overlap(textArea, arrows));
            // One pixel of tolerance is left where the arrows meet the text area.
            EXPECT_GE(arrows.left, textArea.right - 1);

            // The 有効 box and the label stay where they were; nothing covers them, and the
            // label still shows its text whole.
            RECT box = dialogUnits(dialog, field.boxX, field.boxY, 1, 1);
            // Only the left and top edges are compared; the size of 1 by 1 given to dialogUnits
            // has no meaning.
            EXPECT_EQ(inDialog(dialog, field.applyBox).left, box.left);
            EXPECT_EQ(inDialog(dialog, field.applyBox).top, box.top);
            HWND label = staticNamed(dialog, field.label);
            EXPECT_NE(label, nullptr);
            RECT labelRect = rectIn(dialog, label);
            RECT place = dialogUnits(dialog, field.labelX, field.labelY, 1, 1);
            EXPECT_EQ(labelRect.left, place.left);
            EXPECT_EQ(labelRect.top, place.top);
            RECT labelClient;
            GetClientRect(label, &labelClient);
            // The label needs at least the width of its text in its own font, or the text would be
            // cut off.
            EXPECT_GE(labelClient.right, textWidth(label, field.label));
            for (const RECT& other : {inDialog(dialog, field.edit), arrows, inDialog(dialog, field.applyBox)})
                EXPECT_FALSE(overlap(labelRect, other));
            EXPECT_FALSE(overlap(inDialog(dialog, field.edit), inDialog(dialog, field.applyBox)));
            EXPECT_FALSE(overlap(arrows, inDialog(dialog, field.applyBox)));
        }
        return IDCANCEL;
    }));
}

// The dialog opens with the focus in the name field and its text selected: a name typed at
// once, and Enter, give the row that name, in both modes.
TEST(ExerciseEditor, ANameTypedAtOnceGoesIntoTheNameField) {
    struct Case {
        int command;
        const char* caption;
        const char* shownName;  // the name the field opens with
        // Both modes end at row 2: an added row takes the place of the selected row 2, and an edit
        // changes row 2 itself.
        int row;                // the row that gets the typed name
    } cases[] = {
        {CMD_ADD_EXERCISE, kAddCaption, "", 2},  // in front of the selected row
        {CMD_EDIT_EXERCISES, kEditCaption, "デッドリフト", 2},
    };
    ASSERT_TRUE(startProgram());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        clearExerciseList();
        appendExerciseRows(kFourRows);
        selectExerciseRows({2});
        clearDialogsSeen();
        bool focusInName = false;
        std::string shown;
        DWORD shownLength = 0;
        // A start behind the end is no possible selection, so a message that filled in nothing
        // would fail the checks below.
        DWORD selectionStart = 1, selectionEnd = 0;
        onNextDialog([&](HWND dialog) {
            EXPECT_TRUE(dialogShown(dialog));
            focusInName = GetParent(GetFocus()) == item(dialog, IDC_M_NAME_COMBO);
            shown = text(comboEdit(dialog));
            // The W call counts characters, not bytes: デッドリフト gives 6, where its ANSI text has 12
            // bytes. An empty name gives 0, so start and end are then both 0.
            shownLength = static_cast<DWORD>(GetWindowTextLengthW(comboEdit(dialog)));
            SendMessageA(comboEdit(dialog), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                         reinterpret_cast<LPARAM>(&selectionEnd));
            // The first key replaces the selected name, and the line end acts as Enter. The
            // handler presses no button itself, so the dialog closes only if Enter works as OK.
            typeCharacters("スクワット\r\n");
        });
        ASSERT_TRUE(bringToFront());
        SetFocus(exerciseList);
        PostMessageA(DayEditorPane, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        // Before the posted command is handled there is no dialog at all, so the wait needs one to
        // have been seen as well as all of them to be done.
        ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }));
        pump();
        ASSERT_EQ(dialogsSeen().size(), 1u);
        EXPECT_EQ(dialogsSeen()[0].caption, c.caption);
        EXPECT_TRUE(focusInName) << "the focus is not in the name field";
        EXPECT_EQ(shown, c.shownName);
        EXPECT_EQ(selectionStart, 0u);
        EXPECT_EQ(selectionEnd, shownLength) << "the name is not selected whole";
        // Stops before the row is read if the add did not insert one.
        ASSERT_GT(rowCount(exerciseList), c.row);
        EXPECT_EQ(exerciseRow(c.row)[1], "スクワット");
    }
}
