// Damaged project and template files opened through the real Open and Open-template dialogs:
// each gives either a clear message with the open document left as it was, or a loaded month
// (or loaded rows) with exactly the values the readable part of the file holds; none crashes.
// A project file cut short is offered, after a question, as an untitled month holding what
// could be read, so that no save writes over the original.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../reliability/driver.h"
#include "app.h"
#include "expected_texts.h"
#include "harness.h"
#include "list_view.h"
#include "month_fixture.h"
#include "project_format.h"
#include "template_format.h"

using namespace harness;

namespace {

const char kNotProject[] = "プロジェクトファイルではありません";
const char kCorrupt[] = "プロジェクトファイルが壊れています";
const char kIncomplete[] = "ファイルの途中までしか読めませんでした。読めた部分を無題として開きますか？";
const char kCannotOpen[] = "ファイルをオープンできません";
const char kTooManyRows[] = "テンプレートの行数が多すぎます";
const char kMarker[] = "[Sthenolog file version \x83\xC0" "1.0.0.2]";

using Row = ExerciseRow;

// ---- the month the files are made from ----


// October 2000, shown on day 3, with values on days 1, 2, 3 and 31 and exercises on days 2, 3
// and 31: 99 lines.
void sampleMonth(MonthProject& month) {
    std::memset(static_cast<void*>(&month), 0, sizeof month);
    resetMonth(month, 2000, 10, 3, 170, 65, 15);
    DayRecord& first = month.days[0];
    first.intensity = 0;
    first.targets = 0x13;
    first.calories = 2400;
    first.protein = 160;
    first.carbohydrate = 300;
    first.fat = 70;
    first.condition = 1;
    first.supplements = 5;
    std::strcpy(first.memo, "朝: ベンチ\r\n夕方");
    std::strcpy(first.dateNote, "初日");
    month.days[1].weight = 66;
    setDayExercises(month.days[1], {{1, "ベンチプレス", 3, 60, 10, 3, "", 0}, {2, "スクワット", 6, 100, 5, 5, "膝に注意", 0}});
    month.days[2].height = 171;
    std::strcpy(month.days[2].memo, "三日目");
    setDayExercises(month.days[2], {{1, "デッドリフト", 4, 140, 3, 1, "ベルト", 0}});
    std::strcpy(month.days[30].dateNote, "月末");
    setDayExercises(month.days[30], {{9, "カーフレイズ", 8, 40, 20, 3, "", 0}});
}

// The month shown before every open, so that a refused file can be seen to change nothing.
void beforeMonth(MonthProject& month) {
    std::memset(static_cast<void*>(&month), 0, sizeof month);
    resetMonth(month, 2003, 3, 5, 180, 80, 20);
    std::strcpy(month.days[4].memo, "開く前の月");
    setDayExercises(month.days[4], {{5, "ランジ", 6, 20, 12, 2, "前の行", 0}});
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start + 2));
        start = end + 2;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < lines.size(); ++i) out += lines[i];
    return out;
}

// ---- expectations of a loaded month ----

struct DayValues {
    uint16_t height = 0, weight = 0, bodyFat = 0;
    uint8_t intensity = 3;
    uint16_t targets = 0;
    int32_t nutrition[4] = {};
    uint8_t condition = 2, supplements = 0;
    std::string memo, dateNote;
    std::vector<Row> rows;
};

struct MonthValues {
    int year = 0, month = 0, current = 0, days = 0;
    DayValues day[kDaySlots];
};

using uiText::kBodyParts;

Row rowOf(const ExerciseEntry& e) {
    return {std::to_string(e.number), e.name, e.bodyPart < 11 ? kBodyParts[e.bodyPart] : kBodyParts[0],
            std::to_string(e.weight), std::to_string(e.reps), std::to_string(e.sets), e.note};
}

// A month start as the reader makes it: no body values, intensity 休養日, condition 普通.
MonthValues startValues(int year, int month, int current, int days) {
    MonthValues v;
    v.year = year;
    v.month = month;
    v.current = current;
    v.days = days;
    return v;
}

void takeBody(DayValues& v, const DayRecord& d) {
    v.height = d.height;
    v.weight = d.weight;
    v.bodyFat = d.bodyFat;
    v.intensity = d.intensity;
    v.targets = static_cast<uint16_t>(d.targets);
}

void takeNutrition(DayValues& v, const DayRecord& d) {
    v.nutrition[0] = d.calories;
    v.nutrition[1] = d.protein;
    v.nutrition[2] = d.carbohydrate;
    v.nutrition[3] = d.fat;
    v.condition = d.condition;
    v.supplements = d.supplements;
}

void takeTexts(DayValues& v, const DayRecord& d) {
    v.memo = d.memo;
    v.dateNote = d.dateNote;
}

void takeRows(DayValues& v, const DayRecord& d) {
    for (uint32_t i = 0; i < d.exerciseCount; ++i) v.rows.push_back(rowOf(d.exercises[i]));
}

MonthValues valuesOf(const MonthProject& m) {
    MonthValues v = startValues(m.year, m.month, m.currentDay, m.daysInMonth);
    for (int d = 0; d < kDaySlots; ++d) {
        takeBody(v.day[d], m.days[d]);
        takeNutrition(v.day[d], m.days[d]);
        takeTexts(v.day[d], m.days[d]);
        takeRows(v.day[d], m.days[d]);
    }
    return v;
}

