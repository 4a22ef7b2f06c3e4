// Conversion between CP932, the diary's code page, and UTF-8, by the platform's own converter:
// iconv natively, MultiByteToWideChar and WideCharToMultiByte on Windows. Both give the same
// result for every text: the units of a CP932 text are cut the same way on both (a lead byte
// with a trail byte after it is one character, every other byte one of its own), and a unit
// that CP932 does not define becomes U+FFFD.
#ifndef STHENOLOG_REPORT_TEXT_CONVERT_H
#define STHENOLOG_REPORT_TEXT_CONVERT_H

#include <cstddef>
#include <cstdint>
#include <string>

// False when the platform has no converter for CP932 (a C library without its tables);
// the conversions then give U+FFFD, or "?", for every character outside ASCII.
bool textConversionAvailable();

// Appends the UTF-8 form of `length` CP932 bytes.
void appendCp932AsUtf8(std::string& out, const char* text, size_t length);
std::string cp932ToUtf8(const char* text, size_t length);
std::string cp932ToUtf8(const std::string& text);

// The UTF-8 form of a text of a month file, and whether utf8ToCp932 gives the file's bytes
// back from it. It does for every text but those with a byte CP932 does not define or a
// character of the rows where CP932 holds some characters twice or a platform may map its
// own way: NEC row 13 (lead byte 0x87), the NEC-selected IBM extensions (0xED, 0xEE), the
// user-defined area (0xF0..0xF9) and the IBM extensions (0xFA..0xFC).
bool decodeFileText(const char* cp932, size_t length, std::string& utf8);

// The CP932 form of a UTF-8 text. A character that text from other systems carries where
// Windows has a code of its own (U+301C 〜, U+2212 −, U+2016 ‖, U+2014 —, U+00A2 ¢,
// U+00A3 £, U+00AC ¬, U+00A6 ¦, U+00A5 ¥, U+203E ‾) becomes that character of CP932
// (～ － ∥ ― ￠ ￡ ￢ ￤ ￥ ￣), counted in `*twins` when it is given. Any other character that
// CP932 cannot hold exactly (one that would not convert back to itself), and every byte that
// is not part of valid UTF-8, becomes "?"; their number is added to `*unmappable` when it is
// given. For 纊, which CP932 holds as 0xED40 and 0xFA5C, that is the code the platform gives
// (0xFA5C on both).
std::string utf8ToCp932(const char* text, size_t length, size_t* unmappable, size_t* twins = nullptr);
std::string utf8ToCp932(const std::string& text, size_t* unmappable, size_t* twins = nullptr);

// The character of CP932 that stands for a code point of another system's table (see
// utf8ToCp932), or 0 when it has none.
uint32_t cp932Twin(uint32_t code);

// Whether the bytes are CP932 through and through: every byte a character of its own or a
// lead byte with a trail byte that CP932 defines together. `badAt` gets the offset of the
// first byte that is not, when it is given.
bool validCp932(const char* text, size_t length, size_t* badAt = nullptr);
// Whether the bytes are valid UTF-8; `badAt` as above.
bool validUtf8Bytes(const char* text, size_t length, size_t* badAt = nullptr);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, uint32_t code);
// The next code point of a UTF-8 text, strictly: no overlong forms, no surrogates, nothing
// above U+10FFFF. Returns its length in bytes, or 0 for a byte that starts no valid sequence.
size_t decodeUtf8(const unsigned char* p, const unsigned char* end, uint32_t& code);

// A UTF-8 text with every byte that is not part of valid UTF-8 replaced by U+FFFD (for
// native file names, which need not be UTF-8).
std::string validUtf8(const std::string& text);

#endif
