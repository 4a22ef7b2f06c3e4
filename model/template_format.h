// The routine file (.tpl): one line per exercise row, seven fields, body part by name.
#ifndef STHENOLOG_TEMPLATE_FORMAT_H
#define STHENOLOG_TEMPLATE_FORMAT_H

#include <cstddef>
#include <string>
#include <vector>

#include "project_format.h"

constexpr int kExerciseColumns = 7;

// One row as the exercise list holds it: the seven cell texts.
struct TemplateRow {
    std::string cells[kExerciseColumns];
    int cellCount = 0;  // cells taken from the line (decoding); encoding uses all seven
};

std::string encodeTemplate(const std::vector<TemplateRow>& rows);

// A day holds at most this many rows, so a routine holds no more.
constexpr size_t kMaxTemplateRows = kMaxExercisesPerDay;

enum class TemplateDecodeResult {
    Ok,
    TooManyRows,  // a row past kMaxTemplateRows: decoding stopped there
    NoMemory,
};

// Every line with at least one token becomes a row; "NULL" becomes empty in any column.
// Each cell is cut at a whole character to the size the exercise list keeps of it (name 59
// bytes, note 255, the others 259), so that the rows take memory in proportion to their
// number whatever the file holds. On anything but Ok `rows` is left empty.
TemplateDecodeResult decodeTemplate(const char* data, size_t size, std::vector<TemplateRow>& rows);

#endif
