/*
 * Checks the text routines that work on raw bytes in code page 932: parsing and writing numbers,
 * cutting and copying text, reading lines and tokens, comparing two versions of a text and joining
 * paths. Most tests walk a table of inputs and expected results. The reader is opened on a buffer,
 * asked for lines or tokens until it reports the end, and then closed. Its two ways of reading are
 * also compared with each other on random data. Many cases sit where a double-byte character or a
 * CR LF pair would be split.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text.h"

namespace {

struct ParseCase {
    const char* text;
    int32_t expected;
};

TEST(ParseLong, ReadsLikeAtolAndSaturates) {
    // Declared before the table because one case keeps a pointer into this string.
    const std::string manyDigits(5000, '9');
    // Values out of range must stick at the nearest limit instead of wrapping: in 32 bits
    // 4294967296 would wrap to 0 and 4000000000 to a negative number. Parsing stops at the first
    // byte that is no digit, so "0x10" gives 0, and a sign must be followed directly by a digit.
    // Both overloads have to agree on the whole text.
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
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseLong(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(parseLong(c.text, std::strlen(c.text)), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(parseLong(nullptr), 0);
}

// In most cases the bytes past the length would change the result if they were read: "1234" with
// length 2 must give 12, and "  5" with length 2 ends before its digit.
TEST(ParseLong, ReadsNoFurtherThanTheLengthGiven) {
    const struct {
        const char* text;
        size_t length;
        int32_t expected;
    } cases[] = {
        {"1234", 2, 12}, {"  5", 2, 0}, {"-5", 1, 0}, {" \n7", 2, 0}, {"99999999999", 10, INT32_MAX},
        {"42", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLong(c.text, c.length), c.expected) << c.text << " " << c.length;
}

TEST(LowBits, KeepOnlyTheFieldWidth) {
    EXPECT_EQ(lowWord(65536), 0);
    EXPECT_EQ(lowWord(65537), 1);
    EXPECT_EQ(lowWord(-1), 65535);
    EXPECT_EQ(lowByte(256), 0);
    EXPECT_EQ(lowByte(-1), 255);
}

TEST(LeadBytes, FollowCodePage932) {
    // Lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC. The second table includes the
    // neighbours just outside, 0x80, 0xA0, 0xDF and 0xFD, and a half-width kana, 0xB1.
    const unsigned char leads[] = {0x81, 0x82, 0x9F, 0xE0, 0xEA, 0xFC};
    const unsigned char singles[] = {0x00, 0x41, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF};
    for (unsigned char b : leads) EXPECT_TRUE(isLeadByte(b)) << int(b);
    for (unsigned char b : singles) EXPECT_FALSE(isLeadByte(b)) << int(b);
}

// The size counts the terminator, so size 4 leaves three bytes for text. For "ab無題" the byte cut
// then ends in the lead byte 0x96 alone, while the whole cut drops it and keeps "ab".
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
    // With size 0 there is no room even for a terminator, so nothing may be written.
    char untouched[2] = {'x', 'y'};
    copyText(untouched, 0, "abc");
    copyTextWhole(untouched, 0, "abc");
    EXPECT_EQ(untouched[0], 'x');
    char target[4] = "zz";
    copyTextWhole(target, sizeof target, nullptr);
    EXPECT_STREQ(target, "");
}

struct ReadLine {
    std::string text;
    bool hadBreak;
};

// Every line the reader hands out, as text and whether a line feed ended it.
std::vector<ReadLine> readAllLines(const char* data, size_t size) {
    std::vector<ReadLine> out;
    TextReader reader;
    openTextReader(reader, data, size);
    const char* line = nullptr;
    size_t length = 0;
    bool hadBreak = false;
    TextRead read;
    while ((read = nextTextLine(reader, line, length, hadBreak)) == TextRead::Line)
        out.push_back({std::string(line, length), hadBreak});
    EXPECT_EQ(read, TextRead::End);
    closeTextReader(reader);
    return out;
}

TEST(TextReader, DropsCarriageReturnsAndStopsAtEndOfFileByte) {
    struct Case {
        std::string data;
        std::vector<ReadLine> lines;
    };
    const std::string longLine(5000, 'c');
    // CR bytes vanish wherever they stand, so "c/d\rx" reads as "c/dx", and only a line feed ends
    // a line. Byte 0x1A ends the file and hides what follows. A zero byte stays part of the line
    // here, although splitTokens stops at one.
    const Case cases[] = {
        {"a,b\r\n\r\nc/d\rx\n\x1A" "after\n", {{"a,b", true}, {"", true}, {"c/dx", true}}},
        {"", {}},
        {"\x1A" "abc\n", {}},
        {"\n", {{"", true}}},
        {"x\r\r\n\r\r", {{"x", true}}},  // CR bytes alone after the last line feed are no line
        {"x\n\ry", {{"x", true}, {"y", false}}},
        {"a\r\rb\r\n\rc", {{"ab", true}, {"c", false}}},
        {"a\rb\n" + longLine + "\rd\r\n", {{"ab", true}, {longLine + "d", true}}},
        {std::string("a\0b\r\n", 5), {{std::string("a\0b", 3), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.substr(0, 40));
        std::vector<ReadLine> lines = readAllLines(c.data.data(), c.data.size());
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
            EXPECT_EQ(lines[i].hadBreak, c.lines[i].hadBreak) << i;
        }
    }
    EXPECT_TRUE(readAllLines(nullptr, 10).empty());
}

// Collects what nextTokens finds, with maxTokens at most 7, the size of the array. A line without
// tokens still adds an empty entry, so the result can be compared line by line. At the end the
// count must be back at 0, not left over from the last line.
std::vector<std::vector<std::string>> tokensOfEachLine(const std::vector<char>& image, int maxTokens) {
    std::vector<std::vector<std::string>> out;
    TextReader reader;
    openTextReader(reader, image.data(), image.size());
    TextToken tokens[7];
    int count = 0;
    TextRead read;
    while ((read = nextTokens(reader, tokens, maxTokens, count)) == TextRead::Line) {
        out.emplace_back();
        for (int i = 0; i < count; ++i) out.back().emplace_back(tokens[i].text, tokens[i].length);
    }
    EXPECT_EQ(read, TextRead::End);
    EXPECT_EQ(count, 0);
    closeTextReader(reader);
    return out;
}

TEST(TextReader, TokensOfEachLineAreThoseOfItsText) {
    // Tokens longer than eight bytes, up to the very end of the image, and a line with a
    // CR inside a token.
    std::string text = "abcdefghij,1234567890123\r\nx,ab\rcdefghijklm/z\nnopqrstuvwxyz";
    std::vector<std::vector<std::string>> expected = {
        {"abcdefghij", "1234567890123"}, {"x", "abcdefghijklm", "z"}, {"nopqrstuvwxyz"}};
    EXPECT_EQ(tokensOfEachLine(std::vector<char>(text.begin(), text.end()), 7), expected);

    // Random images, each in a buffer of its exact size so that AddressSanitizer reports a
    // read past its end: the tokens must be those that splitTokens finds in nextTextLine's
    // lines.
    std::mt19937 random(7);
    // These are the bytes the reader or the splitter treats specially, plus a few ordinary ones.
    // Half of the image bytes on average are 'a', so that longer tokens turn up. The fixed seed
    // repeats the same images on each run.
    const char bytes[] = {',', '/', '\r', '\n', '\0', '\x1A', '#', '\x82', ' ', '5'};
    for (int round = 0; round < 5000; ++round) {
        std::vector<char> image(random() % 64);
        for (char& byte : image) byte = random() % 2 ? 'a' : bytes[random() % sizeof bytes];
        int maxTokens = 1 + static_cast<int>(random() % 7);

        std::vector<std::vector<std::string>> fromLines;
        TextReader reader;
        openTextReader(reader, image.data(), image.size());
        const char* line = nullptr;
        size_t length = 0;
        bool hadBreak = false;
        // Two steps serve as the reference for nextTokens: take the line without its CR bytes,
        // then split it. A zero byte therefore ends the tokens of its line but not the reading of
        // later lines.
        while (nextTextLine(reader, line, length, hadBreak) == TextRead::Line) {
            TextToken tokens[7];
            int count = splitTokens(line, length, tokens, maxTokens);
            fromLines.emplace_back();
            for (int i = 0; i < count; ++i) fromLines.back().emplace_back(tokens[i].text, tokens[i].length);
        }
        closeTextReader(reader);
        ASSERT_EQ(tokensOfEachLine(image, maxTokens), fromLines)
            << "round " << round << ": " << std::string(image.begin(), image.end());
    }
}

TEST(SplitTokens, SkipsRunsOfSeparatorsAndStopsAtTheLimit) {
    struct Case {
        std::string line;
        size_t length;  // of the line handed over; the bytes after it are not read
        int maxTokens;
        std::vector<std::string> tokens;
    };
    // The limit drops the rest of the line: with 3 tokens allowed, "d" is lost. The length may
    // also fall inside a token, as in "12,34" with length 4, which gives "12" and "3".
    const Case cases[] = {
        {",,/a,/,b//c,d", 13, 3, {"a", "b", "c"}},
        {",,/a,/,b//c,d", 13, 7, {"a", "b", "c", "d"}},
        {",/,,/", 5, 3, {}},
        {"", 0, 3, {}},
        {"12,34", 4, 7, {"12", "3"}},
        {"12,34", 3, 7, {"12"}},
        {std::string("ab,c\0d,e", 8), 8, 7, {"ab", "c"}},  // a zero byte ends the line
        {std::string(",\0x", 3), 3, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TextToken tokens[7];
        int count = splitTokens(c.line.data(), c.length, tokens, c.maxTokens);
        ASSERT_EQ(count, static_cast<int>(c.tokens.size()));
        for (int i = 0; i < count; ++i) EXPECT_EQ(std::string(tokens[i].text, tokens[i].length), c.tokens[i]);
    }
}

TEST(WriteDecimal, WritesAsPercentDPrints) {
    struct Case {
        int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {10, "10"}, {-10, "-10"}, {65535, "65535"},
        {1000000000, "1000000000"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        // The return value points just past the last character written. The longest result,
        // "-2147483648", has 11 characters, so a filler byte is left at that place to show that no
        // terminator was added. INT32_MIN is the special case, as its positive counterpart does
        // not fit in 32 bits.
        char* end = writeDecimal(buffer, c.value);
        EXPECT_EQ(std::string(buffer, end), c.text);
        EXPECT_EQ(*end, 'x');  // no terminator
    }
}

}  // namespace

namespace {

// "あ" and "ソ" (second byte 0x5C) in code page 932.
const std::string kA = "\x82\xA0";
const std::string kSo = "\x83\x5C";

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace

// The result is a number of bytes, at most the room given. For "a" and 35 double-byte characters,
// room 58 gives 1 + 28 * 2 = 57, because the next character would reach 59. A CR LF pair counts as
// one unit, so "ab\r\ncd" with room 3 stops at 2, while a lone CR may end the cut.
TEST(WholeCharactersFitting, NeverSplitsADoubleByteCharacterOrALineBreak) {
    const struct {
        std::string text;
        size_t room;
        size_t expected;
    } cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"abc", 0, 0},
        {kA + kA, 3, 2},
        {kA + kA, 4, 4},
        {"a" + repeat(kA, 35), 58, 57},
        {"a" + repeat(kA, 35), 59, 59},
        {kSo + "\\", 2, 2},
        {"ab\r\ncd", 3, 2},
        {"ab\r\ncd", 4, 4},
        {"ab\rcd", 3, 3},
        {"\x82", 1, 1},    // a lead byte that ends the text stands alone
        {"\x82" "a", 1, 0},  // with a byte after it, it takes that byte
        {"", 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeCharactersFitting(c.text.data(), c.text.size(), c.room), c.expected)
            << c.text << " in " << c.room;
}

TEST(KeepDigits, DropsEverythingButDigits) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"-5", "5"}, {"12 34", "1234"}, {"abc", ""}, {"", ""}, {"0x1F", "01"},
        {"\x82\x4F" "7", "7"},  // a full-width digit is no digit of the field
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The digits are moved together in place and the new length is returned, so the string
        // must be shortened to it. Dropping bytes singly works for double-byte text because second
        // bytes in code page 932 start at 0x40, above the digits.
        text.resize(keepDigits(&text[0], text.size()));
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// The prefix is matched first and the suffix gets what remains: from "aa" to "aaa" the prefix
// takes both bytes and the suffix is 0. In the last case the bytes "\nb" are common to both ends,
// but starting there would split the new CR LF, so the suffix shrinks to 1 and "\n" counts as
// replaced by "\r\n".
TEST(ChangedSpan, FindsWhatAnEditPutInOnWholeCharacters) {
    const struct {
        std::string before, after;
        size_t prefix, suffix;
    } cases[] = {
        {"abc", "abXYc", 2, 1},
        {"", "xyz", 0, 0},
        {"abc", "abc", 3, 0},
        {"abc", "ab", 2, 0},
        {"aa", "aaa", 2, 0},
        // "い" and "う" share their first byte: the common start ends before both.
        {kA + "\x82\xA2", kA + "\x82\xA4\x82\xA2", 2, 2},
        // The common end would begin on the second byte of "ソ" (0x5C, like a backslash).
        {"x\\", "x" + kSo + "\\", 1, 1},
        {"a\r\nb", "a\r\nXb", 3, 1},
        {"a\nb", "a\r\nb", 1, 1},  // a CR put before an LF makes one line break of both
    };
    for (const auto& c : cases) {
        ChangedSpan span = changedSpan(c.before.data(), c.before.size(), c.after.data(), c.after.size());
        EXPECT_EQ(span.prefix, c.prefix) << c.before << " -> " << c.after;
        EXPECT_EQ(span.suffix, c.suffix) << c.before << " -> " << c.after;
        // Without this bound the two parts could overlap in the shorter text, and the length of
        // the changed middle would come out negative.
        EXPECT_LE(span.prefix + span.suffix, std::min(c.before.size(), c.after.size()));
    }
}

TEST(JoinPath, OneBackslashBetweenFolderAndNameAndNothingThatDoesNotFit) {
    const std::string deep = "C:\\" + std::string(246, 'd');  // 249 bytes
    const struct {
        std::string folder;
        const char* name;
        size_t size;
        bool fits;
        // The size must cover the terminator: "C:\abc\x" needs 8 + 1 = 9 bytes and just fits,
        // while the 249-byte folder with "setting.ini" needs 249 + 1 + 11 + 1 = 262, more than
        // 260. "T:\" already ends in a backslash and gets no second one. The folder ending in "ソ"
        // does get one, since its last byte 0x5C is half of a character.
        std::string expected;
    } cases[] = {
        {"C:\\data", "project", 260, true, "C:\\data\\project"},
        {"T:\\", "project", 260, true, "T:\\project"},
        {"C:\\" + kSo, "setting.ini", 260, true, "C:\\" + kSo + "\\setting.ini"},
        {deep, "setting.ini", 260, false, ""},
        {deep, "project", 260, true, deep + "\\project"},
        {"C:\\abc", "x", 9, true, "C:\\abc\\x"},
        {"C:\\abc", "xy", 9, false, ""},
    };
    for (const auto& c : cases) {
        char out[300];
        std::memset(out, 'z', sizeof out);
        EXPECT_EQ(joinPath(out, c.size, c.folder.c_str(), c.name), c.fits) << c.folder << " + " << c.name;
        // The buffer was filled with 'z', so a path that does not fit must still leave a
        // terminated, empty string.
        EXPECT_EQ(std::string(out), c.expected) << c.folder << " + " << c.name;
    }
}
