// The fixed vocabulary: body parts, suggested exercise names, name prefixes, target groups.
#ifndef STHENOLOG_CATALOG_H
#define STHENOLOG_CATALOG_H

constexpr int kBodyPartCount = 11;
constexpr int kExerciseNameCount = 47;
constexpr int kPrefixCount = 17;
constexpr int kTargetGroupCount = 6;
constexpr int kIntensityCount = 5;
constexpr int kConditionCount = 4;
constexpr int kSupplementCount = 4;

struct ExerciseRange {
    int first;
    int count;
};

extern const char* const kBodyPartNames[kBodyPartCount];
extern const char* const kExerciseNames[kExerciseNameCount];
extern const ExerciseRange kExerciseRanges[kBodyPartCount];
extern const char* const kNamePrefixes[kPrefixCount];
extern const char* const kTargetGroupNames[kTargetGroupCount];
// The day panels' choices, as their buttons show them: intensity 0..4, condition 0..3,
// supplement bit 0..3.
extern const char* const kIntensityNames[kIntensityCount];
extern const char* const kConditionNames[kConditionCount];
extern const char* const kSupplementNames[kSupplementCount];

// Exact comparison; a name not in the table (or empty) gives 0.
int bodyPartIndex(const char* name);
// An index outside 0..10 names body part 0.
const char* bodyPartName(int index);

#endif
