// Packing values, compressing them with zlib's raw DEFLATE a block at a time and writing the
// result as Base64.
#include "out/packed_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "out/sha256.h"

namespace {

// The bytes of a block, and how many blocks are compressed at the same time at most.
constexpr size_t kBlock = 1 << 18;
constexpr size_t kInFlight = 4;

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Appends the Base64 of whole groups of three bytes.
void base64Groups(std::string& out, const unsigned char* bytes, size_t groups) {
    size_t at = out.size();
    out.resize(at + groups * 4);
    char* to = &out[at];
    for (size_t g = 0; g < groups; ++g, bytes += 3, to += 4) {
        uint32_t group = static_cast<uint32_t>(bytes[0]) << 16 | static_cast<uint32_t>(bytes[1]) << 8 | bytes[2];
        to[0] = kAlphabet[group >> 18];
        to[1] = kAlphabet[(group >> 12) & 63];
        to[2] = kAlphabet[(group >> 6) & 63];
        to[3] = kAlphabet[group & 63];
    }
}

// Appends compressed bytes as Base64, keeping those that make no whole group for the next.
void appendCompressed(PackedStream& stream, const unsigned char* bytes, size_t size) {
    if (stream.carried > 0) {
        size_t need = 3 - stream.carried;
        if (size < need) {
            std::memcpy(stream.carry + stream.carried, bytes, size);
            stream.carried += size;
            return;
        }
        unsigned char group[3];
        std::memcpy(group, stream.carry, stream.carried);
        std::memcpy(group + stream.carried, bytes, need);
        base64Groups(*stream.out, group, 1);
        bytes += need;
        size -= need;
        stream.carried = 0;
    }
    base64Groups(*stream.out, bytes, size / 3);
    stream.carried = size % 3;
    std::memcpy(stream.carry, bytes + size - stream.carried, stream.carried);
}

// A block compressed on its own; the last one ends the stream.
CompressedBlock compressBlock(std::vector<unsigned char> block, size_t size, int level, bool last) {
    CompressedBlock compressed;
    z_stream zlib{};
    // Negative window bits: raw DEFLATE, without zlib's header and check value.
    if (deflateInit2(&zlib, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return compressed;
    compressed.bytes.resize(deflateBound(&zlib, static_cast<uLong>(size)) + 16);
    zlib.next_in = block.data();
    zlib.avail_in = static_cast<uInt>(size);
    zlib.next_out = reinterpret_cast<Bytef*>(&compressed.bytes[0]);
    zlib.avail_out = static_cast<uInt>(compressed.bytes.size());
    int result = deflate(&zlib, last ? Z_FINISH : Z_SYNC_FLUSH);
    compressed.ok = last ? result == Z_STREAM_END : result == Z_OK && zlib.avail_in == 0 && zlib.avail_out > 0;
    compressed.bytes.resize(compressed.bytes.size() - zlib.avail_out);
    deflateEnd(&zlib);
    return compressed;
}

// Appends the oldest block being compressed once it is done.
void appendOldest(PackedStream& stream) {
    CompressedBlock block = stream.pending.front().get();
    stream.pending.pop_front();
    if (!block.ok) stream.failed = true;
    if (!stream.failed) appendCompressed(stream, reinterpret_cast<const unsigned char*>(block.bytes.data()), block.bytes.size());
}

// Hands the block packed to a thread of its own, and appends those done while too many are.
void compress(PackedStream& stream, bool last) {
    std::vector<unsigned char> block(kBlock);
    block.swap(stream.input);
    stream.pending.push_back(std::async(compressBlock, std::move(block), stream.used, stream.level, last));
    stream.used = 0;
    while (stream.pending.size() > kInFlight) appendOldest(stream);
}

inline void put(PackedStream& stream, const unsigned char* bytes, size_t size) {
    stream.written += size;
    while (size > 0) {
        if (stream.used == stream.input.size()) compress(stream, false);
        size_t piece = std::min(size, stream.input.size() - stream.used);
        std::memcpy(stream.input.data() + stream.used, bytes, piece);
        stream.used += piece;
        bytes += piece;
        size -= piece;
    }
}

}  // namespace

bool packStart(PackedStream& stream, std::string& out, int level) {
    stream.out = &out;
    stream.level = level;
    stream.input.resize(kBlock);
    stream.used = 0;
    stream.pending.clear();
    stream.carried = 0;
    stream.written = 0;
    // Whether zlib takes the level (and has the memory for it).
    z_stream zlib{};
    stream.failed = deflateInit2(&zlib, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK;
    if (!stream.failed) deflateEnd(&zlib);
    return !stream.failed;
}

bool packFinish(PackedStream& stream) {
    compress(stream, true);
    while (!stream.pending.empty()) appendOldest(stream);
    stream.used = 0;
    // The last one or two bytes, padded.
    if (stream.carried > 0) {
        *stream.out += base64(std::string(reinterpret_cast<const char*>(stream.carry), stream.carried));
        stream.carried = 0;
    }
    return !stream.failed;
}

void packByte(PackedStream& stream, unsigned char byte) {
    if (stream.used == stream.input.size()) compress(stream, false);
    stream.input[stream.used++] = byte;
    ++stream.written;
}

void packUnsigned(PackedStream& stream, unsigned __int128 value) {
    // At most 19 groups of seven bits for 128 bits.
    unsigned char bytes[20];
    size_t size = 0;
    while (value >= 0x80) {
        bytes[size++] = static_cast<unsigned char>(value | 0x80);
        value >>= 7;
    }
    bytes[size++] = static_cast<unsigned char>(value);
    if (stream.input.size() - stream.used >= size) {
        std::memcpy(stream.input.data() + stream.used, bytes, size);
        stream.used += size;
        stream.written += size;
    } else {
        put(stream, bytes, size);
    }
}

void packSigned(PackedStream& stream, int64_t value) { packUnsigned(stream, zigzag(value)); }

void packText(PackedStream& stream, const char* utf8, size_t size) {
    packUnsigned(stream, size);
    put(stream, reinterpret_cast<const unsigned char*>(utf8), size);
}

void packDouble(PackedStream& stream, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    put(stream, bytes, sizeof bytes);
}

void packFixed(PackedStream& stream, int64_t value, int width) {
    unsigned char bytes[8];
    uint64_t bits = static_cast<uint64_t>(value);
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    if (stream.input.size() - stream.used >= static_cast<size_t>(width)) {
        std::memcpy(stream.input.data() + stream.used, bytes, static_cast<size_t>(width));
        stream.used += static_cast<size_t>(width);
        stream.written += static_cast<size_t>(width);
    } else {
        put(stream, bytes, static_cast<size_t>(width));
    }
}

void packAlign(PackedStream& stream, int width) {
    while (stream.written % static_cast<size_t>(width) != 0) packByte(stream, 0);
}
