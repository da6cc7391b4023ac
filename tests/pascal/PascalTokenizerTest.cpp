// SPDX-License-Identifier: MIT
#include "pascal/PascalTokenizer.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "pascal/PascalWords.h"
#include "textutil/SubstringSearch.h"

namespace quorin {
namespace {

// The tokens' texts joined by single spaces.
std::string TokenTexts(std::string_view Text) {
    std::string joined;
    for (const TToken& token : TokenizePascal(Text).Tokens) {
        if (!joined.empty()) joined += ' ';
        joined += TokenText(Text, token);
    }
    return joined;
}

TEST(PascalTokenizer, SkipsCommentsAndKeepsStringsWhole) {
    const struct {
        std::string_view Text;
        std::string_view Tokens;
    } cases[] = {
        {"A: Integer; // note: B: Word;\r\nC", "A : Integer ; C"},
        {"A {: x} B (* : y *) C", "A B C"},
        // One kind of comment does not close another.
        {"A { (* } B *) C", "A B * ) C"},
        {"A (* { *) B } C", "A B } C"},
        {"A { // } B", "A B"},
        {"A // { \r\n B } C", "A B } C"},
        // Comments of one kind nest in the Free Pascal modes.
        {"A { x { y } z } B", "A B"},
        {"A (* x (* y *) z *) B", "A B"},
        // Strings hold comment openers, doubled quotes and character codes.
        {"S = '{ not a comment }';", "S = '{ not a comment }' ;"},
        {"S = 'it''s // here' + #13#10'x'#$41;", "S = 'it''s // here' + #13#10'x'#$41 ;"},
        {"S = '(* x *)'; T", "S = '(* x *)' ; T"},
        // Directives are skipped like comments.
        {"{$mode objfpc}{$H+} A (*$R-*) B", "A B"},
        // Ranges, numbers and pairs of symbols.
        {"0..100 1.5e3 $FF %101 &17 := <> <= >= ..", "0 .. 100 1.5e3 $FF %101 &17 := <> <= >= .."},
        {"TFoo<T> = record", "TFoo < T > = record"},
        {"&Type: Integer", "&Type : Integer"},
        // Unterminated constructs end at the end of the text, or of the line for a string.
        {"A { never closed : B", "A"},
        {"A (* never closed", "A"},
        {"S = 'open\r\nB: Integer;", "S = 'open B : Integer ;"},
        {"A // last", "A"},
        {"Größe: Word", "Größe : Word"},
        // Conditional directives are followed as Free Pascal on 64-bit Linux follows them.
        {"A {$IFDEF MSWINDOWS} B {$ELSE} C {$ENDIF} D", "A C D"},
        {"{$DEFINE X}{$IFDEF X} A {$ENDIF}{$IFNDEF FPC} B {$ENDIF}{$UNDEF X}{$IFDEF X} C {$ENDIF}", "A"},
        {"{$IF DEFINED(WINDOWS) OR DEFINED(UNIX)} A {$ELSEIF TRUE} B {$ELSE} C {$IFEND}", "A"},
        {"{$IFDEF WIN32} A {$IFDEF FPC} B {$ELSE} C {$ENDIF} D {$ELSE} E {$ENDIF} F", "E F"},
        {"A {$IFDEF MSWINDOWS} B", "A"},
        {"A {$ENDIF} {$ELSE} B", "A B"},
        {"A\x01\xff"
         "B;",
         "A \xff"
         "B ;"},
        // Identifiers, blanks and line comments longer than the sixteen bytes read at a time.
        {"Connection_Timeout2024_Größe_in_ms: Integer;", "Connection_Timeout2024_Größe_in_ms : Integer ;"},
        {"A\t \r\n                      \x01\x02\x7f"
         "B",
         "A \x7f B"},
        {"A // a line comment longer than sixteen bytes: B\rC // one that ends the text", "A C"},
        {"An_identifier_that_runs_to_the_end", "An_identifier_that_runs_to_the_end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TokenTexts(c.Text), c.Tokens) << c.Text;
}

TEST(PascalTokenizer, DelphiModeDoesNotNestComments) {
    EXPECT_EQ(TokenTexts("{$mode delphi} A { x { y } z } B"), "A z } B");
    EXPECT_EQ(TokenTexts("{$MODE DELPHI} A (* x (* y *) z *) B"), "A z * ) B");
    EXPECT_TRUE(TokenizePascal("{$mode delphi}").DelphiMode);
    EXPECT_FALSE(TokenizePascal("{$mode objfpc}").DelphiMode);
}

TEST(PascalTokenizer, TokensKnowTheirOffsetsAndWords) {
    const std::string_view text = "  End {x} := 'b';";
    const std::vector<TToken> tokens = TokenizePascal(text).Tokens;
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].Offset, 2u);
    EXPECT_EQ(tokens[0].Kind, tkIdentifier);
    EXPECT_EQ(tokens[1].Offset, 10u);
    EXPECT_EQ(tokens[1].Length, 2u);
    EXPECT_EQ(tokens[2].Kind, tkString);
    EXPECT_EQ(tokens[3].Offset, 16u);
    EXPECT_EQ(tokens[0].Word, pwEnd);
    EXPECT_EQ(tokens[2].Word, pwNone); // a string spelled like a word is no word
    const std::string_view field = "Ending: Integer";
    EXPECT_EQ(TokenizePascal(field).Tokens[0].Word, pwNone);
    // Words are known in any letter case; identifiers of a word's length and first letter are not words.
    const std::string_view words = "rEcOrD Implementation Dispid threadVar Double Records";
    const std::vector<TToken> read = TokenizePascal(words).Tokens;
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].Word, pwRecord);
    EXPECT_EQ(read[1].Word, pwImplementation);
    EXPECT_EQ(read[2].Word, pwDispid);
    EXPECT_EQ(read[3].Word, pwThreadvar);
    EXPECT_EQ(read[4].Word, pwNone);
    EXPECT_EQ(read[5].Word, pwNone);
}

