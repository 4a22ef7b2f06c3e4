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

void decodeCsvText(const std::string& bytes, CsvText& text) {
    text = CsvText();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        bool bigEndian = p[0] == 0xFE;
        text.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        text.valid = utf16ToUtf8(p + 2, size - 2, bigEndian, text.converted);
        // The conversion stops at the first bad unit, so the end of what was converted is on the
        // line of the fault.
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
    // The encoding and the valid flag keep their defaults here, UTF-8 and true.
    if (validUtf8Bytes(text.data, text.size, &utf8Bad)) return;
    size_t cp932Bad = 0;
    text.encoding = TextEncoding::Cp932;
    if (validCp932(text.data, text.size, &cp932Bad)) return;
    // Valid in neither: the line where the reading that got further fails.
    text.valid = false;
    // On a tie UTF-8 is the one named.
    text.encoding = utf8Bad >= cp932Bad ? TextEncoding::Utf8 : TextEncoding::Cp932;
    text.badLine = lineOfOffset(text.data, std::max(utf8Bad, cp932Bad));
}
