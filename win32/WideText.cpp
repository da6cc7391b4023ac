// SPDX-License-Identifier: MIT
#include "win32/WideText.h"

#include <windows.h>

#include <limits>

// Converts between UTF-8 and UTF-16 with two Windows calls per direction: the first, given no
// buffer, returns the length, and the second fills a string of that size. Empty input, or input
// too long for the calls' int lengths, gives an empty result.
std::wstring Utf8ToWide(std::string_view Text) {
    if (Text.empty() || Text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const int Size = static_cast<int>(Text.size());
    std::wstring Wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), static_cast<int>(Wide.size()));
    return Wide;
}

std::string WideToUtf8(std::wstring_view Text) {
    // One UTF-16 unit takes at most three UTF-8 bytes, so this limit keeps the byte count within
    // int.
    if (Text.empty() || Text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3))
        return {};
    const int Size = static_cast<int>(Text.size());
    std::string Utf8(static_cast<std::size_t>(
                         WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Utf8.data(), static_cast<int>(Utf8.size()), nullptr,
                        nullptr);
    return Utf8;
}
