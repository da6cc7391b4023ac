// SPDX-License-Identifier: MIT
#include "textutil/FastStringUtils.h"

#include <cstring>
#include <limits>
#include <ostream>

#include "ZeroPages.h"

#include <gtest/gtest.h>

namespace quorin {

// Lets EXPECT_EQ compare whole position arrays. It stands in quorin, not in the unnamed namespace
// below, because std::vector's comparison finds it by argument-dependent lookup, which does not
// search an unnamed namespace nested in quorin.
bool operator==(const TSubStrPos& a, const TSubStrPos& b) {
    return a.Pos == b.Pos && a.Len == b.Len;
}
// Makes a failed comparison print an entry as (3, 1); it is found by the same lookup.
std::ostream& operator<<(std::ostream& out, const TSubStrPos& p) {
    return out << '(' << p.Pos << ", " << p.Len << ')';
}

namespace {

// Marks a row whose SourceLen is the size of its Source; a real length is never negative.
constexpr std::int32_t WholeText = -1;
// Cannot be mistaken for a result, since positions count from 1 and lengths from 0.
constexpr TSubStrPos Untouched{-7, -7};

// One call of FindWildcardMatch and its expected results. MatchEnd is the 1-based place of the
// last byte matched, not one past it: "{b}" in "a{b}c" is 2..4.
struct LocatorCase {
    std::string_view Source;
    std::string_view Pattern;
    bool Shortest;
    bool CaseSensitive;
    bool ReportGaps;
    bool Found;
    std::int32_t MatchStart;
    std::int32_t MatchEnd;
    TSubStrPosArray Entries; // the whole array; it starts as two Untouched entries
    std::uint32_t StartPos = 1;
    std::int32_t SourceLen = WholeText;
};

// S, C, G: Shortest, CaseSensitive, ReportGaps. The program's own setting is S, !C, G.
constexpr bool S = true, C = true, G = true;

TEST(FindWildcardMatch, ReportsMatchAndPieceOrGapLayout) {
    // Without Shortest, "{a{b}c}" matches from the first "{": 1..5, gap {2, 3}. With it the start
    // moves to the last "{" before the "}" at 5: 3..5, gap {4, 1}. ReportGaps can change the match
    // too: the "*" that ends "x*" runs to the end of "axbc" when gaps are wanted (2..4) but adds
    // nothing when pieces are (2..2). The array is not shrunk, so its second entry then stays
    // Untouched.
    const LocatorCase cases[] = {
        {"a{b}c", "{*}", S, !C, G, true, 2, 4, {{3, 1}, {5, 1}}},
        {"a{b}c", "{*}", S, !C, !G, true, 2, 4, {{2, 1}, {4, 1}}},
        {"{a{b}c}", "{*}", S, !C, G, true, 3, 5, {{4, 1}, {6, 2}}},
        {"{a{b}c}", "{*}", !S, !C, G, true, 1, 5, {{2, 3}, {6, 2}}},
        {"a // b // c\r\nd", "//*\r\n", S, !C, G, true, 8, 13, {{10, 2}, {14, 1}}},
        {"a // b // c\r\nd", "//*\r\n", !S, !C, G, true, 3, 13, {{5, 7}, {14, 1}}},
        {"abcdef", "*", S, !C, G, true, 3, 6, {{3, 4}, {6, 0}}, 3},
        {"abcdef", "*", !S, C, !G, true, 3, 6, {{3, 4}, {6, 0}}, 3},
        {"abcdef", "abc", S, !C, G, true, 1, 3, {{4, 3}}},
        {"abcdef", "abc", S, !C, !G, true, 1, 3, {{1, 3}}},
        {"xaybzc", "a*b*c", !S, C, G, true, 2, 6, {{3, 1}, {5, 1}, {7, 0}}},
        {"xaybzc", "a*b*c", !S, C, !G, true, 2, 6, {{2, 1}, {4, 1}, {6, 1}}},
        {"a1a2b3b4c", "a*b*c", S, !C, G, true, 3, 9, {{4, 1}, {6, 3}, {10, 0}}},
        {"a1a2b3b4c", "a*b*c", S, !C, !G, true, 3, 9, {{3, 1}, {7, 1}, {9, 1}}},
        {"a1a2b3b4c", "a*b*c", !S, !C, G, true, 1, 9, {{2, 3}, {6, 3}, {10, 0}}},
        {"aaab", "aa*b", S, !C, G, true, 1, 4, {{3, 1}, {5, 0}}},
        {"aaaab", "aa*b", S, !C, G, true, 3, 5, {{5, 0}, {6, 0}}},
        {"ababc", "ab*bc", S, !C, G, true, 1, 5, {{3, 1}, {6, 0}}},
        {"xABc", "b", S, !C, G, true, 3, 3, {{4, 1}}},
        {"axbc", "x*", S, !C, G, true, 2, 4, {{3, 2}, {3, 2}}},
        {"axbc", "x*", S, !C, !G, true, 2, 2, {{2, 1}, Untouched}},
        {"abcabc", "*c", S, !C, G, true, 4, 6, {{4, 2}, {7, 0}}, 4},
        {"abc", "*b*", S, !C, G, true, 1, 3, {{1, 1}, {3, 1}, {3, 1}}},
        {"abcabc", "c*", S, !C, G, true, 3, 3, {{4, 0}, {4, 0}}, 1, 3},
        {"ab", "a**b", S, !C, G, true, 1, 2, {{2, 0}, {3, 0}}},
        {"abc", "**", S, !C, G, true, 2, 3, {{2, 2}, {3, 0}}, 2}, // several "*" alone act as one
        {"x{y", "{*}", S, !C, G, false, 0, 0, {}},
        {"xABc", "b", S, C, G, false, 0, 0, {}},
        // Refused before any work: the array is left as it was.
        {"abc", "b", S, !C, G, false, 0, 0, {Untouched, Untouched}, 4},
        {"", "*", S, !C, G, false, 0, 0, {Untouched, Untouched}},
        {"abc", "", S, !C, G, false, 0, 0, {Untouched, Untouched}},
    };
    for (const LocatorCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.Source << "\" / \"" << c.Pattern << "\" S="
                                          << c.Shortest << " C=" << c.CaseSensitive << " G=" << c.ReportGaps);
        // Starting from -1 shows that a miss really stores 0 in both positions.
        std::int32_t matchStart = -1;
        std::int32_t matchEnd = -1;
        TSubStrPosArray positions{Untouched, Untouched};
        const std::int32_t sourceLen =
            c.SourceLen == WholeText ? static_cast<std::int32_t>(c.Source.size()) : c.SourceLen;
        EXPECT_EQ(FindWildcardMatch(matchStart, matchEnd, positions, c.Source, c.Pattern, sourceLen,
                                    c.Shortest, c.StartPos, c.CaseSensitive, c.ReportGaps),
                  c.Found);
        EXPECT_EQ(matchStart, c.MatchStart);
        EXPECT_EQ(matchEnd, c.MatchEnd);
        // A failed search may leave the array partly written, so failed rows are compared only if
        // they list entries, as those refused before any work do.
        if (c.Found || !c.Entries.empty()) {
            EXPECT_EQ(positions, c.Entries);
        }
    }
}

// At the largest size positions can hold, the position after a match that ends on the last byte is
// one past the 32-bit range; the arithmetic must not overflow there (the sanitizer build checks).
TEST(FindWildcardMatch, MatchEndingOnTheLastByteOfTheLargestText) {
    constexpr std::int32_t size = std::numeric_limits<std::int32_t>::max();
    // Untouched pages read as zeros and take no memory.
    char* text = test::MapZeroPages(size);
    ASSERT_NE(text, nullptr);
    // The four bytes take the 1-based places size - 3 to size, so the match ends on the last place
    // a std::int32_t can name.
    std::memcpy(text + size - 4, "{x}}", 4);
    const std::string_view source(text, size);
    std::int32_t matchStart = 0;
    std::int32_t matchEnd = 0;
    TSubStrPosArray positions;
    // Starting near the end spares reading 2 GiB of zeros.
    EXPECT_TRUE(FindWildcardMatch(matchStart, matchEnd, positions, source, "{*}}", size, true, size - 7,
                                  false, true));
    EXPECT_EQ(matchStart, size - 3);
    EXPECT_EQ(matchEnd, size);
    // An empty tail normally lies one past the match, as {7, 0} does for "xaybzc". Here size + 1
    // does not fit, so it is expected at size.
    EXPECT_EQ(positions, (TSubStrPosArray{{size - 2, 1}, {size, 0}}));
    // The last eight bytes are four NULs and "{x}}"; removing the match leaves the NULs, which are
    // ordinary bytes to the search.
    EXPECT_EQ(WildcardReplace(source.substr(size - 8), "{*}}", "", 0), std::string(4, '\0'));
    test::UnmapZeroPages(text, size);
}

struct ReplaceCase {
    std::string_view Source;
    std::string_view Pattern;
    std::string_view Template;
    std::string_view Expected;
    // Zero and negative counts set no limit: the row with -3 replaces both matches, the row with 1
    // just the first.
    std::int32_t MaxCount = 0;
};

// Checks WildcardReplace and its in-place form, which must agree on every case.
void ExpectReplacements(std::initializer_list<ReplaceCase> cases) {
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << '"' << c.Source << "\" / \"" << c.Pattern << "\" / \"" << c.Template << '"');
        EXPECT_EQ(WildcardReplace(c.Source, c.Pattern, c.Template, c.MaxCount), c.Expected);
        std::string text(c.Source);
        WildcardReplaceInPlace(text, c.Pattern, c.Template, c.MaxCount);
        EXPECT_EQ(text, c.Expected);
    }
}

