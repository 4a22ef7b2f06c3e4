// The body part of an imported name: the catalog's names (also behind the editor's prefixes),
// the common names of the program's tables in the ways people and phone logs write them, and
// その他 for the rest. The expected body parts are written here, not taken from the tables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalog.h"
#include "import/import_names.h"

namespace {

// 0 上腕二頭筋, 1 上腕三頭筋, 2 前腕, 3 胸筋郡, 4 背筋郡, 5 腹筋群, 6 大腿四頭筋, 7 大腿二頭筋,
// 8 下腿, 9 肩筋郡, 10 その他.
TEST(ImportNames, BodyPartOfCatalogAndCommonNames) {
    const struct {
        const char* name;
        int bodyPart;
    } cases[] = {
        {"Bench Press (Barbell)", 3},
        {"Squat (Barbell)", 6},
        {"Deadlift (Barbell)", 4},
        {"Lat Pulldown (Cable)", 4},
        {"bench press", 3},
        {"BENCH  PRESS (SMITH MACHINE)", 3},
        {"Bench Press - Close Grip (Barbell)", 1},  // its own entry, not the bench press
        {"Bench Press (Dumbbell)", 3},
        {"Pull-Ups", 4},
        {"Chin Up", 4},
        {"Crunches", 5},
        {"Lunges (Dumbbell)", 6},
        {"Romanian Deadlift (Barbell)", 7},
        {"Standing Calf Raise (Machine)", 8},
        {"Overhead Press (Barbell)", 9},
        {"Hammer Curl (Dumbbell)", 0},
        {"Triceps Pushdown (Cable - Straight Bar)", 1},
        {"Wrist Curl (Barbell)", 2},
        {"Push Up", 3},
        {"Push-Ups", 3},
        {"Plank", 5},
        {"Face Pull (Cable)", 9},
        {"Hanging Leg Raise", 5},
        {"Sumo Deadlift (Barbell)", 4},
        {"Hip Thrust (Barbell)", 7},
        {"ベンチプレス", 3},
        {"Ｔバーローイング", 4},
        {"Tバーローイング", 4},     // the catalog's full-width Ｔ, written half-width
        {"ﾀﾞﾝﾍﾞﾙﾌﾗｲ", 3},           // half-width katakana with voiced marks
        {"ﾄﾞﾝｷｰｶｰﾌﾚｲｽﾞ", 8},
        {"Ｂｅｎｃｈ Ｐｒｅｓｓ", 3},  // full-width letters and capitals
        {"ＳＱＵＡＴ", 6},
        {"懸垂", 4},
        {"懸垂（自重）", 4},        // what stands in full-width parentheses at the end
        {"腹筋ローラー", 5},
        {"腕立て伏せ", 3},
        {"プランク", 5},
        {"ﾌﾟﾗﾝｸ", 5},
        {"ネックプレス", 10},
        {"インクラインベンチプレス", 3},          // a prefix before a catalog name
        {"インクラインダンベルベンチプレス", 3},  // a prefix before a catalog name that has one
        {"ワイドスタンディングカーフレイズ", 8},  // two prefixes
        {"ｲﾝｸﾗｲﾝﾍﾞﾝﾁﾌﾟﾚｽ", 3},                    // the same, half-width
        {"インクライン", 10},                     // a prefix alone
        {"Landmine Rotation", 10},
        {"Bench Press; Paused (Barbell)", 10},
        {"", 10},
        {"(Barbell)", 10},
        {"ﾊﾞ", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(bodyPartOfName(c.name), c.bodyPart) << c.name;
}

TEST(ImportNames, FoldingOfWidthsCaseAndVoicedMarks) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ﾀﾞﾝﾍﾞﾙｶｰﾙ", "ダンベルカール"}, {"ﾊﾟﾜｰｸﾘｰﾝ", "パワークリーン"}, {"ｳﾞｧ", "ヴァ"},
        {"ﾞｱ", "゛ア"},  // a voiced mark with nothing before it stays a mark
        {"ｱﾞ", "ア゛"},  // and after a katakana that has no voiced form
        {"Ｂｅｎｃｈ　Ｐｒｅｓｓ", "bench press"}, {"（ＫＧ）", "(kg)"}, {"漢字", "漢字"},
    };
    for (const auto& c : cases) EXPECT_EQ(foldedName(c.text), c.folded) << c.text;
}

// Every entry of the tables of common names, with the body part written here: a name the
// tables hold and this list lacks (or gives another body part) fails.
TEST(ImportNames, EveryCommonNameGivesTheBodyPartWrittenHere) {
    const std::map<std::string, int> english = {
        {"bicep curl", 0}, {"biceps curl", 0}, {"barbell curl", 0}, {"ez bar curl", 0},
        {"bicep curl (dumbbell)", 0}, {"dumbbell curl", 0}, {"incline curl", 0}, {"bicep curl (cable)", 0},
        {"cable curl", 0}, {"preacher curl", 0}, {"concentration curl", 0}, {"hammer curl", 0},
        {"bench press close grip", 1}, {"close grip bench press", 1}, {"skullcrusher", 1}, {"skull crusher", 1},
        {"lying triceps extension", 1}, {"overhead triceps extension", 1}, {"french press", 1},
        {"triceps extension", 1}, {"tricep extension", 1}, {"triceps kickback", 1}, {"tricep kickback", 1},
        {"kickback", 1}, {"triceps pushdown", 1}, {"tricep pushdown", 1}, {"triceps dip", 1}, {"dip", 1},
        {"wrist curl", 2}, {"reverse wrist curl", 2}, {"reverse curl", 2},
        {"bench press", 3}, {"incline bench press", 3}, {"decline bench press", 3}, {"chest press", 3},
        {"push up", 3}, {"pushup", 3}, {"press up", 3}, {"chest dip", 3}, {"bench press (dumbbell)", 3},
        {"dumbbell bench press", 3}, {"incline bench press (dumbbell)", 3}, {"chest fly", 3}, {"dumbbell fly", 3},
        {"incline dumbbell fly", 3}, {"cable crossover", 3}, {"cable fly", 3}, {"pullover", 3}, {"butterfly", 3},
        {"pec deck", 3},
        {"deadlift", 4}, {"sumo deadlift", 4}, {"rack pull", 4}, {"back extension", 4}, {"hyperextension", 4},
        {"chin up", 4}, {"chinup", 4}, {"pull up", 4}, {"pullup", 4}, {"muscle up", 4}, {"lat pulldown", 4},
        {"seated row", 4}, {"seated cable row", 4}, {"bent over row", 4}, {"pendlay row", 4}, {"inverted row", 4},
        {"t bar row", 4}, {"bent over one arm row", 4}, {"one arm row", 4}, {"dumbbell row", 4}, {"shrug", 4},
        {"crunch", 5}, {"cable crunch", 5}, {"decline crunch", 5}, {"bicycle crunch", 5}, {"plank", 5},
        {"side plank", 5}, {"hanging leg raise", 5}, {"hanging knee raise", 5}, {"leg raise", 5}, {"ab wheel", 5},
        {"ab wheel rollout", 5}, {"ab rollout", 5}, {"russian twist", 5}, {"sit up", 5},
        {"squat", 6}, {"front squat", 6}, {"goblet squat", 6}, {"leg press", 6}, {"leg extension", 6},
        {"hack squat", 6}, {"lunge", 6}, {"walking lunge", 6}, {"bulgarian split squat", 6}, {"split squat", 6},
        {"step up", 6},
        {"leg curl", 7}, {"lying leg curl", 7}, {"seated leg curl", 7}, {"stiff leg deadlift", 7},
        {"romanian deadlift", 7}, {"hip thrust", 7}, {"glute bridge", 7}, {"good morning", 7},
        {"calf raise", 8}, {"standing calf raise", 8}, {"seated calf raise", 8}, {"donkey calf raise", 8},
        {"overhead press", 9}, {"shoulder press", 9}, {"military press", 9}, {"behind the neck press", 9},
        {"shoulder press (dumbbell)", 9}, {"dumbbell shoulder press", 9}, {"arnold press", 9},
        {"side lateral raise", 9}, {"upright row", 9}, {"lateral raise", 9}, {"front raise", 9}, {"reverse fly", 9},
        {"rear delt fly", 9}, {"rear delt raise", 9}, {"face pull", 9},
    };
    const std::map<std::string, int> japanese = {
        {"アームカール", 0}, {"バーベルカール", 0}, {"ダンベルカール", 0}, {"インクラインカール", 0},
        {"フレンチプレス", 1}, {"キックバック", 1}, {"スカルクラッシャー", 1}, {"リバースカール", 2},
        {"腕立て伏せ", 3}, {"腕立て", 3}, {"プッシュアップ", 3}, {"チェストプレス", 3}, {"ダンベルプレス", 3},
        {"ペックフライ", 3}, {"懸垂", 4}, {"逆手懸垂", 4}, {"チンアップ", 4}, {"プルアップ", 4}, {"斜め懸垂", 4},
        {"ベントオーバーロウ", 4}, {"ワンハンドロウ", 4}, {"シーテッドロウ", 4}, {"背筋", 4},
        {"バックエクステンション", 4}, {"スモウデッドリフト", 4}, {"スモーデッドリフト", 4}, {"相撲デッドリフト", 4},
        {"腹筋", 5}, {"腹筋ローラー", 5}, {"アブローラー", 5}, {"プランク", 5}, {"サイドプランク", 5},
        {"レッグレイズ", 5}, {"ハンギングレッグレイズ", 5}, {"ロシアンツイスト", 5}, {"上体起こし", 5},
        {"ゴブレットスクワット", 6}, {"ブルガリアンスクワット", 6}, {"スプリットスクワット", 6},
        {"ルーマニアンデッドリフト", 7}, {"ヒップスラスト", 7}, {"ヒップリフト", 7}, {"グッドモーニング", 7},
        {"オーバーヘッドプレス", 9}, {"ミリタリープレス", 9}, {"アーノルドプレス", 9}, {"アップライトロウ", 9},
        {"フェイスプル", 9},
    };
    const struct {
        const NameCounterpart* table;
        size_t count;
        const std::map<std::string, int>* expected;
    } tables[] = {{kEnglishExercises, kEnglishExerciseCount, &english},
                  {kJapaneseExercises, kJapaneseExerciseCount, &japanese}};
    for (const auto& table : tables) {
        EXPECT_EQ(table.count, table.expected->size()) << "an entry of the table without its body part here";
        for (size_t i = 0; i < table.count; ++i) {
            std::string name = table.table[i].name;
            auto found = table.expected->find(name);
            ASSERT_NE(found, table.expected->end()) << name << " is not in this test's list";
            EXPECT_EQ(bodyPartOfName(name), found->second) << name;
        }
    }
}

TEST(ImportNames, BodyPartOfTheCategoryColumn) {
    const struct {
        const char* category;
        int bodyPart;
    } cases[] = {{"Chest", 3}, {"Back", 4}, {"Legs", 6}, {"Shoulders", 9}, {"Biceps", 0}, {"Triceps", 1},
                 {"Abs", 5}, {"FOREARMS", 2}, {"Calves", 8}, {"Hamstrings", 7}, {"Cardio", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(bodyPartOfCategory(c.category), c.bodyPart) << c.category;
}

}  // namespace
