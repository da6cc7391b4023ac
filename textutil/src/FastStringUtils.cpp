// SPDX-License-Identifier: MIT
#include "textutil/FastStringUtils.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include "textutil/StringList.h"
#include "textutil/StringUtils.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

// A pattern cut into its literal pieces once, so a replace loop does not re-split it per match.
struct TWildcardPattern {
    TStringList Pieces;
    bool IsEmpty = true;
    bool StartsWithStar = false;
    bool EndsWithStar = false;
};

TWildcardPattern ParseWildcardPattern(std::string_view Pattern) {
    TWildcardPattern parsed;
    SplitByChars(parsed.Pieces, Pattern, "*");
    parsed.IsEmpty = Pattern.empty();
    parsed.StartsWithStar = !Pattern.empty() && Pattern.front() == '*';
    parsed.EndsWithStar = !Pattern.empty() && Pattern.back() == '*';
    return parsed;
}

std::int32_t Length(const std::string& piece) {
    return static_cast<std::int32_t>(piece.size());
}

// The locator proper. PiecePos is scratch space for the pieces' positions, kept by the
// caller so that repeated searches do not allocate.
bool FindMatch(std::int32_t& MatchStart, std::int32_t& MatchEnd, TSubStrPosArray& Positions,
               std::vector<std::int32_t>& PiecePos, std::string_view Source, const TWildcardPattern& Pattern,
               std::int32_t SourceLen, bool Shortest, std::uint32_t StartPos, bool CaseSensitive,
               bool ReportGaps) {
    MatchStart = 0;
    MatchEnd = 0;
    assert(SourceLen <= static_cast<std::int64_t>(Source.size()) && "SourceLen beyond the text");
    SourceLen = std::min<std::int64_t>(SourceLen, static_cast<std::int64_t>(Source.size()));
    if (static_cast<std::int64_t>(StartPos) > SourceLen || SourceLen == 0 || Pattern.IsEmpty) return false;
    const auto start = static_cast<std::int32_t>(StartPos);

    // "*" alone (or several "*" in a row, which act as one) matches the rest of the text.
    if (Pattern.Pieces.empty()) {
        MatchStart = start;
        MatchEnd = SourceLen;
        Positions.resize(2);
        Positions[0] = {start, SourceLen - start + 1};
        Positions[1] = {SourceLen, 0};
        return true;
    }

    const TStringList& pieces = Pattern.Pieces;
    const std::size_t n = pieces.size();
    Positions.resize(n + (Pattern.EndsWithStar ? 1 : 0));
    PiecePos.resize(n);

    // Each piece is looked for after the end of the one before, so the match ends as early as any can.
    // The position after a piece can be SourceLen + 1, one past the 32-bit range at the largest size.
    std::int64_t cur = start;
    for (std::size_t i = 0; i < n; ++i) {
        if (cur > SourceLen) return false;
        const std::int32_t p = ForwardFind(Source, pieces[i], SourceLen, Length(pieces[i]),
                                           static_cast<std::int32_t>(cur), CaseSensitive);
        if (p == 0) return false;
        PiecePos[i] = p;
        cur = std::int64_t{p} + Length(pieces[i]);
    }
    MatchStart = PiecePos[0];
    MatchEnd = static_cast<std::int32_t>(cur - 1);

    // Keep the end and slide the pieces before the last one as far right as they can go,
    // but only when the first piece occurs again between its first place and the last piece.
    const std::int32_t last = PiecePos[n - 1];
    if (Shortest && n >= 2 &&
        ForwardFind(Source, pieces[0], last - 1, Length(pieces[0]), PiecePos[0] + Length(pieces[0]),
                    CaseSensitive) != 0) {
        for (std::size_t k = n - 1; k-- > 0;)
            PiecePos[k] = BackwardFind(Source, pieces[k], SourceLen, Length(pieces[k]),
                                       PiecePos[k + 1] - Length(pieces[k]), CaseSensitive);
        MatchStart = PiecePos[0];
        if (ReportGaps)
            for (std::size_t j = 1; j + 1 < n; ++j)
                PiecePos[j] = ForwardFind(Source, pieces[j], last - 1, Length(pieces[j]),
                                          PiecePos[j - 1] + Length(pieces[j - 1]), CaseSensitive);
    }

    if (!ReportGaps) {
        // With a trailing "*" the extra entry is left as it was.
        for (std::size_t i = 0; i < n; ++i)
            Positions[i] = {PiecePos[i], Length(pieces[i])};
        return true;
    }

    // Gap mode: one stretch per run of "*", in pattern order, then the tail after the last piece.
    // A match that ends the text leaves an empty tail after it, placed at the last byte when the
    // position after the text is out of the 32-bit range.
    const std::int64_t afterLast = std::int64_t{last} + Length(pieces[n - 1]);
    const TSubStrPos tail{static_cast<std::int32_t>(
                              std::min<std::int64_t>(afterLast, std::numeric_limits<std::int32_t>::max())),
                          static_cast<std::int32_t>(SourceLen - afterLast + 1)};
    Positions.resize(n + (Pattern.StartsWithStar ? 1 : 0) + (Pattern.EndsWithStar ? 1 : 0));
    std::size_t entry = 0;
    if (Pattern.StartsWithStar) {
        Positions[entry++] = {start, PiecePos[0] - start};
        MatchStart = start;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::int32_t gapStart = PiecePos[i] + Length(pieces[i]);
        Positions[entry++] = {gapStart, PiecePos[i + 1] - gapStart};
    }
    if (Pattern.EndsWithStar) {
        Positions[entry++] = tail;
        MatchEnd = SourceLen;
    }
    Positions[entry] = tail;
    return true;
}