std::string shown(int64_t value) { return value == 0 ? "" : std::to_string(value); }

// The loaded month as the windows show it (the day list and the current day's panels and
// rows) and as the program holds the other days.
void expectShown(const MonthValues& v) {
    EXPECT_EQ(monthProject.year, v.year);
    EXPECT_EQ(monthProject.month, v.month);
    EXPECT_EQ(monthProject.currentDay, v.current);
    ASSERT_EQ(rowCount(dayList), v.days);
    EXPECT_EQ(lvTopSelected(dayList), v.current);
    for (int d = 0; d < v.days; ++d) {
        EXPECT_EQ(cell(dayList, d, 2), shown(static_cast<int64_t>(v.day[d].rows.size()))) << "count of day " << d + 1;
        EXPECT_EQ(cell(dayList, d, 3), v.day[d].dateNote) << "note of day " << d + 1;
    }
    const DayValues& c = v.day[v.current];
    EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), shown(c.height));
    EXPECT_EQ(itemText(basicInfoPanel, IDC_WEIGHT_EDIT), shown(c.weight));
    EXPECT_EQ(itemText(basicInfoPanel, IDC_BODYFAT_EDIT), shown(c.bodyFat));
    EXPECT_EQ(itemText(basicInfoPanel, IDC_MEMO_EDIT), c.memo);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(IsDlgButtonChecked(basicInfoPanel, IDC_INTENSITY_FIRST + i) == BST_CHECKED, i == c.intensity) << i;
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(SendDlgItemMessageA(basicInfoPanel, IDC_TARGET_LIST, LB_GETSEL, j, 0) > 0, ((c.targets >> j) & 1) != 0) << j;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(itemText(healthPanel, IDC_CALORIES_EDIT + k), shown(c.nutrition[k])) << k;
        EXPECT_EQ(IsDlgButtonChecked(healthPanel, IDC_SUPPLEMENT_FIRST + k) == BST_CHECKED, ((c.supplements >> k) & 1) != 0) << k;
        EXPECT_EQ(IsDlgButtonChecked(healthPanel, IDC_CONDITION_FIRST + k) == BST_CHECKED, k == c.condition) << k;
    }
    EXPECT_EQ(exerciseRows(), c.rows);
    for (int d = 0; d < kDaySlots; ++d) {
        const DayRecord& r = monthProject.days[d];
        const DayValues& e = v.day[d];
        SCOPED_TRACE("day " + std::to_string(d + 1));
        EXPECT_EQ(r.height, e.height);
        EXPECT_EQ(r.weight, e.weight);
        EXPECT_EQ(r.bodyFat, e.bodyFat);
        EXPECT_EQ(r.intensity, e.intensity);
        EXPECT_EQ(static_cast<uint16_t>(r.targets), e.targets);
        EXPECT_EQ(r.calories, e.nutrition[0]);
        EXPECT_EQ(r.protein, e.nutrition[1]);
        EXPECT_EQ(r.carbohydrate, e.nutrition[2]);
        EXPECT_EQ(r.fat, e.nutrition[3]);
        EXPECT_EQ(r.condition, e.condition);
        EXPECT_EQ(r.supplements, e.supplements);
        EXPECT_EQ(std::string(r.memo), e.memo);
        EXPECT_EQ(std::string(r.dateNote), e.dateNote);
        std::vector<Row> rows;
        for (uint32_t i = 0; i < r.exerciseCount; ++i) rows.push_back(rowOf(r.exercises[i]));
        EXPECT_EQ(rows, e.rows);
    }
}

// ---- opening through the dialogs ----

struct Opened {
    bool messageShown = false;
    std::string message;
    std::string caption;
};

// Opens a file through Ctrl+O and the Open dialog. The message box a refused file brings is
// answered with `answer`; with no answer given no box is expected, and one that comes is
// cancelled by the harness and fails the test. Changes of the month shown are discarded when
// Open asks about them first.
Opened openThroughDialog(const std::string& path, bool template_ = false, int answer = 0) {
    Opened result;
    clearDialogsSeen();
    bool asked = !template_ && isModified;
    if (asked) answerSaveQuestion(IDNO);
    driver::answerFileDialogOrCancel(path);
    if (answer != 0) driver::answerMessageBox(answer);
    bringToFront();
    if (template_) {
        PostMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(CMD_OPEN_TEMPLATE, 0), 0);
    } else {
        keys({VK_CONTROL, 'O'});
    }
    // A message, when the file is refused, comes after the file dialog has closed.
    EXPECT_TRUE(waitUntil([] { return dialogsSeen().size() >= 1; }, 10000));
    std::string text, caption;
    bool box = false;
    // The first dialog is the Open dialog (after the question, when it was asked); a message
    // box comes after it has closed.
    size_t openDialog = asked ? 1 : 0;
    waitUntil([&] {
        for (size_t i = openDialog + 1; i < dialogsSeen().size(); ++i) {
            const Dialog& d = dialogsSeen()[i];
            if (d.className == "#32770" && !d.text.empty()) {
                box = true;
                text = d.text;
                caption = d.caption;
            }
        }
        return pendingDialogHandlers() == 0 && dialogsDone() && dialogsSeen().size() > openDialog &&
               (box || !IsWindow(dialogsSeen()[openDialog].window));
    }, 10000);
    // Let anything the command does after the dialogs happen before the checks.
    for (int i = 0; i < 5; ++i) pump();
    waitUntil([] { return dialogsDone(); }, 5000);
    result.messageShown = box;
    result.message = text;
    result.caption = caption;
    return result;
}