// The search goes on after each match and does not look at the result again. So "{{a}}" loses
// "{a}" and keeps "{}", though that would match too.
TEST(WildcardReplace, RemovesBraceComments) {
    ExpectReplacements({
        {"a{b}c", "{*}", "", "ac"},
        {"x{a}{b}y", "{*}", "", "xy"},
        {"{}", "{*}", "", ""},
        {"{a{b}c}", "{*}", "", "{ac}"},
        {"{{a}}", "{*}", "", "{}"},
        {"x {a {b} c} y {d} z", "{*}", "", "x {a  c} y  z"},
        {"a{x\r\ny}b", "{*}", "", "ab"},
        {"x {y", "{*}", "", "x {y"},
        {"a}b{c}d", "{*}", "", "a}bd"},
        {"{a}}", "{*}", "", "}"},
        {"// a { b\r\nc } d", "{*}", "", "// a  d"},
        {"", "{*}", "", ""},
        {"abc\r\ndef", "{*}", "", "abc\r\ndef"},
    });
}

// The start moves to a later "//" only if that one does not overlap the first. In "a ////b" the
// pairs at 3 and 5 are apart, so "//" stays behind; in "a ///b" the pair at 4 overlaps the one at
// 3, and all three slashes go. A lone LF does not end a match.
TEST(WildcardReplace, TurnsLineCommentsIntoLineBreaks) {
    ExpectReplacements({
        {"a // 1\r\nb // 2\r\nc", "//*\r\n", "\r\n", "a \r\nb \r\nc"},
        {"a // b // c\r\nd", "//*\r\n", "\r\n", "a // b \r\nd"},
        {"a ////b\r\n", "//*\r\n", "\r\n", "a //\r\n"},
        {"a ///b\r\n", "//*\r\n", "\r\n", "a \r\n"},
        {"a//\r\nb", "//*\r\n", "\r\n", "a\r\nb"},
        {"//\r\n", "//*\r\n", "\r\n", "\r\n"},
        {"// x\r\n// y\r\n", "//*\r\n", "\r\n", "\r\n\r\n"},
        {"a\r\nb // c", "//*\r\n", "\r\n", "a\r\nb // c"},
        {"a // x\nb", "//*\r\n", "\r\n", "a // x\nb"},
        {"a // x\nb\nc\r\nd", "//*\r\n", "\r\n", "a \r\nd"},
        {"", "//*\r\n", "\r\n", ""},
        {"abc\r\ndef", "//*\r\n", "\r\n", "abc\r\ndef"},
    });
}

