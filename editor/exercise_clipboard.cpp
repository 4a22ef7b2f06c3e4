// The program's own clipboard of exercise rows. It belongs to no day and no document, so it
// carries rows across day switches, New and Open; it is freed when the main window goes.
#include <cstdio>
#include <new>

#include "app.h"
#include "catalog.h"
#include "list_view.h"
#include "text.h"
#include "texts.h"

namespace {

constexpr int kNumberCellSize = 260;
constexpr int kCellTextSize = 1024;  // read generously, then cut to the field

struct ClipboardRows {
    ExerciseEntry* entries;  // top to bottom as the rows stood in the list
    int32_t entryCount;      // 0: empty
};

ClipboardRows ExerciseClipboard;
bool failNextAllocation;  // set by tests to stand for an exhausted heap

ExerciseEntry* allocateEntries(int count) {
    if (failNextAllocation) {
        failNextAllocation = false;
        return nullptr;
    }
    return new (std::nothrow) ExerciseEntry[count];
}

}  // namespace

void releaseExerciseClipboard() {
    if (!ExerciseClipboard.entries) return;
    delete[] ExerciseClipboard.entries;
    ExerciseClipboard.entries = nullptr;
    ExerciseClipboard.entryCount = 0;
}

// Replaces the clipboard with the selected rows, top to bottom; a cut also deletes them.
void copyExercises(int cut) {
    releaseExerciseClipboard();
    int rows = lvCount(exerciseList);
    if (rows < 1) return;
    ExerciseClipboard.entries = allocateEntries(rows);
    if (!ExerciseClipboard.entries) {
        // Nothing is taken and nothing deleted, so a cut loses no row.
        showError(kMsgNoMemory);
        return;
    }
    if (cut) lvSetRedraw(exerciseList, false);  // one repaint for all the removed rows
    int row = lvTopSelected(exerciseList);
    while (row != -1) {
        readExerciseRow(row, ExerciseClipboard.entries[ExerciseClipboard.entryCount]);
        ++ExerciseClipboard.entryCount;
        if (cut) {
            isModified = true;
            lvDeleteRow(exerciseList, row);
            row = lvTopSelected(exerciseList);
        } else {
            row = lvNextItem(exerciseList, row, LVNI_SELECTED);
        }
    }
    if (cut) lvSetRedraw(exerciseList, true);
    if (ExerciseClipboard.entryCount == 0) releaseExerciseClipboard();
    if (cut) {
        setCurrentDayCount(lvCount(exerciseList));
        refreshTitle();
        commitCurrentDay();
    }
}

// Inserts the stored rows in front of the focused selected row, or at the end of the list.
void pasteExercises() {
    if (ExerciseClipboard.entryCount == 0) return;
    if (!roomForExerciseRows(ExerciseClipboard.entryCount)) return;
    int at = lvFocusedSelected(exerciseList);
    if (at == -1) at = lvCount(exerciseList);
    lvSetRedraw(exerciseList, false);  // one repaint for all the rows
    for (int i = ExerciseClipboard.entryCount - 1; i >= 0; --i)
        insertExerciseRow(at, ExerciseClipboard.entries[i]);
    lvSetRedraw(exerciseList, true);
    isModified = true;
    setCurrentDayCount(lvCount(exerciseList));
    refreshTitle();
    commitCurrentDay();
}

int exerciseClipboardCount() { return ExerciseClipboard.entryCount; }

void failNextClipboardAllocationForTesting() { failNextAllocation = true; }