std::string documentBytes() { return encodeProject(monthProject); }

struct Before {
    std::string bytes;
    std::string title;
    std::vector<Row> rows;
    bool modified;
};

void showBeforeMonth() {
    MonthProject month;
    beforeMonth(month);
    adoptMonth(month);
    showLoadedProject();
    std::strcpy(documentTitle, "before.pjt");
    std::strcpy(documentPath, "C:\\before.pjt");
    isModified = true;
    refreshTitle();
}

Before snapshot() { return {documentBytes(), text(MainWindow), exerciseRows(), isModified}; }

void expectUnchanged(const Before& b) {
    EXPECT_TRUE(documentBytes() == b.bytes) << "the open month changed";
    EXPECT_EQ(text(MainWindow), b.title);
    EXPECT_EQ(exerciseRows(), b.rows);
    EXPECT_EQ(isModified, b.modified);
}

struct ProjectCase {
    std::string label;
    std::string bytes;
    // Empty: the month loads. kIncomplete: the file ends early, the question comes and Yes
    // opens what was read.
    std::string message;
    std::function<MonthValues()> loaded;  // what the loaded month holds
};

void runProjectCases(const std::vector<ProjectCase>& cases, const std::string& folder) {
    std::string path = folder + "\\damaged.pjt";
    std::printf("opening %zu damaged project files\n", cases.size());
    for (const ProjectCase& c : cases) {
        SCOPED_TRACE(c.label);
        showBeforeMonth();
        Before before = snapshot();
        writeFile(path, c.bytes);
        bool cut = c.message == kIncomplete;
        Opened opened = openThroughDialog(path, false, cut ? IDYES : c.message.empty() ? 0 : IDOK);
        if (cut) {
            EXPECT_EQ(opened.message, kIncomplete);
            EXPECT_EQ(opened.caption, "エラー");
            EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");
            EXPECT_TRUE(isModified);
            EXPECT_STREQ(documentPath, "");
            expectShown(c.loaded());
        } else if (!c.message.empty()) {
            EXPECT_TRUE(opened.messageShown) << "no message";
            EXPECT_EQ(opened.message, c.message);
            expectUnchanged(before);
        } else {
            EXPECT_FALSE(opened.messageShown) << "message: " << opened.message;
            EXPECT_EQ(text(MainWindow), "Sthenolog [damaged.pjt]");
            EXPECT_FALSE(isModified);
            expectShown(c.loaded());
        }
        if (::testing::Test::HasFailure()) return;  // one broken case is enough to read
    }
}

std::string startProjectFolder() {
    EXPECT_TRUE(startProgram());
    MoveWindow(MainWindow, 60, 0, 1160, 1010, TRUE);
    EXPECT_TRUE(bringToFront());
    std::string folder = settings.projectFolder;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A file cut after every one of its lines: with no line it is refused; otherwise it is offered
// as an untitled month in which every day read so far is whole, a day cut among its exercise
// lines has the rows before the cut, and the rest are start values (the calendar values of the
// month as it was while the month line is missing). The cuts are taken in three parts, so
// that each part's process stays short.
void expectCutsRefusedOrReadAsFarAsTheyGo(size_t firstCut, size_t lastCut) {
    std::string folder = startProjectFolder();
    MonthProject sample;
    sampleMonth(sample);
    std::vector<std::string> lines = linesOf(encodeProject(sample));
    ASSERT_EQ(lines.size(), 99u);
    MonthProject before;
    beforeMonth(before);

    // Where each day's block starts and how many exercise lines it has.
    std::vector<size_t> blockStart(kDaySlots);
    size_t line = 2;
    for (int d = 0; d < kDaySlots; ++d) {
        blockStart[d] = line;
        line += 3 + sample.days[d].exerciseCount;
    }
    ASSERT_EQ(line, lines.size());

    std::vector<ProjectCase> cases;
    for (size_t kept = firstCut; kept <= lastCut && kept <= lines.size(); ++kept) {
        ProjectCase c;
        c.label = "first " + std::to_string(kept) + " lines";
        c.bytes = joined(lines, kept);
        if (kept == 0) c.message = kNotProject;
        if (kept > 0 && kept < lines.size()) c.message = kIncomplete;
        c.loaded = [&, kept] {
            MonthValues v = kept < 2 ? startValues(before.year, before.month, before.currentDay, before.daysInMonth)
                                     : startValues(2000, 10, 2, 31);
            for (int d = 0; d < kDaySlots; ++d) {
                size_t b = blockStart[d];
                if (kept > b) takeBody(v.day[d], sample.days[d]);
                if (kept > b + 1) takeNutrition(v.day[d], sample.days[d]);
                if (kept > b + 2) takeTexts(v.day[d], sample.days[d]);
                for (size_t i = 0; i < sample.days[d].exerciseCount && kept > b + 3 + i; ++i)
                    v.day[d].rows.push_back(rowOf(sample.days[d].exercises[i]));
            }
            return v;
        };
        cases.push_back(c);
    }
    runProjectCases(cases, folder);
    releaseMonthExercises(sample);
    releaseMonthExercises(before);
}

}  // namespace

