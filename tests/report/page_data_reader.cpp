/*
 * Cuts the data element out of a page, turns its Base64 into bytes, inflates them whole in memory
 * and then reads them as a tree of named fields. object reads names and kinds, item reads the
 * value of each kind, and the two call each other for nested lists. They share one Reader whose
 * position only moves forward, so values must be read in exactly the order they were written.
 * Errors travel as exceptions: readPageData turns them into a null document, while inflateBase64
 * lets them through to the caller.
 */
#include "page_data_reader.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace {

// Collects six bits a character and gives out a byte once eight are there. "TQ==" brings 12 bits:
// the byte 4D, and four left over that are dropped.
std::string fromBase64(const std::string& text) {
    std::string bytes;
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        int v = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+' ? 62 : c == '/' ? 63 : -1;
        if (v < 0) {
            if (c == '=' || c == '\n') continue;
            throw std::runtime_error("not Base64");
        }
        // Older bits run out at the top of group without harm, as at most 12 are still wanted.
        group = group << 6 | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::string inflated(const std::string& bytes) {
    z_stream zlib{};
    // Negative window bits mean raw DEFLATE, with no zlib header or checksum around it.
    if (inflateInit2(&zlib, -15) != Z_OK) throw std::runtime_error("inflateInit2");
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zlib.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int result;
    do {
        char buffer[1 << 16];
        zlib.next_out = reinterpret_cast<Bytef*>(buffer);
        zlib.avail_out = sizeof buffer;
        // A stream cut short ends the loop too: with no input left inflate makes no progress and
        // returns Z_BUF_ERROR.
        result = inflate(&zlib, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - zlib.avail_out);
    } while (result == Z_OK);
    // Comes before the check so that zlib's memory is freed when it throws as well.
    inflateEnd(&zlib);
    if (result != Z_STREAM_END || zlib.avail_in != 0) throw std::runtime_error("no whole DEFLATE stream");
    return out;
}

// Holds a reference, so the string must outlive the Reader.
struct Reader {
    const std::string& bytes;
    size_t at = 0;

    unsigned char byte() {
        if (at >= bytes.size()) throw std::runtime_error("the data ends early");
        return static_cast<unsigned char>(bytes[at++]);
    }
    unsigned __int128 varint() {
        unsigned __int128 value = 0;
        for (int shift = 0;; shift += 7) {
            // Shift 126 belongs to the nineteenth byte, the last that can still add to 128 bits.
            if (shift > 126) throw std::runtime_error("a varint too long");
            unsigned char b = byte();
            value |= static_cast<unsigned __int128>(b & 0x7F) << shift;
            if (b < 0x80) return value;
        }
    }
    int64_t signedNumber() {
        uint64_t u = static_cast<uint64_t>(varint());
        // Undoes zigzag: 4 gives 2, and 5 gives 2 ^ -1 = -3.
        return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    std::string text() {
        size_t size = static_cast<size_t>(varint());
        // Compared with what is left rather than as at + size, which a huge size could overflow.
        if (size > bytes.size() - at) throw std::runtime_error("a text past the end");
        at += size;
        return bytes.substr(at - size, size);
    }
};

nlohmann::json wide(unsigned __int128 value) {
    if (value <= UINT64_MAX) return static_cast<uint64_t>(value);
    std::string digits;
    for (; value > 0; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    return digits;
}

nlohmann::json object(Reader& r);

nlohmann::json item(Reader& r, char kind) {
    nlohmann::json list = nlohmann::json::array();
    if (kind == 'i') return r.signedNumber();
    if (kind == 't') return r.text();
    if (kind == 'n') return nullptr;
    if (kind == 'W') {
        // One byte describes the column: the low four bits are the width, 16 marks signed values,
        // 32 steps. 50 is width 2, signed, in steps.
        unsigned char code = r.byte();
        int width = code & 15;
        bool isSigned = (code & 16) != 0, steps = (code & 32) != 0;
        if (width != 1 && width != 2 && width != 4) throw std::runtime_error("a width not 1, 2 or 4");
        size_t count = static_cast<size_t>(r.varint());
        // The padding follows the count and is measured from the start of the inflated data.
        while (r.at % static_cast<size_t>(width) != 0)
            if (r.byte() != 0) throw std::runtime_error("padding not 0");
        int64_t sum = 0;
        for (size_t i = 0; i < count; ++i) {
            uint64_t bits = 0;
            for (int k = 0; k < width; ++k) bits |= static_cast<uint64_t>(r.byte()) << (8 * k);
            int64_t value = static_cast<int64_t>(bits);
            // Extends the sign by hand: FFFE at width 2 is 65534 - 65536 = -2.
            if (isSigned && (bits >> (8 * width - 1)) != 0) value -= static_cast<int64_t>(1) << (8 * width);
            list.push_back(steps ? (sum += value) : value);
        }
        return list;
    }
    size_t count = static_cast<size_t>(r.varint());
    int64_t before = 0;
    if (kind == 'X') {
        // A column of zeros with its other entries listed as gap and value. With count 6, gap 1
        // value 7 and gap 3 value -2 give 0, 7, 0, 0, -2, 0.
        for (size_t i = 0; i < count; ++i) list.push_back(0);
        size_t index = 0;
        for (size_t others = static_cast<size_t>(r.varint()); others > 0; --others) {
            index += static_cast<size_t>(r.varint());
            if (index >= count) throw std::runtime_error("an entry past the column");
            list[index] = r.signedNumber();
        }
        return list;
    }
    for (size_t i = 0; i < count; ++i) {
        switch (kind) {
        case 'U': list.push_back(wide(r.varint())); break;
        case 'S': list.push_back(r.signedNumber()); break;
        case 'D': list.push_back(before += r.signedNumber()); break;
        case 'Z': {
            // 0 stands for null, so the zigzag steps are stored one higher. 3, 0, 2 read as 1,
            // null, 0: a null leaves the running value as it was.
            uint64_t step = static_cast<uint64_t>(r.varint());
            if (step == 0) {
                list.push_back(nullptr);
            } else {
                step -= 1;
                list.push_back(before += static_cast<int64_t>(step >> 1) ^ -static_cast<int64_t>(step & 1));
            }
            break;
        }
        case 'T': list.push_back(r.text()); break;
        case 'F': {
            uint64_t bits = 0;
            for (int k = 0; k < 8; ++k) bits |= static_cast<uint64_t>(r.byte()) << (8 * k);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            // NaN is the one value unequal to itself; it becomes null.
            list.push_back(value != value ? nlohmann::json(nullptr) : nlohmann::json(value));
            break;
        }
        case 'L': list.push_back(object(r)); break;
        default: throw std::runtime_error(std::string("unknown kind ") + kind);
        }
    }
    return list;
}

nlohmann::json object(Reader& r) {
    nlohmann::json fields = nlohmann::json::object();
    // An empty name closes the object, so no field can have one.
    for (std::string name = r.text(); !name.empty(); name = r.text()) {
        char kind = static_cast<char>(r.byte());
        fields[name] = item(r, kind);
    }
    return fields;
}

}  // namespace

std::string inflateBase64(const std::string& text) { return inflated(fromBase64(text)); }

nlohmann::json readPageData(const std::string& page) {
    const std::string open = "<script type=\"application/octet-stream\" id=\"sthenolog-data\">";
    size_t start = page.find(open);
    if (start == std::string::npos) return nullptr;
    start += open.size();
    size_t end = page.find("</script>", start);
    if (end == std::string::npos) return nullptr;
    try {
        std::string bytes = inflated(fromBase64(page.substr(start, end - start)));
        Reader reader{bytes};
        nlohmann::json fields = object(reader);
        // Bytes left over mean that data and reader disagree on the layout.
        if (reader.at != bytes.size()) return nullptr;
        return fields;
    } catch (const std::exception&) {
        return nullptr;
    }
}
