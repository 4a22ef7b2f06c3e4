// The body part of an imported exercise name: a name of the catalog (also after the exercise
// editor's name prefixes) gives its own body part, a common English exercise name as phone
// training logs write them ("Bench Press (Barbell)") the body part of its counterpart in the
// catalog, any other name その他.
#ifndef STHENOLOG_REPORT_IMPORT_NAMES_H
#define STHENOLOG_REPORT_IMPORT_NAMES_H

#include <string>

struct EnglishExercise {
    const char* name;         // lower case, words separated by one space
    const char* counterpart;  // a name of the catalog
};

extern const EnglishExercise kEnglishExercises[];
extern const size_t kEnglishExerciseCount;

// The catalog's body part of one of its names (UTF-8), -1 for a name that is not in it.
int catalogBodyPart(const std::string& name);

// The body part of a name (UTF-8) by the rules above: 0..10.
int bodyPartOfName(const std::string& name);

#endif
