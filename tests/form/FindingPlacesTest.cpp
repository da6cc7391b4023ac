// SPDX-License-Identifier: MIT
#include "form/FindingPlaces.h"
#include "form/StatusLine.h"

#include <gtest/gtest.h>

namespace quorin::form {
namespace {

// Checks the path from a checker's findings to what the form shows of them. Findings count lines
// and columns from 1 and become marks counted from 0; from the marks come the stretch of a line to
// mark, the messages at a place, the target of a step, the listing and a status text that counts
// from 1 again. This helper makes a finding by hand, so the tests need no checker run. An
// OutputLine of 0 gives the finding no place in the output box.
TFinding Finding(int Line, int Column, TSeverity Severity, const char* Message, int OutputLine) {
    TFinding Made;
    Made.Line = Line;
    Made.Column = Column;
    Made.Severity = Severity;
    Made.Message = Message;
    Made.OutputLine = OutputLine;
    return Made;
}

TEST(FindingPlaces, MarksGoToBothBoxesTheMostSevereOfALineFirst) {
    const TFinding Findings[] = {Finding(3, 5, svNote, "n", 0), Finding(2, 1, svWarning, "w", 20),
                                 Finding(2, 4, svError, "e", 20), Finding(1, 0, svNote, "x", 0)};
    const TBoxMarks Marks = MarksOfFindings(Findings);
    ASSERT_EQ(Marks.Source.size(), 4u);
    EXPECT_EQ(Marks.Source[0].Line, 0);
    EXPECT_EQ(Marks.Source[0].Column, 0); // column 0 is taken as the first
    EXPECT_EQ(Marks.Source[1].Message, "e");
    EXPECT_EQ(Marks.Source[1].Column, 3);
    EXPECT_EQ(Marks.Source[2].Message, "w");
    EXPECT_EQ(Marks.Source[3].Line, 2);
    ASSERT_EQ(Marks.Output.size(), 2u);
    EXPECT_EQ(Marks.Output[0].Message, "e");
    EXPECT_EQ(Marks.Output[0].Line, 19);
    EXPECT_EQ(Marks.Output[0].Column, FromIndent);
}

TEST(FindingPlaces, NotHandledLinesAreNotes) {
    const std::string Code = "begin\r\n    // Not handled: A.P: it is a pointer\r\n  A.N := 1;\r\n"
                             "// Not handled: A.Q: a set\r\n  //Not handled: not ours\r\n";
    const std::vector<TMark> Marks = NotHandledMarks(Code);
    ASSERT_EQ(Marks.size(), 2u);
    EXPECT_EQ(Marks[0].Line, 1);
    EXPECT_EQ(Marks[0].Severity, svNote);
    EXPECT_EQ(Marks[0].Column, FromIndent);
    EXPECT_NE(Marks[0].Message.find("A.P: it is a pointer"), std::string::npos);
    EXPECT_EQ(Marks[1].Line, 3);
}

TEST(FindingPlaces, MarkedStretch) {
    struct Case {
        std::u16string_view Line;
        int Column;
        std::pair<int, int> Expected;
    };
    // With FromIndent, the spaces at both ends are left out: the first text fills units 2 to 10,
    // giving {2, 11} with an end that is one past the last. A given column runs from there to the
    // end of the line, as 3 to 18 does.
    const Case Cases[] = {
        {u"  A.N := 1;  ", FromIndent, {2, 11}},
        {u"   Left : Integer;", 3, {3, 18}},
        {u"abc", 10, {2, 3}},           // beyond the end: the last character
        {u"", 0, {0, 1}},               // an empty line still shows one
        {u"\U0001F600x: y", 1, {2, 6}}, // a column counts code points, the stretch UTF-16 units
        {u"   ", FromIndent, {0, 1}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MarkedStretch(C.Line, C.Column), C.Expected) << C.Column;
}

TEST(FindingPlaces, MessagesAtAPlaceMostSevereFirst) {
    const TFinding Findings[] = {Finding(1, 3, svWarning, "late", 0), Finding(1, 1, svError, "early", 0),
                                 Finding(2, 1, svNote, "other line", 0)};
    // The error starts at column 0 and the warning at column 2, both running to the end of the
    // five characters. So column 0 meets the error alone, column 3 meets both, and column 5 is
    // already past them.
    const TBoxMarks Marks = MarksOfFindings(Findings);
    EXPECT_EQ(MessagesAt(Marks.Source, 0, u"a b c", 0), "error: early");
    EXPECT_EQ(MessagesAt(Marks.Source, 0, u"a b c", 3), "error: early\nwarning: late");
    EXPECT_EQ(MessagesAt(Marks.Source, 0, u"a b c", 5), "");
    EXPECT_EQ(MessagesAt(Marks.Source, 2, u"a b c", 0), "");
    EXPECT_EQ(MarksOfLine(Marks.Source, 1).size(), 1u);
}

TEST(FindingPlaces, StepTargetGoesRoundTheEnd) {
    struct Case {
        std::vector<int> Starts;
        int Caret;
        bool Forward;
        int Expected;
    };
    // The result is an index into Starts, which need not be sorted. From 10 forward the next start
    // is 20, at index 2; from 10 back nothing is left, so the step goes round to the largest, 30,
    // at index 1. A negative start is no target, and with no target at all the answer is -1.
    // Starting on a mark never counts as reaching it unless the step goes round, as with {5, 5}.
    const Case Cases[] = {
        {{10, 30, 20}, 0, true, 0},   {{10, 30, 20}, 10, true, 2},  {{10, 30, 20}, 30, true, 0},
        {{10, 30, 20}, 25, false, 2}, {{10, 30, 20}, 10, false, 1}, {{10, -1, 20}, 15, true, 2},
        {{-1, -1}, 0, true, -1},      {{}, 0, false, -1},           {{5, 5}, 5, true, 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(StepTarget(C.Starts, C.Caret, C.Forward), C.Expected)
            << C.Caret << (C.Forward ? " forward" : " back");
}

TEST(FindingPlaces, ListingCountsAndCutsShort) {
    std::vector<TMark> Marks;
    for (int i = 0; i < 23; ++i)
        Marks.push_back({i, i == 0 ? FromIndent : 2, svWarning, "m"});
    const std::string Listing = FindingsListing(Marks);
    EXPECT_TRUE(Listing.starts_with("23 findings:\nLine 1: warning: m\nLine 2, column 3: warning: m\n"));
    EXPECT_TRUE(Listing.ends_with("\nand 3 more."));
    // One line break ends the heading and one follows each of the 20 findings listed; the closing
    // line about the other 3 has none.
    EXPECT_EQ(std::count(Listing.begin(), Listing.end(), '\n'), 1 + 20);
    EXPECT_EQ(FindingsListing(std::span(Marks).first(1)), "1 finding:\nLine 1: warning: m");
    EXPECT_EQ(FindingsListing({}), "");
}

TEST(StatusLine, SaysWhatTheOutputBoxHolds) {
    EXPECT_EQ(StatusAfterCode(0), CreditText);
    EXPECT_EQ(StatusAfterCode(1), "1 finding: F8 goes to it, Ctrl+Shift+Return writes corrected code");
    EXPECT_EQ(StatusAfterCode(12),
              "12 findings: F8 steps through them, Ctrl+Shift+Return writes corrected code");
    EXPECT_EQ(StatusAfterCorrectedCode(0), "This is the corrected code: every field is handled");
    EXPECT_EQ(StatusAfterCorrectedCode(2),
              "This is the corrected code: 2 fields are not handled, F8 steps through them");
    // The mark gives the place, 3 and 4 counted from 0, and the text comes from the second
    // argument, cut at its first line break. The mark's own message is not shown.
    EXPECT_EQ(StatusAtMark({3, 4, svError, "x"}, "error: Left will not load\nwarning: more"),
              "Line 4, column 5: error: Left will not load");
}

} // namespace
} // namespace quorin::form
