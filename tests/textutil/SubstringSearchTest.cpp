// SPDX-License-Identifier: MIT
#include "textutil/SubstringSearch.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// One row of input shared by the forward and backward search tests, which are followed by checks
// of replacement and of the upper-case table that letter-blind comparison relies on. Lengths are
// given apart from the views, so a row can search a window shorter than its text or use just part
// of its pattern. StartPos is the lowest allowed start going forward and the highest going
// backward, where 0 sets no bound. Expected is a 1-based position, or 0 for no match.
struct FindCase {
    std::string_view Source;
    std::string_view Pattern;
    std::int32_t SourceLen;
    std::int32_t PatternLen;
    std::int32_t StartPos;
    bool CaseSensitive;
    std::int32_t Expected;
};

// The last possible start is SourceLen - PatternLen + 1: for "aa" in "aaa" that is 2, so a search
// from 2 still succeeds. Literals such as "a\xE9" "b" are split because b is a hex digit and would
// otherwise join the escape.
TEST(ForwardFind, FindsFirstOccurrenceThatEndsWithinTheWindow) {
    const FindCase cases[] = {
        {"abcabc", "bc", 6, 2, 1, true, 2},
        {"abcabc", "bc", 6, 2, 3, true, 5},
        {"abcabc", "bc", 5, 2, 3, true, 0},  // the second "bc" would end after SourceLen
        {"abcabc", "bcx", 6, 2, 1, true, 2}, // only PatternLen bytes of the pattern count
        {"abcabc", "abc", 6, 3, 5, true, 0}, // no room left after StartPos
        {"abc", "abcd", 3, 4, 1, true, 0},
        {"abc", "", 3, 0, 1, true, 0},
        {"", "a", 0, 1, 1, true, 0},
        {"xABc", "b", 4, 1, 1, false, 3},
        {"xABc", "b", 4, 1, 1, true, 0},
        {"Begin END", "end", 9, 3, 1, false, 7},
        {"a\xE9"
         "b\xC9",
         "\xC9", 4, 1, 1, false, 4}, // bytes above 127 compare as themselves
        {"a\xE9"
         "b",
         "\xC9", 3, 1, 1, false, 0},
        {"aaa", "aa", 3, 2, 2, true, 2},
        {std::string_view("a\0b", 3), std::string_view("\0b", 2), 3, 2, 1, true, 2},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(ForwardFind(c.Source, c.Pattern, c.SourceLen, c.PatternLen, c.StartPos, c.CaseSensitive),
                  c.Expected)
            << c.Source << " / " << c.Pattern << " from " << c.StartPos;
}

// In "////" the pattern "//" also fits at 3, but the bound 2 lowers the highest start, so the
// answer is 2.
TEST(BackwardFind, FindsLastOccurrenceStartingAtOrBeforeTheBound) {
    const FindCase cases[] = {
        {"abcabc", "bc", 6, 2, 0, true, 5}, // 0: no bound but the window
        {"abcabc", "bc", 6, 2, 4, true, 2},
        {"abcabc", "bc", 6, 2, 5, true, 5}, // the bound limits the start, not the end
        {"abcabc", "bc", 5, 2, 0, true, 2},
        {"abcabc", "bc", 6, 2, 1, true, 0},
        {"abcabc", "abcabcd", 6, 7, 0, true, 0},
        {"abc", "", 3, 0, 0, true, 0},
        {"xABcab", "AB", 6, 2, 0, false, 5},
        {"xABcab", "AB", 6, 2, 0, true, 2},
        {"////", "//", 4, 2, 2, true, 2},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(BackwardFind(c.Source, c.Pattern, c.SourceLen, c.PatternLen, c.StartPos, c.CaseSensitive),
                  c.Expected)
            << c.Source << " / " << c.Pattern << " bound " << c.StartPos;
}

TEST(ForwardFind, NeverReadsBeyondTheTextEvenWithAnOversizedWindow) {
    const std::string text = "abc";
    // The view covers two bytes, yet the byte behind it really is 'c', so a search trusting the
    // length 3 would return 3 instead of 0.
    EXPECT_EQ(ForwardFind(std::string_view(text.data(), 2), "c", 3, 1, 1, true), 0);
    EXPECT_EQ(BackwardFind(std::string_view(text.data(), 2), "c", 3, 1, 0, true), 0);
}

TEST(ReplaceAll, ReplacesEveryOccurrenceLeftToRightWithoutOverlap) {
    // After the match at 1 the search resumes at 3, so four letters hold two matches, not three.
    EXPECT_EQ(ReplaceAll("aaaa", "aa", "b", true), "bb");
    // Inserted text is not searched again; otherwise a replacement containing its own search text
    // would never finish.
    EXPECT_EQ(ReplaceAll("{$1}x{$1}", "{$1}", "{$1}{$1}", true), "{$1}{$1}x{$1}{$1}");
    EXPECT_EQ(ReplaceAll("AbAB", "ab", "-", true), "AbAB");
    EXPECT_EQ(ReplaceAll("AbAB", "ab", "-", false), "--");
    EXPECT_EQ(ReplaceAll("", "a", "b", true), "");
    EXPECT_EQ(ReplaceAll("abc", "", "x", true), "abc");
}

TEST(UpperCaseTable, ChangesOnlyAsciiLetters) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int c = 0; c < 256; ++c) {
        const int expected = c >= 'a' && c <= 'z' ? c - 32 : c;
        EXPECT_EQ(UpperCaseTable[c], expected) << c;
    }
}

} // namespace
} // namespace quorin
