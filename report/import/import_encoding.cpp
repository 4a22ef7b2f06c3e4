// Finding the encoding of a CSV file and making UTF-16 into UTF-8.
#include "import/import_encoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/text_convert.h"

namespace {

// UTF-16 to UTF-8; false at a lone surrogate or an odd byte at the end, with the UTF-8 made
// so far in `out`.
bool utf16ToUtf8(const unsigned char* p, size_t size, bool bigEndian, std::string& out) {
    // One and a half times the input is the most the result takes: a two-byte unit gives at most
    // three bytes, a surrogate pair of four bytes gives four.
    out.reserve(size + size / 2);
    auto unitAt = [&](size_t at) {
        return bigEndian ? static_cast<uint32_t>(p[at] << 8 | p[at + 1]) : static_cast<uint32_t>(p[at + 1] << 8 | p[at]);
    };
    size_t at = 0;
    for (; at + 1 < size; at += 2) {
        uint32_t unit = unitAt(at);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs its partner's two bytes as well, so the last byte read is at
            // + 3.
            if (at + 3 >= size) return false;
            uint32_t low = unitAt(at + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            at += 2;
            continue;
        }
        appendUtf8(out, unit);
    }
    // With an odd size the loop stops one byte short of the end, and that left-over byte makes the
    // text invalid.
    return at == size;
}

// CP1252 to UTF-8: 0x80..0x9F by Windows' table (its five unassigned bytes as the C1
// controls of the same code, as Windows converts them), the rest as Latin-1.
void cp1252ToUtf8(const unsigned char* p, size_t size, std::string& out) {
    static const uint16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    out.reserve(size + size / 4);
    for (size_t i = 0; i < size; ++i) {
        unsigned char byte = p[i];
        if (byte < 0x80) out.push_back(static_cast<char>(byte));
        else appendUtf8(out, byte < 0xA0 ? kHigh[byte - 0x80] : byte);
    }
}

bool latinLetter(unsigned char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

// Valid CP932 whose only bytes beyond ASCII are half-width katakana (0xA1..0xDF, one byte
// each), one of them with a Latin letter beside it: the way a CP1252 file of German or
// French words (ß 0xDF, Ü 0xDC, é 0xE9 is no such byte) can read as CP932.
bool katakanaAmongLetters(const unsigned char* p, size_t size) {
    bool beside = false;
    for (size_t i = 0; i < size; ++i) {
        if (p[i] < 0x80) continue;
        if (p[i] < 0xA1 || p[i] > 0xDF) return false;
        beside = beside || (i > 0 && latinLetter(p[i - 1])) || (i + 1 < size && latinLetter(p[i + 1]));
    }
    return beside;
}

void decodeForced(const std::string& bytes, CsvText& text, ForcedEncoding forced) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    size_t bad = 0;
    switch (forced) {
    case ForcedEncoding::Detect: break;
    case ForcedEncoding::Utf16: {
        bool bigEndian = size >= 2 && p[0] == 0xFE && p[1] == 0xFF;
        size_t skip = size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || bigEndian) ? 2 : 0;
        text.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        text.valid = utf16ToUtf8(p + skip, size - skip, bigEndian, text.converted);
        if (!text.valid) text.badLine = lineOfOffset(text.converted.data(), text.converted.size());
        text.data = text.converted.data();
        text.size = text.converted.size();
        return;
    }
    case ForcedEncoding::Utf8: {
        bool mark = size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
        text.encoding = mark ? TextEncoding::Utf8WithMark : TextEncoding::Utf8;
        text.data = bytes.data() + (mark ? 3 : 0);
        text.size = size - (mark ? 3 : 0);
        text.valid = validUtf8Bytes(text.data, text.size, &bad);
        if (!text.valid) text.badLine = lineOfOffset(text.data, bad);
        return;
    }
    case ForcedEncoding::Cp932:
        text.encoding = TextEncoding::Cp932;
        text.data = bytes.data();
        text.size = size;
        text.valid = validCp932(text.data, text.size, &bad);
        if (!text.valid) text.badLine = lineOfOffset(text.data, bad);
        return;
    case ForcedEncoding::Cp1252:
        text.encoding = TextEncoding::Cp1252;
        cp1252ToUtf8(p, size, text.converted);
        text.data = text.converted.data();
        text.size = text.converted.size();
        return;
    }
}

}  // namespace

int lineOfOffset(const char* data, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset; ++i) {
        // A CR before an LF is left for the LF to count, so CR LF adds one line. The test against
        // the offset comes first and keeps the look-ahead from reading past it.
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= offset || data[i + 1] != '\n'))) ++line;
    }
    return line;
}

void decodeCsvText(const std::string& bytes, CsvText& text, ForcedEncoding forced) {
    text = CsvText();
    if (forced != ForcedEncoding::Detect) return decodeForced(bytes, text, forced);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        bool bigEndian = p[0] == 0xFE;
        text.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        text.valid = utf16ToUtf8(p + 2, size - 2, bigEndian, text.converted);
        if (!text.valid) text.badLine = lineOfOffset(text.converted.data(), text.converted.size());
        text.data = text.converted.data();
        text.size = text.converted.size();
        return;
    }
    text.data = bytes.data();
    text.size = size;
    size_t utf8Bad = 0;
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        text.encoding = TextEncoding::Utf8WithMark;
        text.data += 3;
        text.size -= 3;
        text.valid = validUtf8Bytes(text.data, text.size, &utf8Bad);
        if (!text.valid) text.badLine = lineOfOffset(text.data, utf8Bad);
        return;
    }
    if (validUtf8Bytes(text.data, text.size, &utf8Bad)) return;
    size_t cp932Bad = 0;
    text.encoding = TextEncoding::Cp932;
    if (validCp932(text.data, text.size, &cp932Bad)) {
        text.ambiguous = katakanaAmongLetters(p, size);
        return;
    }
    // Valid in neither: the line where the reading that got further fails.
    text.valid = false;
    text.encoding = utf8Bad >= cp932Bad ? TextEncoding::Utf8 : TextEncoding::Cp932;
    text.badLine = lineOfOffset(text.data, std::max(utf8Bad, cp932Bad));
}
