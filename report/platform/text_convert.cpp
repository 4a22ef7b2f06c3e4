// CP932 and UTF-8 through the platform's converter. The cut into characters and the test of
// what CP932 defines as a single byte are done here, the same on both platforms; only the
// double-byte characters are handed to the platform, a whole text at a time while it
// converts cleanly and one character at a time where it does not.
#include "platform/text_convert.h"

#include <cstdint>
#include <vector>

#include "text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

size_t decodeUtf8(const unsigned char* p, const unsigned char* end, uint32_t& code) {
    unsigned char first = *p;
    if (first < 0x80) {
        code = first;
        return 1;
    }
    size_t length;
    uint32_t minimum;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1Fu;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0Fu;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool isTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The length of the CP932 unit at p: 2 for a lead byte with a trail byte after it, else 1.
size_t unitLength(const unsigned char* p, const unsigned char* end) {
    return isLeadByte(*p) && end - p >= 2 && isTrailByte(p[1]) ? 2 : 1;
}

// A single-byte unit that CP932 defines: ASCII and the half-width katakana.
bool isDefinedSingle(unsigned char byte) { return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF); }

// True when every unit of the text is either a defined single byte or a pair of lead and
// trail byte, so the platform can take the text whole.
bool onlyPlainUnits(const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t length = unitLength(p, end);
        if (length == 1 && !isDefinedSingle(*p)) return false;
        p += length;
    }
    return true;
}

// The half-width katakana 0xA1..0xDF are U+FF61..U+FF9F in every CP932 table.
void appendSingle(std::string& out, unsigned char byte) {
    if (byte < 0x80)
        out.push_back(static_cast<char>(byte));
    else
        appendUtf8(out, 0xFF61u + (byte - 0xA1u));
}


#ifdef _WIN32

// Converts CP932 bytes that hold only plain units; false when the platform finds a pair
// that CP932 does not define.
bool platformToUtf8(std::string& out, const char* text, size_t length) {
    int size = static_cast<int>(length);
    int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text, size, nullptr, 0);
    if (wide <= 0) return false;
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text, size, &buffer[0], wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, &out[at], bytes, nullptr, nullptr);
    return true;
}

// One code point to CP932; false when the code page has no character for it.
bool platformFromCode(uint32_t code, std::string& bytes) {
    wchar_t wide[2];
    int units = 1;
    if (code >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        units = 2;
    } else {
        wide[0] = static_cast<wchar_t>(code);
    }
    char buffer[8];
    BOOL usedDefault = FALSE;
    int written = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, units, buffer,
                                      sizeof buffer, nullptr, &usedDefault);
    if (written <= 0 || usedDefault) return false;
    bytes.assign(buffer, static_cast<size_t>(written));
    return true;
}

bool converterReady() { return IsValidCodePage(932) != FALSE; }

#else

struct Iconv {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    bool opened = false;
    bool ready() const { return handle != reinterpret_cast<iconv_t>(-1); }
};

// One converter per direction for the whole run (used by one thread at a time: the report's
// own, or the diary's reader of earlier months).
Iconv& converter(const char* to, const char* from, Iconv& slot) {
    if (!slot.opened) {
        slot.handle = iconv_open(to, from);
        slot.opened = true;
    }
    return slot;
}

Iconv& fromCp932() {
    static Iconv slot;
    return converter("UTF-8", "CP932", slot);
}

Iconv& toCp932() {
    static Iconv slot;
    return converter("CP932", "UTF-8", slot);
}

// Runs iconv over the whole input; false when it stops before the end.
bool runIconv(Iconv& conv, const char* text, size_t length, std::string& out) {
    if (!conv.ready()) return false;
    iconv(conv.handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    size_t at = out.size();
    out.resize(at + length * 3 + 8);  // a CP932 character never takes more than 3 UTF-8 bytes
    char* target = &out[at];
    size_t outLeft = out.size() - at;
    size_t result = iconv(conv.handle, &in, &inLeft, &target, &outLeft);
    out.resize(out.size() - outLeft);
    if (result == static_cast<size_t>(-1) || inLeft != 0) {
        out.resize(at);
        return false;
    }
    return true;
}

bool platformToUtf8(std::string& out, const char* text, size_t length) {
    return runIconv(fromCp932(), text, length, out);
}

bool platformFromCode(uint32_t code, std::string& bytes) {
    std::string utf8;
    appendUtf8(utf8, code);
    bytes.clear();
    return runIconv(toCp932(), utf8.data(), utf8.size(), bytes);
}

bool converterReady() { return fromCp932().ready() && toCp932().ready(); }

#endif

// The slow path: unit by unit, each double-byte unit through the platform on its own.
void appendUnits(std::string& out, const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        size_t length = unitLength(p, end);
        if (length == 2) {
            if (!platformToUtf8(out, reinterpret_cast<const char*>(p), 2)) out.append(kReplacement);
        } else if (isDefinedSingle(*p)) {
            appendSingle(out, *p);
        } else {
            out.append(kReplacement);
        }
        p += length;
    }
}

}  // namespace

