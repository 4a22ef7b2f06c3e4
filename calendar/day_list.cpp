// The left pane: the days of the month. (In progress: the list control only.)
#include "app.h"

HWND DayListPane;
HWND dayList;

void fillDayList() {}
void refreshExerciseCounts() {}
void setCurrentDayCount(int) {}
void switchDay() {}

LRESULT CALLBACK dayListPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        DayListPane = window;
        dayList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                      LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                                  0, 0, 0, 0, window,
                                  reinterpret_cast<HMENU>(IDC_DAY_LIST), appInstance, nullptr);
        return 0;
    case WM_SIZE:
        MoveWindow(dayList, 0, 40, LOWORD(lParam), HIWORD(lParam) - 40, TRUE);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
