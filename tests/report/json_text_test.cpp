// The JSON values written directly come out as the JSON library writes them (the export's
// text stays as it was): strings with every escape and every kind of byte that is no UTF-8,
// doubles of every form, and the same double again; and the kilograms of any size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

#include "numbers/statistics.h"
#include "out/json_text.h"

namespace {

std::string libraryText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonText, StringsAsTheLibraryWritesThem) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls.push_back(static_cast<char>(c));
    controls += "\x7F\"\\/";
    const std::string cases[] = {
        "",
        "plain text",
        controls,
        "ベンチプレス 100kg\r\n調子 ◎",
        "\xF0\x9F\x92\xAA four bytes",
        "\x80 a lone continuation",
        "cut short \xE3\x81",
        "\xE3\x81 cut short in the middle",
        "overlong \xC0\xAF and \xE0\x80\xAF",
        "a surrogate \xED\xA0\x80 here",
        "above the last code point \xF4\x90\x80\x80",
        "\xF5\x80\x80\x80 and \xFF",
        "\xE3\x81\xE3\x81\x82 two starts",
        "\x82\xA0 CP932 bytes",
    };
    for (const std::string& text : cases) {
        std::string ours = "[";
        jsonString(ours, text);
        EXPECT_EQ(ours, "[" + libraryText(text)) << text;
    }
}

TEST(JsonText, DoublesAsTheLibraryWritesThemEvenWhenTheyRepeat) {
    const double cases[] = {0.0, -0.0, 62.5, 100.0, 0.1, 1.0 / 3.0, 79.16666666666667, 1e21, 1e-7,
                            -1234.56, 9007199254740993.0, 5e-324, std::numeric_limits<double>::max(),
                            std::nan(""), std::numeric_limits<double>::infinity(), 62.5, 0.1, -0.0};
    for (double value : cases) {
        for (int again = 0; again < 2; ++again) {
            std::string ours;
            jsonDouble(ours, value);
            EXPECT_EQ(ours, libraryText(value)) << value;
        }
    }
}

TEST(JsonText, KilogramsOfAnySize) {
    const unsigned __int128 twoTo64 = static_cast<unsigned __int128>(1) << 64;
    const struct {
        VolumeSum value100;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "0.01"},
        {-10, "-0.1"},
        {156250, "1562.5"},
        {static_cast<VolumeSum>(INT64_MAX), "92233720368547758.07"},
        {static_cast<VolumeSum>(twoTo64) * 100, "18446744073709551616"},
        {-static_cast<VolumeSum>(twoTo64) * 1000 - 5, "-184467440737095516160.05"},
    };
    for (const auto& c : cases) EXPECT_EQ(kgText(c.value100), c.text);
    EXPECT_EQ(volumeText(static_cast<VolumeSum>(twoTo64) * 10 + 7), "184467440737095516167");
}

}  // namespace
