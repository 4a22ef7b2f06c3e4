/*
 * Reads, writes and checks the text of numbers with a few decimals, using integers throughout.
 * parseFixed and writeFixed are counterparts: one pads the fraction to the field's places, the
 * other trims the zeros again. Edit text is handled apart from them, by one function that narrows
 * full-width characters and one that judges plain ASCII.
 */
#include "decimal.h"

#include <cstring>

#include "text.h"

FixedValue parseFixed(const char* text, size_t length, int places, bool* cut) {
    FixedValue value;
    if (cut != nullptr) *cut = false;
    if (text == nullptr) return value;
    value.whole = lowWord(parseLong(text, length));
    // Find where parseLong stopped: past the white space, the sign and the digits.
    const char* p = text;
    const char* end = text + length;
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    while (p < end && *p >= '0' && *p <= '9') ++p;
    // A fraction needs a "." directly after the digits; "-1.5" stops here with the low 16 bits of
    // -1 and no fraction.
    if (negative || p == end || *p != '.') return value;
    ++p;
    uint32_t fraction = 0;
    int taken = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        // With two places "61.257" keeps 25 and sets cut for the 7, while "61.250" leaves cut
        // false.
        if (taken < places) {
            fraction = fraction * 10 + static_cast<uint32_t>(*p - '0');
            ++taken;
        } else if (*p != '0' && cut != nullptr) {
            *cut = true;
        }
    }
    // Scales a short fraction to the last place: "62.5" with two places turns 5 into 50.
    for (; taken < places; ++taken) fraction *= 10;
    value.fraction = static_cast<uint8_t>(fraction);
    return value;
}

FixedValue parseFixed(const char* text, int places, bool* cut) {
    if (text == nullptr) {
        if (cut != nullptr) *cut = false;
        return FixedValue();
    }
    return parseFixed(text, std::strlen(text), places, cut);
}

char* writeFixed(char* out, FixedValue value, int places) {
    out = writeDecimal(out, value.whole);
    if (value.fraction == 0) return out;
    char digits[2];
    uint32_t fraction = value.fraction;
    // Filled from the right so that leading zeros survive: 5 with two places gives "05", and 50
    // gives "50", later trimmed to "5".
    for (int i = places - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    int count = places;
    while (count > 0 && digits[count - 1] == '0') --count;
    *out++ = '.';
    for (int i = 0; i < count; ++i) *out++ = digits[i];
    return out;
}

void formatFixed(char* out, FixedValue value, int places) {
    *writeFixed(out, value, places) = '\0';
}

NumberTextCheck checkNumberText(const char* text, size_t length, int places) {
    bool point = false;
    int decimals = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            // Scanning stops at the first fault, so "1.234.5" with two places reports too many
            // places, not the second point.
            if (point && ++decimals > places) return NumberTextCheck::TooManyPlaces;
        } else if (c == '.' && places > 0) {
            if (point) return NumberTextCheck::TooManyPoints;
            point = true;
        } else {
            // Signs and spaces end here, and so does a "." when places is 0.
            return NumberTextCheck::NotANumber;
        }
    }
    return NumberTextCheck::Ok;
}

size_t narrowNumberText(char* text, size_t length) {
    size_t out = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // Each pair shrinks or keeps its size, so out never passes i and unread bytes are not
        // overwritten. A lead byte at the very end has no partner and is copied alone.
        if (i + 1 < length && isLeadByte(lead)) {
            unsigned char trail = static_cast<unsigned char>(text[i + 1]);
            if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) {
                text[out++] = static_cast<char>('0' + (trail - 0x4F));
                ++i;
                continue;
            }
            if (lead == 0x81 && trail == 0x44) {
                text[out++] = '.';
                ++i;
                continue;
            }
            // Other pairs are copied whole, so that a trail byte is not taken for the start of a
            // new character.
            text[out++] = text[i];
            text[out++] = text[i + 1];
            ++i;
            continue;
        }
        text[out++] = text[i];
    }
    return out;
}
