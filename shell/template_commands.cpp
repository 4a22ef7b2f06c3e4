// Saving the rows of the exercise list as a routine file (.tpl) and loading one into the list.
#include <string>
#include <vector>

#include "app.h"
#include "file_io.h"
#include "list_view.h"
#include "project_format.h"
#include "template_format.h"
#include "text.h"
#include "texts.h"

namespace {

const char kTemplateFilter[] = "テンプレートファイル(*.tpl)\0*.tpl\0All Files(*.*)\0*.*\0\0";
const char kSaveExtension[] = "*.txt";
const char kOpenExtension[] = "*.tpl";

const char kMsgTooManyRows[] = "テンプレートの行数が多すぎます";

// The size each cell is read at: the name and the note as the day stores them, the body-part
// name and the numbers in a path-sized buffer.
constexpr int kCellSizes[kExerciseColumns] = {kPathSize, kNameSize, kPathSize, kPathSize,
                                              kPathSize, kPathSize, kTextSize};

int showWarning(HWND owner, const char* text) {
    return MessageBoxA(owner, text, kErrorCaption, MB_ICONWARNING | MB_OK);
}

std::vector<TemplateRow> readListRows() {
    std::vector<TemplateRow> rows;
    int count = lvCount(exerciseList);
    for (int row = 0; row < count; ++row) {
        TemplateRow templateRow;
        for (int column = 0; column < kExerciseColumns; ++column) {
            char text[kPathSize];
            lvGetText(exerciseList, row, column, text, kCellSizes[column]);
            templateRow.cells[column] = text;
        }
        templateRow.cellCount = kExerciseColumns;
        rows.push_back(templateRow);
    }
    return rows;
}

// A cell as the list would keep it when the day is stored: cut to its buffer, never inside a
// double-byte character.
void setCell(int row, int column, const std::string& text) {
    char cut[kPathSize];
    copyTextWhole(cut, kCellSizes[column], text.c_str());
    setExerciseCell(exerciseList, row, column, cut);
}

}  // namespace

bool saveTemplate(HWND owner) {
    SetCurrentDirectoryA(settings.templateFolder);
    char path[kPathSize] = "";
    char title[kPathSize] = "";
    if (!chooseFile(kChooseSave, kChooseSaveTitle, kTemplateFilter, kSaveExtension, path, title,
                    settings.templateFolder, kChooseSaveFlags))
        return false;
    switch (writeFileReplacing(path, encodeTemplate(readListRows()))) {
    case WriteResult::Ok:
        return true;
    case WriteResult::CannotOpen:
        showWarning(owner, kMsgCannotOpen);
        return false;
    case WriteResult::WriteFailed:
    default:
        showWarning(owner, kMsgWriteFailed);
        return false;
    }
}

bool openTemplate() {
    char path[kPathSize] = "";
    char title[kPathSize] = "";
    if (!chooseFile(kChooseOpen, kChooseOpenTitle, kTemplateFilter, kOpenExtension, path, title,
                    settings.templateFolder, kChooseOpenFlags))
        return false;
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        showError(kMsgCannotOpen);
        return false;
    }
    // Decoded in full before the list is touched, so that a file the day could not hold
    // leaves the rows as they were.
    std::vector<TemplateRow> rows;
    switch (decodeTemplate(bytes.data(), bytes.size(), rows)) {
    case TemplateDecodeResult::Ok:
        break;
    case TemplateDecodeResult::TooManyRows:
        showError(kMsgTooManyRows);
        return false;
    case TemplateDecodeResult::NoMemory:
        showError(kMsgNoMemory);
        return false;
    }
    clearExerciseList();
    // Painting after every inserted row would make a long routine take minutes to load.
    lvSetRedraw(exerciseList, false);
    for (size_t index = 0; index < rows.size(); ++index) {
        const TemplateRow& row = rows[index];
        int listRow = static_cast<int>(index);
        for (int column = 0; column < row.cellCount && column < kExerciseColumns; ++column)
            setCell(listRow, column, row.cells[column]);
    }
    lvSetRedraw(exerciseList, true);
    setCurrentDayCount(lvCount(exerciseList));
    isModified = true;
    refreshTitle();
    commitCurrentDay();
    return true;
}
