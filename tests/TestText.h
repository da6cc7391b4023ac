// SPDX-License-Identifier: MIT
// Helpers shared by the core tests: readable byte strings and golden files.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace quorin::test {

// CR and LF made visible, so a mismatch in line breaks shows in the failure message.
inline std::string Visible(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The lines joined with CR LF, no break after the last one.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines)
        (text += line) += "\r\n";
    text.resize(text.size() - std::min<std::size_t>(text.size(), 2));
    return text;
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string GoldenPath(std::string_view name) {
    return std::string(QUORIN_GOLDEN_DIR "/") += name;
}

// Compares bytes and, on a mismatch, reports the first differing line with CR and LF shown.
inline ::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string_view::npos || at == 0 ? 0 : lineStart + 1;
    auto lineFrom = [from](std::string_view text) {
        if (from >= text.size()) return std::string("<end of text>");
        const std::size_t end = text.find('\n', from);
        return Visible(text.substr(from, end == std::string_view::npos ? end : end - from + 1));
    };
    return ::testing::AssertionFailure()
           << "texts differ at byte " << at << " (sizes " << actual.size() << " and " << expected.size()
           << ")\n  actual:   " << lineFrom(actual) << "\n  expected: " << lineFrom(expected);
}

} // namespace quorin::test
