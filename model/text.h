// Text helpers shared by the formats and the windows: number parsing like atol, narrowing,
// CP932 lead bytes and bounded copies.
#ifndef STHENOLOG_TEXT_H
#define STHENOLOG_TEXT_H

#include <cstddef>
#include <cstdint>

// Leading white space, optional sign, digits up to the first other byte; 0 without digits.
// Values beyond the 32-bit range saturate as the C library's atol does on Windows.
int32_t parseLong(const char* text);

// Cuts to the low bits of a narrower field.
inline uint16_t lowWord(int32_t value) { return static_cast<uint16_t>(value); }
inline uint8_t lowByte(int32_t value) { return static_cast<uint8_t>(value); }

// True for a CP932 lead byte of a double-byte character.
bool isLeadByte(unsigned char byte);

// Copies at most size-1 bytes and always terminates (byte cut, as the controls cut).
void copyText(char* target, size_t size, const char* source);

// Like copyText, but never leaves half of a double-byte character at the cut.
void copyTextWhole(char* target, size_t size, const char* source);

// Text-mode reading of a file image, shared by both file formats: CR bytes are dropped, a
// byte 0x1A ends the file, and the rest is handed out as whole lines of any length. The
// lines live in a private copy of the bytes, so they can be split in place.
struct TextLines {
    char* bytes = nullptr;  // owned copy, zero-terminated
    size_t size = 0;
    size_t position = 0;
};

// Takes the copy; false when memory runs out. closeTextLines releases it.
bool openTextLines(TextLines& lines, const char* data, size_t size);
void closeTextLines(TextLines& lines);

// The next line without its line feed, zero-terminated in place; false at the end of the
// file (a line that is not there). hadBreak tells whether a line feed ended it.
bool nextTextLine(TextLines& lines, char*& line, size_t& length, bool& hadBreak);

// Splits a zero-terminated line in place at runs of "," and "/" (never an empty token) and
// stores at most maxTokens token pointers; returns the number stored. The line ends at its
// first zero byte, as a C string does.
int splitTokens(char* line, char** tokens, int maxTokens);

#endif
