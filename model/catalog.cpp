/*
 * Holds the Japanese display texts as constant tables and converts between a body part's index and
 * its name. An index into a table is the value a day or exercise record stores, so reordering
 * entries changes what existing records mean. The body part table, the range table and the flat
 * exercise list are tied together by position and have to be edited together.
 */
#include "catalog.h"

#include <cstring>

#include "choice_texts.h"

const char* const kBodyPartNames[kBodyPartCount] = {
    "上腕二頭筋", "上腕三頭筋", "前腕", "胸筋郡", "背筋郡", "腹筋群",
    "大腿四頭筋", "大腿二頭筋", "下腿", "肩筋郡", "その他",
};

const char* const kExerciseNames[kExerciseNameCount] = {
    // 上腕二頭筋
    "バーベルバイセップスカール", "ダンベルバイセップスカール", "プリーチャーカール",
    "ケーブルカール", "コンセントレーションカール", "ハンマーカール",
    // 上腕三頭筋
    "ナローベンチプレス", "ライイングエクステンション", "ビハインドエクステンション",
    "トライセプスエクステンション", "トライセプスプレスダウン", "ディップス",
    // 前腕
    "リストカール",
    // 胸筋郡
    "ベンチプレス", "ダンベルベンチプレス", "ダンベルフライ", "ケーブルクロスオーバー",
    "プルオーバー", "バタフライ",
    // 背筋郡 (the Ｔ is the full-width letter)
    "デッドリフト", "チンニング", "ラットプルダウン", "ロープーリーローイング",
    "ベントオーバーローイング", "Ｔバーローイング", "ワンハンドローイング", "シュラッグ",
    // 腹筋群
    "アブドミナル", "クランチ", "シットアップ",
    // 大腿四頭筋
    "スクワット", "レッグプレス", "レッグエクステンション", "ハックスクワット", "ランジ",
    // 大腿二頭筋
    "レッグカール", "スティフレッグドデッドリフト",
    // 下腿
    "カーフレイズ", "ドンキーカーフレイズ",
    // 肩筋郡
    "ショルダープレス", "バックプレス", "ダンベルショルダープレス", "サイドレイズ",
    "ラテラルレイズ", "フロントレイズ", "リアレイズ",
    // その他
    "ネックプレス",
};

// Entry i is the slice of kExerciseNames for body part i. The slices adjoin, each first being the
// previous first plus count: {13, 6} ends where {19, 8} starts, and the last, {46, 1}, ends at 47,
// the size of the list.
const ExerciseRange kExerciseRanges[kBodyPartCount] = {
    {0, 6}, {6, 6}, {12, 1}, {13, 6}, {19, 8}, {27, 3},
    {30, 5}, {35, 2}, {37, 2}, {39, 7}, {46, 1},
};

const char* const kNamePrefixes[kPrefixCount] = {
    "フラット", "インクライン", "デクライン", "スタンディング", "シーテッド", "ライイング",
    "ナロー", "ワイド", "フロント", "バック", "フル", "ハーフ",
    "クォーター", "バーベル", "ダンベル", "マシン", "ケーブル",
};

// The position is the bit number in a day's targets: 5 sets bits 0 and 2, so 胸 and 背中.
const char* const kTargetGroupNames[kTargetGroupCount] = {
    "胸", "肩", "背中", "腕", "脚", "その他",
};

const char* const kIntensityNames[kIntensityCount] = {
    STHENOLOG_INTENSITY_0, STHENOLOG_INTENSITY_1, STHENOLOG_INTENSITY_2,
    STHENOLOG_INTENSITY_3, STHENOLOG_INTENSITY_4,
};

const char* const kConditionNames[kConditionCount] = {
    STHENOLOG_CONDITION_0, STHENOLOG_CONDITION_1, STHENOLOG_CONDITION_2, STHENOLOG_CONDITION_3,
};

const char* const kSupplementNames[kSupplementCount] = {
    STHENOLOG_SUPPLEMENT_0, STHENOLOG_SUPPLEMENT_1, STHENOLOG_SUPPLEMENT_2,
    STHENOLOG_SUPPLEMENT_3,
};

int bodyPartIndex(const char* name) {
    if (name == nullptr) return 0;
    for (int i = 0; i < kBodyPartCount; ++i) {
        // A match at 0 looks the same to the caller as a name that was not found.
        if (std::strcmp(name, kBodyPartNames[i]) == 0) return i;
    }
    return 0;
}

const char* bodyPartName(int index) {
    if (index < 0 || index >= kBodyPartCount) index = 0;
    return kBodyPartNames[index];
}
