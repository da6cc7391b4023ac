// SPDX-License-Identifier: MIT
// Fuzzes FindWildcardMatch with every switch and checks each result against a naive locator
// built on std::string_view searches.
//
// Input layout (see FuzzInput.h; missing bytes read as 0):
//   byte 0     switches: bit 0 Shortest, bit 1 CaseSensitive, bit 2 ReportGaps
//   byte 1     pattern length
//   bytes 2-3  SourceLen, taken modulo (text length + 1)
//   bytes 4-5  StartPos, 1 + value modulo (SourceLen + 2), so it can also lie past SourceLen
//   then the pattern, then the text (the rest).
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "textutil/FastStringUtils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quorin;

// A run of pattern bytes between stars. Text is a view into the pattern, so the pattern must
// outlive the pieces; Len is its size as a signed 32-bit number, to compare with reported lengths
// without casts.
struct TPiece {
    std::string_view Text;
    std::int32_t Len;
};

// Runs of stars and stars at either end yield no empty piece: "a**b*" gives "a" and "b", and a
// pattern of stars alone gives an empty list.
std::vector<TPiece> LiteralPieces(std::string_view Pattern) {
    std::vector<TPiece> pieces;
    std::size_t start = 0;
    while (start < Pattern.size()) {
        // With no star left, find gives npos; the min turns that into the pattern's end, so the
        // last piece is taken whole and start then passes the end.
        const std::size_t star = std::min(Pattern.find('*', start), Pattern.size());
        if (star > start)
            pieces.push_back({Pattern.substr(start, star - start), static_cast<std::int32_t>(star - start)});
        start = star + 1;
    }
    return pieces;
}

// Folds ASCII letters only and keeps the length, so a position in the folded copy is the same
// position in the original.
std::string Fold(std::string_view Text, bool CaseSensitive) {
    std::string folded(Text);
    if (!CaseSensitive)
        for (char& c : folded)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

// The naive locator works on folded copies, with 1-based positions and WindowEnd as the last
// byte an occurrence may use.
struct TNaive {
    std::string Source;

    // First occurrence that starts at From or later and ends by WindowEnd, 0 for none. Cutting the
    // view enforces the end: "ab" in "abcab" from 2 is found at 4 with WindowEnd 5, but not with
    // WindowEnd 4.
    std::int32_t Forward(const std::string& Piece, std::int32_t From, std::int32_t WindowEnd) const {
        const std::size_t p =
            std::string_view(Source).substr(0, std::max(WindowEnd, 0)).find(Piece, From - 1);
        return p == std::string_view::npos ? 0 : static_cast<std::int32_t>(p + 1);
    }

    std::int32_t Backward(const std::string& Piece, std::int32_t LatestStart, std::int32_t WindowEnd) const {
        // A LatestStart below 1 must stop here: LatestStart - 1 would turn negative and convert to
        // a huge index, which rfind takes as a search from the end.
        if (LatestStart < 1) return 0;
        const std::size_t p =
            std::string_view(Source).substr(0, std::max(WindowEnd, 0)).rfind(Piece, LatestStart - 1);
        return p == std::string_view::npos ? 0 : static_cast<std::int32_t>(p + 1);
    }
};

// The positions of the pieces in the match the locator must report, or nothing when there is
// no match: the earliest-ending match, its start pushed right by the shortest-match rule.
std::vector<std::int32_t> ExpectedPiecePositions(const TNaive& Naive, const std::vector<std::string>& Pieces,
                                                 std::int32_t SourceLen, std::int32_t StartPos, bool Shortest,
                                                 bool ReportGaps) {
    const std::size_t n = Pieces.size();
    std::vector<std::int32_t> p(n);
    std::int32_t from = StartPos;
    // Placing each piece as early as possible after the one before it also gives the earliest
    // possible end.
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = Naive.Forward(Pieces[i], from, SourceLen);
        if (p[i] == 0) return {};
        from = p[i] + static_cast<std::int32_t>(Pieces[i].size());
    }
    const auto len = [&](std::size_t i) { return static_cast<std::int32_t>(Pieces[i].size()); };
    // The start moves only if the first piece occurs again between its first place and the last
    // piece. For "a*b" in "aab" the pass above gives 1 and 3; "a" occurs again at 2, so the
    // shortest match has 2 and 3.
    if (!Shortest || n < 2 || Naive.Forward(Pieces[0], p[0] + len(0), p[n - 1] - 1) == 0) return p;
    // The last piece stays fixed and each earlier one goes as far right as the next allows. The
    // forward placement still fits at each step, so a piece not found here is a failure of the
    // locator itself.
    for (std::size_t k = n - 1; k-- > 0;) {
        p[k] = Naive.Backward(Pieces[k], p[k + 1] - len(k), SourceLen);
        FUZZ_CHECK(p[k] > 0);
    }
    // With both ends fixed, the inner pieces go back to their earliest places. For "a*b*c" in
    // "aabbc" the backward pass gives 2, 4, 5 and this one 2, 3, 5.
    if (ReportGaps)
        for (std::size_t j = 1; j + 1 < n; ++j) {
            p[j] = Naive.Forward(Pieces[j], p[j - 1] + len(j - 1), p[n - 1] - 1);
            FUZZ_CHECK(p[j] > 0);
        }
    return p;
}

