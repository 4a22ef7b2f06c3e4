// The core's tables in UTF-8, converted on first use.
#include "read/diary_texts.h"

#include <cstring>

#include "calendar_math.h"
#include "choice_texts.h"
#include "platform/text_convert.h"

namespace {

template <size_t N>
void take(std::string (&out)[N], const char* const* texts, bool utf8) {
    for (size_t i = 0; i < N; ++i) out[i] = utf8 ? std::string(texts[i]) : cp932ToUtf8(texts[i], std::strlen(texts[i]));
}

DiaryTexts made() {
    // This file's literals are UTF-8; the core's are too when its first choice reads the same.
    bool utf8 = std::strcmp(kIntensityNames[0], STHENOLOG_INTENSITY_0) == 0;
    DiaryTexts texts;
    take(texts.bodyParts, kBodyPartNames, utf8);
    take(texts.exerciseNames, kExerciseNames, utf8);
    take(texts.namePrefixes, kNamePrefixes, utf8);
    take(texts.targetGroups, kTargetGroupNames, utf8);
    take(texts.intensities, kIntensityNames, utf8);
    take(texts.conditions, kConditionNames, utf8);
    take(texts.supplements, kSupplementNames, utf8);
    take(texts.weekdays, kWeekdayNames, utf8);
    return texts;
}

}  // namespace

const DiaryTexts& diaryTexts() {
    static const DiaryTexts texts = made();
    return texts;
}

const std::string& bodyPartText(int index) {
    return diaryTexts().bodyParts[index >= 0 && index < kBodyPartCount ? index : 0];
}
