// The conversion between CP932 and UTF-8, natively (iconv) and under Wine
// (MultiByteToWideChar): the same characters and the same stand-ins on both. The expected
// UTF-8 is written with the code points of the characters, not taken from a converter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar_math.h"
#include "catalog.h"
#include "platform/text_convert.h"
#include "read/diary_texts.h"

namespace {

struct Pair {
    const char* what;
    std::string cp932;
    std::string utf8;
    std::string back = "";  // the CP932 the UTF-8 gives back, when not `cp932`
};

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
        out += ' ';
    }
    return out;
}

TEST(TextConvert, CharactersOfTheDiaryComeOutAsTheirCodePoints) {
    const Pair pairs[] = {
        {"ASCII with the backslash and the tilde", "a\\b~c", "a\\b~c"},
        {"half-width katakana (U+FF71)", "\xB1", "\xEF\xBD\xB1"},
        {"ソ with trail byte 0x5C (U+30BD)", "\x83\x5C", "\xE3\x82\xBD"},
        {"表 with trail byte 0x5C (U+8868)", "\x95\x5C", "\xE8\xA1\xA8"},
        {"NEC row 13 ① (U+2460)", "\x87\x40", "\xE2\x91\xA0"},
        {"NEC row 13 ㈱ (U+3231)", "\x87\x8A", "\xE3\x88\xB1"},
        {"IBM extension 纊 (U+7E8A), trail byte 0x5C", "\xFA\x5C", "\xE7\xBA\x8A"},
        {"NEC-selected IBM extension 纊 (U+7E8A), written back as the IBM one", "\xED\x40",
         "\xE7\xBA\x8A", "\xFA\x5C"},
        {"IBM extension ⅰ (U+2170)", "\xFA\x40", "\xE2\x85\xB0"},
        {"IBM extension 髙 (U+9AD9)", "\xFB\xFC", "\xE9\xAB\x99"},
        {"full-width backslash (U+FF3C)", "\x81\x5F", "\xEF\xBC\xBC"},
        {"full-width tilde (U+FF5E)", "\x81\x60", "\xEF\xBD\x9E"},
        {"parallel (U+2225)", "\x81\x61", "\xE2\x88\xA5"},
        {"full-width minus (U+FF0D)", "\x81\x7C", "\xEF\xBC\x8D"},
        {"the Greek beta of the marker (U+03B2)", "\x83\xC0", "\xCE\xB2"},
        {"胸筋郡 (U+80F8 U+7B4B U+90E1)", "\x8B\xB9\x8B\xD8\x8C\x53", "\xE8\x83\xB8\xE7\xAD\x8B\xE9\x83\xA1"},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(hexOf(cp932ToUtf8(pair.cp932)), hexOf(pair.utf8)) << pair.what;
        size_t missing = 0;
        EXPECT_EQ(hexOf(utf8ToCp932(pair.utf8, &missing)), hexOf(pair.back.empty() ? pair.cp932 : pair.back))
            << pair.what;
        EXPECT_EQ(missing, 0u) << pair.what;
    }
}

TEST(TextConvert, WhatCodePage932DoesNotDefineBecomesOneReplacementPerUnit) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const Pair pairs[] = {
        {"single bytes without a character", "a\x80" "b\xA0" "c\xFD\xFE\xFF", "a" + r + "b" + r + "c" + r + r + r},
        {"an unassigned pair", "x\x85\x40y", "x" + r + "y"},
        {"a lead byte at the end", "ab\x81", "ab" + r},
        {"a lead byte before a byte that is no trail byte", "\x81 z", r + " z"},
        {"a lead byte before DEL", "\x81\x7F", r + "\x7F"},
        {"a bad pair between good ones", "\x83\x5C\x85\x40\x83\x5C", "\xE3\x82\xBD" + r + "\xE3\x82\xBD"},
    };
    for (const Pair& pair : pairs) EXPECT_EQ(hexOf(cp932ToUtf8(pair.cp932)), hexOf(pair.utf8)) << pair.what;
}

