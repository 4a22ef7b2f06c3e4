#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template_format.h"

namespace {

TemplateRow row(std::initializer_list<const char*> cells) {
    TemplateRow r;
    int i = 0;
    for (const char* cell : cells) r.cells[i++] = cell;
    r.cellCount = i;
    return r;
}

std::vector<TemplateRow> decoded(const std::string& bytes) {
    std::vector<TemplateRow> rows;
    EXPECT_EQ(decodeTemplate(bytes.data(), bytes.size(), rows), TemplateDecodeResult::Ok);
    return rows;
}

// The count is compared apart from the texts because a cell read as empty and a cell that was
// never read look alike: {"8"} expects a count of 1 and empty cells after it.
void expectCells(const TemplateRow& r, std::initializer_list<const char*> cells) {
    int i = 0;
    for (const char* cell : cells) {
        EXPECT_EQ(r.cells[i], cell) << "column " << i;
        ++i;
    }
    EXPECT_EQ(r.cellCount, i);
    for (; i < kExerciseColumns; ++i) EXPECT_EQ(r.cells[i], "") << "column " << i;
}

TEST(TemplateFormat, EmptyListAndEmptyFile) {
    EXPECT_EQ(encodeTemplate({}), "");
    EXPECT_TRUE(decoded("").empty());
    EXPECT_TRUE(decoded("\r\n\r\n,,/\r\n").empty());
    // The vector starts with a row in it, so the decode has to clear it even when given no bytes.
    std::vector<TemplateRow> rows = {row({"1"})};
    EXPECT_EQ(decodeTemplate(nullptr, 0, rows), TemplateDecodeResult::Ok);
    EXPECT_TRUE(rows.empty());
}

TEST(TemplateFormat, EncodesTheCellsAsTheListHoldsThem) {
    struct Case {
        TemplateRow row;
        const char* line;
    };
    std::string longName(70, 'n');
    // Number columns are parsed, not copied: "12a" is written as 12. The fourth to sixth cells
    // keep their low 16 bits, so -1 becomes 65535 and 70000 becomes 70000 - 65536 = 4464. In texts
    // a comma turns into #;, a slash into #: and # into ##. An empty text and the word NULL are
    // written alike.
    const Case cases[] = {
        {row({"3", "ダンベルフライ", "胸筋郡", "14", "12", "3", ""}), "3,ダンベルフライ,胸筋郡,14,12,3,NULL"},
        {row({"12a", "x", "前腕", "65536", "65537", "-1", "n"}), "12,x,前腕,0,1,65535,n"},
        {row({" -4", "x", "前腕", "abc", "", "70000", "NULL"}), "-4,x,前腕,0,0,4464,NULL"},
        {row({"", "", "", "", "", "", ""}), "0,NULL,NULL,0,0,0,NULL"},
        {row({"1", "a,b/c#d", "x", "1", "1", "1", "#$,/"}), "1,a#;b#:c##d,x,1,1,1,##$#;#:"},
        {row({"1", longName.c_str(), "x", "1", "1", "1", "y"}),
         "1,nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn,x,1,1,1,y"},
    };
    for (const Case& c : cases) EXPECT_EQ(encodeTemplate({c.row}), std::string(c.line) + "\r\n");
    EXPECT_EQ(encodeTemplate({cases[0].row, cases[1].row}),
              std::string(cases[0].line) + "\r\n" + cases[1].line + "\r\n");
}

TEST(TemplateFormat, TextsAreCutAtWholeCharacters) {
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "あ";
    std::vector<TemplateRow> rows = decoded(encodeTemplate({row({"1", wide.c_str(), wide.c_str(), "0", "0", "0",
                                                                 wide.c_str()})}));
    ASSERT_EQ(rows.size(), 1u);
    // The name keeps up to 59 bytes, so 29 two-byte characters make 58 and the last byte stays
    // unused. Limits of 259 and 255 give 258 and 254 the same way.
    EXPECT_EQ(rows[0].cells[1], wide.substr(0, 58));
    EXPECT_EQ(rows[0].cells[2], wide.substr(0, 258));
    EXPECT_EQ(rows[0].cells[6], wide.substr(0, 254));
}

TEST(TemplateFormat, CellsAreCutAsTheyAreRead) {
    // Cut to what the list keeps of each cell, after the escapes are undone, never inside a
    // double-byte character, however long the token.
    std::string wide;
    for (int i = 0; i < 20000; ++i) wide += "あ";
    std::string escapes;
    for (int i = 0; i < 300; ++i) escapes += "##";
    // The leading "a" makes 29 double-byte characters end exactly at the name's 59 bytes. In the
    // last cell the cut at 254 is final: the comma and "tail" later in the token must not fill the
    // byte left over. The second row's last token is 256 bytes long, but #; decodes to one comma,
    // so all 255 bytes fit.
    std::vector<TemplateRow> rows = decoded(std::string(5000, '7') + "," + "a" + wide + "," + escapes + ",1,2,3," +
                                            wide + "#;tail\r\n" + "1,x,y,1,1,1," + std::string(254, 'n') + "#;\r\n");
    ASSERT_EQ(rows.size(), 2u);
    expectCells(rows[0], {std::string(259, '7').c_str(), ("a" + wide.substr(0, 58)).c_str(),
                          std::string(259, '#').c_str(), "1", "2", "3", wide.substr(0, 254).c_str()});
    EXPECT_EQ(rows[1].cells[6], std::string(254, 'n') + ",");
}

// A cell one byte below what its buffer keeps, exactly that long and one byte longer: kept
// whole, kept whole, cut by the one byte; in the file written and in the rows read.
TEST(TemplateFormat, ACellAsLongAsItsBufferIsKeptAndOneByteMoreIsCut) {
    struct Case {
        int column;
        size_t kept;  // bytes the list keeps of the cell
    } cases[] = {{0, 259}, {1, 59}, {2, 259}, {3, 259}, {6, 255}};
    for (const Case& c : cases) {
        for (size_t length : {c.kept - 1, c.kept, c.kept + 1}) {
            SCOPED_TRACE("column " + std::to_string(c.column) + ", " + std::to_string(length) + " bytes");
            std::string cell(length, '7');
            std::string expected(length <= c.kept ? length : c.kept, '7');
            std::string cells[kExerciseColumns] = {"1", "x", "y", "1", "1", "1", "z"};
            cells[c.column] = cell;
            std::string line;
            for (int i = 0; i < kExerciseColumns; ++i) line += (i ? "," : "") + cells[i];
            std::vector<TemplateRow> rows = decoded(line + "\r\n");
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].cells[c.column], expected);
            // Written: the text cells are cut to the same size (the numbers are written as numbers).
            if (c.column == 1 || c.column == 2 || c.column == 6) {
                TemplateRow written = row({"1", "x", "y", "1", "1", "1", "z"});
                written.cells[c.column] = cell;
                std::vector<TemplateRow> back = decoded(encodeTemplate({written}));
                ASSERT_EQ(back.size(), 1u);
                EXPECT_EQ(back[0].cells[c.column], expected);
                EXPECT_EQ(encodeTemplate({written}).size(), line.size() + 2 - (length - expected.size()));
            }
        }
    }
}

