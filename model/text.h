// Text helpers shared by the formats and the windows: number parsing like atol and number
// writing, narrowing, CP932 lead bytes, bounded copies, and the lines and tokens of a file.
#ifndef STHENOLOG_TEXT_H
#define STHENOLOG_TEXT_H

#include <cstddef>
#include <cstdint>

// Leading white space, optional sign, digits up to the first other byte; 0 without digits.
// Values beyond the 32-bit range saturate as the C library's atol does on Windows.
int32_t parseLong(const char* text);
// The same over `length` bytes that need no terminator (a token of a line).
int32_t parseLong(const char* text, size_t length);

// Cuts to the low bits of a narrower field.
inline uint16_t lowWord(int32_t value) { return static_cast<uint16_t>(value); }
inline uint8_t lowByte(int32_t value) { return static_cast<uint8_t>(value); }

// True for a CP932 lead byte of a double-byte character.
bool isLeadByte(unsigned char byte);

// Copies at most size-1 bytes and always terminates (byte cut, as the controls cut).
void copyText(char* target, size_t size, const char* source);

// Like copyText, but never leaves half of a double-byte character at the cut.
void copyTextWhole(char* target, size_t size, const char* source);

// Writes the decimal form of a value ("-" first when negative, as "%d" prints it) without
// a terminator and returns the end; at most 11 bytes.
char* writeDecimal(char* out, int32_t value);

// Text-mode reading of a file image, shared by both file formats: CR bytes are dropped, a
// byte 0x1A ends the file, and the rest is handed out as whole lines of any length. The
// lines are read where they lie in the image; only a line with a CR byte inside it (rare:
// CR bytes normally end a line) is copied without them into a private buffer.
struct TextReader {
    const char* position = nullptr;
    const char* end = nullptr;    // the first 0x1A byte, or the end of the image
    const char* limit = nullptr;  // the end of the image
    char* scratch = nullptr;      // owned
    size_t scratchSize = 0;
};

enum class TextRead { Line, End, NoMemory };

// Starts reading `size` bytes at `data`, which must stay unchanged while they are read.
// closeTextReader releases the private buffer.
void openTextReader(TextReader& reader, const char* data, size_t size);
void closeTextReader(TextReader& reader);

// The next line without its line feed and CR bytes (not terminated); End at the end of the
// file (a line that is not there), NoMemory when a line cannot be copied. hadBreak tells
// whether a line feed ended it. The line stays valid until the next call.
TextRead nextTextLine(TextReader& reader, const char*& line, size_t& length, bool& hadBreak);

// The next line where it lies in the image, never copied (however long it is): without its
// line feed and the CR bytes just before it, but with any CR bytes inside it, which the
// caller skips. End at the end of the file.
TextRead nextRawLine(TextReader& reader, const char*& line, size_t& length, bool& hadBreak);

// A token of a line: bytes of the line, not terminated.
struct TextToken {
    const char* text;
    size_t length;
};

// Splits a line at runs of "," and "/" (never an empty token) and stores at most maxTokens
// tokens; returns the number stored. The line ends at its first zero byte, as a C string does.
int splitTokens(const char* line, size_t length, TextToken* tokens, int maxTokens);

// nextTextLine and splitTokens in one: the tokens of the next line (count 0 unless a line
// was read). The tokens stay valid until the next call. hadBreak, when given, tells whether
// a line feed ended the line.
TextRead nextTokens(TextReader& reader, TextToken* tokens, int maxTokens, int& count,
                    bool* hadBreak = nullptr);

// ---- limits of what the user types ----

// The length of the longest start of `text` (`length` bytes) that fits in `room` bytes and
// ends on a whole character: a double-byte character and a CR LF line break are never split.
size_t wholeCharactersFitting(const char* text, size_t length, size_t room);

// Keeps only the decimal digits of the `length` bytes of `text`, in place, in their order;
// returns how many there are.
size_t keepDigits(char* text, size_t length);

// Where an edit changed a text: `before` and `after` agree in their first `prefix` and their
// last `suffix` bytes, each a run of whole characters of both texts, and the two do not overlap
// in either text. What lies between them in `after` is what the edit put in.
struct ChangedSpan {
    size_t prefix;
    size_t suffix;
};
ChangedSpan changedSpan(const char* before, size_t beforeLength, const char* after,
                        size_t afterLength);

// `folder` and `name` joined by one backslash, none being added after a folder that already ends
// in one (a drive root such as "T:\"); a byte 0x5C that is the second byte of a double-byte
// character is no backslash. False, with `out` empty, when the path does not fit in `size` bytes.
bool joinPath(char* out, size_t size, const char* folder, const char* name);

#endif
