// A weight with decimals on its way through the program: typed into the exercise editor, shown
// in the list, saved in the month file and opened again, copied to another day, saved into a
// routine and loaded back. At every step it is the weight that was typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "harness.h"
#include "list_view.h"
#include "project_format.h"
#include "template_format.h"

using namespace harness;

namespace {

constexpr int kWeightColumn = 3;

void clickDayRow(int day) {
    ASSERT_TRUE(bringToFront());
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(SendMessageA(dayList, LVM_GETITEMRECT, day, reinterpret_cast<LPARAM>(&rect)));
    click(dayList, rect.left + 15, (rect.top + rect.bottom) / 2);
    ASSERT_TRUE(waitUntil([day] { return monthProject.currentDay == day; }));
    pump();
}

uint32_t storedWeight(const DayRecord& day, uint32_t entry) {
    if (entry >= day.exerciseCount) return 0;
    return fixedUnits(exerciseWeight(day.exercises[entry]), kWeightPlaces);
}

std::string folderOf(const char* path) {
    CreateDirectoryA(path, nullptr);
    return path;
}

}  // namespace

TEST(DecimalWeights, AWeightOf62AndAHalfStaysExactFromTheEditorToTheFileTheClipboardAndARoutine) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    const int firstDay = monthProject.currentDay;
    const int otherDay = firstDay == 10 ? 11 : 10;

    // Typed into the exercise editor.
    onNextDialog([](HWND dialog) {
        EXPECT_TRUE(dialogShown(dialog));
        HWND weight = GetDlgItem(dialog, IDC_M_WEIGHT_EDIT);
        SetFocus(weight);
        SendMessageA(weight, EM_SETSEL, 0, -1);
        typeCharacters("62.5");
        EXPECT_TRUE(inputHandled(dialog));
        EXPECT_EQ(text(weight), "62.5");
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_TRUE(dialogsDone());
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, kWeightColumn), "62.5");

    // Saved: the file holds "62.5" and reads back as 62.50 kg.
    const std::string path = folderOf(settings.projectFolder) + "\\decimal.pjt";
    answerFileDialog(path);
    menuCommand(CMD_SAVE_AS);
    ASSERT_EQ(std::string(documentPath), path);
    std::string bytes = readFile(path);
    EXPECT_NE(bytes.find(",62.5,"), std::string::npos) << bytes;
    {
        MonthProject read = {};
        ASSERT_EQ(decodeProject(bytes.data(), bytes.size(), monthProject, read, nullptr),
                  ProjectDecodeResult::Ok);
        EXPECT_EQ(storedWeight(read.days[firstDay], 0), 6250u);
        releaseMonthExercises(read);
    }

    // Opened again.
    answerFileDialog(path);
    menuCommand(CMD_OPEN);
    ASSERT_TRUE(dialogsDone());
    EXPECT_EQ(storedWeight(monthProject.days[firstDay], 0), 6250u);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, kWeightColumn), "62.5");

    // Copied and pasted into another day.
    selectExerciseRows({0});
    copyExercises(0);
    clickDayRow(otherDay);
    pasteExercises();
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, kWeightColumn), "62.5");
    clickDayRow(firstDay);
    EXPECT_EQ(storedWeight(monthProject.days[otherDay], 0), 6250u);

    // Saved into a routine and loaded back into the other day.
    const std::string routine = folderOf(settings.templateFolder) + "\\decimal.tpl";
    answerFileDialog(routine);
    menuCommand(CMD_SAVE_TEMPLATE);
    std::string routineBytes = readFile(routine);
    std::vector<TemplateRow> rows;
    ASSERT_EQ(decodeTemplate(routineBytes.data(), routineBytes.size(), rows),
              TemplateDecodeResult::Ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[kWeightColumn], "62.5");
    clickDayRow(otherDay);
    answerFileDialog(routine);
    menuCommand(CMD_OPEN_TEMPLATE);
    ASSERT_TRUE(dialogsDone());
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(cell(exerciseList, 0, kWeightColumn), "62.5");
    commitCurrentDay();
    EXPECT_EQ(storedWeight(monthProject.days[otherDay], 0), 6250u);
}
