// SPDX-License-Identifier: MIT
#include "pascal/PascalDeclarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorin {
namespace {

// Feeds small Pascal texts to ReadPascalDeclarations and checks the tables it returns. Those
// tables refer to each other by index, with -1 for none: a field leads to its record, its variant
// and, through its type, to a shape that describes an inline type. Names of fields are kept as
// offsets, so this helper needs the very text that was read. The last test follows alias names
// from one declaration to the next, also into the declarations of other texts.
std::string_view FieldName(std::string_view Text, const TFieldDecl& Field) {
    return Text.substr(Field.NameOffset, Field.NameLength);
}

// The field named Name of the text's declarations.
TFieldDecl Field(std::string_view Text, const TPascalDeclarations& Declarations, std::string_view Name) {
    // Fields hands out each entry by value, so the loop takes a copy and the function returns one.
    // The first match wins, which means a test text with the same field name in two records can
    // reach just the earlier one.
    for (const TFieldDecl field : Declarations.Fields)
        if (FieldName(Text, field) == Name) return field;
    // This records a failure without stopping the test, so the caller goes on with an empty field
    // and may fail again further down.
    ADD_FAILURE() << "no field " << Name;
    return {};
}

TEST(ReadPascalDeclarations, WritesOutTheShapesOfInlineTypes) {
    const std::string_view text = "type\n"
                                  "  TMode = (mdOff, mdOn, mdAuto);\n"
                                  "  TGap = (gA = 1, gB := 5);\n"
                                  "  TRec = record\n"
                                  "    Flags: set of TMode;\n"
                                  "    Keys: array[0..7] of Word;\n"
                                  "    Grid: array[TMode, 'a'..'z'] of Byte;\n"
                                  "    Names: array of string;\n"
                                  "    Level: 1 .. MaxLevel - 1;\n"
                                  "    Day: mdOn..mdAuto;\n"
                                  "    Buf: array[0..15] of AnsiChar;\n"
                                  "  end;\n";
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    // The result is a reference into declarations.Shapes, not into the type passed in, so it stays
    // valid when the argument is a temporary from Field. A type without a shape has index -1,
    // which at() rejects with an exception.
    const auto shape = [&](const TTypeRef& Type) -> const TTypeShape& {
        return declarations.Shapes.at(Type.Shape);
    };

    const TTypeShape& mode = shape(declarations.Types.at(0).Type);
    EXPECT_EQ(mode.Members, (std::vector<std::string_view>{"mdOff", "mdOn", "mdAuto"}));
    EXPECT_FALSE(mode.ExplicitValues);
    // Types are kept in the order of the text, so 1 is TGap. Its members give their values once
    // with = and once with :=, and either way of writing belongs to the enumeration's explicit
    // values.
    EXPECT_TRUE(shape(declarations.Types.at(1).Type).ExplicitValues);

    EXPECT_EQ(shape(Field(text, declarations, "Flags").Type).Element.Name, "TMode");

    const TTypeShape& keys = shape(Field(text, declarations, "Keys").Type);
    // Bounds keeps the text between the brackets as written, while Indexes has one type for each
    // dimension. Here the single index is a subrange with a shape of its own, whose Low and High
    // are again pieces of text, not numbers.
    EXPECT_EQ(keys.Bounds, "0..7");
    ASSERT_EQ(keys.Indexes.size(), 1u);
    EXPECT_EQ(keys.Indexes[0].Class, tcOrdinal);
    EXPECT_EQ(shape(keys.Indexes[0]).Low, "0");
    EXPECT_EQ(shape(keys.Indexes[0]).High, "7");
    EXPECT_EQ(keys.Element.Name, "Word");

    const TTypeShape& grid = shape(Field(text, declarations, "Grid").Type);
    // The two kinds of index differ: TMode is known by its name alone, while 'a'..'z' is an inline
    // subrange of class tcChar with its own shape. The bounds keep their quotes.
    ASSERT_EQ(grid.Indexes.size(), 2u);
    EXPECT_EQ(grid.Indexes[0].Name, "TMode");
    EXPECT_EQ(grid.Indexes[1].Class, tcChar);
    EXPECT_EQ(shape(grid.Indexes[1]).High, "'z'");

    const TTypeShape& names = shape(Field(text, declarations, "Names").Type);
    EXPECT_TRUE(names.Dynamic);
    EXPECT_TRUE(names.Indexes.empty());
    EXPECT_EQ(names.Element.Class, tcString);

    // Binding a reference to a member of the temporary keeps the whole field alive to the end of
    // the test, so level can be used in the lines below.
    const TTypeRef& level = Field(text, declarations, "Level").Type;
    EXPECT_EQ(level.Class, tcOrdinal);
    EXPECT_EQ(shape(level).Low, "1");
    // A bound that is an expression is kept as written and not worked out, so whoever needs its
    // value has to know MaxLevel.
    EXPECT_EQ(shape(level).High, "MaxLevel - 1");
    // Both bounds are members of TMode, so the subrange is of class tcEnum, unlike Level with its
    // number as the low bound.
    EXPECT_EQ(Field(text, declarations, "Day").Type.Class, tcEnum);

    // A character buffer is read as a string, and keeps its shape.
    const TTypeRef& buffer = Field(text, declarations, "Buf").Type;
    EXPECT_EQ(buffer.Class, tcString);
    EXPECT_EQ(shape(buffer).Element.Name, "AnsiChar");
}

TEST(ReadPascalDeclarations, KnowsVariantPartsAndWhatHoldsNoValue) {
    const std::string_view text = "type\n"
                                  "  TShape = record\n"
                                  "    Name: string;\n"
                                  "    class var Count: Integer;\n"
                                  "  public\n"
                                  "    const Max = 3;\n"
                                  "    procedure Reset;\n"
                                  "    class function Make: TShape; static;\n"
                                  "    property Title: string read Name;\n"
                                  "    case Kind: TKind of\n"
                                  "      kCircle: (Radius: Double);\n"
                                  "      kRect, kSquare: (W, H: Double;\n"
                                  "        case Integer of 0: (Raw: Int64));\n"
                                  "  end;\n"
                                  "  TOld = object\n"
                                  "    X: Integer;\n"
                                  "  end;\n";
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    const TRecordDecl& shape = declarations.Records.at(0);
    // Reset and the class function Make are the two methods. Methods, properties and constants
    // hold no value in a record, so they are counted here and do not appear among the fields.
    EXPECT_EQ(shape.Methods, 2);
    EXPECT_EQ(shape.Properties, 1);
    EXPECT_EQ(shape.Constants, 1);
    EXPECT_FALSE(shape.IsObject);
    EXPECT_TRUE(declarations.Records.at(1).IsObject);

    EXPECT_TRUE(Field(text, declarations, "Count").IsClassVariable);
    EXPECT_FALSE(Field(text, declarations, "Name").IsClassVariable);
    // Radius comes after the class var line and the public section, and must not inherit the mark
    // of Count.
    EXPECT_FALSE(Field(text, declarations, "Radius").IsClassVariable);

    ASSERT_EQ(declarations.VariantParts.size(), 2u);
    const TVariantPart& outer = declarations.VariantParts[0];
    // The tag is an index into Fields, so it has to be checked before it is used. A case with a
    // named tag, as Kind: TKind, makes that tag a field; the inner case Integer of names a type
    // alone and leaves Tag at -1.
    ASSERT_GE(outer.Tag, 0);
    EXPECT_EQ(FieldName(text, declarations.Fields[outer.Tag]), "Kind");
    EXPECT_EQ(outer.TagType.Name, "TKind");
    EXPECT_EQ(outer.Variant, -1);
    const TVariantPart& inner = declarations.VariantParts[1];
    EXPECT_EQ(inner.Tag, -1);
    EXPECT_EQ(inner.TagType.Name, "Integer");

    // Each list of labels makes one variant, however many labels it has, so kRect, kSquare is a
    // single entry. Variants are numbered in the order they start in the text, across nested
    // parts: the inner part's only variant is 2.
    ASSERT_EQ(declarations.Variants.size(), 3u);
    EXPECT_EQ(declarations.Variants[0].Labels, "kCircle");
    EXPECT_EQ(declarations.Variants[1].Labels, "kRect, kSquare");
    EXPECT_EQ(declarations.Variants[2].Labels, "0");
    // The links go from the inside out: the inner part lies in variant 1, the one of kRect,
    // kSquare. A field names the innermost variant around it, so H has 1 and Raw has 2. The tag
    // Kind stands before the variants and has -1, like the plain field Name.
    EXPECT_EQ(inner.Variant, 1);
    EXPECT_EQ(Field(text, declarations, "Name").Variant, -1);
    EXPECT_EQ(Field(text, declarations, "Kind").Variant, -1);
    EXPECT_EQ(Field(text, declarations, "Radius").Variant, 0);
    EXPECT_EQ(Field(text, declarations, "H").Variant, 1);
    EXPECT_EQ(Field(text, declarations, "Raw").Variant, 2);
    EXPECT_EQ(Field(text, declarations, "X").Variant, -1);
}

// Everything the reader keeps of each field name, in one line: the compact table it is kept in
// must give back each name's own place, its declaration's colon and type, and its record's state.
std::string Describe(std::string_view Text, const TPascalDeclarations& Declarations,
                     const TFieldDecl& Field) {
    // FirstName is the index of the first name in the same declaration. For the second name in
    // Left, Top: Integer it leads back to Left, and for a name that stands first it leads to the
    // field itself.
    const TFieldDecl first = Declarations.Fields[Field.FirstName];
    std::string line(FieldName(Text, Field));
    line += " at " + std::to_string(Field.NameOffset) + ", colon " + std::to_string(Field.ColonOffset);
    line += ", " + std::to_string(Field.NamesInDeclaration) + " from " + std::string(FieldName(Text, first));
    line += ", type '" + std::string(Field.Type.Name) + "' class " + std::to_string(Field.Type.Class);
    line += Field.Type.Record >= 0 ? " inline" : "";
    line += Field.Type.Shape >= 0 ? " shape" : "";
    line += ", record " + std::to_string(Field.Record) + " variant " + std::to_string(Field.Variant);
    // One entry has to spell out std::pair, because braces alone would give the list no element
    // type. The order of the flags is fixed, and the expected lines of the test below depend on
    // it.
    for (const auto& [set, flag] : {std::pair{Field.InVariantPart, " in-variant"},
                                    {Field.IsVariantTag, " tag"},
                                    {Field.IsStrictPrivate, " strict"},
                                    {Field.IsClassVariable, " class-var"}})
        if (set) line += flag;
    return line;
}

TEST(ReadPascalDeclarations, KeepsEachNameWithItsDeclarationAndItsRecordsState) {
    // Offsets in the expected lines are counted in this text, so any change to it moves the
    // numbers after the change. For example, type and its line break take 5 bytes and the line of
    // TA 14, so Left, after 4 spaces, is at 23.
    const std::string_view text = "type\n"
                                  "  TA = record\n"
                                  "    Left, &Top: Integer;\n"
                                  "    Pos, Size: record X, Y: Word; end;\n"
                                  "    Skipped Skipped2\n"
                                  "    Name: string[40];\n"
                                  "    class var Count: TCount;\n"
                                  "  strict private\n"
                                  "    Hidden: array of Byte;\n"
                                  "  end;\n"
                                  "  TB = record\n"
                                  "    case Kind: TKind of\n"
                                  "      0: (A, B: Double);\n"
                                  "  end;\n";
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    std::vector<std::string> described;
    for (const TFieldDecl field : declarations.Fields)
        described.push_back(Describe(text, declarations, field));
    const auto type = [](std::string_view Name, TTypeClass Class) {
        return ", type '" + std::string(Name) + "' class " + std::to_string(Class);
    };
    // The reader does not look type names up: Integer, Word and TKind stay tcUnknown here, and
    // ResolveTypeClass is what finds a class for a name. Just what the syntax itself shows, such
    // as string, array or record, has a class already.
    const std::string integer = type("Integer", tcUnknown), inlineRecord = type("", tcRecord) + " inline";
    // The fields of an inline record follow the names that are declared with it: Pos and Size
    // belong to record 0, X and Y to record 1, and Name goes back to record 0. TB is therefore
    // record 2. The names Skipped and Skipped2 have no colon of their own and are passed over
    // without spoiling Name. An escaped name keeps its ampersand, in both its text and its offset.
    // Hidden shows that a new section ends class var.
    const std::vector<std::string> expected = {
        "Left at 23, colon 33, 2 from Left" + integer + ", record 0 variant -1",
        "&Top at 29, colon 33, 2 from Left" + integer + ", record 0 variant -1",
        "Pos at 48, colon 57, 2 from Pos" + inlineRecord + ", record 0 variant -1",
        "Size at 53, colon 57, 2 from Pos" + inlineRecord + ", record 0 variant -1",
        "X at 66, colon 70, 2 from X" + type("Word", tcUnknown) + ", record 1 variant -1",
        "Y at 69, colon 70, 2 from X" + type("Word", tcUnknown) + ", record 1 variant -1",
        "Name at 108, colon 112, 1 from Name" + type("string", tcString) + ", record 0 variant -1",
        "Count at 140, colon 145, 1 from Count" + type("TCount", tcUnknown) +
            ", record 0 variant -1 class-var",
        "Hidden at 176, colon 182, 1 from Hidden" + type("", tcArray) + " shape, record 0 variant -1 strict",
        "Kind at 229, colon 233, 1 from Kind" + type("TKind", tcUnknown) + ", record 2 variant -1 tag",
        "A at 254, colon 258, 2 from A" + type("Double", tcUnknown) + ", record 2 variant 0 in-variant",
        "B at 257, colon 258, 2 from A" + type("Double", tcUnknown) + ", record 2 variant 0 in-variant",
    };
    EXPECT_EQ(described, expected);
}

// Thousands of names, beyond one block of the table, read from the last to the first and then
// every seventh: each answer is found again when the names are not read in order.
TEST(ReadPascalDeclarations, FindsEachNameInAnyOrder) {
    std::string text = "type TBig = record\n";
    std::vector<std::string> names;
    std::vector<int> firstNames, counts, declarationOf;
    for (int d = 0; d < 3000; ++d) {
        // Declarations take turns with one and three names, 6000 names in all, so the place of a
        // declaration does not follow from a name's index by a plain division.
        const int count = d % 2 == 0 ? 1 : 3;
        for (int k = 0; k < count; ++k) {
            // This must run before the name is added: names.size() is then the index of this name,
            // and taking k away gives the first of its declaration. In declaration 1 the sizes are
            // 1, 2 and 3 for k of 0, 1 and 2, so each gives 1.
            firstNames.push_back(static_cast<int>(names.size()) - k);
            counts.push_back(count);
            declarationOf.push_back(d);
            // Built in place: GCC 12 warns falsely about "F" + a temporary.
            std::string name(1, 'F');
            ((name += std::to_string(d)) += '_') += std::to_string(k);
            names.push_back(name);
            text += names.back();
            text += k + 1 < count ? ", " : ": ";
        }
        // The type changes with every third declaration and the number of names with every second,
        // so a field that is matched to a neighbouring declaration is likely to show a wrong class
        // or count.
        text += d % 3 == 0 ? "Integer;\n" : "array of Word;\n";
    }
    text += "end;\n";
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    ASSERT_EQ(declarations.Fields.size(), names.size());
    std::vector<std::size_t> order;
    // The index is unsigned, so it is compared before it is lowered; a test for f >= 0 would never
    // end the loop.
    for (std::size_t f = names.size(); f-- > 0;)
        order.push_back(f);
    for (std::size_t f = 0; f < names.size(); f += 7)
        order.push_back(f);
    for (const std::size_t f : order) {
        const TFieldDecl field = declarations.Fields[f];
        ASSERT_EQ(FieldName(text, field), names[f]) << f;
        EXPECT_EQ(field.FirstName, firstNames[f]) << f;
        EXPECT_EQ(field.NamesInDeclaration, counts[f]) << f;
        EXPECT_EQ(text[field.ColonOffset], ':') << f;
        EXPECT_EQ(field.Type.Class, declarationOf[f] % 3 == 0 ? tcUnknown : tcArray) << f;
    }
}

TEST(ReadPascalDeclarations, KnowsGenericParametersTypeArgumentsAndNestedTypes) {
    // The text mixes two dialects: generic and specialize are Free Pascal's words, while TList is
    // declared generic without one. The field Broken has a list of type arguments that is never
    // closed, and the declarations after it must still be read.
    const std::string_view text = "type\n"
                                  "  generic TPair<K; V: record> = record Key: K; Value: V; end;\n"
                                  "  TList<T: class, constructor> = class end;\n"
                                  "  TRec = record\n"
                                  "    type TKind = (kA, kB);\n"
                                  "  var\n"
                                  "    Kind: TKind;\n"
                                  "    Pairs: TPair<Integer, TList<string>>;\n"
                                  "    Broken: TPair<Integer;\n"
                                  "  end;\n"
                                  "  TIntPair = specialize TPair<Integer, Word>;\n";
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    const auto type = [&](std::string_view Name) -> const TTypeDecl& {
        return declarations.Types.at(declarations.TypeByName.at(Name));
    };
    // Constraints are dropped from the parameters. In T: class, constructor the part after the
    // comma is a second constraint and not a second parameter, so just T is left.
    EXPECT_EQ(type("TPair").Parameters, (std::vector<std::string_view>{"K", "V"}));
    EXPECT_EQ(type("TList").Parameters, (std::vector<std::string_view>{"T"}));
    EXPECT_TRUE(type("TList").Generic);
    EXPECT_EQ(type("TRec").Owner, -1);
    // Owner is the index of a record and not of a type, which is why it is compared with
    // Type.Record of TRec. A type declared at the top level has -1.
    EXPECT_EQ(type("TKind").Owner, type("TRec").Type.Record);

    // Type arguments, nested ones too, and none kept from a list that does not end.
    const TTypeRef& pairs = Field(text, declarations, "Pairs").Type;
    EXPECT_TRUE(pairs.Generic);
    EXPECT_EQ(pairs.Name, "TPair");
    // The arguments are kept in the shape of the type that uses them, and an argument with
    // arguments has a shape in turn. The >> that ends Pairs closes two lists, TList's and then
    // TPair's.
    const std::vector<TTypeRef>& arguments = declarations.Shapes.at(pairs.Shape).Arguments;
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0].Name, "Integer");
    EXPECT_EQ(arguments[1].Name, "TList");
    EXPECT_EQ(declarations.Shapes.at(arguments[1].Shape).Arguments.at(0).Class, tcString);
    EXPECT_EQ(Field(text, declarations, "Broken").Type.Shape, -1);

    const TTypeRef& specialization = type("TIntPair").Type;
    EXPECT_EQ(specialization.Name, "TPair");
    EXPECT_EQ(declarations.Shapes.at(specialization.Shape).Arguments.size(), 2u);
}