TEST(ReliabilityBadFiles, AProjectFileCutWithinItsFirstThirdIsRefusedOrReadAsFarAsItGoes) {
    expectCutsRefusedOrReadAsFarAsTheyGo(0, 32);
}

TEST(ReliabilityBadFiles, AProjectFileCutWithinItsSecondThirdIsRefusedOrReadAsFarAsItGoes) {
    expectCutsRefusedOrReadAsFarAsTheyGo(33, 65);
}

TEST(ReliabilityBadFiles, AProjectFileCutWithinItsLastThirdIsRefusedOrReadAsFarAsItGoes) {
    expectCutsRefusedOrReadAsFarAsTheyGo(66, 99);
}

TEST(ReliabilityBadFiles, DamagedProjectFilesGiveAMessageOrTheMonthTheyHold) {
    std::string folder = startProjectFolder();
    MonthProject sample;
    sampleMonth(sample);
    std::string good = encodeProject(sample);
    MonthValues whole = valuesOf(sample);
    std::vector<std::string> lines = linesOf(good);
    std::string rest = good.substr(lines[0].size());  // everything after the marker line
    MonthProject before;
    beforeMonth(before);
    MonthValues beforeStart = startValues(before.year, before.month, before.currentDay, before.daysInMonth);

    // Day 1's text line and the exercise line of day 31 in the sample.
    const std::string day1Texts = "初日,朝: ベンチ#$夕方\r\n";
    const std::string day31Row = "9,カーフレイズ,8,40,20,3,NULL\r\n";
    ASSERT_NE(good.find(day1Texts), std::string::npos);
    ASSERT_NE(good.find(day31Row), std::string::npos);

    std::string longMemo;
    for (int i = 0; i < 50000; ++i) longMemo += "あ";  // 100,000 bytes
    std::string longName(10000, 'n');
    std::string tenThousand = replaced(good, "170,65,15,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170",
                                       "170,65,15,3,0,10000\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n");
    {
        std::string rows;
        for (int i = 0; i < 10000; ++i) rows += std::to_string(i) + ",r,1,2,3,4,NULL\r\n";
        size_t at = tenThousand.find("170,65,15,3,0,10000\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n");
        at += std::strlen("170,65,15,3,0,10000\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n");
        tenThousand.insert(at, rows + "170");
    }
    std::vector<ProjectCase> cases = {
        {"empty file", "", kNotProject, nullptr},
        {"marker line of 5,000 bytes", "[Sthenolog file version " + std::string(4975, '9') + "]\r\n" + rest, "",
         [&] { return whole; }},
        {"first line of 5,000 bytes without the marker", std::string(5000, 'S') + "\r\n" + rest, kNotProject, nullptr},
        {"marker after 3,000 other bytes", std::string(3000, '-') + kMarker + "\r\n" + rest, "", [&] { return whole; }},
        {"line ends without CR", [&] {
             std::string lf;
             for (char ch : good)
                 if (ch != '\r') lf += ch;
             return lf;
         }(), "", [&] { return whole; }},
        {"CR alone as line end: one long first line", [&] {
             std::string cr;
             for (char ch : good)
                 if (ch != '\n') cr += ch;
             return cr;
         }(), kIncomplete, [&] { return beforeStart; }},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + good, "", [&] { return whole; }},
        {"the last line without its line break", good.substr(0, good.size() - 2), kIncomplete, [&] { return whole; }},
        {"cut inside the exercise line of day 31", good.substr(0, good.find(day31Row)) + "9,カーフ", kIncomplete, [&] {
             MonthValues v = whole;
             v.day[30].rows = {{"9", "カーフ", kBodyParts[0], "0", "0", "0", ""}};
             return v;
         }},
        {"cut inside the body line of day 2", joined(lines, 5) + "170,6", kIncomplete, [&] {
             MonthValues v = startValues(2000, 10, 2, 31);
             v.day[0] = whole.day[0];
             v.day[1].height = 170;
             v.day[1].weight = 6;
             return v;
         }},
        {"UTF-16 text", [&] {
             std::string wide = "\xFF\xFE";
             for (char ch : std::string("[Sthenolog file version 1]\r\n2000,10,2,31\r\n")) {
                 wide += ch;
                 wide += '\0';
             }
             return wide;
         }(), kNotProject, nullptr},
        {"memo of 100,000 bytes", replaced(good, day1Texts, "初日," + longMemo + "\r\n"), "", [&] {
             MonthValues v = whole;
             v.day[0].memo = longMemo.substr(0, 254);  // 127 whole characters
             return v;
         }},
        {"exercise name of 10,000 bytes", replaced(good, day31Row, "9," + longName + ",8,40,20,3,NULL\r\n"), "", [&] {
             MonthValues v = whole;
             v.day[30].rows[0][1] = std::string(59, 'n');
             return v;
         }},
        {"a body line after a million separators",
         replaced(good, "170,66,15,3,0,2\r\n", std::string(1000000, ',') + "170,66,15,3,0,2\r\n"), "",
         [&] { return whole; }},
        {"exercise count of 4 billion", replaced(good, "170,66,15,3,0,2\r\n", "170,66,15,3,0,4000000000\r\n"), kCorrupt,
         nullptr},
        {"exercise count of -1", replaced(good, "170,66,15,3,0,2\r\n", "170,66,15,3,0,-1\r\n"), kCorrupt, nullptr},
        {"exercise count of 10,001", replaced(good, "170,66,15,3,0,2\r\n", "170,66,15,3,0,10001\r\n"), kCorrupt, nullptr},
        {"exercise count of 10,000 with every line there", tenThousand, "", [&] {
             MonthValues v = whole;
             for (int i = 0; i < 10000; ++i)
                 v.day[3].rows.push_back({std::to_string(i), "r", kBodyParts[1], "2", "3", "4", ""});
             return v;
         }},
        {"negative numbers", [&] {
             std::string bad = "-5,-1,-3,31\r\n-1,-170,-5,-1,-1,1\r\n-100,-2147483648,-1,-0,-3,-1\r\nNULL,NULL\r\n"
                               "-7,負の行,-1,-1,-2,-3,NULL\r\n";
             return lines[0] + bad + joined(std::vector<std::string>(lines.begin() + 5, lines.end()), 200);
         }(), "", [&] {
             MonthValues v = whole;
             v.year = 1900;
             v.month = 1;
             v.current = 0;
             v.days = 31;
             DayValues& d = v.day[0];
             d = DayValues();
             d.height = 65535;
             d.weight = 65366;
             d.bodyFat = 65531;
             d.intensity = 255;
             d.targets = 0xFFFF;
             d.nutrition[0] = -100;
             d.nutrition[1] = -2147483647 - 1;
             d.nutrition[2] = -1;
             d.nutrition[3] = 0;
             d.condition = 253;
             d.supplements = 255;
             d.rows = {{"-7", "負の行", kBodyParts[0], "65535", "65534", "65533", ""}};
             return v;
         }},
        {"numbers beyond 32 bits", replaced(good, "2400,160,300,70,1,5\r\n", "99999999999,-99999999999,300,70,1,5\r\n"), "",
         [&] {
             MonthValues v = whole;
             v.day[0].nutrition[0] = 2147483647;
             v.day[0].nutrition[1] = -2147483647 - 1;
             return v;
         }},
        {"binary bytes in a text line", replaced(good, day1Texts, "note\x01\x02\x7F,memo" + std::string(1, '\0') + "junk,more\r\n"), "",
         [&] {
             MonthValues v = whole;
             v.day[0].dateNote = "note\x01\x02\x7F";
             v.day[0].memo = "memo";
             return v;
         }},
        {"binary bytes as numbers", replaced(good, "2400,160,300,70,1,5\r\n", "\xFF\xFE,\x80\x81,300,70,1,5\r\n"), "", [&] {
             MonthValues v = whole;
             v.day[0].nutrition[0] = 0;
             v.day[0].nutrition[1] = 0;
             return v;
         }},
        {"0x1A inside day 5: the file ends there", replaced(good, "170,65,15,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170,65,15,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170",
                                                          "170,65,15,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170,6\x1A" "5,15,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170"),
         kIncomplete, [&] {
             MonthValues v = startValues(2000, 10, 2, 31);
             for (int d = 0; d < 4; ++d) v.day[d] = whole.day[d];
             v.day[4].height = 170;
             v.day[4].weight = 6;
             return v;
         }},
    };
    runProjectCases(cases, folder);
    releaseMonthExercises(sample);
    releaseMonthExercises(before);
}

