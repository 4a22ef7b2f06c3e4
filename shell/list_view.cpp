/*
 * Wraps list-view window messages so that callers deal in rows, columns and text instead of
 * message structures. No state is kept here: the rows live in the control, and the history of the
 * column widths in a ColumnOrigins that the caller owns. The widths are recorded once the columns
 * exist; scaling then compares each present width with the one last given, to tell a column the
 * user dragged from an untouched one.
 */
#include "list_view.h"

void lvInsertColumn(HWND list, int index, int width, const char* text, int format) {
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(text);
    column.iSubItem = index;
    SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

int lvInsertRow(HWND list, int row, const char* text, LPARAM value) {
    LVITEMA item = {};
    // Without LVIF_TEXT the control ignores pszText, so a null text is never read.
    item.mask = text ? (LVIF_TEXT | LVIF_PARAM) : LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(text);
    item.lParam = value;
    return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void lvSetText(HWND list, int row, int column, const char* text) {
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void lvGetText(HWND list, int row, int column, char* buffer, int size) {
    if (size <= 0) return;
    // Emptied first, so a cell that cannot be read gives an empty string.
    buffer[0] = '\0';
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = size;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    buffer[size - 1] = '\0';
}

LPARAM lvGetValue(HWND list, int row) {
    // The zeroed item makes a row that does not exist give 0, the same as a stored 0.
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

// The search starts after `start`, so -1 takes in row 0; -1 comes back when no row has all the
// flags.
int lvNextItem(HWND list, int start, UINT flags) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, start, MAKELPARAM(flags, 0)));
}

int lvTopSelected(HWND list) { return lvNextItem(list, -1, LVNI_SELECTED); }

int lvFocusedSelected(HWND list) { return lvNextItem(list, -1, LVNI_SELECTED | LVNI_FOCUSED); }

// Only the bits in `mask` change; a bit set there but not in `state` is cleared.
void lvSetState(HWND list, int row, UINT state, UINT mask) {
    LVITEMA item = {};
    item.state = state;
    item.stateMask = mask;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void lvDeleteRow(HWND list, int row) { SendMessageA(list, LVM_DELETEITEM, row, 0); }

void lvDeleteAll(HWND list) { SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); }

int lvCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

int lvSelectedCount(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0));
}

// The start index -1 searches from the first row; no match gives -1.
int lvFindValue(HWND list, LPARAM value) {
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = value;
    return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

void lvAddExtendedStyle(HWND list, DWORD style) {
    DWORD current = static_cast<DWORD>(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    // A zero mask replaces the whole style set, so the present styles are merged in first.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, current | style);
}

void lvSetRedraw(HWND list, bool redraw) {
    SendMessageA(list, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
    if (redraw) InvalidateRect(list, nullptr, TRUE);
}

int lvHeaderWidthFor(HWND list, const char* title) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    HDC dc = GetDC(header);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(header, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, title, lstrlenA(title), &size);
    SelectObject(dc, previous);
    ReleaseDC(header, dc);
    int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
    return size.cx + 2 * margin;
}

namespace {

int columnCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    // Columns past the eighth do not fit the arrays and are neither recorded nor scaled.
    return count < ColumnOrigins::kMaxColumns ? count : ColumnOrigins::kMaxColumns;
}

int widthOf(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
}

}  // namespace

void lvRecordColumns(HWND list, ColumnOrigins& origins, int dpi) {
    origins.count = columnCount(list);
    for (int column = 0; column < origins.count; ++column) {
        origins.width[column] = origins.given[column] = widthOf(list, column);
        origins.dpi[column] = dpi;
    }
}

void lvScaleColumns(HWND list, ColumnOrigins& origins, int from, int to) {
    for (int column = 0; column < origins.count; ++column) {
        int width = widthOf(list, column);
        // A width other than the one given was changed since, so it becomes the new origin, at the
        // DPI being left.
        if (width != origins.given[column]) {
            origins.width[column] = width;
            origins.dpi[column] = from;
        }
        // A width of 10 chosen at 96 DPI becomes 13 at 120 and 15 at 144; scaling the 13 again
        // would give 16.
        origins.given[column] = MulDiv(origins.width[column], to, origins.dpi[column]);
        SendMessageA(list, LVM_SETCOLUMNWIDTH, column, origins.given[column]);
    }
}

void lvWidenColumn(HWND list, ColumnOrigins& origins, int column, int width) {
    if (widthOf(list, column) >= width) return;
    SendMessageA(list, LVM_SETCOLUMNWIDTH, column, width);
    // Only `given` follows, so the widening does not pass for a drag; the next scaling starts from
    // the old origin again.
    if (column < origins.count) origins.given[column] = widthOf(list, column);
}
