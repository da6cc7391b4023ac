// SPDX-License-Identifier: MIT
#include "codegen/PlainRecordCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "TestText.h"

namespace quorin {
namespace {

// The findings are compared in order, so the same set in another sequence fails. The sizes are
// asserted first because the loop indexes both lists with k. A failed ASSERT leaves only this
// function; the caller goes on with its next text.
void ExpectSameFindings(const std::vector<TFinding>& Quick, const std::vector<TFinding>& General,
                        const std::string& Text) {
    ASSERT_EQ(Quick.size(), General.size()) << test::Visible(Text);
    for (std::size_t k = 0; k < Quick.size(); ++k) {
        EXPECT_EQ(Quick[k].Line, General[k].Line) << test::Visible(Text);
        EXPECT_EQ(Quick[k].Column, General[k].Column) << test::Visible(Text);
        EXPECT_EQ(Quick[k].Severity, General[k].Severity) << test::Visible(Text);
        EXPECT_EQ(Quick[k].Message, General[k].Message) << test::Visible(Text);
        EXPECT_EQ(Quick[k].StatementIndex, General[k].StatementIndex) << test::Visible(Text);
        EXPECT_EQ(Quick[k].OutputLine, General[k].OutputLine) << test::Visible(Text);
    }
}

// Texts of records in the shapes the quick path takes, with now and then a line it must leave
// to the general checks. splitmix64 keeps them the same on every platform.
class TRecordTexts {
public:
    // Each call continues from the state the last one left, so the texts differ. The numbers of
    // records and fields are drawn once, in the first clause of their loops, and stay fixed while
    // the bodies draw more numbers.
    std::string Next() {
        std::string text = Chance(8) ? "" : "type\r\n";
        for (int records = 1 + Below(4); records > 0; --records) {
            if (Chance(3)) text += Pick(Others, 6) + "\r\n";
            std::string header = Pick(Headers, 7);
            // The digit runs from 0 to 4 and a text has up to four records, so two of them share a
            // name now and then, and a header can declare the TFoo1 that Types offers as a field
            // type.
            if (const auto at = header.find('#'); at != std::string::npos)
                header[at] = static_cast<char>('0' + Below(5));
            text += header + "\r\n";
            for (int field = 0, fields = Below(12); field < fields; ++field) {
                if (Chance(6)) text += Pick(Others, 6) + "\r\n";
                std::string name = Pick(Names, 7);
                // The field's number keeps most names apart, as in Left0 and A1. One name in five
                // goes without it, so that duplicates occur, among them A and a, which Pascal
                // takes for the same name.
                if (!Chance(5)) name += std::to_string(field);
                text += (Chance(2) ? "    " : "\t") + name + (Chance(2) ? ": " : " : ") + Pick(Types, 23) +
                        (Chance(20) ? " ;" : ";") + Pick(Remarks, 6) + "\r\n";
            }
            text += Chance(10) ? (Chance(2) ? "  END ; // e\r\n" : "  end\r\n") : "  end;\r\n";
        }
        if (Chance(20)) text += "  A: Integer;\r\n";
        return text;
    }

private:
    // The start is fixed, so that one build draws the same texts on every run and a failure can be
    // repeated.
    std::uint64_t State_ = 7;

