// The left pane: one row per day of the month under a band that names the current day, the
// choice of the current day, and the date notes.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app.h"
#include "calendar_math.h"
#include "history.h"
#include "list_view.h"
#include "text.h"

HWND DayListPane;
HWND dayList;

namespace {

// Item value of a row: how it is coloured.
enum DayRowClass { kOrdinaryDay = 0, kSunday = 1, kSaturday = 2, kToday = 3 };

// Pixels at 96 DPI, scaled to the window's DPI where they are used.
constexpr int kBandHeight = 40;
constexpr int kBandTextInset = 10;
constexpr int kBandFontHeight = 20;
constexpr int kDateNoteReadSize = 59;  // the dialog keeps 58 bytes and the terminator

const char kTodayMark[] = "★";
const char kBandFormat[] = "%d 年 %d 月 %d日";

enum DayColumn { kDayColumn = 0, kWeekdayColumn = 1, kCountColumn = 2, kNoteColumn = 3 };

struct ColumnSpec {
    const char* title;
    int width;
    int format;
};
const ColumnSpec kColumns[] = {
    {"日", 30, LVCFMT_RIGHT},
    {"曜日", 40, LVCFMT_RIGHT},
    {"項", 30, LVCFMT_RIGHT},
    {"備考", 120, LVCFMT_LEFT},
};
ColumnOrigins columnOrigins;

// The widest text of the day column: the last day of a month when it is today.
const char kWidestDayText[] = "31★";

struct RowColours {
    COLORREF text;
    COLORREF background;
};
// Indexed by DayRowClass; ordinary days keep the control's colours.
const RowColours kRowColours[] = {
    {0, 0},
    {RGB(255, 60, 60), RGB(255, 230, 230)},
    {RGB(60, 60, 255), RGB(230, 230, 255)},
    {RGB(210, 60, 210), RGB(255, 210, 255)},
};

// Answers of the notification handler, turned into the pane's result by the procedure.
enum NotifyAnswer { kAnswerNone = 0, kAnswerItemDraw = 1, kAnswerDefault = 2 };

// The date note being edited; the dialog reads and writes it.
char dateNoteBuffer[kTextSize];

int currentDayIndex() { return getProjectValue(2, 0); }

// A count cell: the decimal number, empty for 0.
void writeCount(int row, int count) {
    char text[16] = "";
    if (count != 0) std::snprintf(text, sizeof(text), "%d", count);
    lvSetText(dayList, row, kCountColumn, text);
}

int columnWidth(int column) {
    return static_cast<int>(SendMessageA(dayList, LVM_GETCOLUMNWIDTH, column, 0));
}

void createDayList(HWND pane) {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
    dayList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                  LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                              0, 0, 0, 0, pane, reinterpret_cast<HMENU>(IDC_DAY_LIST),
                              appInstance, nullptr);
    lvAddExtendedStyle(dayList, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int i = 0; i < static_cast<int>(sizeof(kColumns) / sizeof(kColumns[0])); ++i)
        lvInsertColumn(dayList, i, scaled(kColumns[i].width), kColumns[i].title,
                       kColumns[i].format);
}

// The width the day column needs for the widest day text, as the list itself sizes a column to
// its content (measured with a row that is removed again).
int widestDayWidth() {
    int width = columnWidth(kDayColumn);
    int probe = lvInsertRow(dayList, lvCount(dayList), kWidestDayText, kOrdinaryDay);
    SendMessageA(dayList, LVM_SETCOLUMNWIDTH, kDayColumn, LVSCW_AUTOSIZE);
    int needed = columnWidth(kDayColumn);
    lvDeleteRow(dayList, probe);
    SendMessageA(dayList, LVM_SETCOLUMNWIDTH, kDayColumn, width);
    return needed;
}

// The band above the list: "2000 年 10 月 1日" in a bold, italic, underlined font that
// lives only for this paint.
void paintBand(HWND pane) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(pane, &paint);
    HFONT font = CreateFontA(scaled(kBandFontHeight), 0, 0, 0, FW_BOLD, TRUE, TRUE, FALSE,
                             SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             VARIABLE_PITCH | FF_ROMAN, nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    char text[64];
    int length = std::snprintf(text, sizeof(text), kBandFormat, getProjectValue(0, 0),
                               getProjectValue(1, 0), currentDayIndex() + 1);
    if (length > static_cast<int>(sizeof(text)) - 1) length = sizeof(text) - 1;
    TextOutA(dc, scaled(kBandTextInset), scaled(kBandTextInset), text, length);
    SelectObject(dc, previous);
    DeleteObject(font);
    EndPaint(pane, &paint);
}

