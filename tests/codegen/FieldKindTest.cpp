// SPDX-License-Identifier: MIT
#include "codegen/Quorin.h"

#include <gtest/gtest.h>

#include "reference/ReferenceParamCode.h"

namespace quorin {
namespace {

// The kind depends on words found anywhere in the text, in any letter case, and not on the type as
// such. TPoint and TPrintDialog contain "int", TComponent "comp", TCursor "cur" and TUpdateStatus
// "date". A text with none of the words, such as Cardinal or Real, is a string.
TEST(GetFieldKind, FirstWordTestThatHoldsDecides) {
    const struct {
        // The text goes on past the type, with the semicolon and what follows it, and all of it
        // counts. "string; // int value" is therefore an integer: the test for "int" comes before
        // the one for "string", even though its word stands later.
        std::string_view TypeText;
        TFieldKind Kind;
    } cases[] = {
        {"Boolean;", fkBool},
        {"ByteBool;", fkBool},
        {"LongBool;", fkBool},
        {"TBoolArray;", fkBool},
        {"boolean;", fkBool},
        {"BOOLEAN;", fkBool},
        {"Integer;", fkInteger},
        {"SmallInt;", fkInteger},
        {"LongInt;", fkInteger},
        {"Int64;", fkInteger},
        {"TPoint;", fkInteger},
        {"Pointer;", fkInteger},
        {"TPrintDialog;", fkInteger},
        {"array of Integer;", fkInteger},
        {"Integer; D: string;", fkInteger},
        {"string; // int value", fkInteger},
        {"Cardinal;", fkString},
        {"Byte;", fkString},
        {"Word;", fkString},
        {"LongWord;", fkString},
        {"DWORD;", fkString},
        {"Char;", fkString},
        {"PChar;", fkString},
        {"Variant;", fkString},
        {"TColor;", fkString},
        {"TRect;", fkString},
        {"Real;", fkString},
        {"", fkString},
        {"string;", fkString},
        {"AnsiString;", fkString},
        {"ShortString;", fkString},
        {"string[20];", fkString},
        {"TStringList;", fkString},
        {"Single;", fkFloat},
        {"Double;", fkFloat},
        {"Extended;", fkFloat},
        {"Real48;", fkFloat},
        {"Comp;", fkFloat},
        {"Currency;", fkFloat},
        {"TComponent;", fkFloat},
        {"TCursor;", fkFloat},
        {"TDateTime;", fkDateTime},
        {"TDateTimeStamp;", fkDateTime},
        {"TDate;", fkDate},
        {"TUpdateStatus;", fkDate},
        {"TTime;", fkTime},
        {"TFileTime;", fkTime},
        {"TTimeStamp;", fkTime},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFieldKind(c.TypeText), c.Kind) << c.TypeText;
        // The reference is held to the same table, so that the comparison in the next test rests
        // on an implementation with known answers.
        EXPECT_EQ(reference::FieldKind(c.TypeText), c.Kind) << c.TypeText;
    }
}

// The one-pass classification against the plain ordered tests, on every text made of the words
// looked for, pieces of them and other letters, up to three parts.
TEST(GetFieldKind, AgreesWithThePlainOrderedTests) {
    // The pieces matter where they meet: "IN" before "TIME" spells INT across the join, "DATE"
    // before "TIME" makes one longer word, and "DATET" starts that word without finishing it. The
    // other letters and signs keep words apart. 19 parts in three places give 6859 texts.
    const std::string_view parts[] = {"BOOL",  "INT", "STRING", "SINGLE", "DOUBLE",  "REAL48", "EXTEND",
                                      "COMP",  "CUR", "DATE",   "TIME",   "date",    "Bo",     "IN",
                                      "DATET", "x",   ";",      " ",      "\xC3\x89"};
    for (std::string_view a : parts)
        for (std::string_view b : parts)
            for (std::string_view c : parts) {
                const std::string text = std::string(a) + std::string(b) + std::string(c);
                // ASSERT stops at the first disagreement and prints its text; one mistake in the
                // classification could otherwise fail for hundreds of combinations.
                ASSERT_EQ(GetFieldKind(text), reference::FieldKind(text)) << text;
            }
}

// Both method names are built from the same kind name, so a kind that can be read can also be
// written. The default is Pascal source text that goes into the load statement as it is.
TEST(GetIniMethodName, ReadOrWriteFollowedByTheKindsName) {
    const struct {
        TFieldKind Kind;
        std::string_view Part;
        std::string_view Default;
    } kinds[] = {
        {fkBool, "Bool", "False"}, {fkInteger, "Integer", "0"},     {fkString, "String", "''"},
        {fkFloat, "Float", "0"},   {fkDateTime, "DateTime", "Now"}, {fkDate, "Date", "Now"},
        {fkTime, "Time", "Now"},
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(GetIniMethodName(k.Kind, true), "Read" + std::string(k.Part));
        EXPECT_EQ(GetIniMethodName(k.Kind, false), "Write" + std::string(k.Part));
        EXPECT_EQ(GetDefaultValueText(k.Kind), k.Default);
    }
}

// Record and field name each appear twice in a statement: once as the variable and once, in
// quotes, as the section or key. The method follows from the kind alone.
TEST(MakeIniStatement, FillsTheLoadAndSaveTemplates) {
    EXPECT_EQ(MakeIniStatement("UIParam", "Left", fkInteger, true),
              "  UIParam.Left := Ini.ReadInteger('UIParam','Left',0);");
    EXPECT_EQ(MakeIniStatement("UIParam", "Left", fkInteger, false),
              "  Ini.WriteInteger('UIParam','Left',UIParam.Left);");
    EXPECT_EQ(MakeIniStatement("UIParam", "Date", fkDate, true),
              "  UIParam.Date := Ini.ReadDate('UIParam','Date',Now);");
    // An empty field name is not refused. It leaves "Foo." and an empty key, and the statement is
    // still produced.
    EXPECT_EQ(MakeIniStatement("Foo", "", fkInteger, true), "  Foo. := Ini.ReadInteger('Foo','',0);");
    // Names are copied as they are, quotes included; save mode never uses the default value.
    EXPECT_EQ(MakeIniStatement("O'Neil", "it's", fkString, true),
              "  O'Neil.it's := Ini.ReadString('O'Neil','it's','');");
    EXPECT_EQ(MakeIniStatement("R", "B", fkBool, false), "  Ini.WriteBool('R','B',R.B);");
}

} // namespace
} // namespace quorin
