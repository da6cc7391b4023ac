// SPDX-License-Identifier: MIT
#include "checks/Diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestText.h"
#include "codegen/Quorin.h"
#include "textutil/StringList.h"

namespace quorin {
namespace {

// "LINE:COLUMN SEVERITY #STATEMENT" per finding ("#-" for none), joined by " | ".
std::string Summary(std::string_view Source, bool LoadMode) {
    // The findings are joined in the order CheckParamCode returns them, so a test that compares
    // this text also pins that order. A source without findings gives the empty string, which the
    // tables below use for code that is accepted as it stands.
    std::string text;
    for (const TFinding& finding : CheckParamCode(Source, LoadMode)) {
        if (!text.empty()) text += " | ";
        // A negative StatementIndex means that the finding belongs to no generated statement and
        // prints as "#-". Other values count from 0, so "5:3 error #1" is about the second
        // statement.
        text += std::to_string(finding.Line) + ":" + std::to_string(finding.Column) + " " +
                std::string(SeverityName(finding.Severity)) + " #" +
                (finding.StatementIndex < 0 ? "-" : std::to_string(finding.StatementIndex));
    }
    return text;
}

// Each type is tried as the field F of TFoo, behind a fixed set of declarations, once for loading
// and once for saving. The two columns are needed because a type may fail one way only: Real48,
// Char, PChar and TCursor are errors when read but just warnings when written.
TEST(CheckParamCode, JudgesEachTypeAsTheCompilerAndTheIniFileDo) {
    // One field of the type; the expected severity in load mode and in save mode ("" for none).
    const struct {
        // This is pasted between "F: " and ";", so it may be any type expression, such as
        // "array[0..3] of Integer", and not just a single name.
        std::string_view Type;
        std::string_view Load;
        std::string_view Save;
    } cases[] = {
        {"Integer", "", ""},
        {"SmallInt", "", ""},
        {"UInt32", "", ""},
        {"Word", "error", "error"},
        {"Cardinal", "error", "error"},
        {"Byte", "error", "error"},
        {"Int64", "warning", "warning"},
        {"NativeInt", "warning", "warning"},
        {"QWord", "error", "error"},
        {"Double", "", ""},
        {"Single", "", ""},
        {"Currency", "", ""},
        {"Real", "error", "error"},
        {"Real48", "error", "warning"},
        {"string", "", ""},
        {"AnsiString", "", ""},
        {"AnsiString(1252)", "", ""},
        {"ShortString", "", ""},
        {"string[20]", "", ""},
        {"TFileName", "", ""},
        {"Char", "error", "warning"},
        {"PChar", "error", "warning"},
        {"Boolean", "", ""},
        {"LongBool", "", ""},
        {"TDateTime", "", ""},
        {"TDate", "", ""},
        {"TTime", "", ""},
        {"Variant", "warning", "warning"},
        {"TColor", "error", "error"},
        {"TPoint", "error", "error"},
        {"TRect", "error", "error"},
        {"TFontStyles", "error", "error"},
        {"TStringList", "error", "error"},
        {"TComponent", "error", "error"},
        {"TCursor", "error", "warning"},
        {"Pointer", "error", "error"},
        {"array[0..3] of Integer", "error", "error"},
        {"array[0..31] of Char", "", ""},
        {"array[1..8] of AnsiChar", "", ""},
        {"array of Char", "error", "error"},
        {"0..100", "error", "error"},
        {"TMode", "error", "error"},
        {"TModes", "error", "error"},
        {"TPercent", "error", "error"},
        {"TPort", "error", "error"},
        {"TBigInt", "warning", "warning"},
        {"TName", "", ""},
        {"TInner", "error", "error"},
        {"TMyThing", "note", "note"},
    };
    // TMode, TModes, TPercent, TPort, TBigInt, TName and TInner are declared in the source itself,
    // so their rows test how a name is followed to its declaration: TPort is judged like Word and
    // TBigInt like Int64. TMyThing is declared nowhere, and its row expects a note instead of a
    // verdict.
    for (const auto& c : cases) {
        const std::string source =
            "type\n  TMode = (mdOff, mdOn);\n  TModes = set of TMode;\n  TPercent = 0..100;\n"
            "  TPort = Word;\n  TBigInt = type Int64;\n  TName = string[40];\n"
            "  TInner = record\n    X: Integer;\n  end;\n  TFoo = record\n    F: " +
            std::string(c.Type) + ";\n  end;\n";
        for (bool load : {true, false}) {
            const std::string_view severity = load ? c.Load : c.Save;
            std::string expected = severity.empty() ? "" : "12:5 " + std::string(severity) + " #1";
            // A record that fields of another record have as their type gets a note on its header.
            if (c.Type == "TInner") expected.insert(0, "8:3 note #- | ");
            // An accepted type must give no finding at all. That also shows that the declarations
            // before TFoo draw none of their own, since any extra finding would lengthen the text.
            EXPECT_EQ(Summary(source, load), expected) << c.Type << (load ? " load" : " save");
        }
    }
}

// These cases set what the generator makes of the lines against what the source declares. A
// finding with a number is about a statement that was generated; "#-" marks a place that has none,
// such as B in "A: Integer; B: Integer;". Names spread over two lines show both sides: Left has no
// colon on its line and gets the warning, while Top gets statement 0 and no finding.
TEST(CheckParamCode, FindsTheShapesTheLineScannerBreaks) {
    const struct {
        std::string_view Name;
        // Statements go on being counted after a record ends. With TFoo holding only F, a later
        // constant Max gets statement 1, an error because TFoo has no such field; a later variable
        // F also gets statement 1, but only a warning, since TFoo.F exists. Conditional code is
        // judged for Linux: Path under MSWINDOWS is an error, and Home in the $ELSE branch is
        // fine.
        std::string_view Source;
        // Columns count characters, not bytes. In "  Größe: Integer; Übrig: Integer;" the second
        // name is at column 19, although ö and ß take two bytes each and it starts at byte 21.
        // U+2028 takes one column and starts no new line: after "  A: Integer;" it is column 14,
        // and B, two spaces later, is column 17.
        std::string_view Findings; // in load mode
    } cases[] = {
        {"one field per line", "TFoo = record\n  A: Integer;\n  B: string;\nend;", ""},
        {"several names", "TFoo = record\n  Left, Top: Integer;\nend;", "2:3 error #0"},
        {"two fields on a line", "TFoo = record\n  A: Integer; B: Integer;\nend;", "2:15 warning #-"},
        {"split after the colon", "TFoo = record\n  Count:\n    Integer;\nend;", "2:3 error #0"},
        {"split before the colon", "TFoo = record\n  Count\n    : Integer;\nend;",
         "2:3 warning #- | 3:5 error #0"},
        {"nested record", "TFoo = record\n  Win: record\n    X: Integer;\n  end;\nend;",
         "2:3 error #0 | 3:5 error #1 | 3:5 warning #-"},
        {"variant part",
         "TFoo = record\n  case Kind: Integer of\n    0: (R: Double);\n    1: (\n      W: Double);\nend;",
         "2:3 error #0 | 2:8 warning #- | 3:5 error #1 | 3:9 warning #- | 4:5 error #2"},
        {"methods and properties",
         "TFoo = record\n  F: Integer;\n  function Get: Integer;\n  property P: Integer read F;\nend;",
         "3:3 error #1 | 4:3 error #2"},
        {"typed constant after the record", "TFoo = record\n  F: Integer;\nend;\nconst\n  Max: Integer = 5;",
         "5:3 error #1"},
        {"class members after the record",
         "TFoo = record\n  F: Integer;\nend;\nTBar = class\n  G: Integer;\nend;", "5:3 error #1"},
        {"same name after the record", "TFoo = record\n  F: Integer;\nend;\nvar\n  F: Integer;",
         "5:3 warning #1"},
        {"first statement for a field after the record",
         "TFoo = record\n  F, G: Integer;\nend;\nvar\n  F: Integer;", "2:3 error #0"},
        {"class named like a record", "TMacroRecorder = class\n  Count: Integer;\nend;", "2:3 error #0"},
        {"constant named like a record", "TFoo = record\nend;\nconst\n  MaxRecords = 10;", "4:3 error #-"},
        {"one-line record", "TFoo = record X: Integer; end;", "1:1 error #0 | 1:15 warning #-"},
        {"header over two lines", "TFoo =\n  record\n    A: Integer;\n  end;",
         "1:1 error #- | 3:5 warning #-"},
        {"record helper", "TRecordHelper = record helper for TPoint\n  function Sum: Integer;\nend;",
         "1:1 error #- | 2:3 error #0"},
        {"generic record", "TBox<T> = record\n  Value: Integer;\nend;", "1:1 error #- | 2:3 error #0"},
        {"packed and advanced",
         "TFoo = packed record\nprivate\n  FA: Integer;\npublic\n  procedure Reset;\nend;", ""},
        {"comment kept in the statement", "TFoo = record\n  (* old *) A: Integer;\nend;", ""},
        {"field named in a comment before it",
         "TFoo = record\n  (* note\n  Port: the port *)\n  Port: Integer;\nend;",
         "3:3 error #0 | 4:3 warning #1"},
        {"line comment in the name", "TFoo = record\n  A // note: Integer", "2:3 error #0"},
        {"several names over two lines", "TFoo = record\n  Left,\n  Top: Integer;\nend;", "2:3 warning #-"},
        {"strict private field", "TFoo = record\nstrict private\n  F: Integer;\npublic\n  G: Integer;\nend;",
         "3:3 error #0"},
        {"left out for Linux",
         "TFoo = record\n{$IFDEF MSWINDOWS}\n  Path: string;\n{$ELSE}\n  Home: string;\n{$ENDIF}\nend;",
         "3:3 error #0"},
        {"compiled for Linux",
         "TFoo = record\n{$IF DEFINED(LINUX) AND NOT DEFINED(MSWINDOWS)}\n  Home: string;\n{$ENDIF}\nend;",
         ""},
        {"brace comment joins lines", "TFoo = record\n  A: Integer; {\n}  B: string;\nend;",
         "3:4 warning #-"},
        {"UTF-8 columns", "TFoo = record\n  Größe: Integer; Übrig: Integer;\nend;", "2:19 warning #-"},
        {"nothing declared", "just some text: here", "1:1 error #-"},
        {"record type of another record's field",
         "TInner = record\n  X: Integer;\nend;\nTOuter = record\n  In1: TInner;\nend;",
         "1:1 note #- | 5:3 error #1"},
        {"line separator before a field", "TFoo = record\n  A: Integer;\xE2\x80\xA8  B: Integer;\nend;",
         "2:17 warning #-"},
        {"line separator in a field name",
         "TFoo = record\n\xE2\x80\xA8"
         "B: Integer;\nend;",
         "2:1 error #0"},
    };
    // Only load mode is run, as the findings column holds just that expectation. The name of the
    // case goes into the failure message, because the positions alone would not tell which source
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.Source, true), c.Findings) << c.Name;
}