TEST(TemplateFormat, ReadingStopsAtTheRowPastTheBound) {
    // One row below the bound, at it and one past it.
    for (size_t count : {kMaxTemplateRows - 1, kMaxTemplateRows, kMaxTemplateRows + 1}) {
        std::string file;
        for (size_t i = 0; i < count; ++i) file += "1,a,胸筋郡,1,1,1,NULL\r\n";
        std::vector<TemplateRow> rows = {row({"9"})};
        TemplateDecodeResult result = decodeTemplate(file.data(), file.size(), rows);
        EXPECT_EQ(result, count <= 10000 ? TemplateDecodeResult::Ok : TemplateDecodeResult::TooManyRows) << count;
        EXPECT_EQ(rows.size(), count <= 10000 ? count : 0u) << count;
    }

    std::string rows10000;
    for (int i = 0; i < 10000; ++i) rows10000 += "1,a,胸筋郡,1,1,1,NULL\r\n\r\n";
    std::vector<TemplateRow> rows;
    EXPECT_EQ(decodeTemplate(rows10000.data(), rows10000.size(), rows), TemplateDecodeResult::Ok);
    EXPECT_EQ(rows.size(), 10000u);
    // Blank lines after the last row are no rows.
    std::string blankAfter = rows10000 + ",,\r\n\r\n";
    EXPECT_EQ(decodeTemplate(blankAfter.data(), blankAfter.size(), rows), TemplateDecodeResult::Ok);
    EXPECT_EQ(rows.size(), 10000u);
    // Five million rows: reading stops at row 10,001 and keeps none.
    std::string many;
    for (int i = 0; i < 5000000; ++i) many += "1,a\n";
    EXPECT_EQ(decodeTemplate(many.data(), many.size(), rows), TemplateDecodeResult::TooManyRows);
    EXPECT_TRUE(rows.empty());
    EXPECT_LE(rows.capacity(), 20000u);
}