// A lead byte of a double-byte character with no trail byte after it, at the end of a text and
// at the very end of the file, must not take the next byte, the separator or the terminator.
TEST(ReliabilityBadFiles, ALoneLeadByteEndingATextLoadsTheTextBeforeIt) {
    std::string folder = startProjectFolder();
    MonthProject sample;
    sampleMonth(sample);
    std::string good = encodeProject(sample);
    std::string bytes = replaced(good, "初日,朝: ベンチ#$夕方\r\n", "abc\x82,memo\x82\r\n");
    bytes = replaced(bytes, "9,カーフレイズ,8,40,20,3,NULL\r\n", "9,カーフ\x82,8,40,20,3,ok\x82");
    std::string path = folder + "\\lead.pjt";
    writeFile(path, bytes);
    // Without its line break the last line may be cut: what was read opens as a new month.
    Opened opened = openThroughDialog(path, false, IDYES);
    EXPECT_EQ(opened.message, kIncomplete);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");
    // The lead byte may stay, vanish or become one stand-in character, nothing more.
    auto startsWithAtMostOneMore = [](const std::string& text, const std::string& start) {
        return text.compare(0, start.size(), start) == 0 && text.size() <= start.size() + 2;
    };
    EXPECT_TRUE(startsWithAtMostOneMore(monthProject.days[0].dateNote, "abc")) << monthProject.days[0].dateNote;
    EXPECT_TRUE(startsWithAtMostOneMore(monthProject.days[0].memo, "memo")) << monthProject.days[0].memo;
    ASSERT_EQ(monthProject.days[30].exerciseCount, 1u);
    EXPECT_TRUE(startsWithAtMostOneMore(monthProject.days[30].exercises[0].name, "カーフ"));
    EXPECT_TRUE(startsWithAtMostOneMore(monthProject.days[30].exercises[0].note, "ok"));
    EXPECT_EQ(monthProject.days[30].exercises[0].sets, 3);
    // Shown in the windows and stored again, the texts stay the same length or shorter.
    RECT rect;
    ListView_GetItemRect(dayList, 30, &rect, LVIR_BOUNDS);
    driver::clickAt(dayList, driver::centreOf(rect));
    ASSERT_TRUE(driver::syncInput());
    ASSERT_EQ(monthProject.currentDay, 30);
    EXPECT_TRUE(startsWithAtMostOneMore(cell(exerciseList, 0, 1), "カーフ")) << cell(exerciseList, 0, 1);
    EXPECT_TRUE(startsWithAtMostOneMore(cell(dayList, 0, 3), "abc")) << cell(dayList, 0, 3);

    // The same in a template: a cell that ends in a lead byte, and the file's last byte.
    std::string templateFolder = settings.templateFolder;
    CreateDirectoryA(templateFolder.c_str(), nullptr);
    std::string routine = templateFolder + "\\lead.tpl";
    writeFile(routine, "1,abc\x82,胸筋郡,1,2,3,memo\x82\r\n2,ベンチ,胸筋郡,4,5,6,end\x82");
    opened = openThroughDialog(routine, true);
    EXPECT_FALSE(opened.messageShown) << opened.message;
    ASSERT_EQ(rowCount(exerciseList), 2);
    EXPECT_TRUE(startsWithAtMostOneMore(cell(exerciseList, 0, 1), "abc")) << cell(exerciseList, 0, 1);
    EXPECT_EQ(cell(exerciseList, 0, 2), "胸筋郡");
    EXPECT_TRUE(startsWithAtMostOneMore(cell(exerciseList, 0, 6), "memo")) << cell(exerciseList, 0, 6);
    EXPECT_EQ(cell(exerciseList, 1, 5), "6");
    EXPECT_TRUE(startsWithAtMostOneMore(cell(exerciseList, 1, 6), "end")) << cell(exerciseList, 1, 6);
    releaseMonthExercises(sample);
}

