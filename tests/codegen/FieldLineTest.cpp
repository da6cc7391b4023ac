// SPDX-License-Identifier: MIT
#include "codegen/FieldLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestText.h"
#include "codegen/GeneratorReplay.h"
#include "codegen/PascalDeclarations.h"

namespace quorin {
namespace {

// Lines on both sides of what a field line may be.
constexpr std::string_view Lines[] = {
    "  Port: Word;",
    "Port : Word ;",
    "\tHöhe3:string;",
    "  Caption: string[40];  // shown on top",
    "  Caption: String[40]{ c }",
    "  Caption: string[];",
    "  Caption: string [40];",
    "  Caption: AnsiString[40];",
    "  Width: Integer; { pixels }  ",
    "  Width: Integer; {$IFDEF X}",
    "  Width: Integer; { a { b }",
    "  Width: Integer; // see {note",
    "  Width: Integer; // http://host",
    "  Width: Integer; ///",
    "  Width: Integer; (* pixels *)",
    "  Width: Integer; Height: Integer;",
    "  Width := 3;",
    "  Left, Top: Integer;",
    "  end: Integer;",
    "  Width: record",
    "  &Width: Integer;",
    "  Width: Integer",
    "  // only a comment",
    "  { only a comment }",
    "",
    "  Width: TVeryLongTypeNameThatRunsPastOneBlockOfSixtyFourBytesOfText;",
    "A:B;",
    "  A: B; ///",
    "  A: B; ////",
    "  A: B; // x/",
    "  A : B ; {x} ",
    "  A: B; {}",
    "  A: B; }",
    "  A: B; {x} y",
    "  A: 1B;",
    "  1A: B;",
    "  A B: C;",
    "  A: B C;",
    "  A: B;;",
    "  : A B;",
    "  A: B; C",
    "  A:: B;",
    "  A.B: C;",
    "  A: string;",
    "  A: STRING; //",
};

// The lines, and lines of 48 to 63 bytes of each kind: the scanner reads a line's bits at once
// when they fit in a window of about that size, and byte by byte otherwise.
std::vector<std::string> LinesToRead() {
    // The fixed lines come first, then the generated ones, which vary only in length so that a
    // failure among them points to the window and not to the syntax.
    std::vector<std::string> lines(std::begin(Lines), std::end(Lines));
    for (std::size_t size = 48; size < 64; ++size) {
        // The filler is sized so that the whole line has the wanted length: "  Width: T" is 10
        // bytes and the semicolon 1, so for size 48 there are 37 letters between them.
        lines.push_back("  Width: T" + std::string(size - 11, 'y') + ";");
        lines.push_back("  Width: Integer; // " + std::string(size - 20, 'c'));
        lines.push_back("  Width: Integer; { " + std::string(size - 22, 'c') + " }");
        lines.push_back("  // " + std::string(size - 5, 'c'));
    }
    return lines;
}

// The same line is read twice, by MatchFieldLineBytes and by the scanner, and the results must
// agree member by member. No expected values are listed, so a new line can be added to the table
// without working out its result.
TEST(FieldLineScanner, ReadsEachLineAsTheByteByByteReadingDoes) {
    for (const std::string& line : LinesToRead()) {
        // The empty break makes the line the last one in the text, where a reader must stop at the
        // end without finding a break.
        for (std::string_view lineBreak : {"\r\n", "\n", "\r", ""}) {
            // Lines at several offsets in a block, and as the text's last line.
            for (std::size_t before : {0, 1, 30, 63, 64, 100}) {
                // The "x\r\n" puts a line break directly before the line under test. It is 3 bytes
                // long, so the line starts at before + 3; with 30 spaces that is offset 33, and a
                // line of 48 bytes then runs across offset 64.
                const std::string text = std::string(before, ' ') + "x\r\n" + line + std::string(lineBreak);
                // This points into text, so text must stay unchanged until the comparisons are
                // done.
                const char* start = text.data() + before + 3;
                TFieldLine bytes;
                TFieldLine masks;
                TFieldLineScanner scanner(text);
                const bool byBytes = MatchFieldLineBytes(start, text.data() + text.size(), bytes);
                // Whether the line is accepted has to agree first. If both refuse it, the rest is
                // skipped, as there is no result to compare.
                ASSERT_EQ(scanner.Match(start, masks), byBytes) << test::Visible(text);
                if (!byBytes) continue;
                EXPECT_EQ(masks.Next, bytes.Next) << test::Visible(text);
                EXPECT_EQ(masks.Type, bytes.Type) << test::Visible(text);
                // A line can be accepted without holding a field; Type is then null, and only Next
                // and Type itself are compared.
                if (!bytes.Type) continue;
                EXPECT_EQ(masks.Name, bytes.Name) << test::Visible(text);
                EXPECT_EQ(masks.NameLength, bytes.NameLength) << test::Visible(text);
                EXPECT_EQ(masks.Colon, bytes.Colon) << test::Visible(text);
                EXPECT_EQ(masks.TypeLength, bytes.TypeLength) << test::Visible(text);
                EXPECT_EQ(masks.TypeTextEnd, bytes.TypeTextEnd) << test::Visible(text);
                EXPECT_EQ(masks.CodeEnd, bytes.CodeEnd) << test::Visible(text);
                EXPECT_EQ(masks.BraceComment, bytes.BraceComment) << test::Visible(text);
            }
        }
    }
}

// Passing the plain lines to the reader must be no more than a shortcut: with and without them it
// has to return the same declarations. The reading without them is the yardstick.
TEST(ReadPascalDeclarations, TakesFieldLinesWholeAsItReadsThemTokenByToken) {
    // Each source mixes simple field lines with text that needs the token reader: variant parts,
    // visibility sections, conditionals, nested records, a comment over several lines and
    // declarations that share or split a line. The reader has to switch between the two ways and
    // keep its place.
    const std::string sources[] = {
        test::CrLfLines({"type", "  TFoo = record", "    A: Integer;", "    B : string; // b", "",
                         "    C: string[40]; { c }", "  end;", "  TBar = packed record", "    D: TFoo;",
                         "  end;"}),
        test::CrLfLines({"TFoo = record", "  A: Integer;", "  case Kind: Byte of", "    0: (B: Word;",
                         "        C: Word);", "end;"}),
        test::CrLfLines({"TFoo = class", "strict private", "  A: Integer;", "public", "  B: Integer;",
                         "  property P: Integer read A;", "end;"}),
        test::CrLfLines({"TFoo = record", "  {$IFDEF WINDOWS}", "  A: Integer;", "  {$ENDIF}",
                         "  B: Integer;", "  Inner: record", "    C: Integer;", "  end;", "  { open",
                         "  D: Integer;", "  }", "end;"}),
        test::CrLfLines({"TFoo = record", "  A: Integer; B: Word;", "  C,", "  D: Integer;",
                         "  E: string; // x", "end;", "const", "  F: Integer = 1;"}),
    };
    for (const std::string& source : sources) {
        const TGeneratorScan scan = ReplayGeneratorScan(source);
        // Without plain lines the second reading would have nothing to shorten, and the comparison
        // would pass without testing anything.
        ASSERT_FALSE(scan.PlainLines.empty()) << test::Visible(source);
        const TPascalDeclarations byTokens = ReadPascalDeclarations(source);
        const TPascalDeclarations byLines = ReadPascalDeclarations(source, scan.PlainLines);
        // The loop indexes both lists with one counter, so the sizes must be equal before it
        // starts.
        ASSERT_EQ(byLines.Fields.size(), byTokens.Fields.size()) << test::Visible(source);
        for (std::size_t k = 0; k < byTokens.Fields.size(); ++k) {
            const TFieldDecl& a = byLines.Fields[k];
            const TFieldDecl& b = byTokens.Fields[k];
            // Record, like the variant part and strict private flags below, cannot be seen from
            // the field's line. It comes from the text around it, so a line taken whole must still
            // pick it up from the reader's current state.
            EXPECT_EQ(a.Record, b.Record);
            EXPECT_EQ(a.NameOffset, b.NameOffset);
            EXPECT_EQ(a.NameLength, b.NameLength);
            EXPECT_EQ(a.ColonOffset, b.ColonOffset);
            EXPECT_EQ(a.NamesInDeclaration, b.NamesInDeclaration);
            EXPECT_EQ(a.InVariantPart, b.InVariantPart);
            EXPECT_EQ(a.IsStrictPrivate, b.IsStrictPrivate);
            EXPECT_EQ(a.Type.Name, b.Type.Name);
            EXPECT_EQ(a.Type.Class, b.Type.Class);
        }
        // Colons are listed apart from the fields, each with a role and a field. A line taken
        // whole has to add its colon too, in the same order as the token reader does.
        ASSERT_EQ(byLines.Colons.size(), byTokens.Colons.size()) << test::Visible(source);
        for (std::size_t k = 0; k < byTokens.Colons.size(); ++k) {
            EXPECT_EQ(byLines.Colons[k].Offset, byTokens.Colons[k].Offset);
            EXPECT_EQ(byLines.Colons[k].Role, byTokens.Colons[k].Role);
            EXPECT_EQ(byLines.Colons[k].Field, byTokens.Colons[k].Field);
        }
        // Records and types are compared by number only, while the skipped ranges must match in
        // content.
        EXPECT_EQ(byLines.Records.size(), byTokens.Records.size());
        EXPECT_EQ(byLines.Types.size(), byTokens.Types.size());
        EXPECT_EQ(byLines.SkippedRanges, byTokens.SkippedRanges);
    }
}

} // namespace
} // namespace quorin
