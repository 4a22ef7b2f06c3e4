// Finds the encoding of any bytes as the import does: a text taken as valid is valid in its
// encoding (UTF-16 made into valid UTF-8), a text refused names a line within it, and UTF-8
// made into CP932 is always valid CP932 that reads back without a replacement character.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "import/import_encoding.h"
#include "platform/text_convert.h"

namespace {

void failWith(const char* what) {
    std::fprintf(stderr, "fuzz_text_encoding: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CsvText text;
    decodeCsvText(bytes, text);
    if (text.data == nullptr && size > 0) failWith("no text");
    if (!text.valid) {
        int lines = 1;
        for (char c : bytes) lines += c == '\n' || c == '\r' ? 1 : 0;
        if (text.badLine < 1 || text.badLine > lines + 1) failWith("the bad line lies outside the text");
        return 0;
    }
    if (text.utf8() && !validUtf8Bytes(text.data, text.size)) failWith("taken as UTF-8, not valid UTF-8");
    if (!text.utf8() && !validCp932(text.data, text.size)) failWith("taken as CP932, not valid CP932");
    if (text.utf8()) {
        size_t missing = 0, twins = 0;
        std::string cp932 = utf8ToCp932(text.data, text.size, &missing, &twins);
        if (!validCp932(cp932.data(), cp932.size())) failWith("UTF-8 made into CP932 that is not valid");
        if (cp932ToUtf8(cp932).find("\xEF\xBF\xBD") != std::string::npos) failWith("CP932 that reads back as U+FFFD");
    }
    return 0;
}