// The Open dialog steps into a folder given in place of a file; nothing is opened.
TEST(ReliabilityBadFiles, AFolderInPlaceOfAFileOpensNothing) {
    std::string folder = startProjectFolder();
    std::string fake = folder + "\\folder.pjt";
    CreateDirectoryA(fake.c_str(), nullptr);
    for (bool template_ : {false, true}) {
        SCOPED_TRACE(template_ ? "template" : "project");
        showBeforeMonth();
        Before before = snapshot();
        clearDialogsSeen();
        std::string stepped;
        bool stillOpen = false;
        if (!template_) answerSaveQuestion(IDNO);  // the month shown has changes
        onNextDialog([&](HWND dialog) {
            SendMessageA(fileNameEdit(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fake.c_str()));
            pressButton(dialog, IDOK);
            // The dialog shows the folder's content instead of closing.
            waitUntil([&] {
                char now[MAX_PATH] = "";
                SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof now, reinterpret_cast<LPARAM>(now));
                stepped = now;
                return lstrcmpiA(now, fake.c_str()) == 0;
            }, 5000);
            stillOpen = IsWindow(dialog) != FALSE;
            pressButton(dialog, IDCANCEL);
        });
        bringToFront();
        PostMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(template_ ? CMD_OPEN_TEMPLATE : CMD_OPEN, 0), 0);
        ASSERT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }, 10000));
        pump();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(stepped.size(), fake.size()) << stepped;
        EXPECT_EQ(dialogsSeen().size(), template_ ? 1u : 2u) << driver::unexpectedDialogs();
        expectUnchanged(before);
    }
}

// The autoload takes the path without a dialog: a folder there gives the message and an
// untitled month at start.
TEST(ReliabilityBadFiles, AFolderAsTheLastSavedProjectGivesAMessageAtStart) {
    std::string folder = makeTestFolder();
    std::string fake = folder + "\\last.pjt";
    CreateDirectoryA(fake.c_str(), nullptr);
    writeFile(folder + "\\setting.ini",
              "[SETTING]\r\nAutoloadProjectFile=yes\r\n[FOLDER]\r\nLastEditedProject=" + fake + "\r\n");
    std::string message;
    driver::answerMessageBox(IDOK, &message);
    ASSERT_TRUE(startProgram(folder));
    EXPECT_EQ(message, kCannotOpen);
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    EXPECT_EQ(rowCount(exerciseList), 0);
}

// ---- templates ----

namespace {

const std::vector<Row> kTemplateRows = {
    {"1", "ベンチプレス", "胸筋郡", "60", "10", "3", ""},
    {"2", "スクワット", "大腿四頭筋", "100", "5", "5", "膝, 注意"},
    {"3", "", "背筋郡", "0", "12", "3", "メモ"},
    {"4", "デッドリフト", "背筋郡", "140", "3", "1", ""},
};
const char kTemplateText[] =
    "1,ベンチプレス,胸筋郡,60,10,3,NULL\r\n"
    "2,スクワット,大腿四頭筋,100,5,5,膝#; 注意\r\n"
    "3,NULL,背筋郡,0,12,3,メモ\r\n"
    "4,デッドリフト,背筋郡,140,3,1,NULL\r\n";

struct TemplateCase {
    std::string label;
    std::string bytes;
    std::string message;    // empty: the rows load
    std::vector<Row> rows;  // the rows the list then holds
};

void showRowsBefore() {
    showBeforeMonth();  // day 5 of the month has one row
}

}  // namespace

