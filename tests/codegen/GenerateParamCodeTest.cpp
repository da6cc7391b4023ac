// SPDX-License-Identifier: MIT
#include "codegen/Quorin.h"
#include "textutil/StringList.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestText.h"
#include "reference/ReferenceParamCode.h"

namespace quorin {
namespace {

using test::CrLfLines;
using test::SameBytes;
using Lines = std::vector<std::string>;

// The generated text for the given section/key lines, var lines and statement lines.
std::string Generated(bool loadMode, const Lines& iniLines, const Lines& varLines, const Lines& codeLines) {
    // The lists go in as they are, so callers supply the blank line that comes before each
    // record's section and before each record's statements. The mode changes only the procedure
    // line here; the statement lines have to be passed in the matching form.
    Lines all{"{  --INI Lines--"};
    all.insert(all.end(), iniLines.begin(), iniLines.end());
    all.insert(all.end(), {"", "}", "", "//Note:You need modify the code to fit your need.",
                           loadMode ? "procedure LoadParamFromFile(const AFileName:TFileName);"
                                    : "procedure SaveParamToFile(const AFileName:TFileName);",
                           "var"});
    all.insert(all.end(), varLines.begin(), varLines.end());
    all.insert(all.end(), {"", "begin ", "  Ini := TIniFile.Create(AFileName);"});
    all.insert(all.end(), codeLines.begin(), codeLines.end());
    all.insert(all.end(), {"", "  Ini.Free;", "end;"});
    std::string text;
    for (const std::string& line : all)
        (text += line) += "\r\n";
    // The output has no break after "end;", so the last CR LF is taken off again. The fixed lines
    // are there even when the three lists are empty, so there are always two bytes to drop.
    text.resize(text.size() - 2);
    return text;
}

TEST(GenerateParamCode, BuiltInExampleGivesTheGoldenOutputs) {
    const std::string example = test::ReadFileBytes(test::GoldenPath("example.pas"));
    // The sizes are checked first, so a golden file whose line breaks were converted on the way is
    // reported as such and not as a fault of the generator.
    ASSERT_EQ(example.size(), 380u);
    const std::string load = test::ReadFileBytes(test::GoldenPath("example.load.txt"));
    const std::string save = test::ReadFileBytes(test::GoldenPath("example.save.txt"));
    ASSERT_EQ(load.size(), 940u);
    ASSERT_EQ(save.size(), 894u);
    EXPECT_TRUE(SameBytes(GenerateParamCode(example, true), load));
    EXPECT_TRUE(SameBytes(GenerateParamCode(example, false), save));
}

TEST(GenerateParamCode, EmptyInputGivesTheSkeleton) {
    const std::string skeleton =
        CrLfLines({"{  --INI Lines--", "", "}", "", "//Note:You need modify the code to fit your need.",
                   "procedure LoadParamFromFile(const AFileName:TFileName);", "var", "", "begin ",
                   "  Ini := TIniFile.Create(AFileName);", "", "  Ini.Free;", "end;"});
    EXPECT_TRUE(SameBytes(GenerateParamCode("", true), skeleton));
    // "no record here" has the word but no "=", so it is no header, and the colon line then has no
    // record to belong to. Nothing is added to the skeleton.
    EXPECT_TRUE(SameBytes(GenerateParamCode("no record here\r\nx : y\r\n", true), skeleton));
}

TEST(GenerateParamCode, LineBreaksOfEveryKindGiveTheSameOutput) {
    // The blank line inside the record must leave no trace in the output, whichever break is used;
    // with "\r" it becomes two CRs in a row.
    const std::string crlf = "TFoo = record\r\n  A : Integer;\r\n\r\n  B : string;\r\nend;\r\n";
    const std::string expected =
        Generated(false, {"", "[Foo]", "A=", "B="}, {"  Foo : TFoo;"},
                  {"", "  Ini.WriteInteger('Foo','A',Foo.A);", "  Ini.WriteString('Foo','B',Foo.B);"});
    for (const std::string_view breakText : {"\r\n", "\n", "\r"}) {
        std::string text;
        // Each CR LF pair is swapped as a whole: the LF is replaced by the break under test and
        // the CR is dropped. For "\r\n" this gives the first text back unchanged.
        for (char c : crlf)
            if (c == '\n')
                text += breakText;
            else if (c != '\r')
                text += c;
        EXPECT_TRUE(SameBytes(GenerateParamCode(text, false), expected)) << test::Visible(breakText);
    }
}

TEST(GenerateParamCode, ScansLinesByTheirEqualsSignsAndColons) {
    // Each case lists only the lines that depend on its source; Generated puts the fixed ones
    // around them.
    const struct {
        const char* Name;
        // A std::string and not a char pointer, so that the NUL case can hold bytes past its NUL:
        // its length of 42 is 29 bytes of header and A line, the NUL, and the 12 bytes of B's
        // line.
        std::string Source;
        // For each header a blank line and its section, then one key for each field in source
        // order. A repeated header opens a second section of the same name.
        Lines Ini;
        // One line for each header, fields or not. The name has lost its leading "T" but the type
        // is as written, so "TTBar" gives "  TBar : TTBar;".
        Lines Vars;
        // One blank line for each header, even if no statement follows: three headers without
        // fields give three empty strings. A type that is not recognised, such as Cardinal, is
        // read as a string.
        Lines Code;
    } cases[] = {
        {"fields before the first header are ignored",
         CrLfLines({"A : Integer;", "TFoo = record", " A : Cardinal;", "end;"}),
         {"", "[Foo]", "A="},
         {"  Foo : TFoo;"},
         {"", "  Foo.A := Ini.ReadString('Foo','A','');"}},
        {"any line with = and the letters record is a header",
         CrLfLines({"MaxRecords = 10;", "TRecordArray = array of TFoo;", "TFoo = packed record"}),
         {"", "[MaxRecords]", "", "[RecordArray]", "", "[Foo]"},
         {"  MaxRecords : MaxRecords;", "  RecordArray : TRecordArray;", "  Foo : TFoo;"},
         {"", "", ""}},
        {"only an upper-case T is dropped, and only one",
         CrLfLines({"tFoo = record", "TTBar = RECORD", " x : Boolean;"}),
         {"", "[tFoo]", "", "[TBar]", "x="},
         {"  tFoo : tFoo;", "  TBar : TTBar;"},
         {"", "", "  TBar.x := Ini.ReadBool('TBar','x',False);"}},
        {"a header without a name ignores its fields",
         CrLfLines({"T = record", " x : Integer;", "   = record", " y : Integer;"}),
         {"", "[]", "", "[]"},
         {"   : T;", "   : ;"},
         {"", ""}},
        {"a one-line record is a header and a field line at once",
         CrLfLines({"TPoint3 = record X: Integer; end;"}),
         {"", "[Point3]", "TPoint3 = record X="},
         {"  Point3 : TPoint3;"},
         {"", "  Point3.TPoint3 = record X := Ini.ReadInteger('Point3','TPoint3 = record X',0);"}},
        {"colon lines after end; still belong to the record",
         CrLfLines({"tFoo = record", "end;", "procedure X(a: Integer);"}),
         {"", "[tFoo]", "procedure X(a="},
         {"  tFoo : tFoo;"},
         {"", "  tFoo.procedure X(a := Ini.ReadInteger('tFoo','procedure X(a',0);"}},
        {"several names or fields on one line stay together",
         CrLfLines({"TFoo = record", "A, B : Integer;", "C: Integer; D: string;"}),
         {"", "[Foo]", "A, B=", "C="},
         {"  Foo : TFoo;"},
         {"", "  Foo.A, B := Ini.ReadInteger('Foo','A, B',0);", "  Foo.C := Ini.ReadInteger('Foo','C',0);"}},
        {"names and types are trimmed of blanks and tabs, inner blanks stay",
         CrLfLines({" \tTMy Rec\t = record ", "\t My Field \t:\t Double ;\t"}),
         {"", "[My Rec]", "My Field="},
         {"  My Rec : TMy Rec;"},
         {"", "  My Rec.My Field := Ini.ReadFloat('My Rec','My Field',0);"}},
        {"the text ends at its first NUL",
         std::string("TFoo = record\r\nA : Integer;\r\n\0B : Integer;\r\n", 42),
         {"", "[Foo]", "A="},
         {"  Foo : TFoo;"},
         {"", "  Foo.A := Ini.ReadInteger('Foo','A',0);"}},
        {"records and fields are neither sorted nor merged",
         CrLfLines({"TA = record", "x : TTime;", "x : TDateTime;", "TA = record", "y : Comp;"}),
         {"", "[A]", "x=", "x=", "", "[A]", "y="},
         {"  A : TA;", "  A : TA;"},
         {"", "  A.x := Ini.ReadTime('A','x',Now);", "  A.x := Ini.ReadDateTime('A','x',Now);", "",
          "  A.y := Ini.ReadFloat('A','y',0);"}},
    };
    // All cases run in load mode, where the default value at the end of a call also shows which
    // kind was chosen.
    for (const auto& c : cases)
        EXPECT_TRUE(SameBytes(GenerateParamCode(c.Source, true), Generated(true, c.Ini, c.Vars, c.Code)))
            << c.Name;
}

TEST(GenerateParamCode, CommentsAreGoneBeforeTheScan) {
    // The text has no break after its last line, and there the // comment stays. C's type text
    // then holds both "Integer" and "bool", and the bool decides, hence ReadBool. A's comment is
    // removed, so its "int" has no say.
    const std::string source =
        CrLfLines({"TFoo = record // a = record", "{ B : Integer; }", "A : string; // int",
                   "C : Integer; // last line keeps its comment: bool"});
    EXPECT_TRUE(SameBytes(GenerateParamCode(source, true),
                          Generated(true, {"", "[Foo]", "A=", "C="}, {"  Foo : TFoo;"},
                                    {"", "  Foo.A := Ini.ReadString('Foo','A','');",
                                     "  Foo.C := Ini.ReadBool('Foo','C',False);"})));
}

TEST(GenerateParamCode, CutsLongNamesAndTypesWithoutSplittingCharacters) {
    // The type text is cut to 255 bytes before trimming, so leading blanks count: x keeps
    // "Strin" and y keeps "Int".
    const std::string longType = std::string(250, ' ') + "Strin" + "g Integer;";
    // A record name keeps 255 bytes after its "T"; a cut inside "é" (2 bytes) ends before it.
    const std::string longName = std::string(254, 'N') + "\xC3\xA9" + "tail";
    // With 250 blanks in front, the cut at 255 bytes leaves "Strin" and drops the "Integer" behind
    // it, so x is written as a string. With 252 blanks "Int" is left, which is enough for an
    // integer. Trimming before the cut would let x see its "Integer".
    const std::string source = CrLfLines(
        {"T" + longName + " = record", "x :" + longType, "y :" + std::string(252, ' ') + "Integer;"});
    // 254 and not 255: byte 255 would be the first half of the "é", so the whole character goes.
    const std::string name(254, 'N');
    // Only the name is cut. The type in the var line keeps its full text, "é" and "tail" included.
    EXPECT_TRUE(SameBytes(GenerateParamCode(source, false),
                          Generated(false, {"", "[" + name + "]", "x=", "y="},
                                    {"  " + name + " : T" + longName + ";"},
                                    {"", "  Ini.WriteString('" + name + "','x'," + name + ".x);",
                                     "  Ini.WriteInteger('" + name + "','y'," + name + ".y);"})));
}

// Texts made of little but headers and fields: every key, var line and statement, in order, each
// statement in the record of its line.
TEST(GenerateParamCode, TextDenseWithFieldsGivesEveryStatement) {
    // The output is far larger than the input: a field line of 5 bytes gives a key line of 4 and a
    // statement line of 38, so 60000 of them make about 2.5 MB.
    const int repeats = 60000;
    std::string fields = "TA = record\r\n";
    std::string oneLiners;
    Lines fieldsIni{"", "[A]"};
    Lines fieldsCode{""};
    Lines oneLinersIni;
    Lines oneLinersVars;
    Lines oneLinersCode;
    for (int i = 0; i < repeats; ++i) {
        fields += "a:b\r\n";
        fieldsIni.push_back("a=");
        fieldsCode.push_back("  A.a := Ini.ReadString('A','a','');");
        // A header and a field on one line.
        oneLiners += "TA = record x: Integer\r\n";
        // The line is header and field at once, so it adds a section and a key. The key is
        // everything before the colon, header text included.
        oneLinersIni.insert(oneLinersIni.end(), {"", "[A]", "TA = record x="});
        oneLinersVars.push_back("  A : TA;");
        oneLinersCode.insert(oneLinersCode.end(),
                             {"", "  A.TA = record x := Ini.ReadInteger('A','TA = record x',0);"});
    }
    // A second record after the long run shows that later fields go to B and no longer to A.
    fields += "TB = record c: Integer\r\nd:TDate\r\n";
    fieldsIni.insert(fieldsIni.end(), {"", "[B]", "TB = record c=", "d="});
    fieldsCode.insert(fieldsCode.end(), {"", "  B.TB = record c := Ini.ReadInteger('B','TB = record c',0);",
                                         "  B.d := Ini.ReadDate('B','d',Now);"});
    const struct {
        const char* Name;
        // A reference, so the large texts are not copied; fields and oneLiners are declared before
        // the table and outlive it.
        const std::string& Source;
        std::string Expected;
    } cases[] = {
        {"field lines", fields, Generated(true, fieldsIni, {"  A : TA;", "  B : TB;"}, fieldsCode)},
        {"one-line records", oneLiners, Generated(true, oneLinersIni, oneLinersVars, oneLinersCode)},
    };
    for (const auto& c : cases) {
        const std::string generated = GenerateParamCode(c.Source, true);
        EXPECT_TRUE(SameBytes(generated, c.Expected)) << c.Name;
        // The size is worked out separately from the text, so it is held against the text's real
        // length here for large inputs too.
        EXPECT_EQ(GetParamCodeSize(c.Source, true), generated.size()) << c.Name;
    }
}

// Megabytes of var lines, alone and followed by megabytes of dense fields: every line in order.
TEST(GenerateParamCode, MegabytesOfVarLinesComeOutWhole) {
    const int records = 2200; // var lines of over 4 KB each: more than 9 MB in all
    std::string manyRecords;
    Lines ini, vars, code;
    for (int i = 0; i < records; ++i) {
        // The number comes first so that it survives the cut to 255 bytes. The names then differ,
        // and records that were swapped or lost would show.
        const std::string name = std::to_string(i) + std::string(4000, 'R');
        const std::string cut = name.substr(0, 255);
        manyRecords += "T" + name + " = record\r\nx: Integer;\r\n";
        ini.insert(ini.end(), {"", "[" + cut + "]", "x="});
        vars.push_back("  " + cut + " : T" + name + ";");
        code.insert(code.end(), {"", "  " + cut + ".x := Ini.ReadInteger('" + cut + "','x',0);"});
    }
    // Then dense fields.
    std::string denseFields = manyRecords + "TB = record\r\n";
    // Copies, because the first three lists are still needed for the check of the records without
    // the dense fields.
    Lines denseIni = ini, denseVars = vars, denseCode = code;
    denseIni.insert(denseIni.end(), {"", "[B]"});
    denseVars.push_back("  B : TB;");
    denseCode.push_back("");
    // These 4.25 MB of fields turn into about 35.7 MB of keys and statements, at 42 bytes for each
    // 5 read.
    for (int i = 0; i < 850000; ++i) {
        denseFields += "a:b\r\n";
        denseIni.push_back("a=");
        denseCode.push_back("  B.a := Ini.ReadString('B','a','');");
    }
    EXPECT_TRUE(SameBytes(GenerateParamCode(manyRecords, true), Generated(true, ini, vars, code)));
    EXPECT_TRUE(
        SameBytes(GenerateParamCode(denseFields, true), Generated(true, denseIni, denseVars, denseCode)));
}

// The var lines and statements are written from offsets noted in the scan, each kept in as few
// bytes as it needs: lines far apart, and a colon or "=" far into its line, take the most.
TEST(GenerateParamCode, FieldsFarApartAndFarIntoTheirLinesAsTheReferenceSays) {
    std::string text = "TA = record\r\n";
    // As plain numbers, 100 fits in one byte, 20000 in two, and 3000000 needs more than two.
    for (const std::size_t gap : {std::size_t{100}, std::size_t{20000}, std::size_t{3000000}}) {
        // A line that is neither header nor field, a colon far into its line, a header's "=" too.
        text.append(gap, 'x').append("\r\n");
        // The colon comes gap + 1 bytes into its line. From the second round on, this field
        // belongs to the TB record of the round before.
        text.append(gap, ' ').append("f: Integer;\r\n");
        // The "=" comes gap + 2 bytes into the line, and the field g on the same line has a name
        // that reaches from "TB" over all the blanks.
        text.append("TB").append(gap, ' ').append("= record g: TDate\r\n");
    }
    // The expected text comes from the reference implementation, since names with this many blanks
    // would be hard to write out by hand.
    for (const bool load : {true, false})
        EXPECT_TRUE(SameBytes(GenerateParamCode(text, load), reference::ParamCode(text, load))) << load;
}

TEST(GetParamCodeSize, CountsTheGeneratedBytesWithoutBuildingThem) {
    // Among these are a header without a name, whose fields must not be counted, names with no "T"
    // to drop, and names with a character of two bytes, where counting characters instead of bytes
    // would give a wrong size.
    const std::string inputs[] = {
        "",
        test::ReadFileBytes(test::GoldenPath("example.pas")),
        "Foo = record\r\nA : Boolean;\r\nB: TDate;\r\nC:Extended;\r\n",
        " = record\r\nA : Integer;\r\nT = record\r\nX : TDateTime;\r\n",
        "TPoint3 = record X: Integer; end;\r\nprocedure X(a: Integer);\r\n",
        "TA = record\r\nA: TTime; // int\r\n{ B: string;\r\n}\r\n",
        "\xc3\xa9T = record\r\n\xc3\xa9 : string;\r\n",
    };
    for (const std::string& input : inputs)
        for (const bool loadMode : {true, false})
            EXPECT_EQ(GetParamCodeSize(input, loadMode), GenerateParamCode(input, loadMode).size())
                << "load mode " << loadMode << ", input " << test::Visible(input);
}

} // namespace
} // namespace quorin