TEST(PascalWords, AreToldInAnyCaseAndNothingCloseToThemIs) {
    auto isWord = [](const std::string& Text) { return FindPascalWord(Text) != pwNone; };
    auto listed = [](const std::string& Text) {
        std::string upper = Text;
        for (char& c : upper)
            c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
        return std::any_of(std::begin(PascalWords), std::end(PascalWords), [&](const TPascalWordInfo& Word) {
            return !upper.empty() && Word.Spelling == upper;
        });
    };
    for (int w = pwNone + 1; w < pwCount; ++w) {
        const std::string_view word = PascalWords[w].Spelling;
        EXPECT_EQ(FindPascalWord(word), w) << word;
        std::string lower(word);
        for (char& c : lower)
            c = static_cast<char>(c - 'A' + 'a');
        std::string mixed(word);
        mixed[0] = lower[0];
        EXPECT_TRUE(isWord(std::string(word)) && isWord(lower) && isWord(mixed)) << word;
        // Near misses: a letter more, a letter less, a letter changed, a digit or "_" in a letter's place.
        const std::string upper(word);
        std::string changed = upper;
        changed[1] = 'Q';
        std::string digit = upper;
        digit.back() = '1';
        std::string underscore = upper;
        underscore.front() = '_';
        for (const std::string& other :
             {upper + "S", upper.substr(1), upper.substr(0, upper.size() - 1), changed, digit, underscore})
            EXPECT_EQ(isWord(other), listed(other)) << other;
    }
}

TEST(PascalWords, ReservedWordsNameNoVariable) {
    for (const std::string_view name : {"End", "Record", "threadvar", "Operator", "resourceString", "Do"})
        EXPECT_FALSE(IsIdentifierText(name)) << name;
    for (const std::string_view name : {"TRecord", "Private", "Message", "Default", "Ending"})
        EXPECT_TRUE(IsIdentifierText(name)) << name;
}

} // namespace
} // namespace quorin
