// The conversion between CP932 and UTF-8, natively (iconv) and under Wine
// (MultiByteToWideChar): the same characters and the same stand-ins on both. The expected
// UTF-8 is written with the code points of the characters, not taken from a converter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalog.h"
#include "platform/text_convert.h"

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

TEST(TextConvert, EveryCatalogTextGoesThereAndBack) {
    std::vector<const char*> texts(kBodyPartNames, kBodyPartNames + kBodyPartCount);
    texts.insert(texts.end(), kExerciseNames, kExerciseNames + kExerciseNameCount);
    texts.insert(texts.end(), kNamePrefixes, kNamePrefixes + kPrefixCount);
    texts.insert(texts.end(), kTargetGroupNames, kTargetGroupNames + kTargetGroupCount);
    texts.insert(texts.end(), kIntensityNames, kIntensityNames + kIntensityCount);
    texts.insert(texts.end(), kConditionNames, kConditionNames + kConditionCount);
    texts.insert(texts.end(), kSupplementNames, kSupplementNames + kSupplementCount);
    for (const char* text : texts) {
        std::string utf8 = cp932ToUtf8(text, std::strlen(text));
        EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << text;
        size_t missing = 0;
        EXPECT_EQ(utf8ToCp932(utf8, &missing), text);
        EXPECT_EQ(missing, 0u) << text;
    }
    // Ｔ of Ｔバーローイング is the full-width letter U+FF34.
    EXPECT_EQ(cp932ToUtf8(kExerciseNames[24], 2), "\xEF\xBC\xB4");
}

TEST(TextConvert, CharactersCodePage932CannotHoldBecomeQuestionMarksAndAreCounted) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp932;
        size_t missing;
    } cases[] = {
        {"an emoji between katakana", "\xE3\x83\x99\xF0\x9F\x98\x80\xE3\x83\x99", "\x83\x78?\x83\x78", 1},
        {"the wave dash, a look-alike of the full-width tilde", "\xE3\x80\x9C", "?", 1},
        {"the yen sign, a look-alike of the backslash", "\xC2\xA5", "?", 1},
        {"a byte that starts nothing", "a\xFF" "b", "a?b", 1},
        {"an overlong zero", "\xC0\x80", "??", 2},
        {"a surrogate written out", "\xED\xA0\x80", "???", 3},
        {"a sequence cut at the end", "ab\xE3\x83", "ab??", 2},
        {"plain ASCII", "No. 1, 60 kg", "No. 1, 60 kg", 0},
    };
    size_t total = 0;
    for (const Case& c : cases) {
        size_t missing = 0;
        EXPECT_EQ(hexOf(utf8ToCp932(c.utf8, &missing)), hexOf(c.cp932)) << c.what;
        EXPECT_EQ(missing, c.missing) << c.what;
        utf8ToCp932(c.utf8, &total);  // the count adds up over calls
    }
    EXPECT_EQ(total, 11u);
    EXPECT_EQ(utf8ToCp932("\xE2\x98\x83", nullptr), "?");
}

TEST(TextConvert, NativeNamesAreMadeValidUtf8) {
    EXPECT_EQ(validUtf8("ok \xE3\x83\x99"), "ok \xE3\x83\x99");
    EXPECT_EQ(validUtf8("bad\xFF\xE3\x83"), "bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
