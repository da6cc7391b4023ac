// SPDX-License-Identifier: MIT
#include "checks/Diagnostics.h"
#include "checks/FindingKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "TestText.h"
#include "codegen/Quorin.h"
#include "textutil/StringList.h"

namespace quorin {
namespace {

// "LINE:COLUMN CODE #STATEMENT" per finding ("#-" for none), joined by " | ".
std::string Summary(std::string_view Source, bool LoadMode) {
    // Findings are written in the order CheckParamCode returns them, so an expected text pins
    // order as well as content. With no findings the loop never runs and the result is the empty
    // string, which the tables below use for "nothing to report".
    std::string text;
    for (const TFinding& finding : CheckParamCode(Source, LoadMode)) {
        if (!text.empty()) text += " | ";
        text += std::to_string(finding.Line) + ":" + std::to_string(finding.Column) + " " +
                std::string(FindingKindRow(finding.Kind).Code) + " #" +
                (finding.StatementIndex < 0 ? "-" : std::to_string(finding.StatementIndex));
    }
    return text;
}

TEST(CheckParamCode, JudgesEachTypeAsTheCompilerAndTheIniFileDo) {
    // One field of the type; the expected finding in load mode and in save mode ("" for none).
    const struct {
        // Named types declared in the source built below are judged by what they stand for: TPort
        // is a Word and gets Q302 like Word, TBigInt is an Int64 and gets Q305, and TName is a
        // short string and gets nothing. TMyThing is declared nowhere, which is what Q301 reports.
        std::string_view Type;
        std::string_view Load;
        // Kept apart from Load because the verdict can depend on the direction: Real48, Char,
        // PChar and TCursor give Q302 in load mode but Q303 in save mode.
        std::string_view Save;
    } cases[] = {
        {"Integer", "", ""},
        {"SmallInt", "", ""},
        {"UInt32", "", ""},
        {"Word", "Q302", "Q302"},
        {"Cardinal", "Q302", "Q302"},
        {"Byte", "Q302", "Q302"},
        {"Int64", "Q305", "Q305"},
        {"NativeInt", "Q305", "Q305"},
        {"QWord", "Q302", "Q302"},
        {"Double", "", ""},
        {"Single", "", ""},
        {"Currency", "", ""},
        {"Real", "Q302", "Q302"},
        {"Real48", "Q302", "Q303"},
        {"string", "", ""},
        {"AnsiString", "", ""},
        {"AnsiString(1252)", "", ""},
        {"ShortString", "", ""},
        {"string[20]", "", ""},
        {"TFileName", "", ""},
        {"Char", "Q302", "Q303"},
        {"PChar", "Q302", "Q303"},
        {"Boolean", "", ""},
        {"LongBool", "", ""},
        {"TDateTime", "", ""},
        {"TDate", "", ""},
        {"TTime", "", ""},
        {"Variant", "Q304", "Q304"},
        {"TColor", "Q302", "Q302"},
        {"TPoint", "Q302", "Q302"},
        {"TRect", "Q302", "Q302"},
        {"TFontStyles", "Q302", "Q302"},
        {"TStringList", "Q302", "Q302"},
        {"TComponent", "Q302", "Q302"},
        {"TCursor", "Q302", "Q303"},
        {"Pointer", "Q302", "Q302"},
        {"array[0..3] of Integer", "Q302", "Q302"},
        {"array[0..31] of Char", "", ""},
        {"array[1..8] of AnsiChar", "", ""},
        {"array of Char", "Q302", "Q302"},
        {"0..100", "Q302", "Q302"},
        {"TMode", "Q302", "Q302"},
        {"TModes", "Q302", "Q302"},
        {"TPercent", "Q302", "Q302"},
        {"TPort", "Q302", "Q302"},
        {"TBigInt", "Q305", "Q305"},
        {"TName", "", ""},
        {"TInner", "Q302", "Q302"},
        {"TMyThing", "Q301", "Q301"},
    };
    for (const auto& c : cases) {
        const std::string source =
            "type\n  TMode = (mdOff, mdOn);\n  TModes = set of TMode;\n  TPercent = 0..100;\n"
            "  TPort = Word;\n  TBigInt = type Int64;\n  TName = string[40];\n"
            "  TInner = record\n    X: Integer;\n  end;\n  TFoo = record\n    F: " +
            std::string(c.Type) + ";\n  end;\n";
        // The same source is checked in both modes, so a type whose verdict differs by mode needs
        // only one row.
        for (bool load : {true, false}) {
            const std::string_view severity = load ? c.Load : c.Save;
            // An empty severity must leave the whole text empty. Building "12:5 " and "#1" around
            // it anyway would make the rows without a finding fail.
            std::string expected = severity.empty() ? "" : "12:5 " + std::string(severity) + " #1";
            // A record that fields of another record have as their type gets a note on its header.
            if (c.Type == "TInner") expected.insert(0, "8:3 Q107 #- | ");
            EXPECT_EQ(Summary(source, load), expected) << c.Type << (load ? " load" : " save");
        }
    }
}

// Each row is compared as one whole text, so an extra finding fails the test just like a missing
// one. That matters where a shape gives several: the nested record yields Q302 for the field Win,
// then both Q207 and Q402 at 3:5 for the field inside it.
TEST(CheckParamCode, FindsTheShapesTheLineScannerBreaks) {
    const struct {
        std::string_view Name;
        // Where the line separator bytes come right before the letter B, the literal is split in
        // two. A hex escape takes in every hex digit that follows, so B would otherwise become
        // part of the escape.
        std::string_view Source;
        // Columns count characters, not bytes. In the UTF-8 row the second field starts at column
        // 19, although two letters before it take two bytes each and its byte position is 21. A
        // line separator also takes one column and starts no new line: the B after it is reported
        // at 2:17.
        std::string_view Findings; // in load mode
    } cases[] = {
        {"one field per line", "TFoo = record\n  A: Integer;\n  B: string;\nend;", ""},
        {"several names", "TFoo = record\n  Left, Top: Integer;\nend;", "2:3 Q203 #0"},
        {"two fields on a line", "TFoo = record\n  A: Integer; B: Integer;\nend;", "2:15 Q406 #-"},
        {"split after the colon", "TFoo = record\n  Count:\n    Integer;\nend;", "2:3 Q302 #0"},
        {"split before the colon", "TFoo = record\n  Count\n    : Integer;\nend;",
         "2:3 Q407 #- | 3:5 Q208 #0"},
        {"nested record", "TFoo = record\n  Win: record\n    X: Integer;\n  end;\nend;",
         "2:3 Q302 #0 | 3:5 Q207 #1 | 3:5 Q402 #-"},
        {"variant part",
         "TFoo = record\n  case Kind: Integer of\n    0: (R: Double);\n    1: (\n      W: Double);\nend;",
         "2:3 Q209 #0 | 2:8 Q403 #- | 3:5 Q212 #1 | 3:9 Q406 #- | 4:5 Q212 #2"},
        {"methods and properties",
         "TFoo = record\n  F: Integer;\n  function Get: Integer;\n  property P: Integer read F;\nend;",
         "3:3 Q213 #1 | 4:3 Q213 #2"},
        {"typed constant after the record", "TFoo = record\n  F: Integer;\nend;\nconst\n  Max: Integer = 5;",
         "5:3 Q214 #1"},
        {"class members after the record",
         "TFoo = record\n  F: Integer;\nend;\nTBar = class\n  G: Integer;\nend;", "5:3 Q210 #1"},
        {"same name after the record", "TFoo = record\n  F: Integer;\nend;\nvar\n  F: Integer;",
         "5:3 Q204 #1"},
        {"first statement for a field after the record",
         "TFoo = record\n  F, G: Integer;\nend;\nvar\n  F: Integer;", "2:3 Q203 #0"},
        {"class named like a record", "TMacroRecorder = class\n  Count: Integer;\nend;", "2:3 Q218 #0"},
        {"constant named like a record", "TFoo = record\nend;\nconst\n  MaxRecords = 10;", "4:3 Q102 #-"},
        {"one-line record", "TFoo = record X: Integer; end;", "1:1 Q211 #0 | 1:15 Q407 #-"},
        {"header over two lines", "TFoo =\n  record\n    A: Integer;\n  end;", "1:1 Q101 #- | 3:5 Q401 #-"},
        {"record helper", "TRecordHelper = record helper for TPoint\n  function Sum: Integer;\nend;",
         "1:1 Q104 #- | 2:3 Q201 #0"},
        {"generic record", "TBox<T> = record\n  Value: Integer;\nend;", "1:1 Q105 #- | 2:3 Q201 #0"},
        {"packed and advanced",
         "TFoo = packed record\nprivate\n  FA: Integer;\npublic\n  procedure Reset;\nend;", ""},
        {"comment kept in the statement", "TFoo = record\n  (* old *) A: Integer;\nend;", ""},
        {"field named in a comment before it",
         "TFoo = record\n  (* note\n  Port: the port *)\n  Port: Integer;\nend;",
         "3:3 Q302 #0 | 4:3 Q204 #1"},
        {"line comment in the name", "TFoo = record\n  A // note: Integer", "2:3 Q216 #0"},
        {"several names over two lines", "TFoo = record\n  Left,\n  Top: Integer;\nend;", "2:3 Q404 #-"},
        {"strict private field", "TFoo = record\nstrict private\n  F: Integer;\npublic\n  G: Integer;\nend;",
         "3:3 Q217 #0"},
        {"left out for Linux",
         "TFoo = record\n{$IFDEF MSWINDOWS}\n  Path: string;\n{$ELSE}\n  Home: string;\n{$ENDIF}\nend;",
         "3:3 Q205 #0"},
        {"compiled for Linux",
         "TFoo = record\n{$IF DEFINED(LINUX) AND NOT DEFINED(MSWINDOWS)}\n  Home: string;\n{$ENDIF}\nend;",
         ""},
        {"brace comment joins lines", "TFoo = record\n  A: Integer; {\n}  B: string;\nend;", "3:4 Q407 #-"},
        {"UTF-8 columns", "TFoo = record\n  Größe: Integer; Übrig: Integer;\nend;", "2:19 Q406 #-"},
        {"nothing declared", "just some text: here", "1:1 Q101 #-"},
        {"record type of another record's field",
         "TInner = record\n  X: Integer;\nend;\nTOuter = record\n  In1: TInner;\nend;",
         "1:1 Q107 #- | 5:3 Q302 #1"},
        {"line separator before a field", "TFoo = record\n  A: Integer;\xE2\x80\xA8  B: Integer;\nend;",
         "2:17 Q405 #-"},
        {"line separator in a field name",
         "TFoo = record\n\xE2\x80\xA8"
         "B: Integer;\nend;",
         "2:1 Q206 #0"},
    };
    // Only load mode runs here, because these rows are about the shape of the text. How a type
    // fares in each mode is covered by the test above.
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.Source, true), c.Findings) << c.Name;
}

