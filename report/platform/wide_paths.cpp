// UTF-8 and UTF-16 paths.
#include "platform/wide_paths.h"

#ifdef _WIN32

#include <windows.h>

// Converts in two calls: the first, given no buffer, returns the length needed, and the second
// fills a string of that size.
std::wstring wideOf(const std::string& text, unsigned codePage) {
    // The converter takes a length of 0 as an error, so empty text never reaches it.
    if (text.empty()) return std::wstring();
    int size = static_cast<int>(text.size());
    // The explicit size keeps a terminator out of the count: the two bytes C3 A9 in UTF-8 give 1.
    int wide = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) MultiByteToWideChar(codePage, 0, text.data(), size, &out[0], wide);
    return out;
}

std::string narrowOf(const std::wstring& wide, unsigned codePage) {
    if (wide.empty()) return std::string();
    int size = static_cast<int>(wide.size());
    // Both last arguments must stay null, since Windows refuses them for CP_UTF8.
    int bytes = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    // A failed measurement returns 0, which ends as an empty string.
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(codePage, 0, wide.data(), size, &out[0], bytes, nullptr, nullptr);
    return out;
}

std::wstring widePath(const std::string& utf8) { return wideOf(utf8, CP_UTF8); }

std::string utf8Path(const std::wstring& wide) { return narrowOf(wide, CP_UTF8); }

#endif
