// Standard output and standard error in the encoding a reader of them can read.
#include "platform/console.h"

#include <cstdio>
#include <cstring>

#include "platform/text_convert.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "platform/wide_paths.h"
#endif

namespace {

// Once set it is not cleared, so one failed write early in the run still shows in
// standardOutputFailed at the end.
bool outputFailed = false;

// Notes a failed write to standard output.
bool noted(bool written, FILE* stream) {
    // A failed write to standard error is passed back but not remembered.
    if (!written && stream == stdout) outputFailed = true;
    return written;
}

bool writeBytes(FILE* stream, const std::string& bytes) {
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // The flush stands first so that it runs even after a short fwrite. Small texts only reach the
    // disk or pipe here, so a full disk may first show in this result.
    written = std::fflush(stream) == 0 && written;
    return noted(written, stream);
}

#ifdef _WIN32

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds for a console handle alone, so a pipe or a file gives false.
    // GetStdHandle can return null when the process has no such stream.
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

bool writeConsole(HANDLE handle, const std::wstring& text) {
    size_t offset = 0;
    while (offset < text.size()) {
        // Goes out in pieces of at most 8192 UTF-16 units: 20000 units become 8192, 8192 and 3616.
        DWORD chunk = static_cast<DWORD>(text.size() - offset > 8192 ? 8192 : text.size() - offset);
        DWORD done = 0;
        // A call that reports success but writes nothing would keep the loop going forever.
        if (!WriteConsoleW(handle, text.data() + offset, chunk, &done, nullptr) || done == 0)
            return false;
        offset += done;
    }
    return true;
}

// Text to a stream: Unicode to a console, else the console's code page with CR LF.
bool writeText(FILE* stream, DWORD handleId, const std::string& utf8) {
    HANDLE handle = GetStdHandle(handleId);
    // This passes by the stdio buffer. The order of output holds because writeBytes flushes after
    // each write.
    if (isConsole(handle)) return noted(writeConsole(handle, wideOf(utf8, CP_UTF8)), stream);
    std::string text;
    text.reserve(utf8.size() + 16);
    for (char c : utf8) {
        // The stream is in binary mode after initConsole, so the runtime adds no CR of its own.
        if (c == '\n') text.push_back('\r');
        text.push_back(c);
    }
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0) codePage = GetACP();
    if (codePage == CP_UTF8) return writeBytes(stream, text);
    return writeBytes(stream, narrowOf(wideOf(text, CP_UTF8), codePage));
}

#endif

}  // namespace

std::string terminalText(const std::string& utf8, bool keepLineBreaks) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    // Repairing the text first means that the bytes looked up ahead below belong to whole
    // characters.
    std::string text = validUtf8(utf8);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            bool control = (byte < 0x20 && byte != '\t' && !(keepLineBreaks && byte == '\n')) || byte == 0x7F;
            if (control)
                out += kReplacement;
            else
                out.push_back(static_cast<char>(byte));
            continue;
        }
        // C1 controls are U+0080..U+009F: 0xC2 0x80..0x9F. The direction controls are
        // U+202A..U+202E (0xE2 0x80 0xAA..0xAE) and U+2066..U+2069 (0xE2 0x81 0xA6..0xA9).
        unsigned char second = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Past the end the value is 0, which lies in none of the ranges tested below.
        unsigned char third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (byte == 0xC2 && second >= 0x80 && second <= 0x9F) {
            out += kReplacement;
            // Skipping the continuation bytes makes the whole character one U+FFFD: "a", E2 80 AE,
            // "b" becomes "a", EF BF BD, "b".
            ++i;
            continue;
        }
        if (byte == 0xE2 && ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
                             (second == 0x81 && third >= 0xA6 && third <= 0xA9))) {
            out += kReplacement;
            i += 2;
            continue;
        }
        // Longer characters are copied byte by byte. Continuation bytes are 0x80 to 0xBF, so none
        // of them is taken for the lead bytes 0xC2 or 0xE2.
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
#ifdef _WIN32
    (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 1; i < count; ++i) arguments.push_back(utf8Path(wide[i]));
        // The strings lie in one block with the pointer array, so this one call frees them all,
        // after they were copied.
        LocalFree(wide);
        return arguments;
    }
    // Fallback when the wide command line cannot be split: the narrow arguments are read as CP932.
    for (int i = 1; i < argc; ++i) arguments.push_back(cp932ToUtf8(argv[i], std::strlen(argv[i])));
#else
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
#endif
    return arguments;
}

void initConsole() {
#ifdef _WIN32
    // Must run before the first output: in text mode the CR LF that writeText builds would come
    // out as CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

std::string shown(const std::string& path) { return validUtf8(path); }

namespace {

bool writeOut(const std::string& text) {
#ifdef _WIN32
    return writeText(stdout, STD_OUTPUT_HANDLE, text);
#else
    return writeBytes(stdout, text);
#endif
}

void writeError(const std::string& text) {
#ifdef _WIN32
    writeText(stderr, STD_ERROR_HANDLE, text);
#else
    writeBytes(stderr, text);
#endif
}

}  // namespace

// The line break is added after terminalText, which would turn it into U+FFFD. A line break inside
// the message does become U+FFFD, so a message stays on one line.
void printError(const std::string& utf8) { writeError(terminalText(utf8, false) + "\n"); }

bool printLine(const std::string& utf8) { return writeOut(terminalText(utf8, false) + "\n"); }

bool printText(const std::string& utf8) { return writeOut(terminalText(utf8, true)); }

void printErrorText(const std::string& utf8) { writeError(terminalText(utf8, true)); }

bool standardOutputFailed() { return outputFailed; }

bool writeData(const std::string& bytes, bool utf8) {
#ifdef _WIN32
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (isConsole(handle)) {
        std::string text = bytes;
        // The byte order mark is for readers of a file; a console would get it as a character of
        // the text.
        if (utf8 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        return noted(writeConsole(handle, wideOf(text, utf8 ? CP_UTF8 : 932)), stdout);
    }
#else
    (void)utf8;
#endif
    return writeBytes(stdout, bytes);
}

bool ownsConsoleAlone() {
#ifdef _WIN32
    DWORD processes[2];
    // The call returns the number of processes even when they do not fit the array, and 0 on
    // failure, so two entries are enough to tell 1 from the rest.
    return GetConsoleProcessList(processes, 2) == 1;
#else
    return false;
#endif
}

void waitForEnter() {
#ifdef _WIN32
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!isConsole(input)) return;
    // Drops keys pressed earlier, which could otherwise end the wait at once.
    FlushConsoleInputBuffer(input);
    wchar_t buffer[16];
    DWORD read = 0;
    ReadConsoleW(input, buffer, 16, &read, nullptr);
#endif
}