TEST(CheckParamCode, MessagesSayWhatHappensAndHowToFixIt) {
    // Five lines give three findings. The declaration with four names counts once, and its message
    // lists all of them in the order they are declared.
    const std::string source = test::CrLfLines({"TConn = record", "  Port: Word;", "  TotalBytes: Int64;",
                                                "  Left, Top, Width, Height: Integer;", "end;"});
    const std::vector<TFinding> findings = CheckParamCode(source, true);
    // An ASSERT, not an EXPECT: it leaves the test when the count is wrong, before the lines below
    // index past the end of the vector.
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].Message,
              "Port is a Word: the generated ReadString will not compile; read it with ReadInteger");
    EXPECT_EQ(findings[1].Message,
              "TotalBytes is an Int64: ReadInteger keeps only 32 bits; read it with ReadInt64");
    EXPECT_EQ(findings[2].Message,
              "Left, Top, Width, Height: several fields in one declaration get one statement, which will not "
              "compile, and none of them a statement of its own; declare one field per line");
    // The same source in save mode must give as many findings, but the first two name the Write
    // calls in place of the Read calls. The third message is checked in load mode only.
    const std::vector<TFinding> saved = CheckParamCode(source, false);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Message,
              "Port is a Word: the generated WriteString will not compile; write it with WriteInteger");
    EXPECT_EQ(saved[1].Message,
              "TotalBytes is an Int64: WriteInteger keeps only 32 bits; write it with WriteInt64");
}