// The wording is part of what is tested: a message names the field and its type, what the
// generated call does with it, and the method to use instead. A change to any of these texts has
// to be made here as well.
TEST(CheckParamCode, MessagesSayWhatHappensAndHowToFixIt) {
    const std::string source = test::CrLfLines({"TConn = record", "  Port: Word;", "  TotalBytes: Int64;",
                                                "  Left, Top, Width, Height: Integer;", "end;"});
    const std::vector<TFinding> findings = CheckParamCode(source, true);
    // This has to be an ASSERT: with fewer findings the test must stop here, before the indexed
    // reads below go past the end of the vector. The findings come in source order, so index 0 is
    // Port, 1 is TotalBytes and 2 is the declaration with four names.
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].Message,
              "Port is a Word: the generated ReadString will not compile; read it with ReadInteger");
    EXPECT_EQ(findings[1].Message,
              "TotalBytes is an Int64: ReadInteger keeps only 32 bits; read it with ReadInt64");
    EXPECT_EQ(findings[2].Message,
              "Left, Top, Width, Height: several fields in one declaration get one statement, which will not "
              "compile, and none of them a statement of its own; declare one field per line");
    // Saving finds the same number of problems, but the messages must name the Write methods. Only
    // the first two are compared; the third, whose load text mentions no Ini method, is merely
    // counted.
    const std::vector<TFinding> saved = CheckParamCode(source, false);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Message,
              "Port is a Word: the generated WriteString will not compile; write it with WriteInteger");
    EXPECT_EQ(saved[1].Message,
              "TotalBytes is an Int64: WriteInteger keeps only 32 bits; write it with WriteInt64");
}

