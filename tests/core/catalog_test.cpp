#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalog.h"
#include "expected_texts.h"

namespace {

using uiText::kBodyParts;

// The suggested exercises of each body part, in the order the editor offers them.
const std::vector<std::vector<std::string>> kExercisesByBodyPart = {
    {"バーベルバイセップスカール", "ダンベルバイセップスカール", "プリーチャーカール",
     "ケーブルカール", "コンセントレーションカール", "ハンマーカール"},
    {"ナローベンチプレス", "ライイングエクステンション", "ビハインドエクステンション",
     "トライセプスエクステンション", "トライセプスプレスダウン", "ディップス"},
    {"リストカール"},
    {"ベンチプレス", "ダンベルベンチプレス", "ダンベルフライ", "ケーブルクロスオーバー",
     "プルオーバー", "バタフライ"},
    {"デッドリフト", "チンニング", "ラットプルダウン", "ロープーリーローイング",
     "ベントオーバーローイング", "Ｔバーローイング", "ワンハンドローイング", "シュラッグ"},
    {"アブドミナル", "クランチ", "シットアップ"},
    {"スクワット", "レッグプレス", "レッグエクステンション", "ハックスクワット", "ランジ"},
    {"レッグカール", "スティフレッグドデッドリフト"},
    {"カーフレイズ", "ドンキーカーフレイズ"},
    {"ショルダープレス", "バックプレス", "ダンベルショルダープレス", "サイドレイズ",
     "ラテラルレイズ", "フロントレイズ", "リアレイズ"},
    {"ネックプレス"},
};

TEST(Catalog, BodyPartNamesAndIndexesRoundTrip) {
    ASSERT_EQ(kBodyPartCount, uiText::kBodyPartCount);
    for (int i = 0; i < uiText::kBodyPartCount; ++i) {
        EXPECT_STREQ(bodyPartName(i), kBodyParts[i]) << i;
        EXPECT_EQ(bodyPartIndex(kBodyParts[i]), i) << i;
    }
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

// Each body part's range names exactly its own exercises, the ranges follow one another
// through the whole list, and the list holds nothing else.
TEST(Catalog, ExerciseRangesCoverTheListInOrder) {
    ASSERT_EQ(kExercisesByBodyPart.size(), static_cast<size_t>(kBodyPartCount));
    int next = 0;
    for (int part = 0; part < kBodyPartCount; ++part) {
        SCOPED_TRACE(kBodyParts[part]);
        const std::vector<std::string>& names = kExercisesByBodyPart[part];
        ASSERT_EQ(kExerciseRanges[part].first, next);
        ASSERT_LE(next + static_cast<int>(names.size()), kExerciseNameCount);
        ASSERT_EQ(kExerciseRanges[part].count, static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(kExerciseNames[kExerciseRanges[part].first + i], names[i]) << i;
        next += static_cast<int>(names.size());
    }
    EXPECT_EQ(kExerciseNameCount, 47);
    EXPECT_EQ(next, kExerciseNameCount);
}

TEST(Catalog, PrefixesAndTargetGroupsInTheirOrder) {
    const char* const prefixes[] = {
        "フラット", "インクライン", "デクライン", "スタンディング", "シーテッド", "ライイング",
        "ナロー",   "ワイド",       "フロント",   "バック",         "フル",       "ハーフ",
        "クォーター", "バーベル",   "ダンベル",   "マシン",         "ケーブル",
    };
    ASSERT_EQ(kPrefixCount, 17);
    for (int i = 0; i < kPrefixCount; ++i) EXPECT_STREQ(kNamePrefixes[i], prefixes[i]) << i;
    const char* const groups[] = {"胸", "肩", "背中", "腕", "脚", "その他"};
    ASSERT_EQ(kTargetGroupCount, 6);
    for (int i = 0; i < kTargetGroupCount; ++i) EXPECT_STREQ(kTargetGroupNames[i], groups[i]) << i;
}

}  // namespace