TEST(CheckParamCode, NamesTheStatementAndItsOutputLine) {
    // Every line break kind gives the same lines; the statement lines are those of the output.
    for (std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
        std::string source = "TA = record\n  X: Integer;\nend;\nTB = record\n  Y: Word;\n  Z: string;\nend;";
        // The step by the length of the new break skips what was just inserted. With "\r\n", the
        // first break at index 11 becomes "\r" at 11 and "\n" at 12, and the search goes on at 13.
        // A shorter step would find the same "\n" again and never end.
        for (std::size_t at = 0; (at = source.find('\n', at)) != std::string::npos; at += lineBreak.size())
            source.replace(at, 1, lineBreak);
        // The check gets the text with its own line breaks, while the generator below gets the CR
        // LF form. OutputLine must fit the generator's output all the same.
        const std::vector<TFinding> findings = CheckParamCode(source, true);
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].Line, 5);
        EXPECT_EQ(findings[0].Column, 3);
        EXPECT_EQ(findings[0].StatementIndex, 1);
        const std::string code = GenerateParamCode(ToCrLfLineBreaks(source), true);
        std::size_t lineStart = 0;
        for (int line = 1; line < findings[0].OutputLine; ++line)
            lineStart = code.find("\r\n", lineStart) + 2;
        // The line is cut out without its break. On a last line with no break after it, find gives
        // npos and the length exceeds what is left, so substr takes the rest of the text.
        EXPECT_EQ(code.substr(lineStart, code.find("\r\n", lineStart) - lineStart),
                  "  B.Y := Ini.ReadString('B','Y','');");
    }
}

