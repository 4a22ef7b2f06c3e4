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
// Stops (false) or resumes (true) painting during a bulk change; resuming repaints the list.
void lvSetRedraw(HWND list, bool redraw);

#endif
