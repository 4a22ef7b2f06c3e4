#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "catalog.h"

namespace {

TEST(Catalog, BodyPartNamesAndIndexesRoundTrip) {
    for (int i = 0; i < kBodyPartCount; ++i) {
        EXPECT_EQ(bodyPartIndex(bodyPartName(i)), i) << i;
        EXPECT_STREQ(bodyPartName(i), kBodyPartNames[i]);
    }
    EXPECT_EQ(bodyPartIndex("肩筋郡"), 9);
    EXPECT_EQ(bodyPartIndex("腹筋群"), 5);
    EXPECT_EQ(bodyPartIndex("胸筋郡"), 3);
    EXPECT_EQ(bodyPartIndex("その他"), 10);
    // Not in the table: empty, one character off, a prefix, the CP932 form of a near name.
    for (const char* name : {"", "腹筋郡", "肩筋", "上腕三頭筋 ", "other"}) {
        EXPECT_EQ(bodyPartIndex(name), 0) << name;
    }
    EXPECT_EQ(bodyPartIndex(nullptr), 0);
    for (int index : {-1, 11, 255, -2147483647 - 1}) {
        EXPECT_STREQ(bodyPartName(index), "上腕二頭筋") << index;
    }
}

TEST(Catalog, TextsAreCodePage932Bytes) {
    // 上腕二頭筋 and 無 checked against the code page; Ｔ is the full-width letter.
    EXPECT_STREQ(kBodyPartNames[0], "\x8F\xE3\x98\x72\x93\xF1\x93\xAA\x8B\xD8");
    EXPECT_EQ(std::strncmp(kExerciseNames[24], "\x82\x73", 2), 0);
    EXPECT_STREQ(kExerciseNames[24], "Ｔバーローイング");
    EXPECT_STREQ(kTargetGroupNames[0], "\x8B\xB9");  // 胸
    EXPECT_STREQ(kIntensityNames[3], "\x8B\x78\x97\x7B\x93\xFA");  // 休養日, a day's start value
    EXPECT_STREQ(kConditionNames[2], "\x95\x81\x92\xCA");  // 普通, the other start value
}

TEST(Catalog, ExerciseRangesCoverTheListInOrder) {
    const int counts[kBodyPartCount] = {6, 6, 1, 6, 8, 3, 5, 2, 2, 7, 1};
    int next = 0;
    for (int i = 0; i < kBodyPartCount; ++i) {
        EXPECT_EQ(kExerciseRanges[i].first, next) << i;
        EXPECT_EQ(kExerciseRanges[i].count, counts[i]) << i;
        next += kExerciseRanges[i].count;
    }
    EXPECT_EQ(next, kExerciseNameCount);
    EXPECT_STREQ(kExerciseNames[kExerciseRanges[2].first], "リストカール");
    EXPECT_STREQ(kExerciseNames[kExerciseRanges[10].first], "ネックプレス");
    EXPECT_STREQ(kExerciseNames[kExerciseRanges[4].first + 7], "シュラッグ");
    EXPECT_STREQ(kExerciseNames[kExerciseRanges[6].first], "スクワット");
    std::set<std::string> distinct(kExerciseNames, kExerciseNames + kExerciseNameCount);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kExerciseNameCount));
}

TEST(Catalog, PrefixesAndTargetGroupsInTheirOrder) {
    EXPECT_STREQ(kNamePrefixes[0], "フラット");
    EXPECT_STREQ(kNamePrefixes[12], "クォーター");
    EXPECT_STREQ(kNamePrefixes[16], "ケーブル");
    EXPECT_STREQ(kTargetGroupNames[2], "背中");
    EXPECT_STREQ(kTargetGroupNames[5], "その他");
}

}  // namespace