// Tags whose number has no "*" stay as written: {$0}, and {$3} when the pattern has two. Captured
// text can be filled in again: in "({$2},q)" the first capture is itself "{$2}", which the second
// capture then replaces, giving "q".
TEST(WildcardReplace, SubstitutesNumberedCaptures) {
    ExpectReplacements({
        {"f(a,b) g(c,d)", "(*,*)", "[{$2};{$1}]", "f[b;a] g[d;c]"},
        {"f(a,b) g(c,d)", "(*,*)", "[{$2};{$1}]", "f[b;a] g(c,d)", 1},
        {"f(a,b) g(c,d)", "(*,*)", "[{$2};{$1}]", "f[b;a] g[d;c]", -3},
        {"x[1][22]", "[*]", "({$1}{$1})", "x(11)(2222)"},
        {"f(a,b)", "(*,*)", "{$3}{$1}", "f{$3}a"},
        {"f(a,b)", "(*,*)", "{$0}", "f{$0}"},
        {"({$2},q)", "(*,*)", "{$1}", "q"},
        {"Begin x END", "begin*end", "", ""},
        {"abc", "*", "<{$1}>", "<abc>"},
        {"a=1;b=2;", "*;", "[{$1}]", "[a=1][b=2]"},
        {"k=v", "=*", "{$1}", "kv"},
        {"key=value", "*=*", "{$2}={$1}", "value=key"},
        {"abc", "xyz", "", "abc"},
        {"abc", "", "x", "abc"},
    });
}

} // namespace
} // namespace quorin
