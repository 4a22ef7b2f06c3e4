// The fixture's months, its damaged files, and the test's own working of the numbers: plain
// loops, floating point for the e1RM, the C library for weekdays and ISO weeks.
#include "fixture_diary.h"

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <fstream>

#include <iconv.h>

#include "month_project.h"
#include "project_format.h"

// Converts the whole text or ends the test run: a character that CP932 cannot hold makes iconv
// fail, and a fixture with a silently damaged name would compare wrongly later.
std::string cp932Of(const std::string& utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    // The UTF-8 length is room enough, as a character takes no more bytes in CP932 than in UTF-8:
    // a kana or kanji goes from 3 bytes to 2, a half-width kana from 3 to 1, ASCII stays at 1.
    std::string out(utf8.size() + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* target = &out[0];
    size_t outLeft = out.size();
    bool whole = converter != reinterpret_cast<iconv_t>(-1) &&
                 iconv(converter, &in, &inLeft, &target, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
    if (!whole) {
        std::fprintf(stderr, "no CP932 for the fixture's text \"%s\"\n", utf8.c_str());
        std::abort();
    }
    // iconv counts outLeft down as it writes, so the difference is the number of bytes written;
    // the rest of the buffer is cut off.
    out.resize(out.size() - outLeft);
    return out;
}

namespace {

#define T FIXTURE_TEXT

const Text kNone = T("");

FixtureLine line(int32_t number, Text name, int bodyPart, int weight, int reps, int sets,
                 Text note = kNone) {
    return FixtureLine{number, name, bodyPart, weight, reps, sets, note};
}

// A day with the month's body values and the start values of the other fields.
FixtureDay day(int number, int height, int weight, int bodyFat, std::vector<FixtureLine> lines) {
    // The 3 and the 2 are the intensity and condition of an untouched day. expectedReport assumes
    // the same two values for days without a record, and its search for the first and last entry
    // treats them as nothing entered, so the three places must change together.
    FixtureDay d{number, height, weight, bodyFat, 3, 0, 0, 0, 0, 0, 2, 0, kNone, kNone, std::move(lines)};
    return d;
}

// Every name of the catalog, in its order, with the body part it is listed under.
std::vector<FixtureLine> catalogLines() {
    // The order matters twice: counts cuts this list into body parts by position, and the position
    // also gives each line its number and weight.
    const Text names[] = {
        T("バーベルバイセップスカール"), T("ダンベルバイセップスカール"), T("プリーチャーカール"),
        T("ケーブルカール"), T("コンセントレーションカール"), T("ハンマーカール"),
        T("ナローベンチプレス"), T("ライイングエクステンション"), T("ビハインドエクステンション"),
        T("トライセプスエクステンション"), T("トライセプスプレスダウン"), T("ディップス"),
        T("リストカール"),
        T("ベンチプレス"), T("ダンベルベンチプレス"), T("ダンベルフライ"), T("ケーブルクロスオーバー"),
        T("プルオーバー"), T("バタフライ"),
        T("デッドリフト"), T("チンニング"), T("ラットプルダウン"), T("ロープーリーローイング"),
        T("ベントオーバーローイング"), T("Ｔバーローイング"), T("ワンハンドローイング"), T("シュラッグ"),
        T("アブドミナル"), T("クランチ"), T("シットアップ"),
        T("スクワット"), T("レッグプレス"), T("レッグエクステンション"), T("ハックスクワット"), T("ランジ"),
        T("レッグカール"), T("スティフレッグドデッドリフト"),
        T("カーフレイズ"), T("ドンキーカーフレイズ"),
        T("ショルダープレス"), T("バックプレス"), T("ダンベルショルダープレス"), T("サイドレイズ"),
        T("ラテラルレイズ"), T("フロントレイズ"), T("リアレイズ"),
        T("ネックプレス"),
    };
    // Names per body part, 0 to 10. The sum must equal the length of names (47), because index
    // runs on through all parts without a check of its own.
    const int counts[11] = {6, 6, 1, 6, 8, 3, 5, 2, 2, 7, 1};
    std::vector<FixtureLine> lines;
    int index = 0;
    for (int part = 0; part < 11; ++part) {
        for (int k = 0; k < counts[part]; ++k, ++index)
            lines.push_back(line(index + 1, names[index], part, 10 + index, 10, 1));
    }
    return lines;
}

// Seconds since 1970 in UTC, independent of the machine's time zone. Years start at 1970 and
// months run from 1 to 12. 2024-05-01 at 12 h is 19723 days for the years, 121 for January to
// April with the leap day, so 19844 days and 43200 seconds: 1714564800.
int64_t utcSeconds(int year, int month, int dayOfMonth, int hour) {
    // Days from 1970 by the proleptic Gregorian rule, counted out plainly.
    int64_t days = 0;
    for (int y = 1970; y < year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The leap day is added while passing over February, so it counts only for dates from March
    // on.
    for (int m = 1; m < month; ++m)
        days += lengths[m - 1] + (m == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 1 : 0);
    days += dayOfMonth - 1;
    return days * 86400 + hour * 3600;
}

// The literal is split after \xC0 because a hex escape takes in every hex digit that follows;
// without the split the "1" of the version would become part of the escape.
std::string cp932Marker() { return "[Sthenolog file version \x83\xC0" "1.0.0.2]\r\n"; }

// Expects a project without exercise arrays, since the pointers are overwritten without a release.
// The caller has to release the arrays made here.
void fillMonth(MonthProject& project, const FixtureMonth& month) {
    // Gives every day of the month its starting values first; the loop then overwrites only the
    // days the fixture lists, so the others keep the month's body values.
    resetMonth(project, month.year, month.month, 1, month.height, month.weight, month.bodyFat);
    for (const FixtureDay& d : month.days) {
        DayRecord& record = project.days[d.day - 1];
        record.height = static_cast<uint16_t>(d.height);
        record.weight = static_cast<uint16_t>(d.weight);
        record.bodyFat = static_cast<uint16_t>(d.bodyFat);
        record.intensity = static_cast<uint8_t>(d.intensity);
        // Targets are a bit set in a signed field, so the fixture's -1 arrives as all bits set.
        record.targets = static_cast<int16_t>(d.targets);
        record.calories = d.calories;
        record.protein = d.protein;
        record.carbohydrate = d.carbohydrate;
        record.fat = d.fat;
        record.condition = static_cast<uint8_t>(d.condition);
        record.supplements = static_cast<uint8_t>(d.supplements);
        // Copies at most the field's size less one byte and ends the text with a zero. The "%s"
        // keeps a percent sign in a fixture text from being read as a format.
        std::snprintf(record.memo, sizeof record.memo, "%s", d.memo.cp932.c_str());
        std::snprintf(record.dateNote, sizeof record.dateNote, "%s", d.dateNote.cp932.c_str());
        record.exerciseCount = static_cast<uint32_t>(d.lines.size());
        // A day without lines has a null pointer and a count of 0. Otherwise the record owns the
        // array until releaseMonthExercises is called.
        record.exercises = d.lines.empty() ? nullptr : new ExerciseEntry[d.lines.size()];
        for (size_t i = 0; i < d.lines.size(); ++i) {
            ExerciseEntry& entry = record.exercises[i];
            // new[] need not clear the entries, so this gives the bytes behind each text and any
            // field not set below a fixed value.
            std::memset(&entry, 0, sizeof entry);
            const FixtureLine& l = d.lines[i];
            entry.number = l.number;
            std::snprintf(entry.name, sizeof entry.name, "%s", l.name.cp932.c_str());
            entry.bodyPart = static_cast<uint8_t>(l.bodyPart);
            entry.weight = static_cast<uint16_t>(l.weight);
            entry.reps = static_cast<uint16_t>(l.reps);
            entry.sets = static_cast<uint16_t>(l.sets);
            std::snprintf(entry.note, sizeof entry.note, "%s", l.note.cp932.c_str());
        }
    }
}

}  // namespace

// Writes the month through the program's own encodeProject, so the fixture files have the form the
// program saves. The file name, the time and the used flag of the month play no part here.
std::string encodeFixtureMonth(const FixtureMonth& month) {
    MonthProject* project = new MonthProject();
    fillMonth(*project, month);
    std::string bytes = encodeProject(*project);
    // The arrays from fillMonth go first, while the project that points at them still exists.
    releaseMonthExercises(*project);
    delete project;
    return bytes;
}

FixtureLine lifted(int number, const char* name, int part, int weight, int reps, int sets) {
    return FixtureLine{number, FIXTURE_TEXT(name), part, weight, reps, sets, FIXTURE_TEXT("")};
}

// One bench press line on the 2nd, three sets of 5 at the given weight. The file name is empty and
// the time 0, which is enough for encodeFixtureMonth but not for writing the month into a folder.
FixtureMonth simpleMonth(int year, int month, int weight) {
    FixtureMonth simple{"", year, month, 170, 70, 20, 0, {}, true};
    simple.days.push_back(day(2, 170, 70, 20, {line(1, T("ベンチプレス"), 3, weight, 5, 3)}));
    return simple;
}

FixtureMonth largestMonth(int year, int month, int count) {
    FixtureMonth largest{"", year, month, 170, 70, 20, 0, {}, true};
    // 65535 is the largest value the 16-bit fields of an entry hold. One such line has a volume of
    // about 2.8 x 10^14, far beyond 32 bits.
    std::vector<FixtureLine> lines(static_cast<size_t>(count), line(1, T("Max"), 3, 65535, 65535, 65535));
    // The length is the distance between two firsts of the month. For December month / 12 is 1 and
    // month % 12 + 1 is 1, giving January of the next year; for February 2024 the result is 29.
    int length = static_cast<int>((utcSeconds(year + month / 12, month % 12 + 1, 1, 0) - utcSeconds(year, month, 1, 0)) / 86400);
    for (int d = 1; d <= length; ++d) largest.days.push_back(day(d, 170, 70, 20, lines));
    return largest;
}

namespace {

// Makes every folder above the last slash, outermost first, and not the last name itself. The
// search starts at 1 to pass over a leading slash. The result of mkdir is ignored, as the folder
// often exists already; a folder that could not be made shows when writeFile fails to open the
// file.
bool makeFolders(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0777);
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes, int64_t modified) {
    makeFolders(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails late is still seen by the check below. It
    // must also come before utime, as a later write would set the modification time anew.
    out.close();
    if (!out) return false;
    struct utimbuf times;
    times.actime = static_cast<time_t>(modified);
    times.modtime = static_cast<time_t>(modified);
    return utime(path.c_str(), &times) == 0;
}

// The modification time of every fixture file except the two for March 2024, which need times of
// their own to decide between them.
const int64_t kFixtureTime = utcSeconds(2024, 5, 1, 12);

}  // namespace

// The months the fixture folder holds. The last value of each tells whether the report counts the
// month; expectedReport leaves out those with false. Changing a number here changes the expected
// figures too, as they are worked out from the same list.
std::vector<FixtureMonth> fixtureMonths() {
    std::vector<FixtureMonth> months;

    // December 2020: the 31st lies in ISO week 2020-W53, with the first days of 2021.
    FixtureMonth december{"2020/2020-12.pjt", 2020, 12, 170, 72, 18, kFixtureTime, {}, true};
    // The bench press here is the first of its series: 60 x 10 gives an e1RM of 60 x (1 + 10/30) =
    // 80 kg. The crunch with 0 kg has neither volume nor e1RM, yet its session counts.
    FixtureDay d29 = day(29, 170, 72, 18, {line(1, T("ベンチプレス"), 3, 60, 10, 3),
                                           line(2, T("スクワット"), 6, 100, 5, 5, T("膝に注意")),
                                           line(3, T("クランチ"), 5, 0, 20, 3, T("自重"))});
    d29.intensity = 0;
    d29.targets = 0x11;  // 胸, 脚
    d29.memo = T("脚の日\r\n\"重め\", 良好");
    d29.dateNote = T("ソフト表示");  // trail bytes 0x5C
    d29.calories = 2100;
    d29.carbohydrate = 300;
    // A negative value, to be carried through file and report with its sign. Protein stays at 0,
    // so the day has some nutrition fields filled and one not.
    d29.fat = -5;
    d29.condition = 0;
    d29.supplements = 0x1F;  // the four supplements and a bit no box shows
    december.days.push_back(d29);
    // Weight and body fat of 0 stand for not entered: the trends skip this day. It has no lines
    // either, but its odd intensity and condition still make it a day with an entry.
    FixtureDay d30 = day(30, 170, 0, 0, {});
    d30.intensity = 7;  // outside the choices: no button checked
    d30.condition = 9;
    december.days.push_back(d30);
    // A body fat of 101 lies outside 1 to 100, so the day has a weight but no lean mass. The bench
    // press of 70 x 8 gives about 88.7 kg and beats the 80 kg of the 29th.
    FixtureDay d31 = day(31, 170, 71, 101, {line(1, T("ベンチプレス"), 3, 70, 8, 3),
                                            line(2, T("デッドリフト"), 4, 140, 1, 1)});
    d31.targets = -1;  // every bit
    december.days.push_back(d31);
    months.push_back(december);

    // January 2021.
    FixtureMonth january{"2021/2021-01.pjt", 2021, 1, 171, 71, 17, kFixtureTime, {}, true};
    FixtureDay j1 = day(1, 171, 71, 17, {line(1, T("ベンチプレス"), 3, 75, 6, 3, T("①㈱纊ⅰ髙"))});
    j1.dateNote = T("表計算");
    // CP932 has more than one code for this character, and the converter can write only one of
    // them. The bytes 0xED 0x40 are therefore added by hand to the CP932 side, while the UTF-8
    // side has the plain character.
    j1.memo = Text{cp932Of("NEC選定IBM拡張: ") + "\xED\x40", "NEC選定IBM拡張: 纊"};
    january.days.push_back(j1);
    // A tie of e1RM (96 x 10 and 120 x 2 are both 128 kg): the heavier set is the best.
    // A line of 0 sets, the heaviest of all: planned, not done.
    january.days.push_back(day(4, 171, 70, 17, {line(1, T("ベンチプレス"), 3, 80, 3, 3),
                                                line(2, T("ベンチプレス"), 3, 96, 10, 1),
                                                line(3, T("ベンチプレス"), 3, 120, 2, 1),
                                                line(4, T("ベンチプレス"), 3, 250, 1, 0)}));
    // The whole catalog in one day. Several names occur on other days too, so their series gain a
    // light session here, such as the bench press with 23 kg.
    january.days.push_back(day(5, 171, 70, 16, catalogLines()));
    // Edge cases by line: 13 reps, one beyond the e1RM range; 0 reps, which is not done; a pull-up
    // with no added weight; a name and note with comma, slash and quotes; and body part 200, which
    // is counted under part 0.
    january.days.push_back(day(6, 171, 70, 16, {
        line(1, T("アームカール"), 0, 50, 13, 3, T("13回: 推定1RMなし")),
        line(2, T("アームカール"), 0, 40, 0, 3),
        line(3, T("懸垂"), 4, 0, 1, 5),
        line(4, T("プレス, ナロー/ワイド"), 1, 30, 12, 2, T("\"ハンマー\"気味")),
        line(5, T("ケーブルクロス"), 3, 20, 12, 3),
        line(6, T("謎の種目"), 200, 10, 5, 1),
    }));
    // The same exercise moves between parts 4 and 3 over the next days. With the line of the 6th
    // it stands at two lines each, a tie that expectedReport gives to the lower part number.
    january.days.push_back(day(7, 171, 70, 16, {line(1, T("ケーブルクロス"), 4, 20, 12, 3)}));
    january.days.push_back(day(8, 171, 70, 16, {line(1, T("ケーブルクロス"), 3, 22, 10, 3)}));
    january.days.push_back(day(9, 171, 70, 16, {line(1, T("ケーブルクロス"), 4, 22, 10, 3)}));
    months.push_back(january);

    // February 2024: 29 days, no body values at all.
    FixtureMonth february{"2024-02.pjt", 2024, 2, 0, 0, 0, kFixtureTime, {}, true};
    // With no weight in the whole month the weight trend stays where January 2021 left it.
    FixtureDay f26 = day(26, 0, 0, 0, {line(1, T("ベンチプレス"), 3, 100, 1, 1, T("ｱｲｳ ＼～"))});
    f26.memo = T("半角ｶﾀｶﾅ\r\n２行目");
    february.days.push_back(f26);
    february.days.push_back(day(29, 0, 0, 0, {line(1, T("デッドリフト"), 4, 150, 1, 1),
                                              line(2, T("スクワット"), 6, 110, 5, 5)}));
    months.push_back(february);

    // March 2024 twice: the file named first is older and loses.
    FixtureMonth oldMarch{"2024-03.pjt", 2024, 3, 175, 75, 15, utcSeconds(2024, 4, 1, 9), {}, false};
    // 200 kg would outdo every other bench press of the fixture, so a report that took this file
    // instead of the newer one would show it at once.
    oldMarch.days.push_back(day(4, 175, 75, 15, {line(1, T("ベンチプレス"), 3, 200, 1, 1)}));
    months.push_back(oldMarch);
    FixtureMonth newMarch{"zz/2024-03.pjt", 2024, 3, 176, 74, 14, utcSeconds(2024, 4, 2, 9), {}, true};
    newMarch.days.push_back(day(4, 176, 74, 14, {line(1, T("ベンチプレス"), 3, 130, 1, 1)}));
    // Less weight than a week before but a higher e1RM: 125 x 2 gives about 133.3 kg against 130,
    // so this is a new record.
    newMarch.days.push_back(day(11, 176, 73, 14, {line(1, T("ベンチプレス"), 3, 125, 2, 2)}));
    months.push_back(newMarch);

    // The extension in capitals counts too.
    FixtureMonth june{"UPPER.PJT", 2019, 6, 169, 68, 20, kFixtureTime, {}, true};
    june.days.push_back(day(30, 169, 68, 20, {line(1, T("スクワット"), 6, 80, 8, 3)}));
    months.push_back(june);
    return months;
}

// Each file with the problem the report should name and the line it should point at. A line of 0
// means no line, and an empty problem means that the file is not taken for a month file at all.
std::vector<FixtureBadFile> fixtureBadFiles() {
    std::vector<FixtureBadFile> files;
    files.push_back({"bad/empty.pjt", "", "not-project", 0});
    files.push_back({"bad/hello.pjt", "hello, world\r\nsecond line\r\n", "not-project", 0});
    // A count beyond the bound on the body line of day 1 (line 3).
    std::string corrupt = cp932Marker() + "2021,2,0,28\r\n170,70,20,3,0,10001\r\n";
    files.push_back({"bad/corrupt.pjt", corrupt, "corrupt", 3});
    // A month cut inside day 2's block: its lines 1..6 are whole, line 7 is cut.
    FixtureMonth cut{"bad/cut.pjt", 2021, 3, 170, 70, 20, kFixtureTime, {}, false};
    // The month lists no days, so the text holds only what resetMonth gives each day; that is
    // enough to have something to cut.
    std::string whole = encodeFixtureMonth(cut);
    size_t at = 0;
    for (int k = 0; k < 6; ++k) at = whole.find("\r\n", at) + 2;
    files.push_back({"bad/cut.pjt", whole.substr(0, at + 3), "incomplete", 7});
    // Writing this file makes bad/x.pjt a folder, because makeFolders creates every part of the
    // path before the last slash.
    files.push_back({"bad/x.pjt/notes.txt", "a folder named like a month file", "", 0});
    files.push_back({"readme.txt", "not a month file", "", 0});
    return files;
}

std::vector<std::string> fixtureFileOrder() {
    return {"2020/2020-12.pjt", "2021/2021-01.pjt", "2024-02.pjt", "2024-03.pjt", "UPPER.PJT",
            "bad/corrupt.pjt", "bad/cut.pjt", "bad/empty.pjt", "bad/hello.pjt", "zz/2024-03.pjt"};
}

bool writeFixtureFolder(const std::string& folder) {
    mkdir(folder.c_str(), 0777);
    bool ok = true;
    // In both loops the write stands before "&& ok", so the remaining files are still written
    // after one has failed, and the failure is kept.
    for (const FixtureMonth& month : fixtureMonths())
        ok = writeFile(folder + "/" + month.file, encodeFixtureMonth(month), month.modified) && ok;
    for (const FixtureBadFile& file : fixtureBadFiles())
        ok = writeFile(folder + "/" + file.file, file.bytes, kFixtureTime) && ok;
    return ok;
}

// ---- The test's own working ----

namespace {

// Year, month and day have fixed widths, so comparing two such strings as text compares the dates.
// The sorting, the period limits and the clamping below rely on it.
std::string dateOf(int year, int month, int dayOfMonth) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
    return text;
}

struct tm calendarDay(int year, int month, int dayOfMonth) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = dayOfMonth;
    // Noon, so that a change to or from summer time cannot push the result into a neighbouring
    // day.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);  // normalises and fills in the weekday
    return t;
}

int daysOfMonth(int year, int month) {
    // mktime also carries a month of 13 over: for December 2020 this asks for day 0 of January
    // 2021 and gets the 31st.
    struct tm t = calendarDay(year, month + 1, 0);  // day 0 of the next month
    return t.tm_mday;
}

// The fixture's exercises whose load includes the body weight.
bool bodyWeightExercise(const std::string& name) {
    return name == reinterpret_cast<const char*>(u8"懸垂") || name == reinterpret_cast<const char*>(u8"チンニング") ||
           name == reinterpret_cast<const char*>(u8"ディップス");
}

ExpectedLine expectLine(const FixtureLine& l) {
    ExpectedLine e{};
    e.number = l.number;
    e.name = l.name.utf8;
    e.bodyPart = l.bodyPart;
    e.weight = l.weight;
    e.reps = l.reps;
    e.sets = l.sets;
    e.note = l.note.utf8;
    // The cast comes before the products, so they are worked out in 64 bits; three factors of
    // 65535 would overflow an int.
    e.volume = static_cast<int64_t>(l.weight) * l.reps * l.sets;
    // A line of no sets was not done: no e1RM, so no best set and no record.
    e.hasE1rm = l.weight > 0 && l.sets > 0 && l.reps >= 1 && l.reps <= 12;
    // The Epley formula, except that a single rep is its own maximum rather than 1/30 more. The
    // value is filled in even where hasE1rm is false, so that flag has to be asked first.
    e.e1rm = l.reps == 1 ? l.weight : l.weight * (1.0 + l.reps / 30.0);
    return e;
}

}  // namespace

// Works in passes that build on each other: the days in order of date with their lines and week
// sums, the sessions of each exercise, the e1RM records, the records by reps, and last the body
// trends with the first and last day that has an entry.
Expected expectedReport() {
    static const char* const weekdays[7] = {
        reinterpret_cast<const char*>(u8"日"), reinterpret_cast<const char*>(u8"月"),
        reinterpret_cast<const char*>(u8"火"), reinterpret_cast<const char*>(u8"水"),
        reinterpret_cast<const char*>(u8"木"), reinterpret_cast<const char*>(u8"金"),
        reinterpret_cast<const char*>(u8"土")};
    // Static because the result keeps pointers into it: ExpectedDay::source points at a day of
    // this list and must stay valid after the return.
    static const std::vector<FixtureMonth> months = fixtureMonths();
    std::vector<const FixtureMonth*> used;
    for (const FixtureMonth& month : months) {
        if (month.used) used.push_back(&month);
    }
    // The files are listed by path, not by date. Sessions, records and trends all depend on what
    // came before, so the months have to be in order here.
    std::sort(used.begin(), used.end(), [](const FixtureMonth* a, const FixtureMonth* b) {
        return a->year != b->year ? a->year < b->year : a->month < b->month;
    });

    Expected expected;
    expected.months = static_cast<int>(used.size());
    expected.trainingDays = expected.lines = expected.totalVolume = 0;
    struct Gathered {
        std::string utf8;
        std::vector<int> partCounts = std::vector<int>(11, 0);
        std::vector<ExpectedSession> sessions;
    };
    std::map<std::string, Gathered> exercises;  // by CP932 name
    for (const FixtureMonth* month : used) {
        // Every day of a month with a file gets an entry, listed in the fixture or not. Months
        // without a file leave a gap in expected.days, so neighbours in it need not be neighbours
        // in the calendar.
        for (int dayOfMonth = 1; dayOfMonth <= daysOfMonth(month->year, month->month); ++dayOfMonth) {
            ExpectedDay day{};
            day.date = dateOf(month->year, month->month, dayOfMonth);
            struct tm t = calendarDay(month->year, month->month, dayOfMonth);
            day.weekday = weekdays[t.tm_wday];
            char week[16];
            // %G is the year the ISO week belongs to, not the calendar year: 2021-01-01 becomes
            // 2020-W53.
            std::strftime(week, sizeof week, "%G-W%V", &t);
            day.isoWeek = week;
            day.year = month->year;
            day.height = month->height;
            day.weight = month->weight;
            day.bodyFat = month->bodyFat;
            day.intensity = 3;
            day.condition = 2;
            for (const FixtureDay& d : month->days) {
                if (d.day != dayOfMonth) continue;
                day.source = &d;
                day.height = d.height;
                day.weight = d.weight;
                day.bodyFat = d.bodyFat;
                day.intensity = d.intensity;
                day.targets = d.targets;
                day.calories = d.calories;
                day.protein = d.protein;
                day.carbohydrate = d.carbohydrate;
                day.fat = d.fat;
                day.condition = d.condition;
                day.supplements = d.supplements;
                day.memo = d.memo.utf8;
                day.dateNote = d.dateNote.utf8;
                for (const FixtureLine& l : d.lines) day.lines.push_back(expectLine(l));
            }
            // Looking the week up creates it, so weeks without training appear with zeros. A week
            // across two months, such as 2020-W53, is found again and summed on, as resize changes
            // nothing the second time.
            std::vector<int64_t>& weekVolume = expected.weekVolumes[day.isoWeek];
            weekVolume.resize(11, 0);
            std::vector<int64_t>& weekSets = expected.weekSets[day.isoWeek];
            std::vector<int64_t>& weekDays = expected.weekDaysTrained[day.isoWeek];
            weekSets.resize(11, 0);
            weekDays.resize(11, 0);
            std::vector<int64_t> daySets(11, 0);
            std::map<std::string, ExpectedSession*> today;
            bool done = false;
            for (size_t i = 0; i < day.lines.size(); ++i) {
                const ExpectedLine& l = day.lines[i];
                // The lines of the day were built from source in the same order, so one index
                // serves both. Without a source there are no lines and the loop does not run.
                const FixtureLine& source = day.source->lines[i];
                int part = l.bodyPart <= 10 ? l.bodyPart : 0;
                // Added before the test for lines not done, which changes nothing: with 0 sets or
                // 0 reps the volume is 0.
                day.volume += l.volume;
                weekVolume[part] += l.volume;
                daySets[part] += expectedSets(l);
                // A line not done is a plan: no session, and no training day.
                if (l.sets < 1 || l.reps < 1) continue;
                done = true;
                Gathered& gathered = exercises[source.name.cp932];
                gathered.utf8 = l.name;
                ++gathered.partCounts[part];
                // A reference into the map, so setting it below also records the session for
                // further lines of the same exercise on this day.
                ExpectedSession*& session = today[source.name.cp932];
                if (session == nullptr) {
                    gathered.sessions.push_back(ExpectedSession{day.date, 0, false, 0, 0, 0.0, false, {}});
                    // The pointer holds for the rest of the day only: the next push_back to this
                    // vector may move its sessions. That happens on a later day at the earliest,
                    // when today is a new, empty map.
                    session = &gathered.sessions.back();
                }
                // The volume keeps to the line's own weight; the body weight is added below for
                // the e1RM and the rep maxes alone.
                session->volume += l.volume;
                // A pull-up's or dip's load is the body weight plus the line's weight; every
                // such day of the fixture has a body weight of its own.
                ExpectedLine loaded = l;
                // The pull-up of 2021-01-06 has 0 kg, 1 rep and a body weight of 70, so it is
                // loaded with 70 kg and gets an e1RM of 70, though expectLine gave it none.
                if (bodyWeightExercise(l.name)) {
                    if (day.weight <= 0) std::abort();
                    loaded.weight += day.weight;
                    loaded.hasE1rm = l.sets > 0 && l.reps >= 1 && l.reps <= 12;
                    loaded.e1rm = l.reps == 1 ? loaded.weight : loaded.weight * (1.0 + l.reps / 30.0);
                }
                session->lines.push_back(loaded);
                if (!loaded.hasE1rm) continue;
                // Values closer than 1e-9 are equal, since rounding can part two sums that agree
                // on paper. On 2021-01-04 96 x 10 and 120 x 2 both give 128 kg, and the set of 120
                // kg wins by its weight.
                bool better = !session->hasBest || loaded.e1rm > session->bestE1rm + 1e-9 ||
                              (std::fabs(loaded.e1rm - session->bestE1rm) < 1e-9 && loaded.weight > session->bestWeight);
                if (better) {
                    session->hasBest = true;
                    session->bestWeight = loaded.weight;
                    session->bestReps = l.reps;
                    session->bestE1rm = loaded.e1rm;
                }
            }
            for (int part = 0; part < 11; ++part) {
                weekSets[part] += daySets[part];
                // A part counts one day however many of its lines were done, which is why the sets
                // are gathered per day first.
                if (daySets[part] > 0) ++weekDays[part];
            }
            day.trained = done;
            if (done) ++expected.trainingDays;
            // Counts planned lines as well, unlike trainingDays.
            expected.lines += static_cast<int64_t>(day.lines.size());
            expected.totalVolume += day.volume;
            expected.days.push_back(day);
        }
    }
    for (auto& entry : exercises) {
        Gathered& gathered = entry.second;
        ExpectedExercise exercise;
        exercise.name = gathered.utf8;
        exercise.cp932 = entry.first;
        exercise.bodyPart = 0;
        for (int part = 1; part < 11; ++part) {
            // Only a larger count replaces the part held, so the lowest number wins a tie: the
            // cable exercise with two lines each in parts 3 and 4 is listed under 3.
            if (gathered.partCounts[part] > gathered.partCounts[exercise.bodyPart]) exercise.bodyPart = part;
        }
        double best = -1;
        for (ExpectedSession& session : gathered.sessions) {
            // The sessions are in order of date, so best is the highest e1RM before this one.
            // Starting at -1 makes the first session with an e1RM a record, while equalling the
            // best is none. The bench press sets records with 80, 88.7, 90, 128, 130 and 133.3 kg.
            if (session.hasBest && session.bestE1rm > best + 1e-9) {
                session.record = true;
                best = session.bestE1rm;
            }
        }
        exercise.sessions = gathered.sessions;
        expected.exercises.push_back(exercise);
    }
    // Most sessions first, then the bytes of the CP932 name, which is not the order of the UTF-8
    // text.
    std::stable_sort(expected.exercises.begin(), expected.exercises.end(),
                     [](const ExpectedExercise& a, const ExpectedExercise& b) {
                         if (a.sessions.size() != b.sessions.size()) return a.sessions.size() > b.sessions.size();
                         return a.cp932 < b.cp932;
                     });

    for (const ExpectedExercise& exercise : expected.exercises) {
        const ExpectedSession* previous = nullptr;
        ExpectedRepMax held[13] = {};  // the rep maxes so far, by reps
        for (const ExpectedSession& session : exercise.sessions) {
            // The session's heaviest weight for at least r reps.
            int heaviest[13] = {};
            for (const ExpectedLine& line : session.lines) {
                if (line.weight == 0 || expectedSets(line) == 0) continue;
                // A set of n reps also proves its weight for every smaller number, so 96 x 10
                // fills 1 to 10. Sets of more than 12 reps fill all twelve.
                for (int r = 1; r <= std::min(line.reps, 12); ++r) heaviest[r] = std::max(heaviest[r], line.weight);
            }
            int beat = 0;
            for (int r = 1; r <= 12; ++r) {
                // Ends as the highest rep count that was beaten. A rep count without an earlier
                // weight does not count as beaten. After 96 x 10 and 120 x 2, a set of 100 x 8 has
                // an e1RM of only 126.7 against 128, but it beats 96 kg for 3 to 8 reps, so beat
                // is 8.
                if (held[r].weight > 0 && heaviest[r] > held[r].weight) beat = r;
            }
            // An e1RM record takes precedence, so a session yields one record at most. The last
            // value of the record is 0 here and the beaten rep count in the other branch.
            if (session.record) {
                ExpectedRecord record{session.date, exercise.name, session.bestWeight, session.bestReps, session.bestE1rm,
                                      session.volume, previous == nullptr, "", 0, 0, 0.0, 0};
                if (previous != nullptr) {
                    record.beatDate = previous->date;
                    record.beatWeight = previous->bestWeight;
                    record.beatReps = previous->bestReps;
                    record.beatE1rm = previous->bestE1rm;
                }
                expected.records.push_back(record);
                previous = &session;
            } else if (beat > 0) {
                int reps = 0;
                for (const ExpectedLine& line : session.lines) {
                    // The most reps done at that weight in the session, which may exceed 12
                    // although beat cannot.
                    if (line.weight == heaviest[beat] && expectedSets(line) > 0) reps = std::max<int>(reps, line.reps);
                }
                expected.records.push_back(ExpectedRecord{session.date, exercise.name, heaviest[beat], reps, 0.0, session.volume,
                                                          false, held[beat].date, held[beat].weight, 0, 0.0, beat});
            }
            for (int r = 1; r <= 12; ++r) {
                // Done after the comparison, or the session would be measured against itself. An
                // equal weight changes nothing, so the date stays that of the first time.
                if (heaviest[r] > held[r].weight) held[r] = ExpectedRepMax{heaviest[r], session.date, 0};
            }
        }
    }
    // Newest first. Being stable, the sort leaves records of one date in the order of the
    // exercises above.
    std::stable_sort(expected.records.begin(), expected.records.end(),
                     [](const ExpectedRecord& a, const ExpectedRecord& b) { return a.date > b.date; });

    double weight = -1, lean = -1;
    expected.lastDay = 0;
    bool entry = false;
    for (size_t i = 0; i < expected.days.size(); ++i) {
        const ExpectedDay& day = expected.days[i];
        // A running average that starts at the first value and then moves a tenth of the way to
        // each new one: 68 kg at the end of June 2019 and 72 on the next listed day, 2020-12-01,
        // give 68.4. A day without a weight repeats the old trend, and -1 stands for none yet.
        if (day.weight > 0) weight = weight < 0 ? day.weight : weight + 0.1 * (day.weight - weight);
        if (day.weight > 0 && day.bodyFat > 0 && day.bodyFat <= 100) {
            // All whole numbers, so the division drops the fraction: 18 % of fat at 72 kg gives
            // 5904 / 100 = 59.
            double value = (100 - day.bodyFat) * day.weight / 100;  // whole kg, as the diary shows it
            lean = lean < 0 ? value : lean + 0.1 * (value - lean);
        }
        expected.trendWeight.push_back(weight);
        expected.trendLean.push_back(lean);
        const FixtureDay* d = day.source;
        // Height, weight and body fat are not asked about, because every day of a month has them
        // from the start. Without this the last day would always be the last of the month, not
        // 2024-03-11 as here.
        if (d != nullptr && (day.trained || !day.memo.empty() || !day.dateNote.empty() || d->calories != 0 ||
                             d->protein != 0 || d->carbohydrate != 0 || d->fat != 0 || d->targets != 0 ||
                             d->supplements != 0 || d->intensity != 3 || d->condition != 2)) {
            if (!entry) expected.firstDay = i;
            entry = true;
            expected.lastDay = i;
        }
    }
    return expected;
}

// Sets with 0 reps were not done, so they count as none.
int64_t expectedSets(const ExpectedLine& line) { return line.reps >= 1 ? line.sets : 0; }

namespace {

// Days since 1970-01-01 of YYYY-MM-DD, and back, by the C library.
int64_t dayOfDate(const std::string& date) {
    struct tm t = {};
    t.tm_year = std::atoi(date.substr(0, 4).c_str()) - 1900;
    t.tm_mon = std::atoi(date.substr(5, 2).c_str()) - 1;
    t.tm_mday = std::atoi(date.substr(8, 2).c_str());
    // timegm reads the fields as UTC, where every day has 86400 seconds, so the division is exact.
    // dateOfDay goes back the same way.
    return static_cast<int64_t>(timegm(&t) / 86400);
}

std::string dateOfDay(int64_t number) {
    time_t seconds = static_cast<time_t>(number * 86400);
    struct tm t;
    gmtime_r(&seconds, &t);
    return dateOf(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

// The same day `months` months earlier, or the last day of that month when it is shorter.
std::string monthsEarlier(const std::string& date, int months) {
    int year = std::atoi(date.substr(0, 4).c_str());
    int month = std::atoi(date.substr(5, 2).c_str()) - months;
    while (month < 1) month += 12, --year;
    // The day is held to the length of the target month: 12 months before 2024-02-29 is
    // 2023-02-28.
    int day = std::min(std::atoi(date.substr(8, 2).c_str()), daysOfMonth(year, month));
    return dateOf(year, month, day);
}

int64_t tenthsHalfUp(int64_t sum, int64_t count) {
    // The average in tenths, with halves rounded up: 200 over 3 days is 666.7 and becomes 667,
    // that is 66.7. Without any value the result is -1, as 0 would look like a measured one.
    return count == 0 ? -1 : static_cast<int64_t>(std::floor(static_cast<double>(sum) * 10.0 / count + 0.5));
}

}  // namespace

// The key is "4w", "3m", "12m", "all" or a year of four digits. Periods end at the last day with
// an entry, not at today's date, and both ends belong to them. "all" has no earlier period to
// compare with, so those dates stay empty.
ExpectedPeriod expectedPeriod(const Expected& expected, const std::string& key) {
    std::string last = expected.days[expected.lastDay].date;
    std::string first = expected.days.front().date;
    ExpectedPeriod period{first, last, "", ""};
    if (key == "4w") {
        // 28 days with both ends counted: for 2024-03-11 from 2024-02-13, and before that
        // 2024-01-16 to 2024-02-12.
        period.from = dateOfDay(dayOfDate(last) - 27);
        period.previousTo = dateOfDay(dayOfDate(last) - 28);
        period.previousFrom = dateOfDay(dayOfDate(last) - 55);
    } else if (key == "3m" || key == "12m") {
        int months = key == "3m" ? 3 : 12;
        // One day after the same date three or twelve months back, so that this date is not
        // counted twice: 2024-03-11 gives 2023-12-12 for "3m", and the earlier period ends on
        // 2023-12-11.
        period.from = dateOfDay(dayOfDate(monthsEarlier(last, months)) + 1);
        period.previousTo = dateOfDay(dayOfDate(period.from) - 1);
        period.previousFrom = dateOfDay(dayOfDate(monthsEarlier(period.previousTo, months)) + 1);
    } else if (key != "all") {
        // The year is cut to the days the diary covers, and the earlier period is cut likewise:
        // 2024 runs to 03-11 and is compared with 2023-01-01 to 2023-03-11, not with the whole of
        // 2023.
        period.from = std::max(key + "-01-01", first);
        period.to = std::min(key + "-12-31", last);
        period.previousFrom = monthsEarlier(period.from, 12);
        period.previousTo = monthsEarlier(period.to, 12);
    }
    return period;
}

// Gathers the figures of one period from the finished report. The rows and records point into
// expected, so it has to outlive the result and stay unchanged.
ExpectedFigures expectedFigures(const Expected& expected, const std::string& from, const std::string& to) {
    ExpectedFigures f{};
    f.partSets.assign(11, 0);
    f.partDays.assign(11, 0);
    f.partVolume.assign(11, 0);
    f.partLined.assign(11, false);
    std::string lastDate = expected.days[expected.lastDay].date;
    // The last day with an entry is a limit too, whatever period is asked for, so the days a month
    // file merely fills in after it are left out.
    auto inside = [&](const std::string& date) { return date >= from && date <= to && date <= lastDate; };
    int64_t sums[3] = {}, counts[3] = {};
    int endDay = -1;
    for (size_t i = 0; i < expected.days.size(); ++i) {
        const ExpectedDay& day = expected.days[i];
        if (!inside(day.date)) continue;
        endDay = static_cast<int>(i);
        ++f.days;
        if (day.trained) ++f.trainingDays;
        f.volume += day.volume;
        std::vector<int64_t> sets(11, 0);
        for (const ExpectedLine& line : day.lines) {
            int part = line.bodyPart <= 10 ? line.bodyPart : 0;
            sets[part] += expectedSets(line);
            f.partVolume[part] += line.volume;
            f.partLined[part] = true;
        }
        for (int part = 0; part < 11; ++part) {
            f.sets += sets[part];
            f.partSets[part] += sets[part];
            if (sets[part] > 0) ++f.partDays[part];
        }
        int year = std::atoi(day.date.substr(0, 4).c_str()), month = std::atoi(day.date.substr(5, 2).c_str());
        if (f.months.empty() || f.months.back().year != year || f.months.back().month != month) {
            // The averages of a month are worked out when the next one begins, before the sums are
            // cleared. The last month has no successor and is finished after the loop.
            if (!f.months.empty()) {
                f.months.back().weight = tenthsHalfUp(sums[0], counts[0]);
                f.months.back().bodyFat = tenthsHalfUp(sums[1], counts[1]);
                f.months.back().lean = tenthsHalfUp(sums[2], counts[2]);
            }
            f.months.push_back(ExpectedFigures::Average{year, month, -1, -1, -1});
            for (int k = 0; k < 3; ++k) sums[k] = counts[k] = 0;
        }
        if (day.weight > 0) sums[0] += day.weight, ++counts[0];
        if (day.bodyFat > 0) sums[1] += day.bodyFat, ++counts[1];
        if (day.weight > 0 && day.bodyFat > 0 && day.bodyFat <= 100)
            sums[2] += (100 - day.bodyFat) * day.weight / 100, ++counts[2];
    }
    if (!f.months.empty()) {
        f.months.back().weight = tenthsHalfUp(sums[0], counts[0]);
        f.months.back().bodyFat = tenthsHalfUp(sums[1], counts[1]);
        f.months.back().lean = tenthsHalfUp(sums[2], counts[2]);
    }

    for (const ExpectedExercise& exercise : expected.exercises) {
        // An exercise without a session in the period still gets its row, with 0 sessions and null
        // pointers for the best and largest.
        ExpectedExerciseRow row{&exercise, 0, "", "", nullptr, nullptr, {}, {0, "", 0}, {0, "", 0}};
        for (ExpectedRepMax& max : row.maxes) max = ExpectedRepMax{0, "", 0};
        for (const ExpectedSession& session : exercise.sessions) {
            if (!inside(session.date)) continue;
            if (row.sessions++ == 0) row.first = session.date;
            row.last = session.date;
            // The same rule as within a session: the higher e1RM, then the heavier weight. When
            // both are equal the earlier session stays.
            if (session.hasBest && (row.best == nullptr || session.bestE1rm > row.best->bestE1rm + 1e-9 ||
                                    (std::fabs(session.bestE1rm - row.best->bestE1rm) < 1e-9 &&
                                     session.bestWeight > row.best->bestWeight)))
                row.best = &session;
            if (row.largest == nullptr || session.volume > row.largest->volume) row.largest = &session;
            for (const ExpectedLine& line : session.lines) {
                if (line.weight == 0 || expectedSets(line) == 0) continue;
                for (int reps = 1; reps <= std::min(line.reps, 12); ++reps) {
                    // Only a heavier weight replaces the one held, so the date is that of the
                    // first session to reach it.
                    if (line.weight > row.maxes[reps - 1].weight) row.maxes[reps - 1] = ExpectedRepMax{line.weight, session.date, 0};
                }
                // The heaviest sets, of any reps and of more than 12: the most reps at the
                // weight within the session, the earlier session on a tie.
                auto heavier = [&](ExpectedRepMax& held) {
                    if (line.weight > held.weight) held = ExpectedRepMax{line.weight, session.date, line.reps};
                    else if (line.weight == held.weight && held.date == session.date) held.reps = std::max(held.reps, line.reps);
                };
                heavier(row.heaviest);
                // The arm curl of 50 x 13 comes here and also fills the twelve rep maxes, though
                // it has no e1RM.
                if (line.reps > 12) heavier(row.more);
            }
        }
        f.exercises.push_back(row);
    }
    std::stable_sort(f.exercises.begin(), f.exercises.end(), [](const ExpectedExerciseRow& a, const ExpectedExerciseRow& b) {
        if (a.sessions != b.sessions) return a.sessions > b.sessions;
        return a.exercise->cp932 < b.exercise->cp932;
    });
    for (const ExpectedRecord& record : expected.records) {
        // Whether something was a record was settled over the whole diary; the period only selects
        // by date.
        if (inside(record.date)) f.records.push_back(&record);
    }

    // Calendar days, months without a file among them.
    int64_t coveredFrom = std::max(dayOfDate(from), dayOfDate(expected.days[expected.firstDay].date));
    int64_t coveredTo = std::min(dayOfDate(to), dayOfDate(lastDate));
    // Both ends count, and a period that ends before the first entry has 0 days. For "3m" this
    // gives 91 days, while f.days is 40, because December 2023 and January 2024 have no file.
    f.coveredDays = coveredTo < coveredFrom ? 0 : coveredTo - coveredFrom + 1;
    f.trendWeight = -1;
    f.hasWeightRate = f.hasLeanRate = false;
    if (endDay >= 0) {
        // Walks back to the last known trend without leaving the period, so a trend from before it
        // is not passed off as its own.
        for (int i = endDay; i >= 0 && inside(expected.days[static_cast<size_t>(i)].date); --i) {
            if (expected.trendWeight[static_cast<size_t>(i)] >= 0) {
                f.trendWeight = expected.trendWeight[static_cast<size_t>(i)];
                break;
            }
        }
        // The 28 days up to the end: a value entered in them, and the trend as it stood before.
        int64_t start = dayOfDate(expected.days[static_cast<size_t>(endDay)].date) - 28;
        auto rate = [&](const std::vector<double>& trend, bool lean, bool& has, double& value) {
            bool entered = false;
            int before = -1;
            for (int i = endDay; i >= 0; --i) {
                const ExpectedDay& day = expected.days[static_cast<size_t>(i)];
                // Goes by date, not by a count of entries, since months can be missing in between.
                // For 2024-03-11 the search stops at 2024-02-12, or at the nearest listed day
                // before it.
                if (dayOfDate(day.date) <= start) {
                    before = i;
                    break;
                }
                bool has_ = lean ? day.weight > 0 && day.bodyFat > 0 && day.bodyFat <= 100 : day.weight > 0;
                entered = entered || has_;
            }
            // Without a value entered in the 28 days the trend has only been carried on, and a
            // difference of 0 would look like a steady weight; so no rate is given then.
            has = entered && before >= 0 && trend[static_cast<size_t>(before)] >= 0 &&
                  trend[static_cast<size_t>(endDay)] >= 0;
            // The change over four weeks divided by 4, that is kg per week.
            if (has) value = (trend[static_cast<size_t>(endDay)] - trend[static_cast<size_t>(before)]) / 4;
        };
        rate(expected.trendWeight, false, f.hasWeightRate, f.weightRate);
        rate(expected.trendLean, true, f.hasLeanRate, f.leanRate);
    }
    return f;
}
