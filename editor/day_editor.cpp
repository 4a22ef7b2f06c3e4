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
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
