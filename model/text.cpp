#include "text.h"

#include <climits>
#include <cstring>
#include <new>
#include <vector>

int32_t parseLong(const char* text) {
    if (text == nullptr) return 0;
    return parseLong(text, std::strlen(text));
}

int32_t parseLong(const char* text, size_t length) {
    if (text == nullptr) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    // The C locale's white space: space, tab, line feed, vertical tab, form feed, CR.
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // The magnitude is kept at most one past INT32_MAX, so it never overflows; the digits
    // after that point are still consumed but no longer change the saturated result.
    constexpr int64_t kLimit = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (*p - '0');
    }
    if (negative) return magnitude >= kLimit ? INT32_MIN : static_cast<int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void copyText(char* target, size_t size, const char* source) {
    if (target == nullptr || size == 0) return;
    size_t i = 0;
    if (source != nullptr) {
        for (; i + 1 < size && source[i] != '\0'; ++i) target[i] = source[i];
    }
    target[i] = '\0';
}

void copyTextWhole(char* target, size_t size, const char* source) {
    if (target == nullptr || size == 0) return;
    size_t i = 0;
    if (source != nullptr) {
        while (source[i] != '\0') {
            // A lead byte with its trail byte is one character of two bytes; a lead byte that
            // ends the source has no partner and is copied like a single byte.
            size_t length =
                isLeadByte(static_cast<unsigned char>(source[i])) && source[i + 1] != '\0' ? 2 : 1;
            if (i + length + 1 > size) break;
            for (size_t k = 0; k < length; ++k) target[i + k] = source[i + k];
            i += length;
        }
    }
    target[i] = '\0';
}