// A finding carries two positions, one in the source and one in the generated code. The test looks
// up the second in real generator output, so the checker and the generator cannot drift apart in
// how they count lines.
TEST(CheckParamCode, NamesTheStatementAndItsOutputLine) {
    // Every line break kind gives the same lines; the statement lines are those of the output.
    for (std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
        std::string source = "TA = record\n  X: Integer;\nend;\nTB = record\n  Y: Word;\n  Z: string;\nend;";
        // The step must be the length of the inserted break. With "\r\n" the new text holds a "\n"
        // of its own one byte further on; a step of 1 would find it again and the loop would never
        // end.
        for (std::size_t at = 0; (at = source.find('\n', at)) != std::string::npos; at += lineBreak.size())
            source.replace(at, 1, lineBreak);
        const std::vector<TFinding> findings = CheckParamCode(source, true);
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].Line, 5);
        EXPECT_EQ(findings[0].Column, 3);
        EXPECT_EQ(findings[0].StatementIndex, 1);
        // The checker gets the source with its own line breaks, while the generator gets it
        // converted to CR LF. OutputLine therefore has to match the output for the converted text,
        // whichever break the source used.
        const std::string code = GenerateParamCode(ToCrLfLineBreaks(source), true);
        std::size_t lineStart = 0;
        for (int line = 1; line < findings[0].OutputLine; ++line)
            lineStart = code.find("\r\n", lineStart) + 2;
        EXPECT_EQ(code.substr(lineStart, code.find("\r\n", lineStart) - lineStart),
                  "  B.Y := Ini.ReadString('B','Y','');");
    }
}

