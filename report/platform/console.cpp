// Standard output and standard error in the encoding a reader of them can read.
#include "platform/console.h"

#include <cstdio>
#include <cstring>

#include "platform/text_convert.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

#ifdef _WIN32

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

std::wstring wideOf(const std::string& text, UINT codePage) {
    if (text.empty()) return std::wstring();
    int size = static_cast<int>(text.size());
    int wide = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) MultiByteToWideChar(codePage, 0, text.data(), size, &out[0], wide);
    return out;
}

bool writeConsole(HANDLE handle, const std::wstring& text) {
    size_t offset = 0;
    while (offset < text.size()) {
        DWORD chunk = static_cast<DWORD>(text.size() - offset > 8192 ? 8192 : text.size() - offset);
        DWORD done = 0;
        if (!WriteConsoleW(handle, text.data() + offset, chunk, &done, nullptr) || done == 0)
            return false;
        offset += done;
    }
    return true;
}

bool writeBytes(FILE* stream, const std::string& bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        return false;
    return std::fflush(stream) == 0;
}

// Text to a stream: Unicode to a console, else the console's code page with CR LF.
bool writeText(FILE* stream, DWORD handleId, const std::string& utf8) {
    HANDLE handle = GetStdHandle(handleId);
    if (isConsole(handle)) return writeConsole(handle, wideOf(utf8, CP_UTF8));
    std::string text;
    text.reserve(utf8.size() + 16);
    for (char c : utf8) {
        if (c == '\n') text.push_back('\r');
        text.push_back(c);
    }
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0) codePage = GetACP();
    if (codePage == CP_UTF8) return writeBytes(stream, text);
    std::wstring wide = wideOf(text, CP_UTF8);
    int size = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &bytes[0],
                            size, nullptr, nullptr);
    return writeBytes(stream, bytes);
}

#else

bool writeBytes(FILE* stream, const std::string& bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        return false;
    return std::fflush(stream) == 0;
}

#endif

// A line for a terminal: control characters in it (from a file name, say) become U+FFFD, so
// that no text can steer the terminal.
std::string printable(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            out += "\xEF\xBF\xBD";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace

void initConsole() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

std::string shown(const std::string& nativeText) {
#ifdef _WIN32
    return cp932ToUtf8(nativeText);
#else
    return validUtf8(nativeText);
#endif
}

void printError(const std::string& utf8) {
#ifdef _WIN32
    writeText(stderr, STD_ERROR_HANDLE, printable(utf8) + "\n");
#else
    writeBytes(stderr, printable(utf8) + "\n");
#endif
}

bool printLine(const std::string& utf8) { return printText(printable(utf8) + "\n"); }

bool printText(const std::string& utf8) {
#ifdef _WIN32
    return writeText(stdout, STD_OUTPUT_HANDLE, utf8);
#else
    return writeBytes(stdout, utf8);
#endif
}

bool writeData(const std::string& bytes, bool utf8) {
#ifdef _WIN32
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (isConsole(handle)) {
        std::string text = bytes;
        if (utf8 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        return writeConsole(handle, wideOf(text, utf8 ? CP_UTF8 : 932));
    }
#else
    (void)utf8;
#endif
    return writeBytes(stdout, bytes);
}

bool ownsConsoleAlone() {
#ifdef _WIN32
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
#else
    return false;
#endif
}

void waitForEnter() {
#ifdef _WIN32
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!isConsole(input)) return;
    FlushConsoleInputBuffer(input);
    wchar_t buffer[16];
    DWORD read = 0;
    ReadConsoleW(input, buffer, 16, &read, nullptr);
#endif
}
