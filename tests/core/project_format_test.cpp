/*
 * Checks the text format of a month in both directions: the bytes encodeProject writes, and what
 * decodeProject makes of plain, odd, overlong, damaged and cut files. A file is a marker line, a
 * month line and 31 day blocks, each with a body line, a second line of numbers, a text line and
 * one line per exercise. Tests build such bytes with lines, dayZero and padded, pass them to the
 * fixture's decode, then look at the result, the report and the month. CutFileTest does this for a
 * filled file cut at each line and at each byte. Japanese literals have to compile to CP932, as
 * they are compared with its bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "month_fixture.h"
#include "project_format.h"

namespace {

const char kMarker[] = "[Sthenolog file version β1.0.0.2]";

// Ends every item with CR LF, the last one too, so the result counts as whole lines to the
// decoder.
std::string lines(std::initializer_list<std::string> items) {
    std::string out;
    for (const std::string& item : items) out += item + "\r\n";
    return out;
}

// A file of the given lines followed by blank lines enough to stand for every line that a
// month without exercises still needs, so that it is read whole.
std::string padded(const std::string& file) {
    std::string out = file;
    // 2 + 3 * 31 = 95 blank lines, the length of a month without exercises. They hold no tokens
    // and so leave start values in place, and surplus lines after day 30 do no harm.
    for (int i = 0; i < 2 + 3 * kDaySlots; ++i) out += "\r\n";
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // A last piece without a line break is kept. A break at the very end adds no empty entry,
        // because start then equals the size and the loop stops.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The texts are copied without a length check: name may have up to 59 bytes and note up to 255. A
// double-byte character counts as two.
ExerciseEntry entry(int32_t number, const char* name, uint8_t bodyPart, uint16_t weight,
                    uint16_t reps, uint16_t sets, const char* note) {
    ExerciseEntry e{};
    e.number = number;
    std::strcpy(e.name, name);
    e.bodyPart = bodyPart;
    e.weight = weight;
    e.reps = reps;
    e.sets = sets;
    std::strcpy(e.note, note);
    return e;
}

// Puts the two days into otherwise equal, empty months, so that monthsEqual decides on these days
// alone.
bool sameDay(const DayRecord& a, const DayRecord& b) {
    MonthProject left{}, right{};
    left.days[0] = a;
    right.days[0] = b;
    return monthsEqual(left, right);  // the copies share the arrays and own nothing
}

// Holds the months a test passes through: source is encoded, decoded receives the result, again
// takes a second reading while decoded is still needed, and current stands for the open month from
// which the decoder takes missing year, month and day values.
class ProjectFormatTest : public ::testing::Test {
protected:
    // Pins today and the current month, so that values a file leaves out have known results: year
    // 2010, month 7 and stored day 7.
    void SetUp() override {
        setTodayForTesting(&kToday);
        resetMonth(current, 2010, 7, 8, 0, 0, 0);
    }
    void TearDown() override {
        releaseMonthExercises(source);
        releaseMonthExercises(decoded);
        releaseMonthExercises(again);
        setTodayForTesting(nullptr);
    }
    ProjectDecodeResult decode(const std::string& bytes, MonthProject& out,
                               ProjectDecodeReport* report = nullptr) {
        // Tests decode into the same month many times, so the arrays of the previous reading are
        // given back first.
        releaseMonthExercises(out);
        return decodeProject(bytes.data(), bytes.size(), current, out, report);
    }
    // The October 2000 month with one bench press on day 1.
    void buildOctober() {
        resetMonth(source, 2000, 10, 1, 170, 65, 15);
        setDayExercises(source.days[0], {entry(1, "ベンチプレス", 3, 60, 10, 3, "")});
    }
    // A month with every field used, texts that need the escape, and exercises on three days.
    void buildFilled() {
        // Day 12 is stored as 11. February 2004 has 29 days, so day slot 30 used below lies beyond
        // the month and must be written and read all the same.
        resetMonth(source, 2004, 2, 12, 181, 77, 14);
        DayRecord& d0 = source.days[0];
        d0.intensity = 0;
        d0.targets = -1;
        d0.calories = -2500;
        d0.protein = 150;
        d0.carbohydrate = 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest value
        // cannot be spelled as one negated int literal.
        d0.fat = -2147483647 - 1;
        d0.condition = 3;
        d0.supplements = 15;
        std::strcpy(d0.dateNote, "a,b/c#d#$e NULL");
        // Holds runs that already look like escapes, such as "##", "#:" and "#$", next to real
        // line breaks. They come back unchanged only if each "#" is itself escaped.
        std::strcpy(d0.memo, "胸の日\r\n##,/;#:\r\n#$ end\r\n");
        // The rows take numbers to the ends of their types, with 65535 for 16 bits and 255 for 8,
        // and include an empty name.
        setDayExercises(d0, {entry(1, "ベンチプレス", 3, 60, 10, 3, ""),
                          entry(-2, "", 10, 65535, 0, 1, "a,b/c"),
                          entry(2147483647, "C#, 2/3", 255, 1, 65535, 65535, "#;#:##")});
        DayRecord& d12 = source.days[12];
        d12.targets = 0x25;
        std::strcpy(d12.memo, "一行目\r\n二行目");
        std::strcpy(d12.dateNote, "ソフト表示");  // a trail byte 0x5C
        setDayExercises(d12, {entry(7, "Ｔバーローイング", 4, 40, 8, 4, "フォーム確認")});
        DayRecord& d30 = source.days[30];
        d30.height = 65535;
        // Texts that consist of one separator would vanish as tokens if they were written without
        // an escape.
        setDayExercises(d30, {entry(0, "/", 0, 0, 0, 0, ",")});
        std::strcpy(d30.memo, std::string(255, 'm').c_str());
        std::strcpy(d30.dateNote, std::string(59, 'n').c_str());
    }
    // Static, so it outlives each test that has it pinned. Being a leap day, it gives stored day
    // 28 to a file whose year is -1.
    static constexpr LocalDate kToday = {2024, 2, 29};
    MonthProject current{};
    MonthProject source{};
    MonthProject decoded{};
    MonthProject again{};
};

TEST_F(ProjectFormatTest, EncodesTheOctoberExampleByteForByte) {
    buildOctober();
    // The third number of the month line is the day counted from 0, and the last number of the
    // body line is the count of exercise lines that follow the text line. The date note stands
    // before the memo, and NULL stands for an empty text.
    std::string expected = lines({kMarker, "2000,10,0,31", "170,65,15,3,0,1", "0,0,0,0,2,0",
                                  "NULL,NULL", "1,ベンチプレス,3,60,10,3,NULL"});
    for (int day = 1; day < 31; ++day) expected += lines({"170,65,15,3,0,0", "0,0,0,0,2,0", "NULL,NULL"});
    std::string encoded = encodeProject(source);
    EXPECT_EQ(encoded, expected);
    // 2 + 31 * 3 lines and one exercise line.
    EXPECT_EQ(splitLines(encoded).size(), 96u);
    // Spells out the two bytes of the Greek letter, so that the file's bytes are pinned and not
    // just equal to another literal of this source. The prefix is 24 single bytes and these two.
    EXPECT_EQ(encoded.substr(0, 26), std::string("[Sthenolog file version \x83\xC0", 26));
}

TEST_F(ProjectFormatTest, FebruaryStillHoldsThirtyOneBlocks) {
    resetMonth(source, 2000, 2, 1, 0, 0, 0);
    std::vector<std::string> all = splitLines(encodeProject(source));
    // The number of blocks does not follow the month: 29 days in the month line, still 31 blocks
    // and 95 lines.
    EXPECT_EQ(all.size(), 2u + 31u * 3u);
    EXPECT_EQ(all[1], "2000,2,0,29");
}

TEST_F(ProjectFormatTest, AFilledMonthRoundTrips) {
    buildFilled();
    std::string encoded = encodeProject(source);
    ASSERT_EQ(decode(encoded, decoded), ProjectDecodeResult::Ok);
    EXPECT_TRUE(monthsEqual(source, decoded));
    // Encoding the result once more also catches a value that changes its written form while the
    // months still compare equal.
    EXPECT_EQ(encodeProject(decoded), encoded);

    // The escapes as they stand in the file, and the empty name written as NULL.
    std::vector<std::string> all = splitLines(encoded);
    EXPECT_EQ(all[1], "2004,2,11,29");
    EXPECT_EQ(all[2], "181,77,14,0,-1,3");
    EXPECT_EQ(all[3], "-2500,150,2147483647,-2147483648,3,15");
    EXPECT_EQ(all[4], "a#;b#:c##d##$e NULL,胸の日#$#####;#:;##:#$##$ end#$");
    // Day 0 starts at index 2 with three lines of its own, so its exercises are at 5, 6 and 7.
    EXPECT_EQ(all[6], "-2,NULL,10,65535,0,1,a#;b#:c");
    // The name "C#, 2/3" shows how a "#" just before a comma is written: "##" and then "#;" give
    // "###;".
    EXPECT_EQ(all[7], "2147483647,C###; 2#:3,255,1,65535,65535,##;##:####");
    EXPECT_EQ(decoded.days[12].targets, 0x25);
    EXPECT_STREQ(decoded.days[0].exercises[1].name, "");
}

TEST_F(ProjectFormatTest, APlainFileReadsAsWritten) {
    // A file of the plain format: no escapes, "#$" in the memo, a lone "#" elsewhere.
    std::string plain = lines({"[Sthenolog file version β1.0.0.1]", "2001,4,2,30",
                               "172,70,18,1,5,2", "2400,120,300,60,0,9",
                               "朝練,一行目#$二行目#x", "3,ダンベルフライ,3,14,12,3,NULL",
                               "4,C#x,1,20,8,2,左#$右"});
    ASSERT_EQ(decode(padded(plain), decoded), ProjectDecodeResult::Ok);
    EXPECT_EQ(decoded.year, 2001);
    EXPECT_EQ(decoded.month, 4);
    // The stored day already counts from 0, so it is taken over as 2 and not reduced by one.
    EXPECT_EQ(decoded.currentDay, 2);
    EXPECT_EQ(decoded.daysInMonth, 30);
    const DayRecord& d = decoded.days[0];
    EXPECT_EQ(d.height, 172);
    EXPECT_EQ(d.weight, 70);
    EXPECT_EQ(d.bodyFat, 18);
    EXPECT_EQ(d.intensity, 1);
    EXPECT_EQ(d.targets, 5);
    EXPECT_EQ(d.calories, 2400);
    EXPECT_EQ(d.protein, 120);
    EXPECT_EQ(d.carbohydrate, 300);
    EXPECT_EQ(d.fat, 60);
    EXPECT_EQ(d.condition, 0);
    EXPECT_EQ(d.supplements, 9);
    EXPECT_STREQ(d.dateNote, "朝練");
    // "#$" becomes CR LF in a memo, while "#x" is no known escape and keeps its "#".
    EXPECT_STREQ(d.memo, "一行目\r\n二行目#x");
    ASSERT_EQ(d.exerciseCount, 2u);
    EXPECT_EQ(d.exercises[0].number, 3);
    EXPECT_STREQ(d.exercises[0].name, "ダンベルフライ");
    EXPECT_EQ(d.exercises[0].bodyPart, 3);
    EXPECT_EQ(d.exercises[0].weight, 14);
    EXPECT_EQ(d.exercises[0].reps, 12);
    EXPECT_EQ(d.exercises[0].sets, 3);
    EXPECT_STREQ(d.exercises[0].note, "");
    EXPECT_STREQ(d.exercises[1].name, "C#x");
    EXPECT_STREQ(d.exercises[1].note, "左#$右");  // "#$" is a line break only in the memo
    // The days the file does not hold keep the start values of a reset with body values 0.
    MonthProject start{};
    // Day 3 is stored as 2, like the file's month line, and the body values are 0 because nothing
    // was read for these days.
    resetMonth(start, 2001, 4, 3, 0, 0, 0);
    for (int day = 1; day < kDaySlots; ++day) EXPECT_TRUE(sameDay(decoded.days[day], start.days[day])) << day;
}

// One file given by the lines after its marker, with the checks on the month read from it. The
// blank lines added by the test keep the result Ok, however short the body is.
struct EdgeCase {
    const char* name;
    std::string body;  // what follows the marker line, before the blank lines that end the month
    std::function<void(const MonthProject&)> check;
};

TEST_F(ProjectFormatTest, EdgeCasesOfTheMonthAndBodyLines) {
    const EdgeCase cases[] = {
        {"february 2000 with its stored day", lines({"2000,2,5,30"}),
         [](const MonthProject& m) {
             EXPECT_EQ(m.month, 2);
             // The file claims 30 days. The count is worked out from year and month instead, which
             // gives 29 for February 2000.
             EXPECT_EQ(m.daysInMonth, 29);
             EXPECT_EQ(m.currentDay, 5);
         }},
        {"year below 1900", lines({"1850,5,0,31"}), [](const MonthProject& m) { EXPECT_EQ(m.year, 1900); }},
        {"month 0", lines({"2000,0,0,31"}), [](const MonthProject& m) { EXPECT_EQ(m.month, 1); }},
        {"month 13", lines({"2000,13,0,31"}),
         [](const MonthProject& m) {
             EXPECT_EQ(m.month, 1);
             EXPECT_EQ(m.daysInMonth, 31);
         }},
        {"year -1 is today", lines({"-1,5,3,31"}),
         [](const MonthProject& m) {
             // Year -1 in a file works as in a reset: the month 5 and day 3 beside it give way to
             // the pinned date.
             EXPECT_EQ(m.year, 2024);
             EXPECT_EQ(m.month, 2);
             EXPECT_EQ(m.currentDay, 28);
         }},
        {"day beyond the month", lines({"2001,2,40,28"}), [](const MonthProject& m) { EXPECT_EQ(m.currentDay, 27); }},
        {"negative day", lines({"2001,2,-3,28"}), [](const MonthProject& m) { EXPECT_EQ(m.currentDay, 0); }},
        {"missing month tokens come from the current month", lines({"2005"}),
         [](const MonthProject& m) {
             // The year alone comes from the file. Month and day are those of the current month
             // set up by the fixture.
             EXPECT_EQ(m.year, 2005);
             EXPECT_EQ(m.month, 7);
             EXPECT_EQ(m.currentDay, 7);
         }},
        {"an empty month line", "",
         [](const MonthProject& m) {
             EXPECT_EQ(m.year, 2010);
             EXPECT_EQ(m.month, 7);
             EXPECT_EQ(m.days[0].intensity, 3);
         }},
        {"body line of two numbers", lines({"2000,1,0,31", "170,65"}),
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].height, 170);
             EXPECT_EQ(m.days[0].weight, 65);
             // Missing tokens leave the start values: 0 for body fat and 3 for intensity. A
             // missing count means no exercise lines follow.
             EXPECT_EQ(m.days[0].bodyFat, 0);
             EXPECT_EQ(m.days[0].intensity, 3);
             EXPECT_EQ(m.days[0].targets, 0);
             EXPECT_EQ(m.days[0].exerciseCount, 0u);
         }},
        {"numbers cut, digits then letters, letters", lines({"2000,1,0,31", "65536,12abc,abc,257,-1"}),
         [](const MonthProject& m) {
             // Numbers are read as far as their digits go and then cut to the field: 65536 leaves
             // 0 in 16 bits, "12abc" gives 12, "abc" gives 0, and 257 leaves 1 in 8 bits.
             EXPECT_EQ(m.days[0].height, 0);
             EXPECT_EQ(m.days[0].weight, 12);
             EXPECT_EQ(m.days[0].bodyFat, 0);
             EXPECT_EQ(m.days[0].intensity, 1);
             EXPECT_EQ(static_cast<uint16_t>(m.days[0].targets), 0xFFFF);
         }},
        {"negative numbers", lines({"2000,1,0,31", "-1,-2,-3,-1,-32768,0", "-5,-6,-7,-8,-1,-2",
                                    "NULL,NULL"}),
         [](const MonthProject& m) {
             // Negative numbers wrap in unsigned fields, so -1 reads as 65535 in 16 bits and 255
             // in 8, while targets and the nutrition values keep their sign.
             EXPECT_EQ(m.days[0].height, 65535);
             EXPECT_EQ(m.days[0].weight, 65534);
             EXPECT_EQ(m.days[0].intensity, 255);
             EXPECT_EQ(m.days[0].targets, -32768);
             EXPECT_EQ(m.days[0].calories, -5);
             EXPECT_EQ(m.days[0].fat, -8);
             EXPECT_EQ(m.days[0].condition, 255);
             EXPECT_EQ(m.days[0].supplements, 254);
         }},
        {"plain date note with a slash spills into the memo", lines({"2000,1,0,31", "0,0,0,3,0,0", "0,0,0,0,2,0",
                                                                      "12/25,memo"}),
         [](const MonthProject& m) {
             // A slash separates tokens just as a comma does, so the line has three: "12" becomes
             // the note, "25" the memo, and "memo" is left over.
             EXPECT_STREQ(m.days[0].dateNote, "12");
             EXPECT_STREQ(m.days[0].memo, "25");
         }},
        {"tokens past the last field are ignored", lines({"2000,1,0,31,9,9", "1,2,3,4,5,0,7,8"}),
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].exerciseCount, 0u);
             // The spare 7 and 8 belong to the line that held them and do not run on into day 1.
             EXPECT_EQ(m.days[1].height, 0);
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(decode(padded(lines({kMarker}) + c.body), decoded), ProjectDecodeResult::Ok);
        c.check(decoded);
    }
}

TEST_F(ProjectFormatTest, TargetsMinusOneIsWrittenBackAsMinusOne) {
    std::string file = lines({kMarker, "2000,1,0,31", "0,0,0,3,-1,0"});
    ASSERT_EQ(decode(padded(file), decoded), ProjectDecodeResult::Ok);
    // The field is 16 bits wide and signed. The mask of all ones must come out again as -1, not as
    // 65535, for the line to keep its form.
    EXPECT_EQ(static_cast<uint16_t>(decoded.days[0].targets), 0xFFFF);
    EXPECT_EQ(splitLines(encodeProject(decoded))[2], "0,0,0,3,-1,0");
}

TEST_F(ProjectFormatTest, TheMarkerIsLookedForAnywhereInTheFirstLine) {
    // The marker needs neither brackets nor a version, nor does it have to start the line.
    for (const char* marker : {"[Sthenolog file version 2.0]", "xx Sthenolog file version",
                               "Sthenolog file version"}) {
        EXPECT_EQ(decode(padded(lines({marker, "2003,3,0,31"})), decoded), ProjectDecodeResult::Ok) << marker;
        EXPECT_EQ(decoded.year, 2003);
    }
    // A file refused for its first line, with the text the report should give. The match is
    // case-sensitive, must not be broken by a line feed or a zero byte, and does not look at the
    // second line.
    struct Refused {
        std::string file;
        std::string firstLine;
    };
    // The first line is given without its line break and without CR bytes.
    const Refused refused[] = {
        {"", ""},
        {lines({"[Other file version 1]", kMarker}), "[Other file version 1]"},
        {"sthenolog file version\r\n", "sthenolog file version"},
        {"Sthenolog file\nversion", "Sthenolog file"},
        {"no line break", "no line break"},
        {"a\rb\r\rc\r\n", "abc"},
        {std::string("Sthenolog\0 file version\n", 24), std::string("Sthenolog\0 file version", 23)},
    };
    for (const Refused& r : refused) {
        ProjectDecodeReport report;
        // A stale value shows that the report is overwritten, also when the file is empty and the
        // line is "".
        report.firstLine = "stale";
        EXPECT_EQ(decode(r.file, decoded, &report), ProjectDecodeResult::NotProject) << r.file;
        EXPECT_EQ(report.firstLine, r.firstLine);
    }
    // CR bytes inside the marker are dropped as the text mode drops them.
    EXPECT_EQ(decode(padded("xx Sthe\rnolog file\r\r version\r\n"), decoded), ProjectDecodeResult::Ok);
}

TEST_F(ProjectFormatTest, LongMarkerLinesAreReadWhole) {
    buildOctober();
    // Takes off the marker and its CR LF, leaving the month line and the day blocks for the new
    // marker line.
    std::string body = encodeProject(source).substr(std::strlen(kMarker) + 2);
    // The line is longer than the 2023 bytes that a report keeps of a first line. If its rest were
    // taken for a second line, the month and every day would shift.
    std::string longMarker = "[Sthenolog file version " + std::string(5000, 'v') + "]";
    ASSERT_EQ(decode(longMarker + "\r\n" + body, decoded), ProjectDecodeResult::Ok);
    EXPECT_TRUE(monthsEqual(source, decoded));

}

TEST_F(ProjectFormatTest, AFirstLineWithoutTheMarkerIsGivenAsTheFormatsLineBufferHoldsIt) {
    // At most 2023 bytes, never half of a double-byte character, however long the line.
    std::string wide;
    // 1500 characters of two bytes each make 3000 bytes, well over the limit.
    for (int i = 0; i < 1500; ++i) wide += "あ";
    struct Case {
        const char* name;
        std::string line;
        std::string firstLine;
    };
    // The limit is odd on purpose in these rows. From the start of the line, 1011 double-byte
    // characters end at 2022 and half of the next would fill byte 2023, so it is left out. After
    // one "a" the same characters end exactly at 2023. A lead byte with nothing after it is kept
    // as it stands.
    const Case cases[] = {
        {"2023 bytes", std::string(2023, 'x'), std::string(2023, 'x')},
        {"5000 bytes", std::string(5000, 'x'), std::string(2023, 'x')},
        {"double-byte characters from the start", wide, wide.substr(0, 2022)},
        {"one byte, then double-byte characters", "a" + wide, "a" + wide.substr(0, 2022)},
        {"a lone lead byte at the end", std::string(2022, 'x') + "\x82", std::string(2022, 'x') + "\x82"},
        {"CR bytes are not counted", std::string(3000, '\r') + std::string(2030, 'y'), std::string(2023, 'y')},
        {"50,000,000 bytes with CR bytes inside", std::string(50000000, 'z') + "\r" + "z",
         std::string(2023, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDecodeReport report;
        std::string file = c.line + "\r\n" + lines({"2000,1,0,31"});
        ASSERT_EQ(decode(file, decoded, &report), ProjectDecodeResult::NotProject);
        // Compared inside EXPECT_TRUE so that a failure prints the length and not thousands of
        // bytes.
        EXPECT_TRUE(report.firstLine == c.firstLine) << report.firstLine.size() << " bytes";
    }
}

TEST_F(ProjectFormatTest, LongTextsAreCutToTheirBuffersAtWholeCharacters) {
    std::string wide;
    // 5000 bytes of double-byte characters, so that a fixed line buffer would lose the tokens
    // behind them.
    for (int i = 0; i < 2500; ++i) wide += "あ";
    std::string file = lines({kMarker, "2000,1,0,31", "0,0,0,3,0,1", "0,0,0,0,2,0",
                              wide + "," + std::string(254, 'a') + "#$tail",
                              "1," + wide + ",3,0,0,0,x" + wide});
    ProjectDecodeReport report;
    ASSERT_EQ(decode(padded(file), decoded, &report), ProjectDecodeResult::Ok);
    EXPECT_EQ(report.cutTexts, 4);
    EXPECT_EQ(report.firstCutLine, 5);
    const DayRecord& d = decoded.days[0];
    // Of the 59 bytes available, two-byte characters can fill 58.
    EXPECT_EQ(std::strlen(d.dateNote), 58u);
    EXPECT_EQ(std::string(d.dateNote), wide.substr(0, 58));
    // 254 letters and a CR LF would need 256 bytes where 255 fit, so the line break goes as a
    // whole.
    EXPECT_EQ(std::string(d.memo), std::string(254, 'a'));  // no lone CR of a cut line break
    ASSERT_EQ(d.exerciseCount, 1u);
    EXPECT_EQ(std::string(d.exercises[0].name), wide.substr(0, 58));
    // The single "x" shifts the characters by one byte, and 1 + 254 fills the 255 bytes exactly.
    EXPECT_EQ(std::string(d.exercises[0].note), "x" + wide.substr(0, 254));
    // The number after the overlong name still reaches its field, since a cut affects the stored
    // text and not the splitting of the line.
    EXPECT_EQ(d.exercises[0].bodyPart, 3);
    // What was cut reads back unchanged.
    std::string encoded = encodeProject(decoded);
    ASSERT_EQ(decode(encoded, again), ProjectDecodeResult::Ok);
    EXPECT_TRUE(monthsEqual(decoded, again));
}

// One file with the result and report line expected of it. A row whose month needs no closer look
// leaves check null.
struct Damaged {
    const char* name;
    std::string file;
    ProjectDecodeResult result;
    int line;  // the report's line: the body line of a Corrupt count, the cut of an Incomplete file
    std::function<void(const MonthProject&)> check;
};

std::string dayZero(const std::string& bodyLine, std::initializer_list<std::string> after) {
    std::string out = lines({kMarker, "2000,1,0,31", bodyLine});
    for (const std::string& line : after) out += line + "\r\n";
    return out;
}

TEST_F(ProjectFormatTest, CutsFallAfterTheEscapesAreUndone) {
    // The cut counts the bytes as they are after the escapes, and keeps a lead byte only
    // with the trail byte that follows it there, even when an escape gave that trail byte.
    struct Cut {
        // The text as written in the file, escapes included. It goes into the memo, which keeps
        // 255 bytes, or into an exercise name, which keeps 59.
        std::string token;
        bool memo;
        std::string stored;
    };
    // The lengths stop zero to two bytes short of the limits, so that the byte or pair behind them
    // falls on the edge.
    const std::string a57(57, 'a'), a58(58, 'a'), a59(59, 'a'), m253(253, 'm'), m254(254, 'm');
    // In the first row 58 letters, a lead byte and the unescaped comma make 60 bytes. The comma
    // counts as the trail byte, so the pair is dropped together and 58 remain. In the second the
    // comma stands alone and fits as byte 59. Thirty "##" are 60 bytes in the file but 30 once
    // read, so nothing is cut.
    const Cut cuts[] = {
        {a58 + "\x82#;", false, a58},                 // lead byte and "," do not fit together
        {a58 + "#;xyz", false, a58 + ","},
        {a57 + "##\x82\xA0", false, a57 + "#"},
        {a58 + "\x82", false, a58 + "\x82"},          // a lone lead byte at the end fits
        {a59 + "\x82", false, a59},
        {[] { std::string t; for (int i = 0; i < 30; ++i) t += "##"; return t; }(), false,
         std::string(30, '#')},                       // long as written, short once read
        {m254 + "#$x", true, m254},                   // no CR left without its LF
        {m253 + "\x82#$", true, m253 + "\x82"},        // the CR was a trail byte, and goes too
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.token);
        // A memo is the second token of the text line. A name needs an announced exercise, hence
        // the count 1 in the other body line.
        std::string file = c.memo ? dayZero("0,0,0,3,0,0", {"0,0,0,0,2,0", "NULL," + c.token})
                                  : dayZero("0,0,0,3,0,1", {"0,0,0,0,2,0", "NULL,NULL",
                                                            "1," + c.token + ",0,0,0,0,NULL"});
        ASSERT_EQ(decode(padded(file), decoded), ProjectDecodeResult::Ok);
        const char* stored = c.memo ? decoded.days[0].memo : decoded.days[0].exercises[0].name;
        EXPECT_EQ(std::string(stored), c.stored);
    }
}

// Every day slot's array is there exactly while it has exercises.
void expectArraysMatchCounts(const MonthProject& m) {
    for (const DayRecord& day : m.days) EXPECT_EQ(day.exercises == nullptr, day.exerciseCount == 0);
}

TEST_F(ProjectFormatTest, DamagedFiles) {
    // Day 0 announces `count` exercises and 10001 empty exercise lines follow.
    auto emptyExercises = [](const char* count) {
        std::string file = dayZero(std::string("0,0,0,3,0,") + count, {"0,0,0,0,2,0", "NULL,NULL"});
        // There are enough lines for both counts tried, so 10001 is refused for its size and not
        // for missing lines. With 10000 the line left over serves as day 1's body line.
        for (int i = 0; i < 10001; ++i) file += "\r\n";
        return file;
    };
    const ProjectDecodeResult Ok = ProjectDecodeResult::Ok;
    const ProjectDecodeResult Corrupt = ProjectDecodeResult::Corrupt;
    const ProjectDecodeResult Incomplete = ProjectDecodeResult::Incomplete;
    // The line is 3 for a refused count of day 0, the line in which the data ends for an
    // Incomplete file, and 0 when all is read. 4294967296 is 2 to the power 32: cut to 32 bits it
    // would pass as a count of 0.
    const Damaged cases[] = {
        {"count 4294967296", dayZero("0,0,0,3,0,4294967296", {}), Corrupt, 3, nullptr},
        {"count 4 billion", dayZero("0,0,0,3,0,4000000000", {}), Corrupt, 3, nullptr},
        {"count -1", dayZero("0,0,0,3,0,-1", {}), Corrupt, 3, nullptr},
        {"count one above the bound", emptyExercises("10001"), Corrupt, 3, nullptr},
        {"count at the bound with empty lines", padded(emptyExercises("10000")), Ok, 0,
         [](const MonthProject& m) {
             // Stops here if the count is wrong, since the next checks index into the array.
             ASSERT_EQ(m.days[0].exerciseCount, 10000u);
             EXPECT_EQ(m.days[0].exercises[9999].number, 0);
             EXPECT_STREQ(m.days[0].exercises[9999].name, "");
         }},
        {"an exercise line of one token starts zeroed",
         padded(dayZero("0,0,0,3,0,1", {"0,0,0,0,2,0", "NULL,NULL", "9"})), Ok, 0,
         [](const MonthProject& m) {
             const ExerciseEntry& e = m.days[0].exercises[0];
             // The single token is the number. The rest of the row has to be zeroed by the
             // decoder, or it would show whatever the memory held.
             EXPECT_EQ(e.number, 9);
             EXPECT_STREQ(e.name, "");
             EXPECT_EQ(e.bodyPart, 0);
             EXPECT_EQ(e.weight, 0);
             EXPECT_EQ(e.reps, 0);
             EXPECT_EQ(e.sets, 0);
             EXPECT_STREQ(e.note, "");
         }},
        {"zero byte ends the tokens of its line", padded(dayZero(std::string("170\0,99,88,1", 12), {})), Ok, 0,
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].height, 170);
             // The weight after the zero byte is not read. The string is built with an explicit
             // length because a plain literal would end at that byte.
             EXPECT_EQ(m.days[0].weight, 0);
             EXPECT_EQ(m.days[0].intensity, 3);
         }},
        {"binary bytes in texts and numbers",
         padded(dayZero("\xFF\x80,7\xFE", {"\x01\x02,5", "\xFF\xFE\x81,\x7F"})), Ok, 0,
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].height, 0);
             // The digits in front of a stray byte still count, so "7" followed by 0xFE gives 7.
             EXPECT_EQ(m.days[0].weight, 7);
             EXPECT_EQ(m.days[0].calories, 0);
             EXPECT_EQ(m.days[0].protein, 5);
             // The comma after 0x81 still separates the texts, although 0x81 is a lead byte: in
             // CP932 no trail byte lies below 0x40.
             EXPECT_STREQ(m.days[0].dateNote, "\xFF\xFE\x81");
             EXPECT_STREQ(m.days[0].memo, "\x7F");
         }},
        {"a lone lead byte ends a text", padded(dayZero("0,0,0,3,0,0", {"0,0,0,0,2,0", "x\x82,abc\x82"})), Ok, 0,
         [](const MonthProject& m) {
             EXPECT_STREQ(m.days[0].dateNote, "x\x82");
             EXPECT_STREQ(m.days[0].memo, "abc\x82");
         }},
        {"a 5000-byte body line", padded(dayZero("1,2,3," + std::string(5000, '4'), {})), Ok, 0,
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].bodyFat, 3);
             EXPECT_EQ(m.days[0].intensity, 255);  // INT32_MAX cut to 8 bits
         }},
        {"only separators and blank lines", padded(dayZero(",,//,", {"", "/"})), Ok, 0,
         [](const MonthProject& m) { EXPECT_EQ(m.days[0].intensity, 3); }},
        {"line feeds without carriage returns",
         padded(std::string(kMarker) + "\n2000,3,1,31\n5,6,7,1,0,1\n1,2,3,4,1,1\nN,M\n8,x,2,1,1,1,y\n"), Ok, 0,
         [](const MonthProject& m) {
             EXPECT_EQ(m.month, 3);
             EXPECT_EQ(m.days[0].bodyFat, 7);
             EXPECT_STREQ(m.days[0].memo, "M");
             EXPECT_STREQ(m.days[0].exercises[0].note, "y");
             EXPECT_EQ(m.days[1].height, 0);
         }},

        // Files that end before the last line of day 30: what was read is kept.
        {"the marker line alone, without its line feed", kMarker, Incomplete, 1,
         [](const MonthProject& m) {
             // No month line was reached, so the date comes from the current month and the days
             // hold start values.
             EXPECT_EQ(m.year, 2010);
             EXPECT_EQ(m.month, 7);
             EXPECT_EQ(m.days[0].intensity, 3);
         }},
        {"nothing after the marker line", lines({kMarker}), Incomplete, 2,
         [](const MonthProject& m) { EXPECT_EQ(m.month, 7); }},
        {"a month line alone", lines({kMarker, "2000,3,1,31"}), Incomplete, 3,
         [](const MonthProject& m) {
             EXPECT_EQ(m.month, 3);
             EXPECT_EQ(m.currentDay, 1);
         }},
        {"cut inside a body line", std::string(kMarker) + "\r\n2000,1,0,31\r\n170,6", Incomplete, 3,
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].height, 170);
             // The number may have gone on past the cut. What is there is taken as it stands, so 6
             // is stored.
             EXPECT_EQ(m.days[0].weight, 6);
             EXPECT_EQ(m.days[0].exerciseCount, 0u);
         }},
        {"cut inside a body line that announces exercises",
         std::string(kMarker) + "\r\n2000,1,0,31\r\n170,65,15,3,0,1", Incomplete, 3,
         [](const MonthProject& m) { EXPECT_EQ(m.days[0].exerciseCount, 0u); }},
        {"fewer exercise lines than announced",
         dayZero("0,0,0,3,0,3", {"0,0,0,0,2,0", "NULL,NULL", "1,a,0,0,0,0,NULL", "2,b,0,0,0,0,NULL"}), Incomplete, 8,
         [](const MonthProject& m) {
             ASSERT_EQ(m.days[0].exerciseCount, 2u);
             EXPECT_EQ(m.days[0].exercises[0].number, 1);
             EXPECT_STREQ(m.days[0].exercises[1].name, "b");
         }},
        {"no exercise line of those announced", dayZero("0,0,0,3,0,3", {"0,0,0,0,2,0", "NULL,NULL"}), Incomplete, 6,
         [](const MonthProject& m) { EXPECT_EQ(m.days[0].exerciseCount, 0u); }},
        {"last exercise line without a line break",
         dayZero("0,0,0,3,0,2", {"0,0,0,0,2,0", "NULL,NULL", "1,a,0,0,0,0,NULL"}) + "2,b,1,2,3,4,n", Incomplete, 7,
         [](const MonthProject& m) {
             // The unfinished last line still yields a row, but the file stays Incomplete because
             // the line break is missing.
             ASSERT_EQ(m.days[0].exerciseCount, 2u);
             EXPECT_STREQ(m.days[0].exercises[1].note, "n");
             EXPECT_EQ(m.days[0].exercises[1].sets, 4);
         }},
        {"end-of-file byte after day 1",
         dayZero("170,0,0,3,0,0", {"0,0,0,0,2,0", "NULL,NULL", "171,0,0,3,0,0", "0,0,0,0,2,0",
                                   "NULL,NULL\x1A", "172,0,0,3,0,0"}),
         Incomplete, 8,
         [](const MonthProject& m) {
             EXPECT_EQ(m.days[0].height, 170);
             EXPECT_EQ(m.days[1].height, 171);
             EXPECT_EQ(m.days[2].height, 0);
         }},
        {"end-of-file byte inside the exercise lines",
         dayZero("0,0,0,3,0,2", {"0,0,0,0,2,0", "NULL,NULL", "1,a\x1A,0,0,0,0,NULL", "2,b,0,0,0,0,NULL"}),
         Incomplete, 6,
         [](const MonthProject& m) {
             ASSERT_EQ(m.days[0].exerciseCount, 1u);
             EXPECT_STREQ(m.days[0].exercises[0].name, "a");
         }},
        {"a count beyond the bound in a cut body line", std::string(kMarker) + "\r\n2000,1,0,31\r\n0,0,0,3,0,99999",
         Incomplete, 3, [](const MonthProject& m) { EXPECT_EQ(m.days[0].exerciseCount, 0u); }},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDecodeReport report;
        ASSERT_EQ(decode(c.file, decoded, &report), c.result);
        EXPECT_EQ(report.line, c.line);
        // A refused count leaves no arrays on any day, unlike a cut file, which keeps the rows it
        // has read.
        if (c.result == Corrupt) {
            for (const DayRecord& day : decoded.days) EXPECT_EQ(day.exercises, nullptr);
        }
        expectArraysMatchCounts(decoded);
        if (c.check) c.check(decoded);
    }
}

TEST_F(ProjectFormatTest, AFileAsTheProgramWritesItIsWholeOnlyWithItsLastLineBreak) {
    buildOctober();
    std::string whole = encodeProject(source);
    ProjectDecodeReport report;
    ASSERT_EQ(decode(whole, decoded, &report), ProjectDecodeResult::Ok);
    EXPECT_EQ(report.line, 0);
    // Once the last line of day 30 has its line break, neither an end-of-file byte nor further
    // lines change the result.
    EXPECT_EQ(decode(whole + "\x1A" "junk", decoded), ProjectDecodeResult::Ok);
    EXPECT_EQ(decode(whole + "more lines\r\n", decoded), ProjectDecodeResult::Ok);
    // Without its CR LF, or cut between CR and LF, the last line may have been cut inside.
    for (size_t cut : {1, 2, 5}) {
        SCOPED_TRACE(cut);
        ASSERT_EQ(decode(whole.substr(0, whole.size() - cut), decoded, &report), ProjectDecodeResult::Incomplete);
        EXPECT_EQ(report.line, 96);
    }
    // With CR alone as line end the file is one line, the marker line.
    std::string crOnly;
    for (char ch : whole)
        if (ch != '\n') crOnly += ch;
    // CR bytes are dropped, so without any LF the marker line never ends and no month line is
    // found.
    ASSERT_EQ(decode(crOnly, decoded, &report), ProjectDecodeResult::Incomplete);
    EXPECT_EQ(report.line, 1);
    EXPECT_EQ(decoded.year, 2010);
    EXPECT_EQ(decoded.days[0].height, 0);
}

TEST_F(ProjectFormatTest, TextsCutWhenReadAreCountedWithTheLineOfTheFirst) {
    std::string name(70, 'n');
    std::string file = dayZero("0,0,0,3,0,2", {"0,0,0,0,2,0", std::string(59, 'd') + "," + std::string(255, 'm'),
                                               "1," + name + ",0,0,0,0," + std::string(300, 'x'),
                                               "2," + std::string(59, 'y') + ",0,0,0,0,NULL"});
    ProjectDecodeReport report;
    ASSERT_EQ(decode(padded(file), decoded, &report), ProjectDecodeResult::Ok);
    EXPECT_EQ(report.cutTexts, 2);
    EXPECT_EQ(report.firstCutLine, 6);
    // Cut texts in a cut file are counted as well.
    std::string cut = file.substr(0, file.find("2," + std::string(59, 'y'))) + "2," + name;
    ASSERT_EQ(decode(cut, decoded, &report), ProjectDecodeResult::Incomplete);
    EXPECT_EQ(report.cutTexts, 3);
    EXPECT_EQ(report.line, 7);
    ASSERT_EQ(decode(padded(dayZero("0,0,0,3,0,0", {"0,0,0,0,2,0", "NULL,NULL"})), decoded, &report),
              ProjectDecodeResult::Ok);
    // The report still held the numbers of the reading before, so each decode has to start them
    // again from 0.
    EXPECT_EQ(report.cutTexts, 0);
    EXPECT_EQ(report.firstCutLine, 0);
}

TEST_F(ProjectFormatTest, AFailureLeavesNoArraysBehind) {
    std::string file = dayZero("0,0,0,3,0,2", {"0,0,0,0,2,0", "NULL,NULL", "1", "2",
                                               "0,0,0,3,0,99999"});
    ProjectDecodeReport report;
    EXPECT_EQ(decode(file, decoded, &report), ProjectDecodeResult::Corrupt);
    EXPECT_EQ(report.line, 8);
    for (const DayRecord& day : decoded.days) {
        EXPECT_EQ(day.exercises, nullptr);
        EXPECT_EQ(day.exerciseCount, 0u);
    }
}

// Encodes the filled month and notes where each day's lines begin and end, so that expectReadUpTo
// can work out for any cut which days must be whole, partly read or untouched. The tests cut the
// same file after each line and after each byte.
class CutFileTest : public ProjectFormatTest {
protected:
    void SetUp() override {
        // This override replaces the base version, which pins the date and sets the current month,
        // so it is called by hand before anything is decoded.
        ProjectFormatTest::SetUp();
        buildFilled();
        all = splitLines(encodeProject(source));
        // Index of each day's body line and of its last line (0-based lines of the file).
        int index = 2;
        for (int d = 0; d < kDaySlots; ++d) {
            bodyLine[d] = index;
            // Three fixed lines and one per exercise. Day 0 begins at 2 with three exercises, so
            // it ends at 7 and day 1 begins at 8.
            index += 3 + static_cast<int>(source.days[d].exerciseCount);
            lastLine[d] = index - 1;
        }
        // Five exercises in all give 2 + 93 + 5 = 100 lines. If the encoder wrote another number,
        // every position noted here would be wrong and the tests would blame the decoder.
        ASSERT_EQ(index, static_cast<int>(all.size()));
        // The model for days behind the cut: body values 0 and the other start values.
        resetMonth(start, 2004, 2, 12, 0, 0, 0);
    }
    // A file that holds lines 0..kept-1 whole, and possibly part of line `kept`, reads every
    // day before that line as written, the day it cuts as far as it goes, the rest at start.
    void expectReadUpTo(int kept) {
        expectArraysMatchCounts(decoded);
        // The date is known once the marker and the month line are both whole.
        if (kept >= 2) {
            EXPECT_EQ(decoded.year, 2004);
            EXPECT_EQ(decoded.currentDay, 11);
        }
        for (int d = 0; d < kDaySlots; ++d) {
            SCOPED_TRACE(d);
            const DayRecord& got = decoded.days[d];
            const DayRecord& want = source.days[d];
            // kept is also the 0-based index of the line in which the cut falls, so a day whose
            // last line comes before it was read completely. A day cut in one of its first three
            // lines matches none of the branches and is not compared here.
            if (lastLine[d] < kept) {
                EXPECT_TRUE(sameDay(got, want));
            } else if (bodyLine[d] >= kept + 1) {
                EXPECT_TRUE(sameDay(got, start.days[d]));
            } else if (kept >= bodyLine[d] + 3) {
                // Cut among the exercise lines: those read whole are kept.
                EXPECT_STREQ(got.memo, want.memo);
                uint32_t whole = static_cast<uint32_t>(kept - bodyLine[d] - 3);
                ASSERT_GE(got.exerciseCount, whole);
                // Part of one more exercise line may have given one more row, whose values depend
                // on where it was cut and are not compared.
                ASSERT_LE(got.exerciseCount, whole + 1);
                for (uint32_t i = 0; i < whole; ++i) {
                    EXPECT_EQ(got.exercises[i].number, want.exercises[i].number);
                    EXPECT_STREQ(got.exercises[i].name, want.exercises[i].name);
                    EXPECT_STREQ(got.exercises[i].note, want.exercises[i].note);
                }
            }
        }
    }
    std::vector<std::string> all;
    int bodyLine[kDaySlots];
    int lastLine[kDaySlots];
    MonthProject start{};
};

TEST_F(CutFileTest, CutAtEveryLine) {
    std::string prefix;
    for (int kept = 0; kept <= static_cast<int>(all.size()); ++kept) {
        SCOPED_TRACE(kept);
        // Grows by one whole line per round, so these cuts fall exactly behind a line break.
        if (kept > 0) prefix += all[kept - 1] + "\r\n";
        ProjectDecodeReport report;
        ProjectDecodeResult result = decode(prefix, decoded, &report);
        if (kept == 0) {
            EXPECT_EQ(result, ProjectDecodeResult::NotProject);
        } else if (kept == static_cast<int>(all.size())) {
            ASSERT_EQ(result, ProjectDecodeResult::Ok);
            EXPECT_TRUE(monthsEqual(source, decoded));
        } else {
            ASSERT_EQ(result, ProjectDecodeResult::Incomplete);
            // Everything kept is complete, so the report names the next line, counted from 1, as
            // the one that is missing.
            EXPECT_EQ(report.line, kept + 1);
            expectReadUpTo(kept);
            for (int d = 0; d < kDaySlots; ++d) {
                if (kept >= bodyLine[d] + 3 && kept <= lastLine[d]) {
                    // At a line end there is no half-read exercise, so the count is exact here,
                    // where expectReadUpTo allows one more.
                    EXPECT_EQ(decoded.days[d].exerciseCount, static_cast<uint32_t>(kept - bodyLine[d] - 3)) << d;
                }
            }
        }
    }
}

TEST_F(CutFileTest, CutAtEveryByte) {
    std::string whole = encodeProject(source);
    // The file is recognised as soon as these 23 bytes are there, without a version or a line
    // break.
    const size_t markerFound = std::strlen("[Sthenolog file version");
    int lineOfByte = 0;  // 0-based line that holds the last byte kept
    for (size_t size = 0; size <= whole.size(); ++size) {
        SCOPED_TRACE(size);
        // Moves on when the LF itself is kept. A cut between CR and LF still belongs to the line
        // before.
        if (size > 0 && whole[size - 1] == '\n') ++lineOfByte;
        ProjectDecodeReport report;
        ProjectDecodeResult result = decode(whole.substr(0, size), decoded, &report);
        if (size < markerFound) {
            ASSERT_EQ(result, ProjectDecodeResult::NotProject);
        } else if (size == whole.size()) {
            ASSERT_EQ(result, ProjectDecodeResult::Ok);
        } else {
            ASSERT_EQ(result, ProjectDecodeResult::Incomplete);
            // The cut falls in the line after the last line feed kept.
            ASSERT_EQ(report.line, lineOfByte + 1);
            expectReadUpTo(lineOfByte);
            // Ends at the first size that fails, as the sizes after it would repeat the same
            // failure many times over.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(TextEscape, WritesAndReadsTheEscapes) {
    EXPECT_EQ(escapeText("a#b,c/d", false), "a##b#;c#:d");
    EXPECT_EQ(escapeText("x\r\ny#$", true), "x#$y##$");
    EXPECT_EQ(escapeText("x\r\ny", false), "xy");  // a line break outside the memo is dropped
    // In a memo a lone LF counts as a line break, while a lone CR and the end-of-file byte are
    // dropped. The literal is split because the letter d would otherwise be read as part of the
    // hex escape.
    EXPECT_EQ(escapeText("a\nb\rc\x1A" "d", true), "a#$bcd");
    EXPECT_EQ(escapeText(nullptr, false), "");
    // An "#" that starts no known escape stays, also as the last byte, and "#$" stays outside a
    // memo. Files without escapes are read correctly because of this.
    EXPECT_EQ(unescapeText("a##b#;c#:d#$e#x#", false), "a#b,c/d#$e#x#");
    EXPECT_EQ(unescapeText("a##b#;c#:d#$e#x#", true), "a#b,c/d\r\ne#x#");
    // Read from left to right in pairs: "##", "#;", "##" and then a plain "$". Looking for "#$"
    // first would wrongly find a line break at the end.
    EXPECT_EQ(unescapeText("###;##$", true), "#,#$");
    for (const char* text : {"#", "##", "#;", ",#", "a,/#b", "#$", "末尾#", "ソ#:表"}) {
        // None of these texts has a line break, which would be lost with false, so both modes must
        // return them unchanged. The last one has two characters whose trail byte is 0x5C.
        EXPECT_EQ(unescapeText(escapeText(text, false), false), text) << text;
        EXPECT_EQ(unescapeText(escapeText(text, true), true), text) << text;
    }
}

}  // namespace
