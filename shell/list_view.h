// The one place that speaks to the report-style list views of both panes.
#ifndef STHENOLOG_LIST_VIEW_H
#define STHENOLOG_LIST_VIEW_H

#include <windows.h>
#include <commctrl.h>

void lvInsertColumn(HWND list, int index, int width, const char* text, int format);
// Inserts a row at `row` with a column-0 text (nullptr: item value only); returns its index.
int lvInsertRow(HWND list, int row, const char* text, LPARAM value);
void lvSetText(HWND list, int row, int column, const char* text);
// Copies the cell, cut to size-1 bytes and terminated.
void lvGetText(HWND list, int row, int column, char* buffer, int size);
LPARAM lvGetValue(HWND list, int row);
int lvNextItem(HWND list, int start, UINT flags);
int lvTopSelected(HWND list);          // topmost selected row or -1
int lvFocusedSelected(HWND list);      // topmost selected and focused row or -1
void lvSetState(HWND list, int row, UINT state, UINT mask);
void lvDeleteRow(HWND list, int row);
void lvDeleteAll(HWND list);
int lvCount(HWND list);
int lvSelectedCount(HWND list);
int lvFindValue(HWND list, LPARAM value);
void lvAddExtendedStyle(HWND list, DWORD style);
// The width a header item of the list needs to show its title whole: the title in the header's
// font and the header's margin on either side of it.
int lvHeaderWidthFor(HWND list, const char* title);
// Where the widths of a list's columns come from, so that a change of DPI scales each width
// once from where it was chosen, never from an earlier scaling: for each column the width last
// chosen (by the program, or by the user dragging its divider), the DPI it was chosen at and
// the width the program last gave the column.
struct ColumnOrigins {
    static constexpr int kMaxColumns = 8;
    int count = 0;
    int width[kMaxColumns] = {};
    int dpi[kMaxColumns] = {};
    int given[kMaxColumns] = {};
};
// Records the columns' present widths as chosen at `dpi`.
void lvRecordColumns(HWND list, ColumnOrigins& origins, int dpi);
// Scales every column from `from` to `to` DPI: a width as the program gave it from where it
// was chosen, a width the user has changed since from what it is.
void lvScaleColumns(HWND list, ColumnOrigins& origins, int from, int to);
// Widens a column to `width` if it is narrower, keeping where its width was chosen.
void lvWidenColumn(HWND list, ColumnOrigins& origins, int column, int width);
// Stops (false) or resumes (true) painting during a bulk change; resuming repaints the list.
void lvSetRedraw(HWND list, bool redraw);

#endif