void openDayPopupMenu(int x, int y) {
    TrackPopupMenuEx(dayPopupMenu, 0, x, y, DayListPane, nullptr);
}

// The character message of an Enter key is already queued behind its key-down; left there,
// the loop of a menu or dialog opened by the key would read it as a choice.
void dropQueuedEnter() {
    MSG pending;
    if (PeekMessageA(&pending, dayList, WM_CHAR, WM_CHAR, PM_NOREMOVE) && pending.wParam == '\r')
        PeekMessageA(&pending, dayList, WM_CHAR, WM_CHAR, PM_REMOVE);
}

// The Apps key opens the menu at the top-left corner of the list.
void openDayPopupMenuAtList() {
    if (lvTopSelected(dayList) < 0) return;
    dropQueuedEnter();
    RECT rect;
    GetWindowRect(dayList, &rect);
    openDayPopupMenu(rect.left, rect.top);
}

void openDayPopupMenuAtCursor() {
    if (lvTopSelected(dayList) < 0) return;
    POINT point;
    GetCursorPos(&point);
    openDayPopupMenu(point.x, point.y);
}

LRESULT onListKeyDown(const NMLVKEYDOWN* key) {
    switch (key->wVKey) {
    case VK_TAB:
        SetFocus(GetKeyState(VK_SHIFT) < 0 ? exerciseList : panelTabs);
        break;
    case VK_SPACE:
        switchDay();
        break;
    case VK_APPS:
        openDayPopupMenuAtList();
        break;
    default:
        break;
    }
    return kAnswerNone;
}

LRESULT onListCustomDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return kAnswerItemDraw;
    case CDDS_ITEMPREPAINT: {
        LPARAM rowClass = draw->nmcd.lItemlParam;
        if (rowClass > kOrdinaryDay && rowClass <= kToday) {
            draw->clrText = kRowColours[rowClass].text;
            draw->clrTextBk = kRowColours[rowClass].background;
        }
        return kAnswerDefault;
    }
    default:
        return kAnswerNone;
    }
}

void editDateNote(HWND pane);

LRESULT onPaneNotify(NMHDR* header) {
    switch (header->code) {
    case NM_CLICK:
        switchDay();
        return kAnswerNone;
    case NM_RETURN:
        // Enter edits the selected day's date note at once, as the menu's one item does.
        if (lvTopSelected(dayList) >= 0) {
            dropQueuedEnter();
            editDateNote(DayListPane);
        }
        return kAnswerNone;
    case NM_RCLICK:
        openDayPopupMenuAtCursor();
        return kAnswerNone;
    case LVN_KEYDOWN:
        return onListKeyDown(reinterpret_cast<NMLVKEYDOWN*>(header));
    case NM_CUSTOMDRAW:
        if (header->hwndFrom != dayList) return kAnswerNone;
        return onListCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    default:
        return kAnswerNone;
    }
}

INT_PTR CALLBACK dateNoteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        centerWindow(dialog);
        limitInputBytes(GetDlgItem(dialog, IDC_DATENOTE_EDIT), kDateNoteReadSize - 1);
        SetDlgItemTextA(dialog, IDC_DATENOTE_EDIT, dateNoteBuffer);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            // A note left as it was keeps every byte it came with; a changed one keeps what the
            // dialog takes, never half a character.
            char shown[kTextSize] = "";
            GetDlgItemTextA(dialog, IDC_DATENOTE_EDIT, shown, sizeof(shown));
            if (std::strcmp(shown, dateNoteBuffer) != 0)
                copyTextWhole(dateNoteBuffer, kDateNoteReadSize, shown);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// Command 142: the date note of the selected row, which need not be the current day. The
// note goes straight into the model; a note that changed marks the document modified, so that
// the exit question and the title's mark protect it.
void editDateNote(HWND pane) {
    int row = lvTopSelected(dayList);
    if (row >= 0 && row < getProjectValue(3, 0) && row < kDaySlots) {
        char* note = monthProject.days[row].dateNote;
        copyText(dateNoteBuffer, sizeof(dateNoteBuffer), note);
        // Typing not yet a step of the history becomes one of its own first.
        commitCurrentDay();
        if (DialogBoxParamA(appInstance, "IDD_DATENOTEDIALOG", pane, dateNoteDialogProc, 0) ==
                IDOK &&
            std::strcmp(note, dateNoteBuffer) != 0) {
            copyText(note, kNameSize, dateNoteBuffer);
            lvSetText(dayList, row, kNoteColumn, note);
            isModified = true;
            refreshTitle();
            recordHistory(monthProject, row);
        }
    }
    SetFocus(dayList);
}

void onPaneCreate(HWND pane) {
    DayListPane = pane;
    createDayList(pane);
    fillDayList();
}

