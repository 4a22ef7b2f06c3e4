/*
 * Builds benchmark documents from modular arithmetic on the day and row index instead of random
 * numbers, so equal arguments give equal content. One path fills the day records of a month, the
 * other produces rows of cell text. Both take the exercise name, body part, load, reps, sets and
 * note from the same formulas, written out once in each path, so a change to one has to be
 * repeated in the other to keep them in step.
 */
#include "sample_data.h"

#include <cstdio>
#include <cstring>

#include "catalog.h"
#include "text.h"

namespace {

// Notes as a trainee writes them: often none, sometimes short, now and then with a comma
// or a slash that the file format has to escape.
const char* const kNotes[] = {
    "", "", "フォーム確認", "", "右肩に違和感、次回は軽めに", "", "インターバル90秒",
    "", "補助あり 2/3 レップ", "", "", "ネガティブをゆっくり",
};
constexpr int kNoteCount = sizeof kNotes / sizeof kNotes[0];

// Each range is half-open: first 10 and count 5 would cover indexes 10 to 14. An index outside all
// ranges falls to the last part.
int bodyPartOf(int nameIndex) {
    for (int part = 0; part < kBodyPartCount; ++part) {
        const ExerciseRange& range = kExerciseRanges[part];
        if (nameIndex >= range.first && nameIndex < range.first + range.count) return part;
    }
    return kBodyPartCount - 1;
}

int nameIndexOf(int day, int index) { return (index * 7 + day * 3) % kExerciseNameCount; }

}  // namespace

// A dayCount above kDaySlots is cut to it. The exercise arrays are allocated here with new[] and
// stay with the month after return.
void makeSampleMonth(MonthProject& month, int dayCount, int perDay) {
    resetMonth(month, 2000, 10, 1, FixedValue{172, 5}, FixedValue{70, 40}, FixedValue{18, 3});
    for (int d = 0; d < dayCount && d < kDaySlots; ++d) {
        DayRecord& day = month.days[d];
        day.intensity = static_cast<uint8_t>(d % 5);
        day.targets = static_cast<int16_t>(1 << (d % 6));
        day.calories = 2400 + d * 10;
        day.protein = 150;
        day.carbohydrate = 300;
        day.fat = 60;
        day.condition = static_cast<uint8_t>(d % 4);
        day.supplements = 5;
        copyText(day.memo, sizeof day.memo, "脚の日。\r\nスクワットは深めに、膝の向きに注意");
        copyText(day.dateNote, sizeof day.dateNote, d % 7 == 0 ? "計測日" : "");
        // The trailing parentheses zero the entries, so fields not assigned below don't hold
        // leftover memory.
        day.exercises = new ExerciseEntry[perDay]();
        day.exerciseCount = static_cast<uint32_t>(perDay);
        for (int i = 0; i < perDay; ++i) {
            ExerciseEntry& entry = day.exercises[i];
            int name = nameIndexOf(d, i);
            entry.number = i + 1;
            copyText(entry.name, sizeof entry.name, kExerciseNames[name]);
            entry.bodyPart = static_cast<uint8_t>(bodyPartOf(name));
            entry.weight = static_cast<uint16_t>(20 + (i * 13 + d) % 140);
            // Plates of 2.5 and 1.25 kg: a quarter of the lines whole, the others .25, .5, .75.
            entry.weightFraction = static_cast<uint8_t>((i + d) % 4 * 25);
            entry.reps = static_cast<uint16_t>(5 + (i + d) % 11);
            entry.sets = static_cast<uint16_t>(3 + i % 3);
            copyText(entry.note, sizeof entry.note, kNotes[(i + d) % kNoteCount]);
        }
    }
}

// The load cell holds whole kilograms only; makeSampleRows appends the fraction.
TemplateRow sampleRow(int day, int index) {
    TemplateRow row;
    int name = nameIndexOf(day, index);
    char number[16];
    std::snprintf(number, sizeof number, "%d", index + 1);
    row.cells[0] = number;
    row.cells[1] = kExerciseNames[name];
    row.cells[2] = kBodyPartNames[bodyPartOf(name)];
    std::snprintf(number, sizeof number, "%d", 20 + (index * 13 + day) % 140);
    row.cells[3] = number;
    std::snprintf(number, sizeof number, "%d", 5 + (index + day) % 11);
    row.cells[4] = number;
    std::snprintf(number, sizeof number, "%d", 3 + index % 3);
    row.cells[5] = number;
    row.cells[6] = kNotes[(index + day) % kNoteCount];
    row.cellCount = kExerciseColumns;
    return row;
}

std::vector<TemplateRow> makeSampleRows(int count) {
    std::vector<TemplateRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.push_back(sampleRow(0, i));
        // The loads in 2.5 and 1.25-kg steps, as the file holds them.
        static const char* const kFractions[4] = {"", ".25", ".5", ".75"};
        // Row 5 has load 20 + 65 = 85 and fraction 5 % 4 = 1, so its cell reads "85.25".
        rows.back().cells[3] += kFractions[i % 4];
    }
    return rows;
}
