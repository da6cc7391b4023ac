// SPDX-License-Identifier: MIT
// Small string routines with the run-time library's rules: trimming drops bytes up to 32,
// upper-casing changes only 'a'..'z'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textutil/StringList.h"

namespace quorin {

inline std::string_view Trim(std::string_view Text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!Text.empty() && isBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && isBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

std::string UpperCase(std::string_view Text);

// Length of the longest prefix of Text that holds at most MaxBytes bytes and does not end
// inside a multi-byte UTF-8 character.
std::size_t Utf8PrefixLength(std::string_view Text, std::size_t MaxBytes);

// Empties List, then appends each maximal run of Text's bytes that are not in Delimiters.
// Empty runs add nothing.
void SplitByChars(TStringList& List, std::string_view Text, std::string_view Delimiters);

} // namespace quorin
