// The JSON texts of single values.
#include "out/json_text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The length of the well-formed UTF-8 character at `at` (no overlong form, no surrogate,
// nothing above U+10FFFF), 0 when it is none.
size_t utf8Length(const unsigned char* at, const unsigned char* end) {
    unsigned char lead = at[0];
    auto follows = [&](size_t i, unsigned char low, unsigned char high) {
        return at + i < end && at[i] >= low && at[i] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

const char kHex[] = "0123456789abcdef";

// The digits of the doubles written last, by their bits: the same weights, volumes and e1RMs
// come back line after line, and working out the shortest digits costs far more than this.
// No initializers of its own: the table lies in zeroed memory, which the program touches only
// where a double is kept (with initializers every entry would be written at start-up).
struct CachedDouble {
    uint64_t bits;
    uint8_t length;  // 0: nothing kept
    char text[23];
};
constexpr int kCacheBits = 16;
CachedDouble cachedDoubles[1 << kCacheBits];

}  // namespace

void jsonNull(std::string& out) { out += "null"; }

void jsonBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void jsonInteger(std::string& out, int64_t value) {
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

void jsonDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        jsonNull(out);
        return;
    }
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    CachedDouble& cached = cachedDoubles[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kCacheBits)];
    if (cached.length > 0 && cached.bits == bits) {
        out.append(cached.text, cached.length);
        return;
    }
    // The library's own shortest digits, so that every number reads as it always did.
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    size_t length = static_cast<size_t>(end - digits);
    out.append(digits, length);
    if (length <= sizeof cached.text) {
        cached.bits = bits;
        cached.length = static_cast<uint8_t>(length);
        std::memcpy(cached.text, digits, length);
    }
}

void jsonString(std::string& out, const std::string& text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    size_t start = out.size();
    out.push_back('"');
    const auto* plain = at;  // the bytes from here on are copied as they are
    while (at < end) {
        unsigned char c = *at;
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++at;
            continue;
        }
        if (c >= 0x80) {
            size_t length = utf8Length(at, end);
            if (length == 0) {
                // Bytes that are no UTF-8: the library's replacement of them, for the whole text.
                out.resize(start);
                out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
            at += length;
            continue;
        }
        out.append(reinterpret_cast<const char*>(plain), reinterpret_cast<const char*>(at));
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
            break;
        }
        plain = ++at;
    }
    out.append(reinterpret_cast<const char*>(plain), reinterpret_cast<const char*>(end));
    out.push_back('"');
}

void jsonStrings(std::string& out, const std::vector<std::string>& texts) {
    out.push_back('[');
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out.push_back(',');
        jsonString(out, texts[i]);
    }
    out.push_back(']');
}
