// The encoding of a CSV file to import: a byte-order mark decides (UTF-8, or UTF-16 little or
// big endian, as a spreadsheet program's "Unicode text" is); without one, text that is valid
// UTF-8 is UTF-8, otherwise text that is valid CP932 is CP932; bytes valid in neither refuse
// the file, with the first line where they are. The command line may name the encoding,
// CP1252 among them.
#ifndef STHENOLOG_REPORT_IMPORT_ENCODING_H
#define STHENOLOG_REPORT_IMPORT_ENCODING_H

#include <cstddef>
#include <string>

enum class TextEncoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be, Cp932, Cp1252 };

// The encoding the command line names (--encoding), or none.
enum class ForcedEncoding { Detect, Utf8, Cp932, Cp1252, Utf16 };

struct CsvText {
    TextEncoding encoding = TextEncoding::Utf8;
    bool valid = true;  // false: not valid in the encoding found (or in either, without a mark)
    // Found without a mark, valid as CP932 only through half-width katakana next to Latin
    // letters: as likely a Western-European file (ß, Ü read as ﾟ, ﾜ).
    bool ambiguous = false;
    int badLine = 0;    // then the line (1-based, as an editor counts them) of the first bad byte
    // The text to read, without its mark: UTF-8 (UTF-16 converted into `converted`) or CP932.
    const char* data = nullptr;
    size_t size = 0;
    std::string converted;
    bool utf8() const { return encoding != TextEncoding::Cp932; }
};

// `bytes` must outlive the result, whose `data` may point into it. A result is not to be
// copied: `data` may point into its own `converted`. A forced encoding is taken as it is
// (a byte-order mark of it is skipped); UTF-16 without a mark is little endian.
void decodeCsvText(const std::string& bytes, CsvText& text, ForcedEncoding forced = ForcedEncoding::Detect);

// The line (1-based) of an offset: CR LF, LF and a lone CR each end a line.
int lineOfOffset(const char* data, size_t offset);

#endif