bool textConversionAvailable() { return converterReady(); }

void appendCp932AsUtf8(std::string& out, const char* text, size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    // ASCII, the usual case for numbers and Latin names, is copied as it stands.
    const unsigned char* ascii = p;
    while (ascii < end && *ascii < 0x80) ++ascii;
    out.append(text, static_cast<size_t>(ascii - p));
    if (ascii == end) return;
    p = ascii;
    if (onlyPlainUnits(p, end)) {
        // Half-width katakana go through the platform too: both tables map them alike.
        size_t at = out.size();
        if (platformToUtf8(out, reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)))
            return;
        out.resize(at);
    }
    appendUnits(out, p, end);
}

std::string cp932ToUtf8(const char* text, size_t length) {
    std::string out;
    out.reserve(length + length / 2);
    appendCp932AsUtf8(out, text, length);
    return out;
}

std::string cp932ToUtf8(const std::string& text) { return cp932ToUtf8(text.data(), text.size()); }

bool decodeFileText(const char* cp932, size_t length, std::string& utf8) {
    utf8.clear();
    appendCp932AsUtf8(utf8, cp932, length);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(cp932);
    const unsigned char* end = p + length;
    while (p < end) {
        size_t length = unitLength(p, end);
        if (length == 2 && (*p == 0x87 || *p >= 0xED)) return false;
        p += length;
    }
    // No character of CP932 is U+FFFD: it stands for bytes CP932 does not define.
    return utf8.find(kReplacement) == std::string::npos;
}

uint32_t cp932Twin(uint32_t code) {
    switch (code) {
    case 0x301C: return 0xFF5E;  // wave dash -> full-width tilde
    case 0x2212: return 0xFF0D;  // minus sign -> full-width hyphen-minus
    case 0x2016: return 0x2225;  // double vertical line -> parallel to
    case 0x2014: return 0x2015;  // em dash -> horizontal bar
    case 0x00A2: return 0xFFE0;  // cent sign
    case 0x00A3: return 0xFFE1;  // pound sign
    case 0x00AC: return 0xFFE2;  // not sign
    case 0x00A6: return 0xFFE4;  // broken bar
    case 0x00A5: return 0xFFE5;  // yen sign
    case 0x203E: return 0xFFE3;  // overline -> full-width macron
    }
    return 0;
}

bool validUtf8Bytes(const char* text, size_t length, size_t* badAt) {
    const unsigned char* start = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* p = start;
    const unsigned char* end = p + length;
    while (p < end) {
        uint32_t code = 0;
        size_t used = decodeUtf8(p, end, code);
        if (used == 0) {
            if (badAt != nullptr) *badAt = static_cast<size_t>(p - start);
            return false;
        }
        p += used;
    }
    return true;
}

bool validCp932(const char* text, size_t length, size_t* badAt) {
    const unsigned char* start = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = start + length;
    std::string converted;
    // A piece of about 64 KB at a time, cut between units: whole through the platform first,
    // unit by unit only where that fails.
    for (const unsigned char* piece = start; piece < end;) {
        const unsigned char* stop = piece;
        while (stop < end && stop - piece < 65536) stop += unitLength(stop, end);
        converted.clear();
        if (!onlyPlainUnits(piece, stop) ||
            !platformToUtf8(converted, reinterpret_cast<const char*>(piece), static_cast<size_t>(stop - piece))) {
            for (const unsigned char* p = piece; p < stop;) {
                size_t unit = unitLength(p, stop);
                converted.clear();
                bool good = unit == 2 ? platformToUtf8(converted, reinterpret_cast<const char*>(p), 2) &&
                                            converted.find(kReplacement) == std::string::npos
                                      : isDefinedSingle(*p);
                if (!good) {
                    if (badAt != nullptr) *badAt = static_cast<size_t>(p - start);
                    return false;
                }
                p += unit;
            }
        }
        piece = stop;
    }
    return true;
}