// The diary's vocabulary as the report holds it: UTF-8 that goes to CP932 and back unchanged,
// and is the core's own text (CP932 where the core is built with the CP932 execution
// character set, UTF-8 where it is not).
TEST(TextConvert, EveryCatalogTextIsTheUtf8OfTheCoresText) {
    const DiaryTexts& texts = diaryTexts();
    std::vector<std::pair<const std::string*, const char*>> pairs;
    auto add = [&pairs](const std::string* ours, const char* const* core, int count) {
        for (int i = 0; i < count; ++i) pairs.emplace_back(&ours[i], core[i]);
    };
    add(texts.bodyParts, kBodyPartNames, kBodyPartCount);
    add(texts.exerciseNames, kExerciseNames, kExerciseNameCount);
    add(texts.namePrefixes, kNamePrefixes, kPrefixCount);
    add(texts.targetGroups, kTargetGroupNames, kTargetGroupCount);
    add(texts.intensities, kIntensityNames, kIntensityCount);
    add(texts.conditions, kConditionNames, kConditionCount);
    add(texts.supplements, kSupplementNames, kSupplementCount);
    add(texts.weekdays, kWeekdayNames, 7);
    for (const auto& pair : pairs) {
        const std::string& utf8 = *pair.first;
        EXPECT_EQ(validUtf8(utf8), utf8) << pair.second;
        EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << utf8;
        size_t missing = 0;
        std::string cp932 = utf8ToCp932(utf8, &missing);
        EXPECT_EQ(missing, 0u) << utf8;
        EXPECT_EQ(cp932ToUtf8(cp932), utf8);
        EXPECT_TRUE(pair.second == utf8 || pair.second == cp932) << utf8;
    }
    EXPECT_EQ(bodyPartText(3), "\xE8\x83\xB8\xE7\xAD\x8B\xE9\x83\xA1");  // 胸筋郡
    EXPECT_EQ(bodyPartText(11), bodyPartText(0));
    EXPECT_EQ(texts.weekdays[0], "\xE6\x97\xA5");  // 日
    // Ｔ of Ｔバーローイング is the full-width letter U+FF34.
    EXPECT_EQ(texts.exerciseNames[24].substr(0, 3), "\xEF\xBC\xB4");
}

// Every unit of CP932, one byte or two: where decodeFileText says its UTF-8 form gives the
// bytes back, utf8ToCp932 does; the twins and the bytes CP932 does not define it marks.
TEST(TextConvert, AFileTextIsMarkedWhereItsUtf8DoesNotGiveItsBytesBack) {
    size_t exact = 0;
    std::string utf8;
    auto check = [&](const std::string& bytes) {
        if (!decodeFileText(bytes.data(), bytes.size(), utf8)) return;
        ++exact;
        EXPECT_EQ(hexOf(utf8ToCp932(utf8, nullptr)), hexOf(bytes)) << hexOf(bytes);
    };
    for (int first = 1; first < 256; ++first) {
        check(std::string(1, static_cast<char>(first)));
        for (int second = 0x40; second <= 0xFC; ++second)
            check(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
    EXPECT_GT(exact, 7000u);  // the characters of JIS X 0208 and the single bytes at least
    const char* const marked[] = {"\xED\x40", "\xFA\x5C", "\x87\x90", "\xFA\x4A", "\xF0\x40", "\x85\x40", "a\xFD", "\x81"};
    for (const char* bytes : marked) EXPECT_FALSE(decodeFileText(bytes, std::strlen(bytes), utf8)) << hexOf(bytes);
    const char* const kept[] = {"\x83\x5C\x83\x74\x83\x67", "\x81\xE0", "\x81\x60", "\xB1", "plain"};
    for (const char* bytes : kept) EXPECT_TRUE(decodeFileText(bytes, std::strlen(bytes), utf8)) << hexOf(bytes);
}

TEST(TextConvert, CharactersCodePage932CannotHoldBecomeQuestionMarksAndAreCounted) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp932;
        size_t missing;
        size_t twins;
    } cases[] = {
        {"an emoji between katakana", "\xE3\x83\x99\xF0\x9F\x98\x80\xE3\x83\x99", "\x83\x78?\x83\x78", 1, 0},
        {"a byte that starts nothing", "a\xFF" "b", "a?b", 1, 0},
        {"an overlong zero", "\xC0\x80", "??", 2, 0},
        {"a surrogate written out", "\xED\xA0\x80", "???", 3, 0},
        {"a sequence cut at the end", "ab\xE3\x83", "ab??", 2, 0},
        {"plain ASCII", "No. 1, 60 kg", "No. 1, 60 kg", 0, 0},
        // Characters of other systems' tables where Windows has its own code: that character.
        {"the wave dash (U+301C) as the full-width tilde", "\xE3\x80\x9C", "\x81\x60", 0, 1},
        {"the minus sign (U+2212) as the full-width hyphen-minus", "\xE2\x88\x92", "\x81\x7C", 0, 1},
        {"the double vertical line (U+2016) as parallel", "\xE2\x80\x96", "\x81\x61", 0, 1},
        {"the em dash (U+2014) as the horizontal bar", "\xE2\x80\x94", "\x81\x5C", 0, 1},
        {"the cent sign (U+00A2)", "\xC2\xA2", "\x81\x91", 0, 1},
        {"the pound sign (U+00A3)", "\xC2\xA3", "\x81\x92", 0, 1},
        {"the not sign (U+00AC)", "\xC2\xAC", "\x81\xCA", 0, 1},
        {"the broken bar (U+00A6)", "\xC2\xA6", "\xFA\x55", 0, 1},
        {"the yen sign (U+00A5) as the full-width yen, not the backslash", "\xC2\xA5", "\x81\x8F", 0, 1},
        {"the overline (U+203E) as the full-width macron", "\xE2\x80\xBE", "\x81\x50", 0, 1},
        {"a twin between others", "1\xE3\x80\x9C" "3\xF0\x9F\x98\x80", "1\x81\x60" "3?", 1, 1},
    };
    size_t total = 0;
    for (const Case& c : cases) {
        size_t missing = 0, twins = 0;
        EXPECT_EQ(hexOf(utf8ToCp932(c.utf8, &missing, &twins)), hexOf(c.cp932)) << c.what;
        EXPECT_EQ(missing, c.missing) << c.what;
        EXPECT_EQ(twins, c.twins) << c.what;
        utf8ToCp932(c.utf8, &total);  // the count adds up over calls
    }
    EXPECT_EQ(total, 10u);
    EXPECT_EQ(utf8ToCp932("\xE2\x98\x83", nullptr), "?");
}