namespace quorin {
namespace {

// Inputs for the output forms: comment pitfalls, line breaks of every kind, cut names (a stray
// continuation byte counts as a character of its own), NUL bytes.
const std::string StreamInputs[] = {
    "",
    test::ReadFileBytes(test::GoldenPath("example.pas")),
    "TFoo = record\n  A : Integer;\n\n  B : string; {x}\r\nend;\r",
    "TFoo = record\r{x}\nA : Integer; /{y}/ C : Boolean;\r\nB : TDate;\n\n\r\r\n",
    "TFoo = record // x\nA : Integer;\rB : Double;\r\nC : Boolean;\r\n",
    "TFoo = record\r\nA : Integer; { B : string;\r\nC : Double;\r\n",
    "T" + std::string(254, 'N') + "\xC3\xA9 = record\r\nx : Integer;\r\n",
    "T" + std::string(254, 'N') + "\x80\x80 = record\r\nx : Integer;\r\n",
    "Foo = record\r\nA : Integer;\r\nB\0 : Integer;\r\nC : Integer;\r\n",
    // Long names go out in pieces of their own.
    std::string(300000, 'R') + " = record\r\nA : Integer;\nB : Boolean;\r\n",
};

// Joins the pieces in the order they are handed out. Each is copied into the text at once, as a
// string_view owns no bytes.
std::string Streamed(std::string_view Source, bool LoadMode) {
    std::string text;
    GenerateParamCodeTo(Source, LoadMode, [&text](std::string_view piece) { text += piece; });
    return text;
}

TEST(GenerateParamCodeTo, HandsOutTheSameBytes) {
    // Only the joined bytes are compared, so the generator is free to cut its pieces elsewhere.
    // The failure message shows at most 200 bytes of the input, as one of them is over 300000
    // bytes long.
    for (const std::string& input : StreamInputs)
        for (const bool loadMode : {true, false})
            EXPECT_TRUE(SameBytes(Streamed(input, loadMode), GenerateParamCode(input, loadMode)))
                << "load mode " << loadMode << ", input " << test::Visible(input.substr(0, 200));
}

TEST(GenerateParamCodeInPlaceTo, GivesTheOutputOfTheCrLfForm) {
    for (const std::string& input : StreamInputs) {
        for (const bool loadMode : {true, false}) {
            // The in-place form gets a buffer of its own for each mode, as the shared inputs are
            // const and are used again in the next round.
            std::string buffer = input;
            std::string text;
            GenerateParamCodeInPlaceTo(buffer, loadMode, [&text](std::string_view piece) { text += piece; });
            // The breaks are turned into CR LF before the comparison text is generated, so before
            // its comments are taken out. The order matters for "\r{x}\n": its CR and LF are two
            // breaks, and would look like one if the comment went first.
            EXPECT_TRUE(SameBytes(text, GenerateParamCode(ToCrLfLineBreaks(input), loadMode)))
                << "load mode " << loadMode << ", input " << test::Visible(input.substr(0, 200));
        }
    }
}

} // namespace
} // namespace quorin
