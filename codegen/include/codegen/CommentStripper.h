// SPDX-License-Identifier: MIT
// The comment stripper the generator runs first, worked in the text's own buffer.
#pragma once

#include <cstddef>
#include <functional>

namespace quorin {

// Line breaks as the comment stripper sees them: only CR LF (the text as given), or any CR, alone
// or followed by LF (a text whose lone LFs were turned into CRs, which stands for its CR LF form).
enum TLineBreaks { lbCrLfOnly, lbAnyCr };

// Told of each non-empty stretch that a pass keeps: the pass (0 for brace comments, 1 for line
// comments), the stretch's offset in the pass's result and its offset in the pass's input.
using TKeptStretch = std::function<void(int Pass, std::size_t To, std::size_t From)>;

// Removes brace comments, then line comments, in Text's own buffer; returns the length kept.
// Each pass keeps the rules of the wildcard replaces "{*}" -> "" and "//*" CR LF -> CR LF (shortest
// matches, left to right): a "{" counts only when a "}" follows, and from several "{" before that
// "}" the last one opens the comment; a line comment starts at the last "//" before its line break
// that does not overlap the first one. Positions are full-width, so any size is handled.
std::size_t StripCommentsInPlace(char* Text, std::size_t Size, TLineBreaks Breaks,
                                 const TKeptStretch& OnKept = nullptr);

// The same, reading Size bytes at Source and writing the result to Dest, which has room for Size
// bytes and may be Source itself: a copy without comments costs no more than stripping in place.
std::size_t StripCommentsTo(const char* Source, std::size_t Size, char* Dest, TLineBreaks Breaks,
                            const TKeptStretch& OnKept = nullptr);

} // namespace quorin
