// The body part of an imported exercise name: a name of the catalog (also after the exercise
// editor's name prefixes) gives its own body part, a common name outside the catalog, in
// Japanese (懸垂, プランク) or in English as phone training logs write them ("Bench Press
// (Barbell)", "Pull Up"), the body part of its counterpart in the catalog, any other name
// その他. Names are compared without regard to full-width and half-width forms or case
// (ﾀﾞﾝﾍﾞﾙｶｰﾙ, Ｂｅｎｃｈ).
#ifndef STHENOLOG_REPORT_IMPORT_NAMES_H
#define STHENOLOG_REPORT_IMPORT_NAMES_H

#include <cstddef>
#include <string>

struct NameCounterpart {
    const char* name;         // as the look-up compares it (foldedName of the name)
    const char* counterpart;  // a name of the catalog
};

// Common names beyond the catalog: English ones (lower case, words separated by one blank),
// and Japanese ones.
extern const NameCounterpart kEnglishExercises[];
extern const size_t kEnglishExerciseCount;
extern const NameCounterpart kJapaneseExercises[];
extern const size_t kJapaneseExerciseCount;

// A text as names are compared: full-width letters, digits and signs as ASCII, half-width
// katakana as full-width ones (with their voiced marks), the ideographic space as a blank,
// ASCII letters in lower case. UTF-8.
std::string foldedName(const std::string& utf8);

// The catalog's body part of one of its names (UTF-8, compared folded), -1 for a name that
// is not in it.
int catalogBodyPart(const std::string& name);

// The body part of a name (UTF-8) by the rules above: 0..10.
int bodyPartOfName(const std::string& name);

// The body part of a muscle group as a body-part or Category column names it: the diary's
// own names (胸筋郡, 大腿四頭筋, ...), common Japanese ones (胸, 背中, 脚, 肩, 腹筋, ...) and
// English ones (Chest, Back, Legs, Shoulders, Biceps, Triceps, Abs, ...); -1 for one it does
// not know.
int bodyPartOfCategory(const std::string& category);

#endif
