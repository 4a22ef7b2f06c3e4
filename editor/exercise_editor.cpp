// The exercise dialog: adds one row to the exercise list, or edits every selected row at once
// with the fields whose "有効" box is checked. The dialog and editExercises exchange all values
// through ExerciseDraft; the dialog never touches the list.
#include <cstdio>
#include <cstring>
#include <string>

#include "app.h"
#include "catalog.h"
#include "list_view.h"
#include "text.h"
#include "texts.h"

namespace {

const char kEditCaption[] = "メソッドの編集";
const char kMsgNoPrefix[] = "接頭語が選択されていません";
const char kMsgNameTooLong[] = "メソッド名が長すぎます";

constexpr int kApplyFlagCount = 7;  // name, number, weight, reps, sets, body part, note
constexpr int kNumberCellSize = 260;
constexpr int kControlTextSize = 1024;  // read generously, then cut to the field
constexpr int kUpDownMax = 65535;
constexpr int kNumberEditDigits = 5;  // digits the number edits show beside their up-downs

struct ExerciseDraftFields {
    ExerciseEntry entry;  // number, name, bodyPart, weight, reps, sets, note
    uint8_t isEditMode;
    int32_t applyFlags[kApplyFlagCount];  // BM_GETCHECK of boxes 223..229 at OK
    // Per box, in the order of applyFlags: every row edited holds the field's value. A box of a
    // field the rows do not share starts unchecked, its controls empty.
    bool shared[kApplyFlagCount];
};

ExerciseDraftFields ExerciseDraft;

const char kNoHistory[] = "前回: 記録なし";
const char kNoBest[] = "自己ベスト: 記録なし";
const char kHistoryReading[] = "前回: 履歴を読み込んでいます";

HWND openEditor = nullptr;     // the dialog while it is open
bool editorShowsHistory = false;  // adding a row, or editing one

void initExerciseEditor(HWND dialog);
void fillExerciseCombo(HWND dialog, int part, const char* keep);
void readExerciseEditor(HWND dialog);
void applyNamePrefix(HWND dialog);

// The up-down controls and the edits they spin.
struct UpDownPairing {
    int upDown;
    int buddy;
};
const UpDownPairing kUpDowns[4] = {
    {IDC_M_UPDOWN_WEIGHT, IDC_M_WEIGHT_EDIT},
    {IDC_M_UPDOWN_REPS, IDC_M_REPS_EDIT},
    {IDC_M_UPDOWN_SETS, IDC_M_SETS_EDIT},
    {IDC_M_UPDOWN_NUMBER, IDC_M_NUMBER_EDIT},
};

int32_t draftValueOfEdit(int edit) {
    switch (edit) {
    case IDC_M_NUMBER_EDIT: return ExerciseDraft.entry.number;
    case IDC_M_WEIGHT_EDIT: return ExerciseDraft.entry.weight;
    case IDC_M_REPS_EDIT: return ExerciseDraft.entry.reps;
    case IDC_M_SETS_EDIT: return ExerciseDraft.entry.sets;
    default: return 0;
    }
}

void setDecimal(HWND dialog, int id, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%ld", static_cast<long>(value));
    SetDlgItemTextA(dialog, id, text);
}

void setWeightText(HWND dialog, FixedValue weight) {
    char text[16];
    formatFixed(text, weight, kWeightPlaces);
    SetDlgItemTextA(dialog, IDC_M_WEIGHT_EDIT, text);
}

FixedValue readWeight(HWND dialog) {
    char text[kNumberCellSize];
    GetDlgItemTextA(dialog, IDC_M_WEIGHT_EDIT, text, sizeof(text));
    return parseFixed(text, kWeightPlaces);
}

// The weight's arrows step the whole kilograms and keep the decimals: the up-down itself
// reads its buddy as a whole number and would take "62.5" for its last position.
void stepWeight(HWND dialog, int delta) {
    FixedValue weight = readWeight(dialog);
    int32_t whole = static_cast<int32_t>(weight.whole) + delta;
    if (whole < 0 || whole > kUpDownMax) return;
    weight.whole = static_cast<uint16_t>(whole);
    setWeightText(dialog, weight);
}

int32_t readDecimal(HWND dialog, int id) {
    char text[kNumberCellSize];
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return parseLong(text);
}

// The text of a control cut to a field, never inside a double-byte character.
void readControlText(HWND dialog, int id, char* field, size_t size) {
    char text[kControlTextSize];
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    copyTextWhole(field, size, text);
}

void setDecimalCell(int row, int column, long value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%ld", value);
    lvSetText(exerciseList, row, column, text);
}

bool applies(int box) { return ExerciseDraft.applyFlags[box - IDC_M_APPLY_NAME] == BST_CHECKED; }

// Writes the fields whose box was checked into one row; the other cells keep their texts.
void writeDraftIntoRow(int row) {
    if (applies(IDC_M_APPLY_NUMBER)) setDecimalCell(row, 0, ExerciseDraft.entry.number);
    if (applies(IDC_M_APPLY_NAME)) lvSetText(exerciseList, row, 1, ExerciseDraft.entry.name);
    if (applies(IDC_M_APPLY_PART))
        lvSetText(exerciseList, row, 2, bodyPartName(ExerciseDraft.entry.bodyPart));
    if (applies(IDC_M_APPLY_WEIGHT)) {
        char text[16];
        formatFixed(text, exerciseWeight(ExerciseDraft.entry), kWeightPlaces);
        lvSetText(exerciseList, row, 3, text);
    }
    if (applies(IDC_M_APPLY_REPS)) setDecimalCell(row, 4, ExerciseDraft.entry.reps);
    if (applies(IDC_M_APPLY_SETS)) setDecimalCell(row, 5, ExerciseDraft.entry.sets);
    if (applies(IDC_M_APPLY_NOTE)) lvSetText(exerciseList, row, 6, ExerciseDraft.entry.note);
}

void enableItem(HWND dialog, int id, bool enabled) {
    EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
}

bool boxChecked(HWND dialog, int box) {
    return SendDlgItemMessageA(dialog, box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool anyPartChecked(HWND dialog) {
    for (int id = IDC_M_PART_FIRST; id <= IDC_M_PART_LAST; ++id)
        if (boxChecked(dialog, id)) return true;
    return false;
}

// Enables or disables the controls one "有効" box governs, following its check.
void followApplyBox(HWND dialog, int box) {
    bool enabled = boxChecked(dialog, box);
    switch (box) {
    case IDC_M_APPLY_NAME:
        enableItem(dialog, IDC_M_NAME_COMBO, enabled);
        enableItem(dialog, IDC_M_PREFIX_LIST, enabled);
        break;
    case IDC_M_APPLY_NUMBER:
    case IDC_M_APPLY_WEIGHT:
    case IDC_M_APPLY_REPS:
    case IDC_M_APPLY_SETS:
        enableItem(dialog, box - (IDC_M_APPLY_NUMBER - IDC_M_NUMBER_EDIT), enabled);
        break;
    case IDC_M_APPLY_PART:
        for (int id = IDC_M_PART_FIRST; id <= IDC_M_PART_LAST; ++id)
            enableItem(dialog, id, enabled);
        // A body part the rows did not share shows none; checked, the box shows the part it
        // will apply, the topmost row's until another is chosen.
        if (enabled && !anyPartChecked(dialog))
            CheckRadioButton(dialog, IDC_M_PART_FIRST, IDC_M_PART_LAST,
                             IDC_M_PART_FIRST + ExerciseDraft.entry.bodyPart);
        break;
    case IDC_M_APPLY_NOTE:
        enableItem(dialog, IDC_M_NOTE_EDIT, enabled);
        break;
    default:
        break;
    }
}

// The controls of a field the edited rows do not share show no value.
void emptyGovernedControls(HWND dialog, int box) {
    switch (box) {
    case IDC_M_APPLY_NAME:
        fillExerciseCombo(dialog, ExerciseDraft.entry.bodyPart, "");
        break;
    case IDC_M_APPLY_NUMBER:
    case IDC_M_APPLY_WEIGHT:
    case IDC_M_APPLY_REPS:
    case IDC_M_APPLY_SETS:
        SetDlgItemTextA(dialog, box - (IDC_M_APPLY_NUMBER - IDC_M_NUMBER_EDIT), "");
        break;
    case IDC_M_APPLY_PART:
        for (int id = IDC_M_PART_FIRST; id <= IDC_M_PART_LAST; ++id)
            CheckDlgButton(dialog, id, BST_UNCHECKED);
        break;
    case IDC_M_APPLY_NOTE:
        SetDlgItemTextA(dialog, IDC_M_NOTE_EDIT, "");
        break;
    default:
        break;
    }
}

void onBodyPartClicked(HWND dialog, int radio) {
    char keep[kNumberCellSize];
    GetDlgItemTextA(dialog, IDC_M_NAME_COMBO, keep, sizeof(keep));
    fillExerciseCombo(dialog, radio - IDC_M_PART_FIRST, keep);
}

// The name the combo holds now; on a choice from its list, the item chosen (its edit field
// takes the text only after the notification).
void currentName(HWND dialog, bool chosen, char* name, size_t size) {
    HWND combo = GetDlgItem(dialog, IDC_M_NAME_COMBO);
    LRESULT index = chosen ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    char text[kControlTextSize] = "";
    if (index != CB_ERR &&
        SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < kControlTextSize)
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    else
        GetWindowTextA(combo, text, sizeof(text));
    copyTextWhole(name, size, text);
}

// The last time and the best of the name below the fields, and whether "前回と同じ" can fill.
void showHistoryOf(HWND dialog, const char* name) {
    std::string last;
    std::string best;
    bool found = editorShowsHistory && name[0] != '\0' && describeLastTime(name, last);
    if (editorShowsHistory && name[0] != '\0') {
        if (!found) last = liftHistoryReady() ? kNoHistory : kHistoryReading;
        if (!describeBest(name, best)) best = liftHistoryReady() ? kNoBest : "";
    }
    SetDlgItemTextA(dialog, IDC_M_LAST_TIME, last.c_str());
    SetDlgItemTextA(dialog, IDC_M_BEST, best.c_str());
    enableItem(dialog, IDC_M_SAME_AS_LAST, found);
}

void showHistory(HWND dialog, bool chosen) {
    char name[kNameSize];
    currentName(dialog, chosen, name, sizeof(name));
    showHistoryOf(dialog, name);
}

// Weight, reps, sets and body part as the first set of the last time.
void fillFromLastTime(HWND dialog) {
    char name[kNameSize];
    currentName(dialog, false, name, sizeof(name));
    ExerciseEntry last = {};
    if (!lastTimeFirstSet(name, last)) return;
    setWeightText(dialog, exerciseWeight(last));
    setDecimal(dialog, IDC_M_REPS_EDIT, last.reps);
    setDecimal(dialog, IDC_M_SETS_EDIT, last.sets);
    if (IsDlgButtonChecked(dialog, IDC_M_PART_FIRST + last.bodyPart) != BST_CHECKED) {
        CheckRadioButton(dialog, IDC_M_PART_FIRST, IDC_M_PART_LAST, IDC_M_PART_FIRST + last.bodyPart);
        fillExerciseCombo(dialog, last.bodyPart, name);
    }
}

INT_PTR onExerciseEditorCommand(HWND dialog, int id, int notification) {
    if (id == IDC_M_NAME_COMBO) {
        if (notification == CBN_EDITCHANGE || notification == CBN_SELCHANGE)
            showHistory(dialog, notification == CBN_SELCHANGE);
        return FALSE;
    }
    if (notification == LBN_DBLCLK) {
        applyNamePrefix(dialog);
        return TRUE;
    }
    if (notification != BN_CLICKED) return FALSE;
    if (id >= IDC_M_PART_FIRST && id <= IDC_M_PART_LAST) {
        onBodyPartClicked(dialog, id);
        showHistory(dialog, false);
        return TRUE;
    }
    switch (id) {
    case IDOK:
        readExerciseEditor(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case IDC_M_SAME_AS_LAST:
        fillFromLastTime(dialog);
        return TRUE;
    case IDC_M_APPLY_NAME:
    case IDC_M_APPLY_NUMBER:
    case IDC_M_APPLY_WEIGHT:
    case IDC_M_APPLY_REPS:
    case IDC_M_APPLY_SETS:
    case IDC_M_APPLY_PART:
    case IDC_M_APPLY_NOTE:
        followApplyBox(dialog, id);
        return FALSE;
    default:
        return FALSE;
    }
}

// The name is what the user types first: its field takes the focus with its text selected, so
// typing replaces it. False when the field is disabled (its 有効 box unticked), and the dialog
// gives the focus to its first control as usual.
bool focusNameField(HWND dialog) {
    HWND name = GetDlgItem(dialog, IDC_M_NAME_COMBO);
    if (!IsWindowEnabled(name)) return false;
    SetFocus(name);
    SendMessageA(name, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    return true;
}

INT_PTR CALLBACK exerciseEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        openEditor = dialog;
        initExerciseEditor(dialog);
        showHistory(dialog, false);
        // FALSE keeps the focus where focusNameField put it.
        return focusNameField(dialog) ? FALSE : TRUE;
    case WM_DESTROY:
        openEditor = nullptr;
        return FALSE;
    case WM_COMMAND:
        return onExerciseEditorCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY: {
        const NMUPDOWN* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (change->hdr.idFrom != IDC_M_UPDOWN_WEIGHT || change->hdr.code != UDN_DELTAPOS)
            return FALSE;
        stepWeight(dialog, change->iDelta);
        // The up-down leaves its buddy as it is now.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void initExerciseEditor(HWND dialog) {
    centerWindow(dialog);
    CheckRadioButton(dialog, IDC_M_PART_FIRST, IDC_M_PART_LAST,
                     IDC_M_PART_FIRST + ExerciseDraft.entry.bodyPart);
    // The name field keeps 59 bytes; the combo's own limit counts characters.
    SendDlgItemMessageA(dialog, IDC_M_NAME_COMBO, CB_LIMITTEXT, kNameSize - 1, 0);
    limitInputBytes(editOfCombo(GetDlgItem(dialog, IDC_M_NAME_COMBO)), kNameSize - 1);
    limitInputBytes(GetDlgItem(dialog, IDC_M_NOTE_EDIT), kTextSize - 1);
    for (const UpDownPairing& pairing : kUpDowns) {
        HWND edit = GetDlgItem(dialog, pairing.buddy);
        if (pairing.buddy == IDC_M_NUMBER_EDIT)
            limitInputToField<decltype(ExerciseEntry::number)>(edit, kNumberEditDigits);
        else
            limitInputToField<decltype(ExerciseEntry::weight)>(
                edit, kNumberEditDigits, pairing.buddy == IDC_M_WEIGHT_EDIT ? kWeightPlaces : 0);
    }
    fillExerciseCombo(dialog, ExerciseDraft.entry.bodyPart, ExerciseDraft.entry.name);
    for (const UpDownPairing& pairing : kUpDowns) {
        HWND upDown = GetDlgItem(dialog, pairing.upDown);
        SendMessageA(upDown, UDM_SETBUDDY,
                     reinterpret_cast<WPARAM>(GetDlgItem(dialog, pairing.buddy)), 0);
        SendMessageA(upDown, UDM_SETRANGE32, 0, kUpDownMax);
        SendMessageA(upDown, UDM_SETPOS, 0,
                     MAKELPARAM(lowWord(draftValueOfEdit(pairing.buddy)), 0));
    }
    // The edits get their texts after the up-down controls: setting a position rewrites the
    // buddy, and the control reads the position as a signed 16-bit value clamped into its
    // range, which would turn a weight above 32767 or a negative or large "No." into 0.
    setDecimal(dialog, IDC_M_NUMBER_EDIT, ExerciseDraft.entry.number);
    setWeightText(dialog, exerciseWeight(ExerciseDraft.entry));
    setDecimal(dialog, IDC_M_REPS_EDIT, ExerciseDraft.entry.reps);
    setDecimal(dialog, IDC_M_SETS_EDIT, ExerciseDraft.entry.sets);
    SetDlgItemTextA(dialog, IDC_M_NOTE_EDIT, ExerciseDraft.entry.note);
    for (const char* prefix : kNamePrefixes)
        SendDlgItemMessageA(dialog, IDC_M_PREFIX_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(prefix));
    if (ExerciseDraft.isEditMode) SetWindowTextA(dialog, kEditCaption);
    SendDlgItemMessageA(dialog, IDC_M_PREFIX_LIST, LB_SETCURSEL, 0, 0);
    for (int box = IDC_M_APPLY_NAME; box <= IDC_M_APPLY_NOTE; ++box) {
        bool shared = ExerciseDraft.shared[box - IDC_M_APPLY_NAME];
        CheckDlgButton(dialog, box, shared ? BST_CHECKED : BST_UNCHECKED);
        if (!ExerciseDraft.isEditMode) {
            enableItem(dialog, box, false);
        } else if (!shared) {
            emptyGovernedControls(dialog, box);
            followApplyBox(dialog, box);
        }
    }
}

// Refills the name combo with the catalog names of one body part. A text to keep that is one
// of them is selected there; any other non-empty text becomes the first, selected entry; an
// empty one leaves nothing selected.
void fillExerciseCombo(HWND dialog, int part, const char* keep) {
    HWND combo = GetDlgItem(dialog, IDC_M_NAME_COMBO);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    if (part < 0 || part >= kBodyPartCount) part = 0;
    const ExerciseRange& range = kExerciseRanges[part];
    int found = -1;
    for (int i = 0; i < range.count; ++i) {
        const char* name = kExerciseNames[range.first + i];
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        if (found < 0 && lstrcmpA(name, keep) == 0) found = i;
    }
    if (keep[0] == '\0') return;
    if (found < 0) {
        SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(keep));
        found = 0;
    }
    SendMessageA(combo, CB_SETCURSEL, found, 0);
}

void readExerciseEditor(HWND dialog) {
    readControlText(dialog, IDC_M_NAME_COMBO, ExerciseDraft.entry.name, sizeof(ExerciseDraft.entry.name));
    for (int i = 0; i < kBodyPartCount; ++i) {
        if (IsDlgButtonChecked(dialog, IDC_M_PART_FIRST + i) == BST_CHECKED) {
            ExerciseDraft.entry.bodyPart = static_cast<uint8_t>(i);
            break;
        }
    }
    ExerciseDraft.entry.number = readDecimal(dialog, IDC_M_NUMBER_EDIT);
    setExerciseWeight(ExerciseDraft.entry, readWeight(dialog));
    ExerciseDraft.entry.reps = lowWord(readDecimal(dialog, IDC_M_REPS_EDIT));
    ExerciseDraft.entry.sets = lowWord(readDecimal(dialog, IDC_M_SETS_EDIT));
    readControlText(dialog, IDC_M_NOTE_EDIT, ExerciseDraft.entry.note, sizeof(ExerciseDraft.entry.note));
    for (int i = 0; i < kApplyFlagCount; ++i)
        ExerciseDraft.applyFlags[i] = static_cast<int32_t>(
            SendDlgItemMessageA(dialog, IDC_M_APPLY_NAME + i, BM_GETCHECK, 0, 0));
}

// Puts the chosen prefix in front of the name in the combo, when the result still fits.
// The program's error box, owned by the dialog that stays open behind it.
void showPrefixError(HWND dialog, const char* message) {
    MessageBoxA(dialog, message, kErrorCaption, MB_OK | MB_ICONWARNING);
}

void applyNamePrefix(HWND dialog) {
    LRESULT index = SendDlgItemMessageA(dialog, IDC_M_PREFIX_LIST, LB_GETCURSEL, 0, 0);
    readControlText(dialog, IDC_M_NAME_COMBO, ExerciseDraft.entry.name, sizeof(ExerciseDraft.entry.name));
    if (index == LB_ERR || index < 0 || index >= kPrefixCount) {
        showPrefixError(dialog, kMsgNoPrefix);
        return;
    }
    const char* prefix = kNamePrefixes[index];
    size_t length = std::strlen(prefix) + std::strlen(ExerciseDraft.entry.name);
    if (length > kNameSize - 1) {
        showPrefixError(dialog, kMsgNameTooLong);
        return;
    }
    char name[kNameSize];
    std::snprintf(name, sizeof(name), "%s%s", prefix, ExerciseDraft.entry.name);
    SetDlgItemTextA(dialog, IDC_M_NAME_COMBO, name);
}

// Which fields every selected row shares with the topmost one, already in the draft.
void findSharedFields() {
    const ExerciseEntry& top = ExerciseDraft.entry;
    bool* shared = ExerciseDraft.shared;
    for (int i = 0; i < kApplyFlagCount; ++i) shared[i] = true;
    int first = lvTopSelected(exerciseList);
    for (int row = lvNextItem(exerciseList, first, LVNI_SELECTED); row != -1;
         row = lvNextItem(exerciseList, row, LVNI_SELECTED)) {
        ExerciseEntry other;
        readExerciseRow(row, other);
        shared[IDC_M_APPLY_NAME - IDC_M_APPLY_NAME] &= std::strcmp(other.name, top.name) == 0;
        shared[IDC_M_APPLY_NUMBER - IDC_M_APPLY_NAME] &= other.number == top.number;
        shared[IDC_M_APPLY_WEIGHT - IDC_M_APPLY_NAME] &=
            other.weight == top.weight && other.weightFraction == top.weightFraction;
        shared[IDC_M_APPLY_REPS - IDC_M_APPLY_NAME] &= other.reps == top.reps;
        shared[IDC_M_APPLY_SETS - IDC_M_APPLY_NAME] &= other.sets == top.sets;
        shared[IDC_M_APPLY_PART - IDC_M_APPLY_NAME] &= other.bodyPart == top.bodyPart;
        shared[IDC_M_APPLY_NOTE - IDC_M_APPLY_NAME] &= std::strcmp(other.note, top.note) == 0;
    }
}

}  // namespace

void editExercises(int mode) {
    ExerciseDraft = {};
    int selected = lvTopSelected(exerciseList);
    if (mode == 1) {
        if (!roomForExerciseRows(1)) return;
        ExerciseDraft.isEditMode = 0;
        ExerciseDraft.entry.number = lvCount(exerciseList) + 1;
        ExerciseDraft.entry.reps = 1;
        ExerciseDraft.entry.sets = 1;
        for (bool& shared : ExerciseDraft.shared) shared = true;
    } else if (mode == 2) {
        if (selected == -1) return;
        ExerciseDraft.isEditMode = 1;
        readExerciseRow(selected, ExerciseDraft.entry);
        findSharedFields();
    } else {
        return;
    }

    // The history of one row: a new one, or the one row edited.
    editorShowsHistory = mode == 1 || ListView_GetSelectedCount(exerciseList) == 1;
    // Files changed since they were read are read again, in the background.
    refreshLiftHistory();
    if (DialogBoxParamA(appInstance, "IDC_METHODDIALOG", DayEditorPane, exerciseEditorProc, 0) !=
        IDOK)
        return;

    int entered = -1;
    if (mode == 1) {
        entered = selected == -1 ? lvCount(exerciseList) : selected;
        insertExerciseRow(entered, ExerciseDraft.entry);
    } else {
        if (editorShowsHistory) entered = selected;
        for (int row = lvTopSelected(exerciseList); row != -1; row = lvTopSelected(exerciseList)) {
            lvSetState(exerciseList, row, 0, LVIS_SELECTED);
            writeDraftIntoRow(row);
        }
    }
    setCurrentDayCount(lvCount(exerciseList));
    isModified = true;
    refreshTitle();
    commitCurrentDay();
    if (entered >= 0) {
        ExerciseEntry row;
        readExerciseRow(entered, row);
        std::string record;
        if (describeRecord(row, record)) setStatusHelp(record.c_str());
    }
}

void refreshEditorHistory() {
    if (openEditor != nullptr) showHistory(openEditor, false);
}