void CheckPieceMode(const TSubStrPosArray& Positions, const std::vector<TPiece>& Pieces, bool EndsWithStar,
                    std::vector<std::int32_t>& Found) {
    // A trailing star adds one entry after the pieces; only its presence is checked.
    FUZZ_CHECK(Positions.size() == Pieces.size() + (EndsWithStar ? 1 : 0));
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        FUZZ_CHECK(Positions[i].Len == Pieces[i].Len);
        Found.push_back(Positions[i].Pos);
    }
}

// Reads the piece positions back out of the stretches, checking the stretches' own layout.
void CheckGapMode(const TSubStrPosArray& Positions, const std::vector<TPiece>& Pieces, bool BeginsWithStar,
                  bool EndsWithStar, std::int32_t SourceLen, std::int32_t StartPos,
                  std::vector<std::int32_t>& Found) {
    const std::size_t n = Pieces.size();
    // One stretch per run of stars, then a tail entry: "*a*b*" has three stretches and four
    // entries. The caller has already handled patterns without pieces, so n - 1 cannot wrap.
    const std::size_t stretches = (BeginsWithStar ? 1 : 0) + (n - 1) + (EndsWithStar ? 1 : 0);
    FUZZ_CHECK(Positions.size() == stretches + 1);
    for (const TSubStrPos& s : Positions) {
        FUZZ_CHECK(s.Len >= 0);
        FUZZ_CHECK(s.Pos >= StartPos);
        // An empty stretch may stand at SourceLen + 1, just past the last byte.
        FUZZ_CHECK(s.Pos + s.Len - 1 <= SourceLen);
    }
    // The tail entry is left out, since after a trailing star it repeats the last stretch.
    for (std::size_t i = 0; i + 1 < stretches; ++i)
        FUZZ_CHECK(Positions[i].Pos + Positions[i].Len <= Positions[i + 1].Pos);

    std::size_t k = 0;
    if (BeginsWithStar) {
        FUZZ_CHECK(Positions[0].Pos == StartPos);
        ++k;
    }
    // A stretch begins right after its piece, so the piece's start is found by subtracting its
    // length. For "*a*b" in "xaYb" the second stretch is at 3 and the tail at 5, which puts "a" at
    // 2 and "b" at 4.
    for (std::size_t i = 0; i + 1 < n; ++i, ++k)
        Found.push_back(Positions[k].Pos - Pieces[i].Len);
    const TSubStrPos tail = Positions.back();
    Found.push_back(tail.Pos - Pieces[n - 1].Len);
    FUZZ_CHECK(tail.Len == SourceLen - tail.Pos + 1);
    // The loop has left k on the trailing star's stretch.
    if (EndsWithStar) FUZZ_CHECK(Positions[k].Pos == tail.Pos && Positions[k].Len == tail.Len);
    // Each stretch ends where the next piece begins.
    if (BeginsWithStar) FUZZ_CHECK(Positions[0].Pos + Positions[0].Len == Found[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const TSubStrPos& inner = Positions[(BeginsWithStar ? 1 : 0) + i];
        FUZZ_CHECK(inner.Pos + inner.Len == Found[i + 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const std::uint8_t switches = input.Byte();
    const bool shortest = switches & 1;
    const bool caseSensitive = switches & 2;
    const bool reportGaps = switches & 4;
    const std::size_t patternLen = input.Byte();
    const std::uint16_t sourceLenChoice = input.Word();
    const std::uint16_t startPosChoice = input.Word();
    const std::string_view pattern = input.Text(patternLen);
    const std::string_view source = input.Rest();
    // The + 1 avoids a modulo by zero for an empty text and lets SourceLen reach the full length.
    const auto sourceLen = static_cast<std::int32_t>(sourceLenChoice % (source.size() + 1));
    const auto startPos = static_cast<std::uint32_t>(1 + startPosChoice % (sourceLen + 2));

    TSubStrPosArray positions;
    // Starting at -1 shows that a failed search really writes the zeros checked below.
    std::int32_t matchStart = -1;
    std::int32_t matchEnd = -1;
    const bool found = FindWildcardMatch(matchStart, matchEnd, positions, source, pattern, sourceLen,
                                         shortest, startPos, caseSensitive, reportGaps);
    const auto start = static_cast<std::int32_t>(startPos);

    if (pattern.empty() || sourceLen == 0 || start > sourceLen) {
        FUZZ_CHECK(!found && matchStart == 0 && matchEnd == 0 && positions.empty());
        return 0;
    }
    const std::vector<TPiece> pieces = LiteralPieces(pattern);
    if (pieces.empty()) {
        // "*", "**", ...: everything from StartPos to SourceLen.
        FUZZ_CHECK(found && matchStart == start && matchEnd == sourceLen);
        FUZZ_CHECK(positions.size() == 2);
        FUZZ_CHECK(positions[0].Pos == start && positions[0].Len == sourceLen - start + 1);
        // Here the second entry is empty and stands on the last byte, unlike the tail in
        // CheckGapMode, and this holds with or without ReportGaps.
        FUZZ_CHECK(positions[1].Pos == sourceLen && positions[1].Len == 0);
        return 0;
    }

    const TNaive naive{Fold(source, caseSensitive)};
    std::vector<std::string> foldedPieces;
    for (const TPiece& piece : pieces)
        foldedPieces.push_back(Fold(piece.Text, caseSensitive));
    const std::vector<std::int32_t> expected =
        ExpectedPiecePositions(naive, foldedPieces, sourceLen, start, shortest, reportGaps);
    // At least one piece exists here, so an empty list can only mean no match.
    FUZZ_CHECK(found == !expected.empty());
    if (!found) {
        FUZZ_CHECK(matchStart == 0 && matchEnd == 0);
        return 0;
    }

    const bool beginsWithStar = pattern.front() == '*';
    const bool endsWithStar = pattern.back() == '*';
    FUZZ_CHECK(start <= matchStart && matchStart <= matchEnd && matchEnd <= sourceLen);
    std::vector<std::int32_t> at;
    if (reportGaps)
        CheckGapMode(positions, pieces, beginsWithStar, endsWithStar, sourceLen, start, at);
    else
        CheckPieceMode(positions, pieces, endsWithStar, at);

    // Every literal piece stands where it is reported, in order, inside the match.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FUZZ_CHECK(at[i] >= matchStart && at[i] + pieces[i].Len - 1 <= matchEnd);
        FUZZ_CHECK(naive.Source.compare(at[i] - 1, pieces[i].Len, foldedPieces[i]) == 0);
        if (i > 0) FUZZ_CHECK(at[i - 1] + pieces[i - 1].Len <= at[i]);
    }
    const std::int32_t lastEnd = at.back() + pieces.back().Len - 1;
    // Stars at the ends widen the match only when gaps are reported: "*a" in "xxa" from 1 starts
    // at 1 with gaps and at 3 without.
    FUZZ_CHECK(matchStart == (reportGaps && beginsWithStar ? start : at.front()));
    FUZZ_CHECK(matchEnd == (reportGaps && endsWithStar ? sourceLen : lastEnd));
    // The checks above accept any valid placement; this one demands the exact one where several
    // fit.
    FUZZ_CHECK(at == expected);
    return 0;
}