// The import's checks of a whole text: where the first byte is that is not UTF-8, or not CP932.
TEST(TextConvert, ValidUtf8AndValidCp932AndWhereTheyStop) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
        size_t utf8Bad;
        bool cp932;
        size_t cp932Bad;
    } cases[] = {
        {"ASCII", "abc", true, 0, true, 0},
        {"UTF-8 Japanese", "\xE6\x97\xA5\xE4\xBB\x98", true, 0, false, 5},
        {"CP932 Japanese", "\x93\xFA\x95\x74", false, 0, true, 0},
        {"half-width katakana in CP932", "a\xB1\xDF", false, 1, true, 0},
        {"an undefined CP932 pair", "ok\x85\x40", false, 2, false, 2},
        {"a lone lead byte at the end", "x\x81", false, 1, false, 1},
        {"a byte of neither", "ab\xFF", false, 2, false, 2},
        {"UTF-8 then a stray byte", "\xE3\x81\x82x\xFF", false, 4, false, 4},
    };
    for (const Case& c : cases) {
        size_t at = 99;
        EXPECT_EQ(validUtf8Bytes(c.bytes.data(), c.bytes.size(), &at), c.utf8) << c.what;
        if (!c.utf8) {
            EXPECT_EQ(at, c.utf8Bad) << c.what;
        }
        at = 99;
        EXPECT_EQ(validCp932(c.bytes.data(), c.bytes.size(), &at), c.cp932) << c.what;
        if (!c.cp932) {
            EXPECT_EQ(at, c.cp932Bad) << c.what;
        }
    }
    // A long text is looked at in pieces: the bad byte is found far in, where it is.
    std::string longText(200000, 'a');
    longText += "\x93\xFA\x80";
    size_t at = 0;
    EXPECT_FALSE(validCp932(longText.data(), longText.size(), &at));
    EXPECT_EQ(at, 200002u);
}

TEST(TextConvert, NativeNamesAreMadeValidUtf8) {
    EXPECT_EQ(validUtf8("ok \xE3\x83\x99"), "ok \xE3\x83\x99");
    EXPECT_EQ(validUtf8("bad\xFF\xE3\x83"), "bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
