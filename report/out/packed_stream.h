// A stream of packed values for the report page's script: whole numbers as LEB128 varints
// (signed ones zigzag-coded) or in a fixed width, texts as their length and UTF-8 bytes,
// doubles as their 8 bytes (little-endian). What is written is compressed as it comes (raw
// DEFLATE, zlib) in blocks of a fixed size, a few at a time on threads of their own, and
// appended in order to a string as Base64 (RFC 4648, with padding): nothing but those blocks
// is held besides the output. Each block but the last ends on a byte boundary (zlib's sync
// flush), so that the blocks one after the other are one DEFLATE stream; where the blocks
// start does not depend on the threads, so neither do the bytes.
#ifndef STHENOLOG_REPORT_PACKED_STREAM_H
#define STHENOLOG_REPORT_PACKED_STREAM_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <string>
#include <vector>

// A block compressed: false when zlib failed (it had no memory).
struct CompressedBlock {
    bool ok = false;
    std::string bytes;
};

struct PackedStream {
    std::string* out = nullptr;
    int level = 0;
    std::vector<unsigned char> input;  // the block being packed, up to its size
    size_t used = 0;
    std::deque<std::future<CompressedBlock>> pending;  // the blocks being compressed, in order
    unsigned char carry[2];  // compressed bytes not yet a whole group of three for Base64
    size_t carried = 0;
    bool failed = false;  // zlib refused (it has no memory): nothing more is written
    size_t written = 0;   // bytes packed so far
};

// Starts a stream that appends to `out` (kept until packFinish), compressing at zlib `level`.
bool packStart(PackedStream& stream, std::string& out, int level);
// Compresses what is left and appends the last of the Base64; false when zlib failed at any
// point (what was appended is then no whole stream).
bool packFinish(PackedStream& stream);

void packByte(PackedStream& stream, unsigned char byte);
void packUnsigned(PackedStream& stream, unsigned __int128 value);
// A signed number as the unsigned one packSigned writes: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
inline uint64_t zigzag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
void packSigned(PackedStream& stream, int64_t value);
void packText(PackedStream& stream, const char* utf8, size_t size);
inline void packText(PackedStream& stream, const std::string& utf8) { packText(stream, utf8.data(), utf8.size()); }
void packDouble(PackedStream& stream, double value);
// The low `width` bytes of the value, little-endian (two's complement for a negative one).
void packFixed(PackedStream& stream, int64_t value, int width);
// Zero bytes up to the next multiple of `width` bytes packed, so that what follows can be
// read in place as numbers of that width.
void packAlign(PackedStream& stream, int width);

#endif