char* writeDecimal(char* out, int32_t value) {
    // The magnitude in unsigned arithmetic, where that of INT32_MIN fits too.
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

void openTextReader(TextReader& reader, const char* data, size_t size) {
    closeTextReader(reader);
    if (data == nullptr) size = 0;
    const void* endOfFile = size > 0 ? std::memchr(data, '\x1A', size) : nullptr;
    reader.position = data;
    reader.end = endOfFile != nullptr ? static_cast<const char*>(endOfFile) : data + size;
    reader.limit = data + size;
}

void closeTextReader(TextReader& reader) {
    delete[] reader.scratch;
    reader = TextReader();
}

namespace {

bool isSeparator(char byte) { return byte == ',' || byte == '/'; }

// The bounds of the next line: from `start` to `stop`, which leaves out the line feed and the
// CR bytes before it (a CR LF line end); `feed` is the line feed, or nullptr for a last line
// without one. False at the end of the file: nothing is left, or after the last line feed
// only CR bytes, which are dropped and leave no line.
bool lineBounds(const TextReader& reader, const char*& start, const char*& stop,
                const char*& feed) {
    start = reader.position;
    if (start == nullptr || start >= reader.end) return false;
    feed = static_cast<const char*>(
        std::memchr(start, '\n', static_cast<size_t>(reader.end - start)));
    stop = feed != nullptr ? feed : reader.end;
    while (stop > start && stop[-1] == '\r') --stop;
    return feed != nullptr || stop > start;
}

// Eight bytes of the image as one number, the first byte in the lowest bits.
uint64_t loadWord(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

constexpr uint64_t kLowBits = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// Marks with its high bit each byte of `word` that equals `byte`. A byte just above a
// marked one may be marked too (the subtraction borrows), so only the lowest mark is sure;
// that is the only one used.
uint64_t bytesEqual(uint64_t word, unsigned char byte) {
    uint64_t x = word ^ (kLowBits * byte);
    return (x - kLowBits) & ~x & kHighBits;
}

bool endsToken(char byte) { return isSeparator(byte) || byte == '\r' || byte == '\0'; }

// The first byte from p on that ends a token (a separator, a CR or a zero byte), or `stop`
// when none comes before it. Eight bytes are looked at a time while they lie inside the
// image, which saves a branch per byte; bytes past `stop` are read but never taken.
const char* findTokenEnd(const char* p, const char* stop, const char* limit) {
    while (p < stop && limit - p >= 8) {
        uint64_t word = loadWord(p);
        uint64_t marks = bytesEqual(word, ',') | bytesEqual(word, '/') |
                         bytesEqual(word, '\r') | bytesEqual(word, '\0');
        if (marks != 0) {
            const char* found = p + __builtin_ctzll(marks) / 8;
            return found < stop ? found : stop;
        }
        p += 8;
    }
    while (p < stop && !endsToken(*p)) ++p;
    return p < stop ? p : stop;
}

}  // namespace

TextRead nextTextLine(TextReader& reader, const char*& line, size_t& length, bool& hadBreak) {
    const char* start = nullptr;
    const char* stop = nullptr;
    const char* feed = nullptr;
    if (!lineBounds(reader, start, stop, feed)) return TextRead::End;
    reader.position = feed != nullptr ? feed + 1 : reader.end;
    hadBreak = feed != nullptr;
    size_t size = static_cast<size_t>(stop - start);
    if (std::memchr(start, '\r', size) == nullptr) {
        line = start;
        length = size;
        return TextRead::Line;
    }
    // CR bytes inside the line: the line is handed out from a copy without them.
    if (reader.scratchSize < size) {
        char* larger = new (std::nothrow) char[size];
        if (larger == nullptr) return TextRead::NoMemory;
        delete[] reader.scratch;
        reader.scratch = larger;
        reader.scratchSize = size;
    }
    size_t kept = 0;
    for (const char* p = start; p < stop; ++p) {
        if (*p != '\r') reader.scratch[kept++] = *p;
    }
    line = reader.scratch;
    length = kept;
    return TextRead::Line;
}

TextRead nextRawLine(TextReader& reader, const char*& line, size_t& length, bool& hadBreak) {
    const char* start = nullptr;
    const char* stop = nullptr;
    const char* feed = nullptr;
    if (!lineBounds(reader, start, stop, feed)) return TextRead::End;
    reader.position = feed != nullptr ? feed + 1 : reader.end;
    hadBreak = feed != nullptr;
    line = start;
    length = static_cast<size_t>(stop - start);
    return TextRead::Line;
}

int splitTokens(const char* line, size_t length, TextToken* tokens, int maxTokens) {
    const char* p = line;
    const char* end = line + length;
    int count = 0;
    while (count < maxTokens) {
        while (p < end && isSeparator(*p)) ++p;
        if (p == end || *p == '\0') break;
        const char* start = p;
        while (p < end && *p != '\0' && !isSeparator(*p)) ++p;
        tokens[count++] = TextToken{start, static_cast<size_t>(p - start)};
    }
    return count;
}

TextRead nextTokens(TextReader& reader, TextToken* tokens, int maxTokens, int& count,
                    bool* hadBreak) {
    count = 0;
    const char* start = nullptr;
    const char* stop = nullptr;
    const char* feed = nullptr;
    if (!lineBounds(reader, start, stop, feed)) return TextRead::End;
    // The tokens are split where they lie, in one pass over the line. A CR byte inside the
    // line is rare: that line takes the slower way through a copy without CR bytes.
    const char* p = start;
    int found = 0;
    while (found < maxTokens) {
        while (p < stop && isSeparator(*p)) ++p;
        if (p == stop || *p == '\0') break;
        const char* tokenStart = p;
        p = findTokenEnd(p, stop, reader.limit);
        if (p < stop && *p == '\r') {
            const char* line = nullptr;
            size_t length = 0;
            bool broken = false;
            TextRead read = nextTextLine(reader, line, length, broken);
            if (read == TextRead::Line) count = splitTokens(line, length, tokens, maxTokens);
            if (hadBreak != nullptr) *hadBreak = broken;
            return read;
        }
        tokens[found++] = TextToken{tokenStart, static_cast<size_t>(p - tokenStart)};
    }
    reader.position = feed != nullptr ? feed + 1 : reader.end;
    count = found;
    if (hadBreak != nullptr) *hadBreak = feed != nullptr;
    return TextRead::Line;
}

namespace {

// The bytes of the character at `at`: a lead byte with the byte after it, a CR with the LF
// after it, any other byte alone.
size_t characterLength(const char* text, size_t length, size_t at) {
    if (at + 1 < length) {
        if (isLeadByte(static_cast<unsigned char>(text[at]))) return 2;
        if (text[at] == '\r' && text[at + 1] == '\n') return 2;
    }
    return 1;
}

// Marks the places from `start` on where a character of `text` begins (and its end).
std::vector<bool> characterStarts(const char* text, size_t length, size_t start) {
    std::vector<bool> starts(length + 1, false);
    for (size_t at = start; at < length; at += characterLength(text, length, at)) starts[at] = true;
    starts[length] = true;
    return starts;
}

}  // namespace

size_t wholeCharactersFitting(const char* text, size_t length, size_t room) {
    size_t at = 0;
    while (at < length) {
        size_t next = at + characterLength(text, length, at);
        if (next > room) break;
        at = next;
    }
    return at;
}

size_t keepDigits(char* text, size_t length) {
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i)
        if (text[i] >= '0' && text[i] <= '9') text[kept++] = text[i];
    return kept;
}

ChangedSpan changedSpan(const char* before, size_t beforeLength, const char* after,
                        size_t afterLength) {
    size_t prefix = 0;
    while (prefix < beforeLength && prefix < afterLength) {
        size_t length = characterLength(after, afterLength, prefix);
        if (characterLength(before, beforeLength, prefix) != length ||
            std::memcmp(before + prefix, after + prefix, length) != 0)
            break;
        prefix += length;
    }
    size_t room = (beforeLength < afterLength ? beforeLength : afterLength) - prefix;
    size_t common = 0;
    while (common < room &&
           before[beforeLength - 1 - common] == after[afterLength - 1 - common])
        ++common;
    // The common end begins where a character begins in both texts; which bytes are first
    // bytes shows only when the texts are read from the start.
    std::vector<bool> beforeStarts = characterStarts(before, beforeLength, prefix);
    std::vector<bool> afterStarts = characterStarts(after, afterLength, prefix);
    while (common > 0 &&
           !(beforeStarts[beforeLength - common] && afterStarts[afterLength - common]))
        --common;
    return ChangedSpan{prefix, common};
}

bool joinPath(char* out, size_t size, const char* folder, const char* name) {
    if (out == nullptr || size == 0) return false;
    out[0] = '\0';
    if (folder == nullptr || name == nullptr) return false;
    size_t folderLength = std::strlen(folder);
    size_t nameLength = std::strlen(name);
    bool endsInBackslash = false;
    for (size_t at = 0; at < folderLength;) {
        size_t length =
            isLeadByte(static_cast<unsigned char>(folder[at])) && at + 1 < folderLength ? 2 : 1;
        endsInBackslash = length == 1 && folder[at] == '\\';
        at += length;
    }
    size_t separator = folderLength > 0 && !endsInBackslash ? 1 : 0;
    if (folderLength + separator + nameLength + 1 > size) return false;
    std::memcpy(out, folder, folderLength);
    if (separator) out[folderLength] = '\\';
    std::memcpy(out + folderLength + separator, name, nameLength);
    out[folderLength + separator + nameLength] = '\0';
    return true;
}