    // The first Common items of List mostly, any item now and then.
    template <std::size_t N> std::string Pick(const std::array<const char*, N>& List, int Common) {
        // At least seven draws in eight stay below Common, so the order of the arrays below is
        // part of the weighting: an item moved across that mark becomes frequent or rare. Common
        // must lie between 1 and N.
        return List[Chance(8) ? Below(static_cast<int>(N)) : Below(Common)];
    }
    // Count must be above zero, as a remainder by zero is undefined. The result runs from 0 to
    // Count - 1.
    int Below(int Count) { return static_cast<int>(Random() % static_cast<std::uint64_t>(Count)); }
    bool Chance(int OneIn) { return Below(OneIn) == 0; }
    std::uint64_t Random() {
        // Unsigned arithmetic wraps at 64 bits by definition, and this sum and the products below
        // rely on it.
        std::uint64_t z = (State_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // The first seven forms are the frequent ones; from "TEnd" on they are rare. A new form has to
    // go on the right side of that mark.
    static constexpr std::array<const char*, 16> Headers = {
        "  TFoo# = record",   "  TBar# = packed record",
        "TWin#=record{x}",    "  TFoo# = packed  record // r",
        "  TGröße# = record", "\tTa# =record",
        "  tx# = RECORD",     "  TEnd = record",
        "  T = record",       "  Foo# = record",
        "  Integer = record", "  TFoo# = packedrecord",
        "  TFoo# = record x", "  TFoo# = record; ",
        "  TFoo# = class",    "  TString = record"};
    static constexpr std::array<const char*, 12> Names = {"A",     "a",      "Left", "Höhe",    "_x",   "B2",
                                                          "Width", "record", "end",  "Integer", "Port", "Z"};
    // The mark is 23, so "TFoo1" and "TEnd", which the same text may declare as records, are among
    // the rare types.
    static constexpr std::array<const char*, 31> Types = {
        "Integer",  "Word",     "Int64",    "string[40]",  "String",     "string",  "Real48",   "Variant",
        "Char",     "TColor",   "TPoint",   "Double",      "TDateTime",  "Boolean", "TDate",    "TTime",
        "Currency", "Unknown1", "integer",  "ShortString", "UInt64",     "PChar",   "Extended", "TFoo1",
        "TEnd",     "Cardinal", "LongBool", "string[]",    "AnsiString", "Single",  "Byte"};
    // Three of the first six are empty, so about half of the fields carry no remark.
    static constexpr std::array<const char*, 12> Remarks = {
        "",        "",           "",      "  // c", " // a: b",        " { c }",
        " {a}{b}", " // x // y", " {$X}", " ///",   " { a = record }", "//"};
    // Some items hold line breaks of their own. The "more: x" inside braces looks like a field but
    // belongs to a comment.
    static constexpr std::array<const char*, 11> Others = {"",
                                                           "   ",
                                                           "  // c",
                                                           "  { c }",
                                                           "  { open\r\n  more: x\r\n  }",
                                                           "  { open\r\n  } // y",
                                                           "  {$IFDEF X}",
                                                           "  (* c *)",
                                                           "type",
                                                           "  { a { b }",
                                                           "  // a // b"};
};

TEST(PlainRecordCheck, FindsWhatTheGeneralChecksFind) {
    TRecordTexts texts;
    int taken = 0;
    for (int k = 0; k < 3000; ++k) {
        const std::string text = texts.Next();
        for (const bool loadMode : {true, false}) {
            std::vector<TFinding> quick;
            // On false the text was left to the general checks and there is nothing to compare.
            // The count below is of pairs of text and mode, 6000 at most.
            if (!CheckPlainRecords(text, loadMode, quick)) continue;
            ++taken;
            ExpectSameFindings(quick, CheckDeclarations(text, loadMode), text);
        }
    }
    // Most texts are in the quick path's shapes, so the comparison is not an empty one.
    EXPECT_GT(taken, 1000);
}

TEST(PlainRecordCheck, LeavesEveryOtherTextToTheGeneralChecks) {
    const std::string plain = test::CrLfLines({"type", "  TFoo = record", "    A: Int64;", "  end;", ""});
    std::vector<TFinding> findings;
    ASSERT_TRUE(CheckPlainRecords(plain, true, findings));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Line, 3);
    EXPECT_EQ(findings[0].Column, 5);

    const std::string others[] = {
        test::CrLfLines({"type", "  TFoo = record", "    A: Int64;", "  end;"}), // no CR LF at the end
        test::CrLfLines({"  TFoo = record", "    A: Int64;", "  end;", ""}),     // no "type"
        test::CrLfLines({"type", "  TFoo = record", "    A: TBar;", "  end;", "  TBar = record", "  end;",
                         ""}), // a declared type
        test::CrLfLines({"type", "  TFoo = record", "    A: Integer;", "  end;", "  B: Integer;",
                         ""}), // a field after the end
        test::CrLfLines({"type", "  TEnd = record", "    A: Integer;", "  end;", ""}), // a variable "End"
        test::CrLfLines(
            {"type", "  Foo = record", "    A: Integer;", "  end;", ""}), // a variable named as its type
        test::CrLfLines({"type", "  TFoo = record", "    A, B: Integer;", "  end;", ""}),
        test::CrLfLines(
            {"type", "  TFoo = record", "    Inner: record", "      A: Integer;", "    end;", "  end;", ""}),
        test::CrLfLines(
            {"type", "  TFoo = record", "  {$IFDEF X}", "    A: Integer;", "  {$ENDIF}", "  end;", ""}),
        test::CrLfLines({"type", "  TFoo = record", "    A: Integer; // a { b", "  end;", ""}),
        test::CrLfLines({"type", "  TFoo = record", "  { open {", "  }", "    A: Integer;", "  end;", ""}),
        test::CrLfLines({"type", "  TFoo = class", "    A: Integer;", "  end;", ""}),
        test::CrLfLines({"type", "  TFoo = record", "    A: Integer;", "  end", ""}),
    };
    for (const std::string& text : others) {
        // The vector still holds the finding of the plain text, which would make the check for
        // emptiness below fail.
        findings.clear();
        EXPECT_FALSE(CheckPlainRecords(text, true, findings)) << test::Visible(text);
        // A refused text must leave nothing behind, even when the refusal comes late: the first
        // text holds the same Int64 field that gave a finding above and lacks only its last line
        // break.
        EXPECT_TRUE(findings.empty());
    }
}

} // namespace
} // namespace quorin
