// Rows of the exercise list. (In progress.)
#include "app.h"

int nextRowId;
int sortDirection[7];

void createExerciseColumns(HWND) {}
void setExerciseCell(HWND, int, int, const char*) {}
void clearExerciseList() {}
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
