// The choice texts from the diary's vocabulary.
#include "out/day_texts.h"

#include "numbers/dates.h"
#include "read/diary_texts.h"

namespace {

// Looks up the texts of a day's stored choices in diaryTexts: a single choice by its number, a set
// of choices by its bits, which joinedTexts can then put into one text.
const char kJoiner[] = "・";

}  // namespace

std::string intensityText(uint8_t intensity) {
    // The test comes before the lookup, so a number out of range never reaches the array.
    return intensity < kIntensityCount ? diaryTexts().intensities[intensity] : "";
}

std::string conditionText(uint8_t condition) {
    return condition < kConditionCount ? diaryTexts().conditions[condition] : "";
}

std::vector<std::string> targetTexts(int16_t targets) {
    std::vector<std::string> texts;
    for (int i = 0; i < kTargetGroupCount; ++i) {
        // Bit i stands for entry i of the vocabulary: a value of 3 gives the texts 0 and 1, in
        // that order.
        if (targets & (1 << i)) texts.push_back(diaryTexts().targetGroups[i]);
    }
    return texts;
}

std::vector<std::string> supplementTexts(uint8_t supplements) {
    std::vector<std::string> texts;
    for (int i = 0; i < kSupplementCount; ++i) {
        if (supplements & (1 << i)) texts.push_back(diaryTexts().supplements[i]);
    }
    return texts;
}

std::string joinedTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += kJoiner;
        joined += texts[i];
    }
    return joined;
}

std::string valueOrEmpty(int64_t value) { return value == 0 ? "" : std::to_string(value); }

std::string weekdayText(int64_t date) { return diaryTexts().weekdays[weekdayOf(date)]; }
