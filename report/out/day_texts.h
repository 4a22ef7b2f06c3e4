// A day's values as the diary's panels show them, in UTF-8: the texts of the choices (targets
// and supplements joined with "・"), and numbers that the panels show as an empty field when
// they are 0.
#ifndef STHENOLOG_REPORT_DAY_TEXTS_H
#define STHENOLOG_REPORT_DAY_TEXTS_H

#include <cstdint>
#include <string>
#include <vector>

// Empty for a value outside the choices (no button of the panel is checked for it).
std::string intensityText(uint8_t intensity);
std::string conditionText(uint8_t condition);
// The names of the bits set, in order; higher bits name nothing.
std::vector<std::string> targetTexts(int16_t targets);
std::vector<std::string> supplementTexts(uint8_t supplements);
std::string joinedTexts(const std::vector<std::string>& texts);

// The decimal of the value, empty for 0.
std::string valueOrEmpty(int64_t value);
// The weekday's one-character name as the day list shows it.
std::string weekdayText(int64_t date);

#endif
