// The choice texts from the catalog.
#include "out/day_texts.h"

#include "calendar_math.h"
#include "catalog.h"
#include "numbers/dates.h"

namespace {

const char kJoiner[] = "・";

}  // namespace

std::string intensityText(uint8_t intensity) {
    return intensity < kIntensityCount ? kIntensityNames[intensity] : "";
}

std::string conditionText(uint8_t condition) {
    return condition < kConditionCount ? kConditionNames[condition] : "";
}

std::vector<std::string> targetTexts(int16_t targets) {
    std::vector<std::string> texts;
    for (int i = 0; i < kTargetGroupCount; ++i) {
        if (targets & (1 << i)) texts.push_back(kTargetGroupNames[i]);
    }
    return texts;
}

std::vector<std::string> supplementTexts(uint8_t supplements) {
    std::vector<std::string> texts;
    for (int i = 0; i < kSupplementCount; ++i) {
        if (supplements & (1 << i)) texts.push_back(kSupplementNames[i]);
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

std::string weekdayText(int64_t date) { return kWeekdayNames[weekdayOf(date)]; }