TEST(CheckParamCode, TakesAnyBytes) {
    // Among these are the empty text, comments and a string that are opened but not closed, bytes
    // that are not valid UTF-8, and keywords and parentheses in no sensible order.
    const std::string_view inputs[] = {"",
                                       "{",
                                       "(*",
                                       "'",
                                       "TFoo = record\0  A: Word;",
                                       "\xff\xfe:=\x00record=",
                                       "TFoo = record case case case of of : : ( ( ) ) end end",
                                       "a:record a:record a:record"};
    // The findings are dropped: the only demand is that no exception comes out, in either mode.
    // EXPECT_NO_THROW lets the remaining inputs run after one fails.
    for (std::string_view input : inputs)
        for (bool load : {true, false})
            EXPECT_NO_THROW(CheckParamCode(input, load));
}

// Nesting of any kind, far past what the reader follows: one note where it goes too deep, and no
// crash. Where the nesting is closed again, the declarations after it are read.
TEST(CheckParamCode, NestingPastTheLimitGivesOneNoteAndGoesOn) {
    const struct {
        const char* Name;
        // Open is repeated once per level and Close once per level after the innermost "Integer;
        // ". Arrays have an empty Close because the element type ends the whole chain.
        std::string_view Prefix, Open, Close;
        // Whether TNext after the nesting must be read. In the row that is never closed, TNext
        // still lies inside the open parentheses, so its field must give no finding.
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
        // Each round adds one or more levels: the sets of records open a set and a record each
        // time. The records row alone grows by 600,000 characters here.
        for (int k = 0; k < 60000; ++k)
            source += c.Open;
        source += "Integer; ";
        for (int k = 0; k < 60000; ++k)
            source += c.Close;
        // The first end closes TDeep itself. P is a Word because that type gives a finding in load
        // mode; an Integer field would be silent, and nothing would show that TNext was read.
        source += "end;\nTNext = record\n  P: Word;\nend;\n";
        const std::vector<TFinding> findings = CheckParamCode(source, true);
        // Notes are counted by a fragment of their message, so this text and the wording of the
        // message must change together. Exactly one is expected, however many levels lie past the
        // limit.
        const auto notes = std::count_if(findings.begin(), findings.end(), [](const TFinding& Finding) {
            return Finding.Message.find("nests more than") != std::string::npos;
        });
        EXPECT_EQ(notes, 1) << c.Name;
        const bool nextRead = std::any_of(findings.begin(), findings.end(), [](const TFinding& Finding) {
            return Finding.Message.starts_with("P is a Word");
        });
        EXPECT_EQ(nextRead, c.Closed) << c.Name;
    }
}