void onPaneSize(LPARAM lParam) {
    int band = scaled(kBandHeight);
    MoveWindow(dayList, 0, band, LOWORD(lParam), HIWORD(lParam) - band, TRUE);
}

}  // namespace

// The day column is made as wide as the widest day text needs. The weekday column gives up
// those pixels as far as its header still shows whole, the note column the rest, so the
// columns' total stays the same.
void fitDayListColumns() {
    int dayDefault = scaled(kColumns[kDayColumn].width);
    int weekdayDefault = scaled(kColumns[kWeekdayColumn].width);
    int day = std::max(dayDefault, widestDayWidth());
    int extra = day - dayDefault;
    int weekdayHeader = lvHeaderWidthFor(dayList, kColumns[kWeekdayColumn].title);
    int weekday = std::max(weekdayDefault - extra, std::min(weekdayDefault, weekdayHeader));
    int note = scaled(kColumns[kNoteColumn].width) - (extra - (weekdayDefault - weekday));
    SendMessageA(dayList, LVM_SETCOLUMNWIDTH, kDayColumn, day);
    SendMessageA(dayList, LVM_SETCOLUMNWIDTH, kWeekdayColumn, weekday);
    SendMessageA(dayList, LVM_SETCOLUMNWIDTH, kNoteColumn, note);
    lvRecordColumns(dayList, columnOrigins, windowDpi);
}

// Widths the user has set are kept in proportion; the day column and the weekday header still
// show whole in the new font.
void rescaleDayListColumns(int previousDpi) {
    lvScaleColumns(dayList, columnOrigins, previousDpi, windowDpi);
    lvWidenColumn(dayList, columnOrigins, kDayColumn, widestDayWidth());
    lvWidenColumn(dayList, columnOrigins, kWeekdayColumn,
                  std::min(scaled(kColumns[kWeekdayColumn].width),
                           lvHeaderWidthFor(dayList, kColumns[kWeekdayColumn].title)));
}

void fillDayList() {
    int year = getProjectValue(0, 0);
    int month = getProjectValue(1, 0);
    int days = getProjectValue(3, 0);
    int first = firstWeekday(year, month);
    LocalDate today = localToday();
    // The list is drawn once when its rows are in: each insertion and text into a shown list
    // would update its scroll bar and repaint at once.
    lvSetRedraw(dayList, false);
    lvDeleteAll(dayList);
    for (int i = 0; i < days && i < kDaySlots; ++i) {
        int weekday = (first + i) % 7;
        LPARAM rowClass = weekday == 0 ? kSunday : weekday == 6 ? kSaturday : kOrdinaryDay;
        char dayText[16];
        std::snprintf(dayText, sizeof(dayText), "%d", i + 1);
        if (today.year == year && today.month == month && today.day == i + 1) {
            rowClass = kToday;
            std::snprintf(dayText, sizeof(dayText), "%d%s", i + 1, kTodayMark);
        }
        lvInsertRow(dayList, i, dayText, rowClass);
        lvSetText(dayList, i, kWeekdayColumn, kWeekdayNames[weekday]);
        lvSetText(dayList, i, kNoteColumn, monthProject.days[i].dateNote);
    }
    lvSetState(dayList, currentDayIndex(), LVIS_SELECTED | LVIS_FOCUSED,
               LVIS_SELECTED | LVIS_FOCUSED);
    refreshExerciseCounts();
    lvSetRedraw(dayList, true);
    showCurrentDayRow();
}

void showCurrentDayRow() {
    SendMessageA(dayList, LVM_ENSUREVISIBLE, currentDayIndex(), FALSE);
}

void refreshExerciseCounts() {
    int rows = lvCount(dayList);
    for (int row = 0; row < rows; ++row) writeCount(row, getProjectValue(4, row));
}

void setCurrentDayCount(int count) { writeCount(currentDayIndex(), count); }

void switchDay() {
    int row = lvTopSelected(dayList);
    if (row < 0) return;
    trackChanges = false;
    commitCurrentDay();
    setProjectValue(2, row, 0);
    clearExerciseList();
    loadCurrentDay();
    refreshExerciseCounts();
    InvalidateRect(DayListPane, nullptr, TRUE);
    trackChanges = true;
}

LRESULT CALLBACK dayListPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        onPaneCreate(window);
        return 0;
    case WM_SIZE:
        onPaneSize(lParam);
        return 0;
    case WM_PAINT:
        paintBand(window);
        return 0;
    case WM_NOTIFY:
        return onPaneNotify(reinterpret_cast<NMHDR*>(lParam)) == kAnswerItemDraw
                   ? CDRF_NOTIFYITEMDRAW
                   : 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == CMD_EDIT_DATE_NOTE) editDateNote(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
