// SPDX-License-Identifier: MIT
// The corrected code's form: its head, its parameters, the statements of each kind of field and
// the "Not handled" lines. That the code compiles and brings every value back is proven with
// Free Pascal by prove.py over the diagnostics corpus.
#include "corrected/CorrectedCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorin {
namespace {

// Turns Pascal declarations into the generated procedure that the tests check as text: LoadMode
// true gives LoadParamFromFile, false gives SaveParamToFile. Sources holds further declaration
// texts, from which a type that Text only names can be resolved; only the check of TShapeKind
// passes one. The result goes either to LineWith, for a check of one line, or to a search of the
// whole string where indentation, CR LF or the order of lines matters.
std::string Corrected(std::string_view Text, bool LoadMode, std::vector<std::string_view> Sources = {}) {
    return GenerateCorrectedCode(Text, LoadMode, Sources);
}

// The line that holds Fragment, or "" when none does.
std::string LineWith(const std::string& Code, std::string_view Fragment) {
    // The first match counts, and the sketch at the head is searched as well. Keys are therefore
    // looked up with their quotes, as in "'Top'": the sketch has Top= without quotes, so the match
    // falls on the statement.
    const std::size_t at = Code.find(Fragment);
    if (at == std::string::npos) return "";
    // On the first line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
    const std::size_t start = Code.rfind('\n', at) + 1;
    // The generated code ends without a line break, so on its last line end is npos. The count
    // passed to substr is then far too large, and substr cuts it to what is left.
    const std::size_t end = Code.find("\r\n", at);
    std::string line = Code.substr(start, end - start);
    // Drops the indentation, so that callers compare statements at any depth. On a line of spaces
    // alone find_first_not_of gives npos and substr throws, so Fragment needs a character that is
    // not a space.
    return line.substr(line.find_first_not_of(' '));
}

// Compares everything ahead of the first "procedure" as one string, so an extra line or a lone LF
// in the head fails it. The sketch stands inside a Pascal brace comment, which keeps the output
// compilable, and TWin gives the section name Win.
TEST(GenerateCorrectedCode, BeginsWithTheSketchANoteAndTheUnits) {
    const std::string code = Corrected("type\n  TWin = record\n    Left: Integer;\n  end;\n", false);
    EXPECT_EQ(code.substr(0, code.find("procedure")),
              "{  --INI Lines--\r\n"
              "\r\n"
              "[Win]\r\n"
              "Left=\r\n"
              "\r\n"
              "}\r\n"
              "\r\n"
              "//Note:Corrected code: it compiles as it stands and brings back every field it writes.\r\n"
              "// Needs IniFiles, SysUtils in the uses clause.\r\n");
    EXPECT_NE(code.find("  Ini: TIniFile;\r\n"), std::string::npos);
    EXPECT_NE(code.find("  Ini := TIniFile.Create(AFileName);\r\n  try\r\n"), std::string::npos);
    // The Free in the finally part runs even when a statement in the try part raises. The code
    // ends at "end;" with no line break after it.
    EXPECT_TRUE(code.ends_with("  finally\r\n    Ini.Free;\r\n  end;\r\nend;"));
}

// Covers which types become parameters and how these are named. TInner gets none because TWin
// holds it, as a field and as array elements. TWin loses its T and becomes Win; tLower has no
// capital T to lose and becomes AtLower; TSettings would become Settings, which is already a value
// of TMode, and so becomes ASettings.
TEST(GenerateCorrectedCode, GivesEachRecordOfItsOwnAParameterInDeclarationOrder) {
    const std::string_view text = "type\n"
                                  "  TInner = record X: Integer; end;\n"
                                  "  TWin = record Inner: TInner; Items: array[0..1] of TInner; end;\n"
                                  "  tLower = record Name: string; end;\n"
                                  "  TMode = (Settings, Other);\n"
                                  "  TSettings = record Mode: TMode; end;\n"
                                  "  TList = class end;\n"
                                  "  TRecordList = class Count: Integer; end;\n"
                                  "  TOld = object A: Integer; end;\n";
    // Loading fills the records and takes them as var; saving, below, only reads them and takes
    // them as const.
    EXPECT_EQ(LineWith(Corrected(text, true), "procedure"),
              "procedure LoadParamFromFile(const AFileName: TFileName; var Win: TWin; var AtLower: tLower; "
              "var ASettings: TSettings);");
    const std::string save = Corrected(text, false);
    EXPECT_EQ(LineWith(save, "procedure"),
              "procedure SaveParamToFile(const AFileName: TFileName; const Win: TWin; const AtLower: tLower; "
              "const ASettings: TSettings);");
    EXPECT_EQ(LineWith(save, "TRecordList"),
              "// TRecordList is a class, not a record: it gets no statement.");
    EXPECT_EQ(LineWith(save, "TOld"), "// TOld is an old-style object, not a record: it gets no parameter.");
}

// One field of each kind, written and read back.
TEST(GenerateCorrectedCode, WritesEachKindOfFieldSoThatItComesBack) {
    const std::string_view text = "type\n"
                                  "  TMode = (mdOff, mdOn);\n"
                                  "  TModes = set of TMode;\n"
                                  "  TRec = record\n"
                                  "    Left, Top: Integer;\n"
                                  "    Port: Word;\n"
                                  "    Size: QWord;\n"
                                  "    Mode: TMode;\n"
                                  "    Modes: TModes;\n"
                                  "    Ratio: Double;\n"
                                  "    When: TDateTime;\n"
                                  "    Keys: array of Byte;\n"
                                  "    Name: string;\n"
                                  "    Title: UnicodeString;\n"
                                  "  end;\n";
    // One kind of field: Fragment finds the line in both outputs, and Save and Load are the whole
    // statements expected there. An empty Save or Load means that this side has no line to
    // compare.
    struct TCase {
        std::string_view Fragment;
        std::string_view Save;
        std::string_view Load;
    };
    // An Integer is read directly, while a Word passes through ReadRange with its own Low and High
    // before the cast, so that a number such as 70000 is not simply cut to 16 bits. A QWord goes
    // out as text, since WriteInteger takes a Longint. Enumerations are stored by name. A set is
    // loaded by searching for ',MDON,' with a comma on both sides, so that mdOn is not found
    // inside a longer name such as mdOnce. For a dynamic array the length has its own key,
    // Keys.Count, and sizes the array on loading.
    const TCase cases[] = {
        {"'Top'", "Ini.WriteInteger('Rec', 'Top', Rec.Top);",
         "Rec.Top := Ini.ReadInteger('Rec', 'Top', Rec.Top);"},
        {"'Port'", "Ini.WriteInteger('Rec', 'Port', Rec.Port);",
         "Rec.Port := Word(ReadRange('Rec', 'Port', Rec.Port, Low(Rec.Port), High(Rec.Port)));"},
        {"'Size'", "Ini.WriteString('Rec', 'Size', UIntToStr(Rec.Size));",
         "Rec.Size := QWord(ReadUnsigned('Rec', 'Size', Rec.Size));"},
        {"'Mode'", "Ini.WriteString('Rec', 'Mode', GetEnumName(TypeInfo(TMode), Ord(Rec.Mode)));",
         "Rec.Mode := TMode(ReadEnum('Rec', 'Mode', TypeInfo(TMode), Ord(Rec.Mode), Ord(Low(Rec.Mode)), "
         "Ord(High(Rec.Mode))));"},
        {"mdOn in", "if mdOn in Rec.Modes then Text := Text + ',mdOn';", ""},
        {"Include(Rec.Modes, mdOn", "", "if Pos(',MDON,', Text) > 0 then Include(Rec.Modes, mdOn);"},
        {"'Ratio'", "Ini.WriteString('Rec', 'Ratio', FloatText(Rec.Ratio, 17));",
         "Rec.Ratio := ReadFloat('Rec', 'Ratio', Rec.Ratio);"},
        {"'When'", "Ini.WriteString('Rec', 'When', DateTimeText(Rec.When, True, True));",
         "Rec.When := ReadDateTime('Rec', 'When', Rec.When, True, True);"},
        {"'Keys.Count'", "Ini.WriteInteger('Rec', 'Keys.Count', Length(Rec.Keys));",
         "SetLength(Rec.Keys, ReadCount('Rec', 'Keys.Count', Length(Rec.Keys)));"},
        {"'Name'", "WriteText('Rec', 'Name', Rec.Name);", "Rec.Name := ReadText('Rec', 'Name', Rec.Name);"},
        {"'Title'", "WriteWideText('Rec', 'Title', Rec.Title);",
         "Rec.Title := ReadWideText('Rec', 'Title', Rec.Title);"},
    };
    const std::string save = Corrected(text, false);
    const std::string load = Corrected(text, true);
    for (const TCase& c : cases) {
        if (!c.Save.empty()) {
            EXPECT_EQ(LineWith(save, c.Fragment), c.Save);
        }
        if (!c.Load.empty()) {
            EXPECT_EQ(LineWith(load, c.Fragment), c.Load);
        }
    }
    // The list of units follows the fields in use: the record with a single Integer in the first
    // test needs IniFiles and SysUtils alone, while the dates, enumerations and sets here add
    // DateUtils and TypInfo.
    EXPECT_EQ(LineWith(load, "// Needs"),
              "// Needs DateUtils, IniFiles, SysUtils, TypInfo in the uses clause.");
}

// Each field stands for a different reason, and the path is given in full, so the pointer in the
// nested record is Rec.Inner.Raw and not just Raw. A and B are both named, since without a tag the
// code can't choose between the variants.
TEST(GenerateCorrectedCode, NamesEveryFieldItCannotStoreWithItsPathAndReason) {
    const std::string_view text = "type\n"
                                  "  TRec = record\n"
                                  "    Next: ^TRec;\n"
                                  "    Owner: TObject;\n"
                                  "    Value: Variant;\n"
                                  "    Shape: TShapeKind;\n"
                                  "    Inner: record Raw: Pointer; end;\n"
                                  "    case Integer of 0: (A: Integer); 1: (B: Single);\n"
                                  "  end;\n";
    const std::string code = Corrected(text, false);
    const std::vector<std::string> expected = {
        "// Not handled: Rec.Next: it is a pointer; store the data it refers to instead",
        "// Not handled: Rec.Owner: it refers to an object; store the object's contents with code of your "
        "own",
        "// Not handled: Rec.Value: a variant may hold a value of any type; declare it with the type it "
        "holds",
        "// Not handled: Rec.Shape: TShapeKind is declared outside this text; give the source that declares "
        "it",
        "// Not handled: Rec.Inner.Raw: it is a pointer; store the data it refers to instead",
        "// Not handled: Rec.A: it is in a variant part without a tag field, so that nothing tells which "
        "variant holds a value; give the part a tag",
        "// Not handled: Rec.B: it is in a variant part without a tag field, so that nothing tells which "
        "variant holds a value; give the part a tag",
    };
    // The expected text is both the fragment and the result: LineWith returns the whole line, so
    // the comparison also fails when anything else stands before or after the text on that line.
    for (const std::string& line : expected)
        EXPECT_EQ(LineWith(code, line), line);
    // The 7 are Next, Owner, Value, Shape, Inner.Raw, A and B: Inner itself is not counted, only
    // the field within it that can't be stored.
    EXPECT_EQ(LineWith(code, "//Note:"),
              "//Note:Corrected code: it compiles as it stands and brings back every "
              "field it writes; the 7 fields marked \"Not handled\" need code of your "
              "own.");

    // A source that declares the type makes the field one that is written.
    const std::string known = Corrected(text, false, {"type TShapeKind = (skCircle, skSquare);"});
    EXPECT_EQ(LineWith(known, "'Shape'"),
              "Ini.WriteString('Rec', 'Shape', GetEnumName(TypeInfo(TShapeKind), Ord(Rec.Shape)));");
}

// Members without storage in an instance are summed up in one line per record. Here Reset and Sum
// make 2 methods, while B, Max and Count are one each and take the singular form.
TEST(GenerateCorrectedCode, CountsTheMembersThatHoldNoValue) {
    const std::string code =
        Corrected("type\n  TRec = record\n    A: Integer;\n    const Max = 3;\n"
                  "    class var Count: Integer;\n    procedure Reset;\n"
                  "    function Sum: Integer;\n    property B: Integer read A;\n  end;\n",
                  true);
    EXPECT_EQ(LineWith(code, "// TRec:"),
              "// TRec: 2 methods, 1 property, 1 constant and 1 class variable get no statement.");
    // The class variable must be missing from the sketch as well as from the statements, so the
    // whole output is searched for its name.
    EXPECT_EQ(code.find("Count"), std::string::npos);
}

// The tag is stored like an ordinary enumeration field and comes ahead of the case statement. The
// case then writes just the fields of the variant that the tag selects, here X for kA. The
// expected text includes the indentation and stops at the label kB.
TEST(GenerateCorrectedCode, WritesVariantsUnderTheirTag) {
    const std::string code = Corrected("type\n  TKind = (kA, kB);\n  TRec = record\n    case Kind: TKind of\n"
                                       "      kA: (X: Integer);\n      kB: (Y, Z: Byte);\n  end;\n",
                                       false);
    EXPECT_NE(code.find("    Ini.WriteString('Rec', 'Kind', GetEnumName(TypeInfo(TKind), Ord(Rec.Kind)));\r\n"
                        "    case Rec.Kind of\r\n"
                        "      kA:\r\n"
                        "        begin\r\n"
                        "          Ini.WriteInteger('Rec', 'X', Rec.X);\r\n"
                        "        end;\r\n"
                        "      kB:\r\n"),
              std::string::npos)
        << code;
}

// A type declared inside a record is named through it, and a specialization of a generic record
// reads its fields with the type arguments.
TEST(GenerateCorrectedCode, NamesNestedTypesAndSpecializesGenerics) {
    const std::string nested = Corrected("type\n  TEnc = record\n    type TChan = (cmMono, cmStereo);\n"
                                         "  var\n    Chan: TChan;\n    Chans: set of TChan;\n  end;\n",
                                         true);
    // TChan is declared inside TEnc, so code outside the record has to write TEnc.TChan in the
    // cast and in TypeInfo; the set below needs the same path before the value cmMono.
    EXPECT_EQ(LineWith(nested, "Enc.Chan :="),
              "Enc.Chan := TEnc.TChan(ReadEnum('Enc', 'Chan', TypeInfo(TEnc.TChan), Ord(Enc.Chan), "
              "Ord(Low(Enc.Chan)), Ord(High(Enc.Chan))));");
    EXPECT_EQ(LineWith(nested, "Include("),
              "if Pos(',CMMONO,', Text) > 0 then Include(Enc.Chans, TEnc.TChan.cmMono);");

    // Covers both ways to write a specialization, with the word specialize and without it. T is
    // replaced before the kind of field is chosen: Hi of TWordRange is read as a Word with a range
    // check, Lo in TChart as a Double. TPair is never given type arguments, so its fields have no
    // known types and it is named instead.
    const std::string generic = Corrected("type\n  generic TRange<T> = record Lo, Hi: T; end;\n"
                                          "  TWordRange = specialize TRange<Word>;\n"
                                          "  TChart = record X: TRange<Double>; end;\n"
                                          "  generic TPair<K, V> = record Key: K; Value: V; end;\n",
                                          true);
    EXPECT_EQ(LineWith(generic, "procedure"),
              "procedure LoadParamFromFile(const AFileName: TFileName; var WordRange: TWordRange; var Chart: "
              "TChart);");
    EXPECT_EQ(LineWith(generic, "WordRange.Hi :="),
              "WordRange.Hi := Word(ReadRange('WordRange', 'Hi', WordRange.Hi, Low(WordRange.Hi), "
              "High(WordRange.Hi)));");
    EXPECT_EQ(LineWith(generic, "Chart.X.Lo :="), "Chart.X.Lo := ReadFloat('Chart', 'X.Lo', Chart.X.Lo);");
    EXPECT_EQ(LineWith(generic, "TPair:"),
              "// Not handled: TPair: a generic record gets a parameter only with its type arguments.");
}

// Input that would never end, or would give endless output, if it were simply followed. Each text
// must still give a finished procedure.
TEST(GenerateCorrectedCode, EndsOnHostileDeclarations) {
    // A record that holds itself, types nested past the limit, and arrays too large to write out.
    std::string deep = "type\n  TDeep = record A: ";
    // 200 nested arrays of two elements would make 2^200 values if each element were written out.
    for (int k = 0; k < 200; ++k)
        deep += "array[0..1] of ";
    deep += "Integer; end;\n";
    // The first text goes round from TA to TB and back to TA. In the last, two ranges of 10^9
    // elements hold records of 10^6 strings each, 10^24 strings in all.
    const std::string_view texts[] = {
        "type\n  TA = record B: TB; X: Integer; end;\n  TB = record A: TA; end;\n",
        deep,
        "type\n  TBig = record A: array[0..999999999] of array[0..999999999] of TBig2; end;\n"
        "  TBig2 = record S: array[0..999999] of string; end;\n",
    };
    for (std::string_view text : texts) {
        const std::string code = Corrected(text, true);
        EXPECT_TRUE(code.ends_with("end;")) << text;
        EXPECT_EQ(code, Corrected(text, true)) << "the same text gives the same code";
    }
    // The parameter A holds B, whose field A is a TA again. The path stops at this second TA, so
    // the line names A.B.A and goes no deeper.
    EXPECT_EQ(LineWith(Corrected(texts[0], false), "A.B.A"),
              "// Not handled: A.B.A: its record holds itself, which no compiler accepts");
}

// Past the room made for the code, one line names where it was cut and counts the fields after
// it, however long their paths; a variant part with no variant holds nothing and says so; a
// type that is its own type argument ends.
TEST(GenerateCorrectedCode, BoundsTheCodeAndNamesWhatItCuts) {
    // The type name of 65537 characters makes each path about 64 KB long. A read statement names
    // the record three times, so 2000 of them would take about 393 million bytes, while the limit
    // checked below comes to about 3.2 million.
    std::string wide = "type\n  T" + std::string(65536, 'x') + " = record\n";
    for (int k = 0; k < 2000; ++k)
        wide += "    F" + std::to_string(k) + ": Integer;\n";
    wide += "  end;\n";
    const std::string code = Corrected(wide, true);
    // The room, and the last value written before it ran out (its path some five times).
    EXPECT_LT(code.size(), (std::size_t{1} << 20) + 16 * wide.size() + 8 * 65536);
    const std::size_t cut = code.find("the text asks for more code than is written out for it, and for the ");
    ASSERT_NE(cut, std::string::npos);
    // The search goes on one character past the first match, so a second line with the same reason
    // would be found.
    EXPECT_EQ(code.find("the text asks for more code", cut + 1), std::string::npos) << "named once";
    // Every field is either read or counted as not handled.
    std::size_t read = 0;
    // Counts the fields that were read before the cut. The number in the note must be the rest:
    // with 10 fields read, it has to say 1990.
    for (std::size_t at = code.find(":= Ini.ReadInteger("); at != std::string::npos;
         at = code.find(":= Ini.ReadInteger(", at + 1))
        ++read;
    EXPECT_NE(code.find("; the " + std::to_string(2000 - read) + " fields marked \"Not handled\""),
              std::string::npos);

    // E and R have no T to lose, so the parameters are AE and AR. R also holds an E, which checks
    // the line for a field within a record as well as the one for a whole parameter.
    const std::string empty = Corrected("type E = record case Integer of end;\n"
                                        "R = record a: Integer; E: record case Integer of end; end;\n",
                                        true);
    EXPECT_EQ(LineWith(empty, "AR.E"), "// Nothing to store: AR.E: its record declares no fields");
    // The fragment includes "store:" because AE alone could also match the parameter in the
    // procedure's head.
    EXPECT_EQ(LineWith(empty, "store: AE"), "// Nothing to store: AE: its record declares no fields");

    // The first text is malformed, with no type keyword and a parameter list that is not closed.
    // In the others TB is an argument of its own specialization, so replacing arguments until none
    // is left would not end. Only the proper end of the code is checked.
    for (std::string_view text : {"r=l<r>;l<c=c", "type TA<T> = record end; TB = TA<TB>;",
                                  "type TA<X,Y> = record a: X; end; TB = TA<TB,TB>; TR = record f: TB; end;"})
        EXPECT_TRUE(Corrected(text, false).ends_with("end;")) << text;
}

// The sketch is sent out in pieces as it is made; a count line, known only once its elements are,
// still comes before them when they fill many pieces, in arrays within arrays too.
TEST(GenerateCorrectedCode, KeepsTheSketchInOrderWhenItIsSentInPieces) {
    // Builds the declarations and the sketch expected for them side by side, so any change to one
    // of them in the loop needs the matching change to the other.
    std::string text = "type\n  TSmall = record S: Integer; end;\n  TBig = record\n";
    std::string sketch = "{  --INI Lines--\r\n\r\n[List]\r\nItems.Count=\r\n";
    for (int k = 0; k < 6000; ++k) {
        const std::string name = "FieldWithALongName" + std::to_string(k);
        text += "    " + name + ": Integer;\n";
        sketch += "Items[0..Count-1]." + name + "=\r\n";
        // Adds an array within the array at k = 0, 1000 and so on to 5000, which spreads six inner
        // count lines over the whole sketch. Each must come right before the line of its own
        // elements.
        if (k % 1000 == 0) {
            text += "    Inner" + std::to_string(k) + ": array of TSmall;\n";
            sketch += "Items[0..Count-1].Inner" + std::to_string(k) + ".Count=\r\nItems[0..Count-1].Inner" +
                      std::to_string(k) + "[0..Count-1].S=\r\n";
        }
    }
    text += "  end;\n  TList = record Items: array of TBig; After: Integer; end;\n";
    sketch += "After=\r\n\r\n}\r\n";
    std::vector<std::size_t> pieces;
    std::string code;
    // Joins the pieces to check their order and keeps the size of each one to check that the
    // output really was split.
    GenerateCorrectedCodeTo(text, true, {}, [&](std::string_view Piece) {
        pieces.push_back(Piece.size());
        code += Piece;
    });
    // The sketch has about 257,000 bytes against the 196,608 asked for here. With a much shorter
    // one the order could come out right without any split, and the test would prove nothing.
    ASSERT_GT(sketch.size(), std::size_t{3} << 16) << "the sketch fills several pieces";
    EXPECT_EQ(code.substr(0, sketch.size()), sketch);
    EXPECT_LT(*std::max_element(pieces.begin(), pieces.end()), sketch.size()) << "no piece holds it all";
}

// A field declared under conditional directives, in any branch, is written under the same ones.
TEST(GenerateCorrectedCode, WritesConditionalFieldsUnderTheirConditions) {
    const std::string code =
        Corrected("type\n  TRec = record\n    {$IFDEF MSWINDOWS}\n    Key: Integer;\n"
                  "    {$ELSE}\n    Dir: Integer;\n    {$ENDIF}\n"
                  "    {$IF Defined(A)}{$ELSEIF Defined(B)}\n    {$IFNDEF C}\n    N: Integer;\n"
                  "    {$ENDIF}\n    {$IFEND}\n    Last: Integer;\n  end;\n",
                  true);
    // Each field gets its own block of directives, even when its neighbour shares the condition.
    // Dir keeps the IFDEF with an empty branch before the ELSE, and N keeps the empty branch for
    // A, because ELSEIF Defined(B) applies only when A is not defined. Blocks close as in the
    // source, IFNDEF with ENDIF and IF with IFEND. Last stands outside them all.
    const std::string_view expected = "    {$IFDEF MSWINDOWS}\r\n"
                                      "    Rec.Key := Ini.ReadInteger('Rec', 'Key', Rec.Key);\r\n"
                                      "    {$ENDIF}\r\n"
                                      "    {$IFDEF MSWINDOWS}\r\n"
                                      "    {$ELSE}\r\n"
                                      "    Rec.Dir := Ini.ReadInteger('Rec', 'Dir', Rec.Dir);\r\n"
                                      "    {$ENDIF}\r\n"
                                      "    {$IF Defined(A)}\r\n"
                                      "    {$ELSEIF Defined(B)}\r\n"
                                      "    {$IFNDEF C}\r\n"
                                      "    Rec.N := Ini.ReadInteger('Rec', 'N', Rec.N);\r\n"
                                      "    {$ENDIF}\r\n"
                                      "    {$IFEND}\r\n"
                                      "    Rec.Last := Ini.ReadInteger('Rec', 'Last', Rec.Last);\r\n";
    EXPECT_NE(code.find(expected), std::string::npos) << code;
}

// A strict private field is stored through the public property that reads and writes it, and
// named where no such property stands (one that reads through a method, or is itself private).
TEST(GenerateCorrectedCode, StoresStrictPrivateFieldsThroughTheirProperties) {
    // FZoom has a public property that reads and writes the field directly. Pan writes FPan but
    // reads through GetPan, and Tilt is declared in the private part, so neither can stand in for
    // its field.
    const std::string code =
        Corrected("type\n  TView = record\n  strict private\n    FZoom, FPan, FTilt: Double;\n"
                  "    function GetPan: Double;\n  public\n"
                  "    property Zoom: Double read FZoom write FZoom;\n"
                  "    property Pan: Double read GetPan write FPan;\n  private\n"
                  "    property Tilt: Double read FTilt write FTilt;\n  end;\n",
                  true);
    // The key in the file is the property's name, Zoom, and not the field's name, FZoom.
    EXPECT_EQ(LineWith(code, "View.Zoom"), "View.Zoom := ReadFloat('View', 'Zoom', View.Zoom);");
    EXPECT_EQ(
        LineWith(code, "View.FPan"),
        "// Not handled: View.FPan: it is strict private, so that no code outside the record reaches it");
    EXPECT_EQ(
        LineWith(code, "View.FTilt"),
        "// Not handled: View.FTilt: it is strict private, so that no code outside the record reaches it");
    // Zoom is left out of this count because it got a statement. The 2 properties are Pan and
    // Tilt, the method is GetPan.
    EXPECT_EQ(LineWith(code, "no statement"), "// TView: 1 method and 2 properties get no statement.");
}

// A class that holds a record does not make it a parameter beside the record that holds it.
TEST(GenerateCorrectedCode, ReachesARecordAClassHoldsThroughTheRecordsThatHoldIt) {
    // TR is held by the record TOuter and is stored as Outer.X, so it gets no parameter. TOuter is
    // held by the class TC alone, which gets no statements, so it must stay a parameter or its
    // data would not be stored at all.
    const std::string code =
        Corrected("type\n  TC = class R: TR; O: TOuter; end;\n  TR = record A: Integer; end;\n"
                  "  TOuter = record X: TR; end;\n",
                  true);
    EXPECT_EQ(LineWith(code, "procedure"),
              "procedure LoadParamFromFile(const AFileName: TFileName; var Outer: TOuter);");
    EXPECT_EQ(LineWith(code, "Outer.X.A"), "Outer.X.A := Ini.ReadInteger('Outer', 'X.A', Outer.X.A);");
}

// A record that holds itself through a dynamic array is stored by a nested procedure that calls
// itself; one that holds itself otherwise is named.
TEST(GenerateCorrectedCode, StoresRecordsThatHoldThemselvesThroughDynamicArrays) {
    const std::string load =
        Corrected("type\n  TTree = record Name: string; Kids: array of TTree; end;\n", true);
    EXPECT_EQ(LineWith(load, "procedure LoadTTree"),
              "procedure LoadTTree(var Value: TTree; const Section, Key: string);");
    // Key carries the path down through the calls. For Tree.Kids[0].Kids[1] the main procedure
    // passes 'Kids[0]', and the nested one adds '.Kids[1]', which gives the key 'Kids[0].Kids[1]'
    // in the section Tree.
    EXPECT_EQ(LineWith(load, "LoadTTree(Value.Kids"),
              "LoadTTree(Value.Kids[I2], Section, Key + '.Kids[' + IntToStr(I2) + ']');");
    EXPECT_EQ(LineWith(load, "LoadTTree(Tree.Kids"),
              "LoadTTree(Tree.Kids[I], 'Tree', 'Kids[' + IntToStr(I) + ']');");
    // Room is set by the first statement of the try part, ahead of the reads there, and not again
    // for each array.
    EXPECT_NE(load.find("  try\r\n    Room := -1;\r\n"), std::string::npos) << "the lengths share one bound";
    const std::string save =
        Corrected("type\n  TTree = record Name: string; Kids: array of TTree; end;\n", false);
    EXPECT_EQ(LineWith(save, "procedure SaveTTree"),
              "procedure SaveTTree(const Value: TTree; const Section, Key: string);");
}

// Declarations with LF or CR alone must give the same bytes as those with CR LF, so the form of
// the output does not depend on where the text came from.
TEST(GenerateCorrectedCode, GivesTheSameCodeForAnyLineBreaks) {
    const std::string crLf = Corrected("type\r\n  TRec = record\r\n    A: Integer;\r\n  end;\r\n", true);
    EXPECT_EQ(Corrected("type\n  TRec = record\n    A: Integer;\n  end;\n", true), crLf);
    EXPECT_EQ(Corrected("type\r  TRec = record\r    A: Integer;\r  end;\r", true), crLf);
    // One result is enough here, as the other two were compared with it above. The code begins
    // with "{", so at is above 0 and at - 1 stays within the string.
    for (std::size_t at = crLf.find('\n'); at != std::string::npos; at = crLf.find('\n', at + 1))
        ASSERT_EQ(crLf[at - 1], '\r');
}

} // namespace
} // namespace quorin
