#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "text.h"

namespace {

struct ParseCase {
    const char* text;
    int32_t expected;
};

TEST(ParseLong, ReadsLikeAtolAndSaturates) {
    const std::string manyDigits(5000, '9');
    const ParseCase cases[] = {
        {"", 0},
        {"0", 0},
        {"42", 42},
        {"  12", 12},
        {"\t\t-7", -7},
        {" \n\v\f\r3", 3},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"- 3", 0},
        {"1 2", 1},
        {"0x10", 0},
        {"00012", 12},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"4294967296", INT32_MAX},
        {"4000000000", INT32_MAX},
        {"99999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {manyDigits.c_str(), INT32_MAX},
        {"\xFF" "5", 0},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseLong(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(parseLong(nullptr), 0);
}

TEST(LowBits, KeepOnlyTheFieldWidth) {
    EXPECT_EQ(lowWord(65536), 0);
    EXPECT_EQ(lowWord(65537), 1);
    EXPECT_EQ(lowWord(-1), 65535);
    EXPECT_EQ(lowByte(256), 0);
    EXPECT_EQ(lowByte(-1), 255);
}

TEST(LeadBytes, FollowCodePage932) {
    const unsigned char leads[] = {0x81, 0x82, 0x9F, 0xE0, 0xEA, 0xFC};
    const unsigned char singles[] = {0x00, 0x41, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF};
    for (unsigned char b : leads) EXPECT_TRUE(isLeadByte(b)) << int(b);
    for (unsigned char b : singles) EXPECT_FALSE(isLeadByte(b)) << int(b);
}

struct CopyCase {
    const char* source;
    size_t size;
    const char* byteCut;   // copyText
    const char* wholeCut;  // copyTextWhole
};

TEST(CopyText, CutsToTheBufferAndTerminates) {
    const CopyCase cases[] = {
        {"abcdef", 4, "abc", "abc"},
        {"abc", 4, "abc", "abc"},
        {"abc", 1, "", ""},
        {"ab無題", 4, "ab\x96", "ab"},
        {"ab無題", 5, "ab無", "ab無"},
        {"ab無題", 6, "ab無\x91", "ab無"},
        {"ab無題", 7, "ab無題", "ab無題"},
        {"ab\x82", 10, "ab\x82", "ab\x82"},  // a lone lead byte that fits stays
        {"\xB1\xB2\xB3", 3, "\xB1\xB2", "\xB1\xB2"},  // half-width kana are single bytes
        {"Ｔバー", 2, "\x82", ""},
    };
    for (const CopyCase& c : cases) {
        char target[16];
        std::memset(target, 'x', sizeof target);
        copyText(target, c.size, c.source);
        EXPECT_STREQ(target, c.byteCut) << c.source << " size " << c.size;
        std::memset(target, 'x', sizeof target);
        copyTextWhole(target, c.size, c.source);
        EXPECT_STREQ(target, c.wholeCut) << c.source << " size " << c.size;
    }
    char untouched[2] = {'x', 'y'};
    copyText(untouched, 0, "abc");
    copyTextWhole(untouched, 0, "abc");
    EXPECT_EQ(untouched[0], 'x');
    char target[4] = "zz";
    copyTextWhole(target, sizeof target, nullptr);
    EXPECT_STREQ(target, "");
}

TEST(TextLines, DropCarriageReturnsAndStopAtEndOfFileByte) {
    const char data[] = "a,b\r\n\r\nc/d\rx\n\x1A" "after\n";
    TextLines lines;
    ASSERT_TRUE(openTextLines(lines, data, sizeof data - 1));
    char* line = nullptr;
    size_t length = 0;
    bool hadBreak = false;
    char* tokens[4];

    ASSERT_TRUE(nextTextLine(lines, line, length, hadBreak));
    EXPECT_TRUE(hadBreak);
    ASSERT_EQ(splitTokens(line, tokens, 4), 2);
    EXPECT_STREQ(tokens[0], "a");
    EXPECT_STREQ(tokens[1], "b");

    ASSERT_TRUE(nextTextLine(lines, line, length, hadBreak));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(splitTokens(line, tokens, 4), 0);

    ASSERT_TRUE(nextTextLine(lines, line, length, hadBreak));
    ASSERT_EQ(splitTokens(line, tokens, 4), 2);
    EXPECT_STREQ(tokens[0], "c");
    EXPECT_STREQ(tokens[1], "dx");

    EXPECT_FALSE(nextTextLine(lines, line, length, hadBreak));
    closeTextLines(lines);
}

TEST(SplitTokens, SkipsRunsOfSeparatorsAndStopsAtTheLimit) {
    char line[] = ",,/a,/,b//c,d";
    char* tokens[3];
    ASSERT_EQ(splitTokens(line, tokens, 3), 3);
    EXPECT_STREQ(tokens[0], "a");
    EXPECT_STREQ(tokens[1], "b");
    EXPECT_STREQ(tokens[2], "c");
    char separatorsOnly[] = ",/,,/";
    EXPECT_EQ(splitTokens(separatorsOnly, tokens, 3), 0);
}

}  // namespace