TEST(FollowAliases, EndsAtTheFirstTypeThatIsNoAliasOrAtANameDeclaredNowhere) {
    const std::string_view text = "type\n"
                                  "  TA = TB; TB = TC; TC = record X: Integer; end;\n"
                                  "  TLoop1 = TLoop2; TLoop2 = TLoop1;\n"
                                  "  TSelf = type TSelf;\n"
                                  "  TOut = TElsewhere; TLib = Word;\n";
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    const std::string_view other = "type TElsewhere = (eA, eB);";
    const TPascalDeclarations others[] = {ReadPascalDeclarations(other)};
    struct Case {
        std::string_view Name;
        std::string_view Reached; // the declaration reached, empty for none
        std::string_view LastName;
        bool WithOthers = false;
    };
    // LastName is where the name stands when the search ends, whether or not a declaration was
    // reached. TOut ends at TElsewhere either way, but the declaration is found just when the
    // other text is given. In TSelf the word type makes a new type and no alias, so the search
    // stops there at once instead of going in a circle.
    const Case cases[] = {
        {"TA", "TC", "TC"},
        {"TLoop1", "", "TLoop1"}, // MaxAliasSteps is even: the circle ends where
                                  // it began
        {"TSelf", "TSelf", "TSelf"},
        {"TOut", "", "TElsewhere"},
        {"TOut", "TElsewhere", "TElsewhere", true},
        {"TLib", "", "Word"},
        {"TNothing", "", "TNothing"},
    };
    for (const Case& c : cases) {
        // FollowAliases moves the name along as it follows it, so it gets a copy and the case
        // keeps the name it began with.
        std::string_view name = c.Name;
        const TTypeDecl* reached =
            FollowAliases(name, declarations, c.WithOthers ? others : std::span<const TPascalDeclarations>{});
        EXPECT_EQ(reached ? reached->Name : std::string_view{}, c.Reached) << c.Name;
        EXPECT_EQ(name, c.LastName) << c.Name;
    }
    TTypeRef lib;
    lib.Name = "TLib";
    // Word is declared nowhere in the text, so the class comes from the built-in name that the
    // alias ends at. TOut, in contrast, needs the declarations in others to be known as an
    // enumeration.
    EXPECT_EQ(ResolveTypeClass(declarations, lib), tcOrdinal);
    TTypeRef out;
    out.Name = "TOut";
    EXPECT_EQ(ResolveTypeClass(declarations, out, others), tcEnum);
}

} // namespace
} // namespace quorin