TEST(TemplateFormat, ReadsTheOneLineFile) {
    std::vector<TemplateRow> rows = decoded("1,スクワット,大腿四頭筋,100,8,5,NULL\r\n");
    ASSERT_EQ(rows.size(), 1u);
    expectCells(rows[0], {"1", "スクワット", "大腿四頭筋", "100", "8", "5", ""});
}

TEST(TemplateFormat, LineRules) {
    // A blank line adds no row; tokens past the seventh are ignored; NULL is empty anywhere;
    // a short line gives as many cells as it has; a last line may lack its line break.
    std::vector<TemplateRow> rows =
        decoded("1,a,前腕,1,2,3,x\r\n\r\n2,b,下腿,4,5,6,y,extra,more\r\nNULL,NULL,NULL\r\n7,c\n8\x1A" "9,d\r\n");
    // The fifth row is "8" alone, because byte 0x1A ends the file. The literal is split after it
    // since the 9 would otherwise count as a further hex digit.
    ASSERT_EQ(rows.size(), 5u);
    expectCells(rows[0], {"1", "a", "前腕", "1", "2", "3", "x"});
    expectCells(rows[1], {"2", "b", "下腿", "4", "5", "6", "y"});
    expectCells(rows[2], {"", "", ""});
    expectCells(rows[3], {"7", "c"});
    expectCells(rows[4], {"8"});
}

TEST(TemplateFormat, PlainFilesOfOtherWritersShift) {
    // A slash in the name splits it: the rest moves one column right and the last is lost.
    std::vector<TemplateRow> rows = decoded("1,Bench/Press,胸筋郡,60,10,3,NULL\r\n");
    ASSERT_EQ(rows.size(), 1u);
    expectCells(rows[0], {"1", "Bench", "Press", "胸筋郡", "60", "10", "3"});
    // An empty name written as nothing: the body part lands in the name cell.
    rows = decoded("1,,胸筋郡,60,10,3,NULL\r\n");
    ASSERT_EQ(rows.size(), 1u);
    expectCells(rows[0], {"1", "胸筋郡", "60", "10", "3", ""});
    // A plain "#" stays as it is.
    rows = decoded("1,C#x,#,1,1,1,#$\r\n");
    ASSERT_EQ(rows.size(), 1u);
    expectCells(rows[0], {"1", "C#x", "#", "1", "1", "1", "#$"});
}

// Holds for rows already in the form the encoder writes: an empty number cell, for example, would
// come back as "0". The texts include characters whose second byte is a backslash, a run of # that
// must be undone in pairs from the left, and one that merely starts with NULL.
TEST(TemplateFormat, EscapedRowsRoundTrip) {
    std::vector<TemplateRow> rows = {
        row({"1", "a,b/c#d", "胸筋郡", "60", "10", "3", "左/右, ##;"}),
        row({"2", "", "", "0", "0", "0", ""}),
        row({"-3", "ソフト表示", "その他", "65535", "1", "2", "#"}),
        row({"4", "Ｔバーローイング", "背筋郡", "40", "8", "4", "NULLではない"}),
    };
    for (TemplateRow& r : rows) r.cellCount = kExerciseColumns;
    std::string encoded = encodeTemplate(rows);
    std::vector<TemplateRow> back = decoded(encoded);
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].cellCount, kExerciseColumns);
        for (int c = 0; c < kExerciseColumns; ++c) EXPECT_EQ(back[i].cells[c], rows[i].cells[c]) << c;
    }
    EXPECT_EQ(encodeTemplate(back), encoded);
}

}  // namespace