// Appends Template with "{$j}" replaced by capture j, one tag number after another, so text
// brought in by an earlier capture is subject to the later tags.
void AppendFilledTemplate(std::string& Result, std::string_view Template, const TSubStrPosArray& Positions,
                          std::string_view Source) {
    constexpr std::string_view tagStart = "{$";
    auto holdsTag = [&](const std::string& text) {
        return ForwardFind(text, tagStart, static_cast<std::int32_t>(text.size()), 2, 1, true) != 0;
    };
    std::string work(Template);
    for (std::size_t j = 1; j < Positions.size() && holdsTag(work); ++j) {
        const TSubStrPos& capture = Positions[j - 1];
        const std::string tag = "{$" + std::to_string(j) + "}";
        work = ReplaceAll(work, tag, Source.substr(capture.Pos - 1, capture.Len), true);
    }
    Result += work;
}

} // namespace

bool FindWildcardMatch(std::int32_t& MatchStart, std::int32_t& MatchEnd, TSubStrPosArray& Positions,
                       std::string_view Source, std::string_view Pattern, std::int32_t SourceLen,
                       bool Shortest, std::uint32_t StartPos, bool CaseSensitive, bool ReportGaps) {
    std::vector<std::int32_t> piecePos;
    return FindMatch(MatchStart, MatchEnd, Positions, piecePos, Source, ParseWildcardPattern(Pattern),
                     SourceLen, Shortest, StartPos, CaseSensitive, ReportGaps);
}

namespace {

// Runs the replace loop over Source: Out.Copy(first, count) receives the unmatched stretches
// (0-based first) and Out.Fill(positions) each match's replacement. Returns the 1-based
// position after the last match, which is 1 when nothing matched.
template <class Output>
std::size_t ReplaceMatches(std::string_view Source, std::string_view Pattern, std::int32_t MaxCount,
                           Output& Out) {
    // Positions are 32-bit: text beyond the first 2 GiB is copied unchanged.
    const auto sourceLen = static_cast<std::int32_t>(
        std::min<std::size_t>(Source.size(), std::numeric_limits<std::int32_t>::max()));
    const TWildcardPattern pattern = ParseWildcardPattern(Pattern);
    TSubStrPosArray positions;
    std::vector<std::int32_t> piecePos;
    std::size_t from = 1;
    std::int32_t done = 0;
    std::int32_t matchStart = 0;
    std::int32_t matchEnd = 0;
    while (FindMatch(matchStart, matchEnd, positions, piecePos, Source, pattern, sourceLen, true,
                     static_cast<std::uint32_t>(from), false, true)) {
        Out.Copy(from - 1, matchStart - from);
        Out.Fill(positions);
        from = static_cast<std::size_t>(matchEnd) + 1;
        ++done;
        if (MaxCount > 0 && done >= MaxCount) break;
    }
    if (from > 1) Out.Copy(from - 1, Source.size() - (from - 1));
    return from;
}

struct TAppendOutput {
    std::string_view Source;
    std::string_view Template;
    bool TemplateHasTags;
    std::string Result;

    void Copy(std::size_t first, std::size_t count) {
        if (Result.empty()) Result.reserve(Source.size());
        Result.append(Source, first, count);
    }
    void Fill(const TSubStrPosArray& positions) {
        if (TemplateHasTags)
            AppendFilledTemplate(Result, Template, positions, Source);
        else
            Result += Template;
    }
};

// Writes the result over the text it reads. Safe because each replacement is no longer than
// the match it replaces, so writing never overtakes reading.
struct TInPlaceOutput {
    char* Text;
    std::string_view Template;
    std::size_t Written = 0;

    void Copy(std::size_t first, std::size_t count) {
        std::memmove(Text + Written, Text + first, count);
        Written += count;
    }
    void Fill(const TSubStrPosArray&) {
        std::memcpy(Text + Written, Template.data(), Template.size());
        Written += Template.size();
    }
};

} // namespace

std::string WildcardReplace(std::string_view Source, std::string_view Pattern, std::string_view Template,
                            std::int32_t MaxCount) {
    TAppendOutput out{Source, Template, Template.find("{$") != std::string_view::npos, {}};
    if (ReplaceMatches(Source, Pattern, MaxCount, out) == 1) return std::string(Source);
    return std::move(out.Result);
}

void WildcardReplaceInPlace(std::string& Text, std::string_view Pattern, std::string_view Template,
                            std::int32_t MaxCount) {
    std::size_t shortestMatch = 0;
    for (char c : Pattern)
        shortestMatch += c != '*';
    if (Template.find("{$") != std::string_view::npos || Template.size() > shortestMatch) {
        Text = WildcardReplace(Text, Pattern, Template, MaxCount);
        return;
    }
    TInPlaceOutput out{Text.data(), Template};
    if (ReplaceMatches(Text, Pattern, MaxCount, out) > 1) Text.resize(out.Written);
}

} // namespace quorin