namespace {

// Whether CP932 holds a character exactly: the platform converts it, and its bytes come back as
// the character (no best fit, and none of the look-alikes some tables map, such as the wave
// dash for the full-width tilde).
bool heldExactly(uint32_t code, std::string& bytes) {
    if (!platformFromCode(code, bytes) || bytes.empty()) return false;
    std::string utf8;
    appendUtf8(utf8, code);
    std::string back;
    appendCp932AsUtf8(back, bytes.data(), bytes.size());
    return back == utf8;
}

// What heldExactly finds for each character of the Basic Multilingual Plane, asked once each
// (used by one thread at a time: the report's own, or the diary's reader of earlier months): 0
// not yet asked, kNotHeld, else kHeld with the length of its bytes (1 or 2) in bits 16 to 23
// and the bytes, the first in bits 8 to 15.
constexpr uint32_t kHeld = 1u << 31;
constexpr uint32_t kNotHeld = 1u << 30;
std::vector<uint32_t> heldCodes;

uint32_t heldCode(uint32_t code) {
    if (heldCodes.empty()) heldCodes.assign(0x10000, 0);
    uint32_t& entry = heldCodes[code];
    if (entry == 0) {
        std::string bytes;
        if (!heldExactly(code, bytes) || bytes.size() > 2) {
            entry = kNotHeld;
        } else {
            uint32_t first = static_cast<unsigned char>(bytes[0]);
            uint32_t second = bytes.size() == 2 ? static_cast<unsigned char>(bytes[1]) : 0;
            entry = kHeld | static_cast<uint32_t>(bytes.size()) << 16 | first << 8 | second;
        }
    }
    return entry;
}

// The text in CP932 when CP932 holds each of its characters exactly, else false.
bool heldText(const unsigned char* p, const unsigned char* end, std::string& out) {
    out.reserve(static_cast<size_t>(end - p));
    while (p < end) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p++));
            continue;
        }
        uint32_t code = 0;
        size_t used = decodeUtf8(p, end, code);
        if (used == 0 || code >= 0x10000) return false;
        uint32_t entry = heldCode(code);
        if ((entry & kHeld) == 0) return false;
        if ((entry >> 16 & 0xFF) == 2) {
            out.push_back(static_cast<char>(entry >> 8 & 0xFF));
            out.push_back(static_cast<char>(entry & 0xFF));
        } else {
            out.push_back(static_cast<char>(entry >> 8 & 0xFF));
        }
        p += used;
    }
    return true;
}

}  // namespace

std::string utf8ToCp932(const char* text, size_t length, size_t* unmappable, size_t* twins) {
    std::string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    // The usual case whole: a text whose every character CP932 holds exactly, as the bytes of
    // its characters one after the other.
    const unsigned char* ascii = p;
    while (ascii < end && *ascii < 0x80) ++ascii;
    if (ascii == end) return std::string(text, length);
    if (heldText(p, end, out)) return out;
    out.clear();
    out.reserve(length);
    size_t missing = 0;
    size_t doubles = 0;
    std::string bytes;
    std::string back;
    while (p < end) {
        uint32_t code = 0;
        size_t used = decodeUtf8(p, end, code);
        if (used == 0) {
            out.push_back('?');
            ++missing;
            ++p;
            continue;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
            p += used;
            continue;
        }
        // Only a character that converts back to itself counts as held: no best fit, and
        // none of the look-alikes some tables map (the wave dash for the full-width tilde).
        bool held = platformFromCode(code, bytes) && !bytes.empty();
        if (held) {
            back.clear();
            appendCp932AsUtf8(back, bytes.data(), bytes.size());
            held = back.size() == used && back.compare(0, used, reinterpret_cast<const char*>(p),
                                                       used) == 0;
        }
        if (held) {
            out.append(bytes);
        } else if (uint32_t twin = cp932Twin(code); twin != 0 && platformFromCode(twin, bytes) && !bytes.empty()) {
            out.append(bytes);
            ++doubles;
        } else {
            out.push_back('?');
            ++missing;
        }
        p += used;
    }
    if (unmappable != nullptr) *unmappable += missing;
    if (twins != nullptr) *twins += doubles;
    return out;
}

std::string utf8ToCp932(const std::string& text, size_t* unmappable, size_t* twins) {
    return utf8ToCp932(text.data(), text.size(), unmappable, twins);
}

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        uint32_t code = 0;
        size_t used = decodeUtf8(p, end, code);
        if (used == 0) {
            out.append(kReplacement);
            ++p;
        } else {
            out.append(reinterpret_cast<const char*>(p), used);
            p += used;
        }
    }
    return out;
}
