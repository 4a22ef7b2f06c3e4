#include "text.h"

#include <climits>
#include <cstring>
#include <new>

int32_t parseLong(const char* text) {
    if (text == nullptr) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // The C locale's white space: space, tab, line feed, vertical tab, form feed, CR.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The magnitude is kept at most one past INT32_MAX, so it never overflows; the digits
    // after that point are still consumed but no longer change the saturated result.
    constexpr int64_t kLimit = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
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

bool openTextLines(TextLines& lines, const char* data, size_t size) {
    closeTextLines(lines);
    char* copy = new (std::nothrow) char[size + 1];
    if (copy == nullptr) return false;
    size_t length = 0;
    for (size_t i = 0; i < size; ++i) {
        char byte = data[i];
        if (byte == '\x1A') break;
        if (byte == '\r') continue;
        copy[length++] = byte;
    }
    copy[length] = '\0';
    lines.bytes = copy;
    lines.size = length;
    lines.position = 0;
    return true;
}

void closeTextLines(TextLines& lines) {
    delete[] lines.bytes;
    lines.bytes = nullptr;
    lines.size = 0;
    lines.position = 0;
}

bool nextTextLine(TextLines& lines, char*& line, size_t& length, bool& hadBreak) {
    if (lines.bytes == nullptr || lines.position >= lines.size) return false;
    char* start = lines.bytes + lines.position;
    size_t rest = lines.size - lines.position;
    char* feed = static_cast<char*>(std::memchr(start, '\n', rest));
    if (feed != nullptr) {
        length = static_cast<size_t>(feed - start);
        *feed = '\0';
        hadBreak = true;
        lines.position += length + 1;
    } else {
        length = rest;
        hadBreak = false;
        lines.position = lines.size;
    }
    line = start;
    return true;
}

static bool isSeparator(char byte) { return byte == ',' || byte == '/'; }

int splitTokens(char* line, char** tokens, int maxTokens) {
    int count = 0;
    char* p = line;
    while (p != nullptr && count < maxTokens) {
        while (isSeparator(*p)) ++p;
        if (*p == '\0') break;
        tokens[count++] = p;
        while (*p != '\0' && !isSeparator(*p)) ++p;
        if (*p == '\0') break;
        *p++ = '\0';
    }
    return count;
}