TEST(CheckParamCode, TakesAnyBytes) {
    // These are texts that break off or make no sense: nothing at all, comments and a string that
    // are never closed, keywords and brackets without structure, and records opened inside each
    // other without an end.
    const std::string_view inputs[] = {"",
                                       "{",
                                       "(*",
                                       "'",
                                       "TFoo = record\0  A: Word;",
                                       "\xff\xfe:=\x00record=",
                                       "TFoo = record case case case of of : : ( ( ) ) end end",
                                       "a:record a:record a:record"};
    // Only the normal return is required, in both modes. What is found in such text is left open,
    // so the findings may change without breaking this test.
    for (std::string_view input : inputs)
        for (bool load : {true, false})
            EXPECT_NO_THROW(CheckParamCode(input, load));
}

// Nesting of any kind, far past what the reader follows: one note where it goes too deep, and no
// crash. Where the nesting is closed again, the declarations after it are read.
TEST(CheckParamCode, NestingPastTheLimitGivesOneNoteAndGoesOn) {
    const struct {
        const char* Name;
        // Prefix is written once, Open and Close once per level. With two levels the "records"
        // case reads "TDeep = record a: record a: record a: Integer; end; end; end;". Arrays need
        // no Close, since the semicolon after Integer ends the whole type, which is why they still
        // count as closed.
        std::string_view Prefix, Open, Close;
        bool Closed;
    } cases[] = {
        {"records", "a: ", "record a: ", "end; ", true},
        {"variant parts", "", "case x of 1: (", ")", true},
        {"arrays", "a: ", "array of ", "", true},
        {"sets of records", "a: ", "set of record a: ", "end; ", true},
        {"variant parts never closed", "", "case x;(", "", false},
    };
    for (const auto& c : cases) {
        std::string source = "TDeep = record " + std::string(c.Prefix);
        for (int k = 0; k < 60000; ++k)
            source += c.Open;
        source += "Integer; ";
        for (int k = 0; k < 60000; ++k)
            source += c.Close;
        // This "end;" closes TDeep itself, and TNext follows as the probe. In the case that is
        // never closed, the open parentheses are still pending here, so TNext is not expected to
        // be read as a record of its own.
        source += "end;\nTNext = record\n  P: Word;\nend;\n";
        const std::vector<TFinding> findings = CheckParamCode(source, true);
        // The note is recognised by a part of its message that holds neither the limit nor the
        // kind of nesting, so one test serves all cases. Exactly one is required: a note per level
        // would give tens of thousands.
        const auto notes = std::count_if(findings.begin(), findings.end(), [](const TFinding& Finding) {
            return Finding.Message.find("nests more than") != std::string::npos;
        });
        EXPECT_EQ(notes, 1) << c.Name;
        // The complaint about P can only appear if the reader found its way out of TDeep and read
        // the field with its type. For the unclosed case its absence is required just as strictly.
        const bool nextRead = std::any_of(findings.begin(), findings.end(), [](const TFinding& Finding) {
            return Finding.Message.starts_with("P is a Word");
        });
        EXPECT_EQ(nextRead, c.Closed) << c.Name;
    }
}

// Summary prints these words, so the tables above depend on them too.
TEST(SeverityName, NamesEachSeverity) {
    EXPECT_EQ(SeverityName(svError), "error");
    EXPECT_EQ(SeverityName(svWarning), "warning");
    EXPECT_EQ(SeverityName(svNote), "note");
}

} // namespace
} // namespace quorin
