// The body part of an imported name: the catalog's names (also behind the editor's prefixes),
// the English names of the program's table in the ways phone logs write them, and その他
// for the rest.
#include <gtest/gtest.h>

#include <string>

#include "catalog.h"
#include "import/import_names.h"

namespace {

TEST(ImportNames, BodyPartOfCatalogAndEnglishNames) {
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
        {"ベンチプレス", 3},
        {"Ｔバーローイング", 4},
        {"ネックプレス", 10},
        {"インクラインベンチプレス", 3},          // a prefix before a catalog name
        {"インクラインダンベルベンチプレス", 3},  // a prefix before a catalog name that has one
        {"ワイドスタンディングカーフレイズ", 8},  // two prefixes
        {"インクライン", 10},                     // a prefix alone
        {"Landmine Rotation", 10},
        {"Bench Press; Paused (Barbell)", 10},
        {"腕立て伏せ", 10},
        {"", 10},
        {"(Barbell)", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(bodyPartOfName(c.name), c.bodyPart) << c.name;
}

// Each English name stands for a name of the catalog, and is written as the look-up compares
// it: in lower case, words separated by one blank.
TEST(ImportNames, EveryEnglishNameHasItsCounterpartInTheCatalog) {
    for (size_t i = 0; i < kEnglishExerciseCount; ++i) {
        const EnglishExercise& entry = kEnglishExercises[i];
        EXPECT_GE(catalogBodyPart(entry.counterpart), 0) << entry.name;
        std::string name = entry.name;
        EXPECT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-\t"), std::string::npos) << name;
        EXPECT_EQ(name.find("  "), std::string::npos) << name;
        EXPECT_EQ(bodyPartOfName(name), catalogBodyPart(entry.counterpart)) << name;
    }
}

}  // namespace
