// SPDX-License-Identifier: MIT
// Exact substring search and replace over byte strings, case-sensitive or not.
// Positions are 1-based; 0 means "not found".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorin {

// Upper-case table for case-insensitive comparison: maps 'a'..'z' onto 'A'..'Z' and every
// other byte onto itself, so bytes 128..255 compare as themselves. Built once, at compile time.
extern const std::array<unsigned char, 256> UpperCaseTable;

// Smallest p >= StartPos with p + PatternLen - 1 <= SourceLen at which the first PatternLen
// bytes of Pattern stand in Source; 0 when there is none. StartPos must be at least 1.
// Only the first SourceLen bytes of Source are read (SourceLen is clamped to Source's size).
std::int32_t ForwardFind(std::string_view Source, std::string_view Pattern, std::int32_t SourceLen,
                         std::int32_t PatternLen, std::int32_t StartPos, bool CaseSensitive);

// Largest p with 1 <= p <= H at which the first PatternLen bytes of Pattern stand in Source,
// where H is SourceLen - PatternLen + 1, lowered to StartPos when StartPos is not 0.
// StartPos bounds the start of the occurrence, not its end; it must not be negative.
std::int32_t BackwardFind(std::string_view Source, std::string_view Pattern, std::int32_t SourceLen,
                          std::int32_t PatternLen, std::int32_t StartPos, bool CaseSensitive);

// Text with every occurrence of FindText replaced by NewText, occurrences taken from left to
// right without overlap. An empty FindText replaces nothing.
std::string ReplaceAll(std::string_view Text, std::string_view FindText, std::string_view NewText,
                       bool CaseSensitive);

} // namespace quorin
