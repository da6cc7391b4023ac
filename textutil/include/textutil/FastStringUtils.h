// SPDX-License-Identifier: MIT
// Wildcard search and replace: "*" stands for any run of bytes (the empty run and line
// breaks included); every other byte stands for itself. Positions are 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

// A stretch of a text: Len bytes from the 1-based position Pos.
struct TSubStrPos {
    std::int32_t Pos;
    std::int32_t Len;
};

using TSubStrPosArray = std::vector<TSubStrPos>;

// Finds the first match of Pattern in the first SourceLen bytes of Source at or after
// StartPos (at least 1). On success MatchStart..MatchEnd is the match and Positions holds
// either the literal pieces (ReportGaps false) or the stretches each run of "*" covered
// followed by the tail after the last piece (ReportGaps true). Each piece is taken at its first
// place after the one before. Shortest then moves the start, keeping the end, but only when the
// first piece occurs again after its first place (without overlapping it) and wholly before the
// last piece: the pieces before the last are then taken, from right to left, at their last place
// before the next one. So "aa*b" matches 1..4 in "aaab" (the second "aa" overlaps the first) but
// 3..5 in "aaaab".
// On failure both positions are 0 and Positions may have been resized and partly written.
bool FindWildcardMatch(std::int32_t& MatchStart, std::int32_t& MatchEnd, TSubStrPosArray& Positions,
                       std::string_view Source, std::string_view Pattern, std::int32_t SourceLen,
                       bool Shortest, std::uint32_t StartPos, bool CaseSensitive, bool ReportGaps);

// Replaces matches of Pattern in Source (letter case ignored, shortest matches, left to
// right, at most MaxCount of them when MaxCount > 0) by Template, in which "{$n}" stands
// for the text the n-th run of "*" covered. Source comes back unchanged when nothing matches.
std::string WildcardReplace(std::string_view Source, std::string_view Pattern, std::string_view Template,
                            std::int32_t MaxCount);

// Text := WildcardReplace(Text, Pattern, Template, MaxCount), worked in Text's own buffer
// when every replacement is shorter than its match (a template without tags, no longer than
// the pattern's literal bytes), which spares large texts a second copy.
void WildcardReplaceInPlace(std::string& Text, std::string_view Pattern, std::string_view Template,
                            std::int32_t MaxCount);

} // namespace quorin
