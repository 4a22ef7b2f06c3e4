// The diary's own vocabulary in UTF-8, as the report shows and compares it: the body parts,
// the exercise catalog and its name prefixes, the target groups, the day panels' choices and
// the weekdays. Made once from the core's tables (CP932 where the core is built with GCC's
// CP932 execution character set, UTF-8 where it is not).
#ifndef STHENOLOG_REPORT_DIARY_TEXTS_H
#define STHENOLOG_REPORT_DIARY_TEXTS_H

#include <string>

#include "catalog.h"

struct DiaryTexts {
    std::string bodyParts[kBodyPartCount];
    std::string exerciseNames[kExerciseNameCount];
    std::string namePrefixes[kPrefixCount];
    std::string targetGroups[kTargetGroupCount];
    std::string intensities[kIntensityCount];
    std::string conditions[kConditionCount];
    std::string supplements[kSupplementCount];
    std::string weekdays[7];  // 日 .. 土, the index of weekdayOf
};

const DiaryTexts& diaryTexts();

// The name of a body part; an index outside 0..10 names body part 0, as the diary shows it.
const std::string& bodyPartText(int index);

#endif
