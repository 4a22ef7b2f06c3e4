// The routine file (.tpl): one line per exercise row, seven fields, body part by name.
#ifndef STHENOLOG_TEMPLATE_FORMAT_H
#define STHENOLOG_TEMPLATE_FORMAT_H

#include <cstddef>
#include <string>
#include <vector>

constexpr int kExerciseColumns = 7;

// One row as the exercise list holds it: the seven cell texts.
struct TemplateRow {
    std::string cells[kExerciseColumns];
    int cellCount = 0;  // cells taken from the line (decoding); encoding uses all seven
};

std::string encodeTemplate(const std::vector<TemplateRow>& rows);

// Every line with at least one token becomes a row; "NULL" becomes empty in any column.
// Returns false only when memory runs out.
bool decodeTemplate(const char* data, size_t size, std::vector<TemplateRow>& rows);

#endif
