// The right pane: the two day panels and the exercise list. (In progress.)
#include "app.h"

HWND DayEditorPane;
HWND panelTabs;
HWND basicInfoPanel;
HWND healthPanel;
HWND exerciseList;

void commitCurrentDay() {}
void loadCurrentDay() {}
void markEdited() {
    if (!trackChanges) return;
    isModified = true;
    refreshTitle();
}
void subclassPanelEdges() {}
void unsubclassPanelEdges() {}

LRESULT CALLBACK dayEditorPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        DayEditorPane = window;
        exerciseList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT |
                                           LVS_SHOWSELALWAYS,
                                       0, 0, 0, 0, window,
                                       reinterpret_cast<HMENU>(IDC_EXERCISE_LIST), appInstance,
                                       nullptr);
        createExerciseColumns(exerciseList);
        return 0;
    case WM_SIZE:
        MoveWindow(exerciseList, 0, 164, LOWORD(lParam), HIWORD(lParam) - 164, TRUE);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