// Every kind has a text that makes it, and its messages come from its row with each placeholder filled.
TEST(CheckParamCode, EveryKindIsMadeFromItsRow) {
    const struct {
        TFindingKind Kind;
        std::string_view Source;
        // False only for fdOtherModeFails: a Char field gives Q302 in load mode, and the other
        // verdict, Q303, appears in save mode.
        bool LoadMode;
    } cases[] = {
        {fdNoRecordHeader, "just some text: here", true},
        {fdConstantHeader, "TFoo = record\nend;\nconst\n  MaxRecords = 10;", true},
        {fdNotATypeHeader, "TFoo = record\nend;\nbegin\n  if Kind = RecordKind then", true},
        {fdHelperHeader, "TRecordHelper = record helper for TPoint\n  function Sum: Integer;\nend;", true},
        {fdGenericHeader, "TBox<T> = record\n  Value: Integer;\nend;", true},
        {fdBadVariableHeader, "Record1 = record\n  A: Integer;\nend;", true},
        {fdRecordTypeOfField, "TInner = record\n  X: Integer;\nend;\nTOuter = record\n  In1: TInner;\nend;",
         true},
        {fdStatementUnderBrokenHeader, "TBox<T> = record\n  Value: Integer;\nend;", true},
        {fdStatementUnderNonRecord, "TRecordKinds = (rkOne, rkTwo);\n  A: Integer;", true},
        {fdSeveralNamesOneStatement, "TFoo = record\n  Left, Top: Integer;\nend;", true},
        {fdSecondKey, "TFoo = record\n  F: Integer;\nend;\nvar\n  F: Integer;", true},
        {fdLeftOutForLinux, "TFoo = record\n{$IFDEF MSWINDOWS}\n  Path: string;\n{$ENDIF}\nend;", true},
        {fdSeparatorInName,
         "TFoo = record\n\xE2\x80\xA8"
         "B: Integer;\nend;",
         true},
        {fdNestedRecordField, "TFoo = record\n  Win: record\n    X: Integer;\n  end;\nend;", true},
        {fdSplitDeclaration, "TFoo = record\n  Count\n    : Integer;\nend;", true},
        {fdVariantTagName, "TFoo = record\n  case Kind: Integer of\n    0: (R: Double);\nend;", true},
        {fdFieldOfOtherRecord, "TA = record\n  X: Integer;\nend;\nTB =\n  record\n    Y: Integer;\n  end;",
         true},
        {fdNameHoldsMore, "TFoo = record\n  public Count: Integer;\nend;", true},
        {fdVariantLabel, "TFoo = record\n  case Kind: Integer of\n    0: (R: Double);\nend;", true},
        {fdMethodOrProperty, "TFoo = record\n  F: Integer;\n  function Get: Integer;\nend;", true},
        {fdConstant, "TFoo = record\n  F: Integer;\nend;\nconst\n  Max: Integer = 5;", true},
        {fdVariable, "TFoo = record\n  F: Integer;\nend;\nvar\n  G: Integer;", true},
        {fdNotAField, "TFoo = record\n  F: Integer;\nend;\nbegin\n  Writeln(A: 3);", true},
        {fdStrictPrivate, "TFoo = record\nstrict private\n  F: Integer;\nend;", true},
        {fdClassField, "TMacroRecorder = class\n  Count: Integer;\nend;", true},
        {fdUnknownType, "TFoo = record\n  F: TMyThing;\nend;", true},
        {fdDoesNotCompile, "TFoo = record\n  F: Word;\nend;", true},
        {fdOtherModeFails, "TFoo = record\n  F: Char;\nend;", false},
        {fdVariant, "TFoo = record\n  F: Variant;\nend;", true},
        {fdKeeps32Bits, "TFoo = record\n  F: Int64;\nend;", true},
        {fdFloatAsDate, "TDateTimeRatio = Double;\nTFoo = record\n  F: TDateTimeRatio;\nend;", true},
        {fdKeepsOnlyTime, "TStartTime = TDateTime;\nTFoo = record\n  F: TStartTime;\nend;", true},
        {fdKeepsOnlyDate, "TEndDate = TDateTime;\nTFoo = record\n  F: TEndDate;\nend;", true},
        {fdNoHeaderSeen, "TFoo =\n  record\n    A: Integer;\n  end;", true},
        {fdNestedRecordFields, "TFoo = record\n  Win: record\n    X: Integer;\n  end;\nend;", true},
        {fdVariantTagField, "TFoo = record\n  case Kind: Integer of\n    0: (R: Double);\nend;", true},
        {fdSeveralNamesNoStatement, "TFoo = record\n  Left,\n  Top: Integer;\nend;", true},
        {fdAfterSeparator, "TFoo = record\n  A: Integer;\xE2\x80\xA8  B: Integer;\nend;", true},
        {fdSecondOnLine, "TFoo = record\n  A: Integer; B: Integer;\nend;", true},
        {fdNotSeenAsField, "TFoo = record\n  Count\n    : Integer;\nend;", true},
        {fdTooDeep, "", true}, // made below: a text too deep to write here
    };
    // Must stay alive through the loop below, which passes a view of it. None of the 1000 records
    // is closed, as only the note about the depth is wanted.
    std::string tooDeep = "TDeep = record ";
    for (int k = 0; k < 1000; ++k)
        tooDeep += "a: record ";
    // Indexed by kind and all false at the start through the empty braces.
    bool made[fdCount] = {};
    for (const auto& c : cases) {
        // Both arms of the choice are string views, so the long text is not copied. The empty
        // Source in the fdTooDeep row is never passed on.
        const std::vector<TFinding> findings =
            CheckParamCode(c.Kind == fdTooDeep ? std::string_view(tooDeep) : c.Source, c.LoadMode);
        for (const TFinding& finding : findings) {
            // Checked for every finding a text gives, not just the one its row is for, so side
            // findings have their severity and message tested too.
            EXPECT_EQ(finding.Severity, FindingKindRow(finding.Kind).Severity) << finding.Message;
            // A placeholder left unfilled stays in the message in braces, as in "{which}", and
            // this pattern finds it. It matches lowercase letters only, so a placeholder name with
            // a digit or a capital would slip through.
            EXPECT_FALSE(std::regex_search(finding.Message, std::regex("\\{[a-z]+\\}"))) << finding.Message;
            // A kind counts only when the row listed for it produces it. The variant part source
            // gives several kinds at once, yet each of them still needs its own row.
            made[finding.Kind] = made[finding.Kind] || finding.Kind == c.Kind;
        }
    }
    // Adding a kind before fdCount without a row above fails here, and the message names its code.
    for (int kind = 0; kind < fdCount; ++kind)
        EXPECT_TRUE(made[kind]) << FindingKindRow(static_cast<TFindingKind>(kind)).Code << " has no case";
}

TEST(FindingMessage, FillsEachPlaceholderByName) {
    // The values are given in another order than the text uses them: "which" comes second here but
    // opens the message, so matching goes by name and not by position.
    EXPECT_EQ(FindingMessage(fdSecondKey, {{"field", "Port"}, {"which", "this line"}}),
              "this line already gave Port a statement: this one writes a second key for it; remove it");
    // A value given twice: the first wins; one not given stays visible.
    EXPECT_EQ(FindingMessage(fdSecondKey, {{"field", "A"}, {"field", "B"}}),
              "{which} already gave A a statement: this one writes a second key for it; remove it");
}

// The names are compared exactly, in lowercase.
TEST(SeverityName, NamesEachSeverity) {
    EXPECT_EQ(SeverityName(svError), "error");
    EXPECT_EQ(SeverityName(svWarning), "warning");
    EXPECT_EQ(SeverityName(svNote), "note");
}

} // namespace
} // namespace quorin
