// Values of the fields that keep decimals: exercise and body weight to 0.01 kg, height and
// body fat to 0.1. A value is its whole part, kept in the field's 16 bits as every whole
// number is, and a fraction counted in the field's last decimal place (hundredths or tenths).
#ifndef STHENOLOG_DECIMAL_H
#define STHENOLOG_DECIMAL_H

#include <cstddef>
#include <cstdint>

constexpr int kWeightPlaces = 2;  // exercise weight, body weight: 0.01 kg
constexpr int kBodyPlaces = 1;    // height 0.1 cm, body fat 0.1 %

struct FixedValue {
    uint16_t whole = 0;
    uint8_t fraction = 0;  // 0 .. 10^places - 1
};

// 10, 100 for one or two places.
constexpr uint32_t placeScale(int places) { return places == 1 ? 10u : 100u; }

// The value counted in its last place (62.5 kg with two places is 6250).
inline uint32_t fixedUnits(FixedValue value, int places) {
    return static_cast<uint32_t>(value.whole) * placeScale(places) + value.fraction;
}
inline FixedValue fixedFromUnits(uint32_t units, int places) {
    FixedValue value;
    value.whole = static_cast<uint16_t>(units / placeScale(places));
    value.fraction = static_cast<uint8_t>(units % placeScale(places));
    return value;
}
inline bool operator==(FixedValue a, FixedValue b) {
    return a.whole == b.whole && a.fraction == b.fraction;
}
inline bool operator!=(FixedValue a, FixedValue b) { return !(a == b); }

// Reads a number as the files and cells hold it: the whole part exactly as parseLong reads
// it (white space, sign, digits up to the first other byte) and cut to 16 bits; then, when
// a "." follows, up to `places` digits of fraction. Further digits are cut off, never
// rounded up; `cut`, when given, is set when one of them was not 0. A negative number keeps
// the whole-number reading (its low 16 bits) and no fraction. "62." is 62, ".5" is 0.5.
FixedValue parseFixed(const char* text, size_t length, int places, bool* cut = nullptr);
FixedValue parseFixed(const char* text, int places, bool* cut = nullptr);

// The shortest decimal of the value: the whole part as "%u" writes it, and only when there
// is a fraction a "." and its digits without trailing zeros ("62", "62.5", "61.25",
// "0.01"). Not terminated; returns the end (at most 9 bytes).
char* writeFixed(char* out, FixedValue value, int places);
// The same into a terminated buffer of at least 10 bytes.
void formatFixed(char* out, FixedValue value, int places);

// The value as a double (for the report's arithmetic).
inline double fixedToDouble(FixedValue value, int places) {
    return static_cast<double>(fixedUnits(value, places)) / placeScale(places);
}

// ---- what a number edit may hold ----

enum class NumberTextCheck {
    Ok,
    NotANumber,     // a byte other than the digits and one "."
    TooManyPoints,  // a second "."
    TooManyPlaces,  // more decimals than the field keeps
};

// Whether `text` (a whole edit's text) is a number the field takes: digits, and with
// places > 0 at most one "." followed by at most `places` digits. The empty text is Ok.
NumberTextCheck checkNumberText(const char* text, size_t length, int places);

// Turns the full-width digits and the full-width "．" (CP932 0x82 0x4F..0x58 and 0x81 0x44)
// into their ASCII forms, in place; returns the new length.
size_t narrowNumberText(char* text, size_t length);

#endif