TEST(ReliabilityBadFiles, DamagedTemplatesGiveAMessageOrTheRowsTheyHold) {
    std::string folder = startProjectFolder();
    std::string templateFolder = settings.templateFolder;
    CreateDirectoryA(templateFolder.c_str(), nullptr);
    std::vector<std::string> lines = linesOf(kTemplateText);
    ASSERT_EQ(lines.size(), 4u);

    std::vector<TemplateCase> cases;
    for (size_t kept = 0; kept <= lines.size(); ++kept)
        cases.push_back({"first " + std::to_string(kept) + " lines", joined(lines, kept), "",
                         std::vector<Row>(kTemplateRows.begin(), kTemplateRows.begin() + kept)});
    auto partial = [](std::initializer_list<std::string> cells) {
        Row row;
        size_t k = 0;
        for (const std::string& c : cells) row[k++] = c;
        return row;
    };
    std::string tooMany;
    for (int i = 0; i < 10001; ++i) tooMany += "1,a,胸筋郡,1,1,1,NULL\r\n";
    std::string longName(10000, 'n'), longPart(5000, 'p'), longNumber(5000, '7');
    std::string longNote;
    for (int i = 0; i < 50000; ++i) longNote += "あ";
    std::vector<TemplateCase> more = {
        {"cut inside the body part of row 2", joined(lines, 1) + "2,スクワット,大腿四", "",
         {kTemplateRows[0], partial({"2", "スクワット", "大腿四"})}},
        {"cut after the first cell", joined(lines, 1) + "2", "", {kTemplateRows[0], partial({"2"})}},
        {"10,001 rows", tooMany, kTooManyRows, {}},
        {"3,000,000 short lines", [] {
             std::string lines;
             lines.reserve(15000000);
             for (int i = 0; i < 3000000; ++i) lines += "1,a\r\n";
             return lines;
         }(), kTooManyRows, {}},
        {"10,000 rows", tooMany.substr(tooMany.find("\r\n") + 2), "",
         std::vector<Row>(10000, Row{"1", "a", "胸筋郡", "1", "1", "1", ""})},
        {"cells of thousands of bytes",
         longNumber + "," + longName + "," + longPart + ",1,2,3," + longNote + "\r\n", "",
         {{longNumber.substr(0, 259), longName.substr(0, 59), longPart.substr(0, 259), "1", "2", "3",
           longNote.substr(0, 254)}}},
        {"numbers beyond their fields", "4000000000,x,胸筋郡,4294967296,-1,-65536,NULL\r\n", "",
         {{"4000000000", "x", "胸筋郡", "4294967296", "-1", "-65536", ""}}},
        {"binary bytes", "1,a" + std::string(1, '\0') + "b,胸筋郡,1,1,1,NULL\r\n2,\x01\x02,\x1B,1,1,1,\x7F\r\n", "",
         {partial({"1", "a"}), {"2", "\x01\x02", "\x1B", "1", "1", "1", "\x7F"}}},
        {"0x1A ends the file", joined(lines, 1) + "2,スク\x1Aワット,大腿四頭筋\r\n" + lines[2], "",
         {kTemplateRows[0], partial({"2", "スク"})}},
        {"separators and empty lines only", ",,,\r\n\r\n//\r\n,/,\r\n", "", {}},
        {"a project file's marker line of 5,000 bytes", "[Sthenolog file version " + std::string(4975, '9') + "]\r\n", "",
         {partial({("[Sthenolog file version " + std::string(4975, '9') + "]").substr(0, 259)})}},
        {"a line of nine cells", "1,a,胸筋郡,1,2,3,n,extra,more\r\n", "", {{"1", "a", "胸筋郡", "1", "2", "3", "n"}}},
    };
    cases.insert(cases.end(), more.begin(), more.end());

    std::string path = templateFolder + "\\damaged.tpl";
    std::printf("opening %zu damaged template files\n", cases.size());
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.label);
        showRowsBefore();
        isModified = false;
        refreshTitle();
        Before before = snapshot();
        writeFile(path, c.bytes);
        Opened opened = openThroughDialog(path, true, c.message.empty() ? 0 : IDOK);
        if (!c.message.empty()) {
            EXPECT_TRUE(opened.messageShown);
            EXPECT_EQ(opened.message, c.message);
            expectUnchanged(before);
        } else {
            EXPECT_FALSE(opened.messageShown) << opened.message;
            std::vector<Row> rows = exerciseRows();
            EXPECT_EQ(rows.size(), c.rows.size());
            EXPECT_TRUE(rows == c.rows) << (rows.size() < 20 ? ::testing::PrintToString(rows) : std::string());
            EXPECT_TRUE(isModified);
            EXPECT_EQ(cell(dayList, monthProject.currentDay, 2), shown(static_cast<int64_t>(c.rows.size())));
        }
        if (::testing::Test::HasFailure()) return;
    }
}

