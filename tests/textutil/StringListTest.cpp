// SPDX-License-Identifier: MIT
#include "textutil/StringList.h"
#include "textutil/StringUtils.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

using namespace std::string_view_literals;

// Only a CR directly followed by LF pairs up, so LF CR and CR CR LF are each two breaks with an
// empty item between. Rows with a NUL need the sv suffix, as a plain literal would end there.
TEST(StringList, SplitsAtEveryKindOfLineBreak) {
    const struct {
        std::string_view Text;
        TStringList Lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two breaks
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\nb\0c\r\nd"sv, {"a", "b"}}, // the text ends at its first NUL
        {"\0abc"sv, {}},
        {" a \t\r\n", {" a \t"}},
    };
    for (const auto& c : cases) {
        // The old item must go, even when the text yields no lines.
        TStringList list{"stale"};
        SetListText(list, c.Text);
        EXPECT_EQ(list, c.Lines) << std::string(c.Text);
    }
}

// An empty list and a list of one empty item give different texts. A text split without a final
// break comes back with one: "a" becomes "a" and CR LF.
TEST(StringList, WholeTextEndsEveryItemWithCrLf) {
    EXPECT_EQ(GetListText({}), "");
    EXPECT_EQ(GetListText({""}), "\r\n");
    EXPECT_EQ(GetListText({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(StringList, LineBreaksBecomeCrLfAndOtherBytesStay) {
    EXPECT_EQ(ToCrLfLineBreaks("a\nb\rc\r\nd\n\re\r\r\n"), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n");
    EXPECT_EQ(ToCrLfLineBreaks("\n"), "\r\n");
    EXPECT_EQ(ToCrLfLineBreaks(""), "");
    EXPECT_EQ(ToCrLfLineBreaks("x\0\ny"sv), "x\0\r\ny"sv);
}

// True exactly when the conversion keeps the text as it is, so that the copy may be skipped.
TEST(StringList, CrLfLineBreaksOnlyWhenTheConversionKeepsTheText) {
    for (const std::string_view text :
         {""sv, "a"sv, "a\r\n"sv, "\r\n\r\n"sv, "a\r\nb"sv, "a\n"sv, "\na"sv, "a\r"sv, "\r"sv, "\r\r\n"sv,
          "\r\n\n"sv, "\n\r"sv, "a\r\nb\rc"sv, "x\0\r\n"sv}) {
        // The expected value comes from the conversion itself, so the two functions must agree on
        // every text listed. CR CR LF, for one, is not kept, because its first CR stands alone.
        const bool kept = ToCrLfLineBreaks(text) == text;
        EXPECT_EQ(HasCrLfLineBreaksOnly(text), kept) << testing::PrintToString(std::string(text));
    }
}

// Bytes from 0x80 up must stay: 0xA0 would pass for less than 32 if compared as a signed char.
TEST(StringUtils, TrimDropsEveryByteUpTo32AndKeepsInnerBlanks) {
    EXPECT_EQ(Trim(" \t\x01 a b\r\n\x1F"), "a b");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");
    EXPECT_EQ(Trim(" \t "), "");
}

TEST(StringUtils, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("aZ\xE9-record"), "AZ\xE9-RECORD");
}

TEST(StringUtils, SplitByCharsDropsEmptyRuns) {
    const struct {
        std::string_view Text;
        TStringList Pieces;
    } cases[] = {
        {"**a**b*", {"a", "b"}}, {"abc", {"abc"}}, {"", {}}, {"***", {}}, {"{*}", {"{", "}"}},
    };
    for (const auto& c : cases) {
        TStringList list{"stale"};
        SplitByChars(list, c.Text, "*");
        EXPECT_EQ(list, c.Pieces) << c.Text;
    }
    TStringList list;
    // Each character of the set separates by itself; ",;" is not looked for as a whole.
    SplitByChars(list, "a,b;;c", ",;");
    EXPECT_EQ(list, (TStringList{"a", "b", "c"}));
}

// A limit that falls inside a character backs up to where it starts. The euro sign after "ab"
// takes bytes 3 to 5, so limits 3 and 4 both give 2, and limit 5 keeps it whole.
TEST(StringUtils, Utf8PrefixNeverEndsInsideACharacter) {
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    const struct {
        std::string Text;
        std::size_t Max;
        std::size_t Expected;
    } cases[] = {
        {"abc", 5, 3},
        {"abcdef", 4, 4},
        {"ab" + euro, 3, 2},
        {"ab" + euro, 4, 2},
        {"ab" + euro, 5, 5},
        {"ab" + euro + "c", 5, 5},
        {"a\xC3\xA9", 2, 1},
        {"\x80\x80\x80\x80\x80", 3, 3}, // stray continuation bytes are not a character to keep whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8PrefixLength(c.Text, c.Max), c.Expected) << c.Text << " " << c.Max;
}

} // namespace
} // namespace quorin
