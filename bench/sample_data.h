// Realistic documents of a given size for the benchmarks: a month with many exercises per
// day and a routine with many rows, built from the catalog's names.
#ifndef STHENOLOG_BENCH_SAMPLE_DATA_H
#define STHENOLOG_BENCH_SAMPLE_DATA_H

#include <vector>

#include "month_project.h"
#include "template_format.h"

// Fills `month` (which must hold no exercise arrays) with October 2000 and gives each of the
// days 0..dayCount-1 `perDay` exercises; the other days stay empty. The cells vary by day,
// so two days never hold the same rows.
void makeSampleMonth(MonthProject& month, int dayCount, int perDay);

// The seven cell texts of exercise `index` of day `day`, as the exercise list shows them.
TemplateRow sampleRow(int day, int index);

std::vector<TemplateRow> makeSampleRows(int count);

#endif