// Rows with numbers beyond their fields are stored as the fields hold them: the No. saturates,
// the others keep their low 16 bits.
TEST(ReliabilityBadFiles, TemplateNumbersBeyondTheirFieldsAreStoredCutToTheirFields) {
    std::string folder = startProjectFolder();
    std::string templateFolder = settings.templateFolder;
    CreateDirectoryA(templateFolder.c_str(), nullptr);
    std::string path = templateFolder + "\\numbers.tpl";
    writeFile(path, "4000000000,x,胸筋郡,4294967296,-1,-65536,NULL\r\n-4000000000,y,胸筋郡,65536,65537,70000,NULL\r\n");
    Opened opened = openThroughDialog(path, true);
    ASSERT_FALSE(opened.messageShown);
    ASSERT_EQ(rowCount(exerciseList), 2);
    int day = monthProject.currentDay;
    int other = day == 0 ? 1 : 0;
    for (int target : {other, day}) {
        RECT rect;
        ListView_GetItemRect(dayList, target, &rect, LVIR_BOUNDS);
        driver::clickAt(dayList, driver::centreOf(rect));
        ASSERT_TRUE(driver::syncInput());
        ASSERT_EQ(monthProject.currentDay, target);
    }
    EXPECT_EQ(exerciseRows(), (std::vector<Row>{{"2147483647", "x", "胸筋郡", "65535", "65535", "0", ""},
                                            {"-2147483648", "y", "胸筋郡", "0", "1", "4464", ""}}));
}

// ---- deep folders ----

namespace {

// Runs a save command whose file dialog is answered with `path`. A save that is to be refused
// (`fits` false) shows a message box; it is answered with OK and its text kept in `message`.
void saveThroughDialog(UINT command, const std::string& path, bool fits, std::string* message) {
    message->clear();
    clearDialogsSeen();
    driver::answerFileDialogOrCancel(path);
    if (!fits) driver::answerMessageBox(IDOK, message);
    PostMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    ASSERT_TRUE(waitUntil([] { return pendingDialogHandlers() == 0 && dialogsDone(); }, 10000));
    pump();
    EXPECT_TRUE(driver::unexpectedDialogs().empty()) << driver::unexpectedDialogs();
}

}  // namespace

// Saves deep in folders, around the 259 bytes a path holds: a file whose temporary name (its
// own with ".tmp" added) fits is written whole, one whose name does not is refused with the
// write-failure message and leaves nothing in the folder; a cut month there opens as untitled.
TEST(ReliabilityBadFiles, SavesDeepInFoldersWriteWholeFilesOrNothing) {
    const char kWriteFailed[] = "ファイルの書き込みに失敗しました";
    std::string folder = startProjectFolder();
    MonthProject sample;
    sampleMonth(sample);
    std::string good = encodeProject(sample);
    releaseMonthExercises(sample);
    const size_t lengths[] = {246, 250, 254, 255, 256, 257, 258, 259};
    std::printf("saving into %zu deep folders\n", sizeof lengths / sizeof *lengths);
    for (size_t length : lengths) {
        SCOPED_TRACE("a path of " + std::to_string(length) + " bytes");
        std::string deep = makeTestFolderOfLength(length - 6);
        bool fits = length + 4 <= 259;
        showBeforeMonth();
        Before before = snapshot();

        // The month through Save As, to a new file.
        std::string path = deep + "\\p.pjt";
        std::string message;
        ASSERT_NO_FATAL_FAILURE(saveThroughDialog(CMD_SAVE_AS, path, fits, &message));
        if (fits) {
            EXPECT_TRUE(readFile(path) == documentBytes());
            EXPECT_EQ(text(MainWindow), "Sthenolog [p.pjt]");
        } else {
            EXPECT_EQ(message, kWriteFailed);
            expectUnchanged(before);
        }

        // The day's rows as a routine.
        std::string routine = deep + "\\r.tpl";
        ASSERT_NO_FATAL_FAILURE(saveThroughDialog(CMD_SAVE_TEMPLATE, routine, fits, &message));
        if (fits) {
            std::string bytes = readFile(routine);
            std::vector<TemplateRow> rows;
            ASSERT_EQ(decodeTemplate(bytes.data(), bytes.size(), rows), TemplateDecodeResult::Ok);
            ASSERT_EQ(rows.size(), exerciseRows().size());
            for (size_t i = 0; i < rows.size(); ++i)
                for (int k = 0; k < 7; ++k) EXPECT_EQ(rows[i].cells[k], exerciseRows()[i][k]);
        } else {
            EXPECT_EQ(message, kWriteFailed);
        }
        std::vector<std::string> expected;
        if (fits) expected = {"p.pjt", "r.tpl"};
        EXPECT_EQ(filesIn(deep), expected);

        // A month cut short, opened from there.
        std::string cut = deep + "\\c.pjt";
        writeFile(cut, good.substr(0, good.size() / 2));
        Opened opened = openThroughDialog(cut, false, IDYES);
        EXPECT_EQ(opened.message, kIncomplete);
        EXPECT_EQ(text(MainWindow), "Sthenolog [無題] *");
        EXPECT_EQ(monthProject.month, 10);
        if (::testing::Test::HasFailure()) return;
    }
}
