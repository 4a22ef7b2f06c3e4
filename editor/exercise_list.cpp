// Rows of the exercise list. (In progress.)
#include "app.h"
#include "list_view.h"

int nextRowId;
int sortDirection[7];

namespace {

struct ColumnSpec {
    const char* header;
    int width;
    int format;
};

const ColumnSpec kColumns[7] = {
    {"No.", 30, LVCFMT_LEFT},          {"エクササイズ", 140, LVCFMT_LEFT},
    {"部位", 80, LVCFMT_LEFT},         {"ウェイト(kg)", 70, LVCFMT_RIGHT},
    {"レップ数", 60, LVCFMT_RIGHT},    {"セット数", 60, LVCFMT_RIGHT},
    {"備考", 200, LVCFMT_LEFT},
};

}  // namespace

void createExerciseColumns(HWND list) {
    for (int i = 0; i < 7; ++i) lvInsertColumn(list, i, kColumns[i].width, kColumns[i].header,
                                               kColumns[i].format);
}

void setExerciseCell(HWND list, int row, int column, const char* text) {
    if (column == 0)
        lvInsertRow(list, row, text, nextRowId++);
    else if (column >= 1 && column <= 6)
        lvSetText(list, row, column, text);
    setCurrentDayCount(lvCount(list));
}

void clearExerciseList() {
    if (lvCount(exerciseList) == -1) return;
    lvDeleteAll(exerciseList);
    nextRowId = 0;
    setCurrentDayCount(lvCount(exerciseList));
}
void deleteSelectedExercises() {}
void moveExerciseUp() {}
void moveExerciseDown() {}
void duplicateSelectedExercises() {}
void renumberExercises() {}
void selectAllExercises() {}
void sortExercisesByColumn(int) {}
int CALLBACK compareExerciseRows(LPARAM, LPARAM, LPARAM) { return 0; }
int handleDayEditorNotify(HWND, WPARAM, NMHDR*) { return 0; }
void showExercisePopup(int, int) {}
