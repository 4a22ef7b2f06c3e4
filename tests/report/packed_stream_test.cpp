// The page data's stream: what is packed comes back byte for byte from its Base64 and DEFLATE,
// however the pieces fall on the stream's buffers and on Base64's groups of three.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "out/packed_stream.h"
#include "page_data_reader.h"

namespace {

// LEB128 as the tests write it.
void leb128(std::string& out, unsigned __int128 value) {
    // The loop runs once even for 0, which gives the single byte 00. 300 gives AC 02: its low
    // seven bits 2C with the high bit set, as more follows, then 2.
    do {
        unsigned char byte = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        out.push_back(static_cast<char>(byte | (value != 0 ? 0x80 : 0)));
    } while (value != 0);
}

// Packs `pieces` pieces of every kind, of sizes drawn from `seed`, and gives the bytes expected.
std::string packSome(PackedStream& stream, unsigned seed, int pieces, size_t largestText) {
    // A fixed seed gives the same pieces on every run, so a failure named by its seed can be
    // repeated.
    std::mt19937 random(seed);
    std::string expected;
    for (int i = 0; i < pieces; ++i) {
        switch (random() % 5) {
        case 0: {
            unsigned char byte = static_cast<unsigned char>(random());
            packByte(stream, byte);
            expected.push_back(static_cast<char>(byte));
            break;
        }
        case 1: {
            std::string text(random() % (largestText + 1), '\0');
            for (char& c : text) c = static_cast<char>(random());
            packText(stream, text);
            leb128(expected, text.size());
            expected += text;
            break;
        }
        case 2: {
            // Moves 32 random bits from the top of 128 down by 0 to 127 places, so that varints
            // from one byte to nineteen come up.
            unsigned __int128 value = (static_cast<unsigned __int128>(random()) << 96) >> (random() % 128);
            packUnsigned(stream, value);
            leb128(expected, value);
            break;
        }
        case 3: {
            int64_t value = -static_cast<int64_t>(random() % 100000);
            packSigned(stream, value);
            // Zigzag for zero and negative values: -5 gives 5 * 2 - 1 = 9. For 0 the unsigned
            // result wraps and the added 1 brings it back to 0.
            leb128(expected, static_cast<uint64_t>(-value) * 2 - 1 + (value == 0 ? 1 : 0));
            break;
        }
        default: {
            int width = 1 << (random() % 3);
            // Alignment counts from the first packed byte, which is why the size of expected
            // decides the padding: at 5 bytes, width 4 adds three zeros.
            packAlign(stream, width);
            while (expected.size() % static_cast<size_t>(width) != 0) expected.push_back('\0');
            int64_t value = -static_cast<int64_t>(random() % 1000);
            packFixed(stream, value, width);
            // Lowest byte first, and only width bytes of the value: -300 at width 1 leaves D4.
            for (int k = 0; k < width; ++k) expected.push_back(static_cast<char>(static_cast<uint64_t>(value) >> (8 * k)));
            break;
        }
        }
    }
    return expected;
}

}  // namespace

TEST(PackedStream, WhatIsPackedComesBackWhole) {
    struct Case {
        const char* what;
        int pieces;
        size_t largestText;
    } cases[] = {
        {"nothing", 0, 0},
        {"one piece", 1, 2},
        {"a few bytes", 7, 3},
        {"many small pieces", 200000, 5},
        {"texts larger than the buffers", 300, 200000},
    };
    for (const Case& c : cases) {
        for (int level : {0, 1}) {
            for (unsigned seed : {1u, 2u}) {
                std::string out = "<before>";
                PackedStream stream;
                ASSERT_TRUE(packStart(stream, out, level));
                std::string expected = packSome(stream, seed, c.pieces, c.largestText);
                ASSERT_TRUE(packFinish(stream));
                // Skips the 8 characters of "<before>", which must still stand in front of what
                // the stream appended.
                std::string text = out.substr(8);
                EXPECT_EQ(out.substr(0, 8), "<before>");
                EXPECT_EQ(text.size() % 4, 0u) << c.what;
                EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                          std::string::npos) << c.what;
                // written counts the bytes before compression and Base64, padding included.
                EXPECT_EQ(stream.written, expected.size()) << c.what;
                std::string back;
                // Needed beside the comparison below: in the "nothing" case a throw would leave
                // back empty, just as expected is.
                EXPECT_NO_THROW(back = inflateBase64(text)) << c.what << ", level " << level << ", seed " << seed;
                // EXPECT_TRUE on the comparison keeps a failure from printing megabytes of binary
                // text.
                EXPECT_TRUE(back == expected) << c.what << ", level " << level << ", seed " << seed << ": "
                                              << back.size() << " bytes back of " << expected.size();
            }
        }
    }
}
