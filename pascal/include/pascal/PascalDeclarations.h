// SPDX-License-Identifier: MIT
// The declarations of a pasted Object Pascal text as a compiler's front end reads them: the types
// it declares (with the fields of its records, objects and classes) and what every colon outside
// comments and strings belongs to. Reads type, const and var sections, record / packed record /
// object / class / interface ... end nesting, variant parts, methods, properties, visibility
// sections, generics, helpers and forward declarations. Never fails: what it cannot read it skips.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pascal/PascalNames.h"
#include "pascal/PascalTypes.h"

namespace quorin {

// A type as a declaration writes it.
struct TTypeRef {
    std::string_view Name;        // the type's name when it is written as one (last part of a dotted name)
    TTypeClass Class = tcUnknown; // the class of an inline type; for a named one, see Name
    bool Generic = false;         // a specialization (TList<Integer>)
    int Record = -1;              // an inline record, object or class: its index in Records
    // An inline enumeration, set, array or subrange, or a specialization's type arguments: its
    // index in Shapes.
    int Shape = -1;
};

// What an inline enumeration, set, array or subrange writes out beyond its class.
struct TTypeShape {
    std::vector<std::string_view> Members; // an enumeration's members, in order
    bool ExplicitValues = false;           // an enumeration that gives some member a value ("a = 3")
    TTypeRef Element;                      // the type of a set's members or of an array's elements
    std::vector<TTypeRef> Indexes;         // a static array's index types, one per dimension
    bool Dynamic = false;                  // an array without bounds ("array of")
    std::string_view Bounds;               // a static array's text between its brackets
    std::string_view Low, High;            // a subrange's bounds, as written
    std::vector<TTypeRef> Arguments;       // a specialization's type arguments ("<Integer, string>")
};

// A record, object, class or interface, named or inline.
struct TRecordDecl {
    std::string_view Name;       // empty for an inline record
    TTypeClass Class = tcRecord; // tcRecord (records and objects) or tcClass
    bool IsHelper = false;       // a record or class helper, of which no variable can be declared
    bool IsObject = false;       // an old-style object
    int Parent = -1;             // the declaration it is written inside, for inline records
    std::uint32_t Offset = 0;    // where its name (or its keyword when inline) stands
    // Members that hold no part of a value: methods (constructors and operators too), properties
    // and constants. Class variables are fields marked IsClassVariable.
    int Methods = 0, Properties = 0, Constants = 0;
};

// A variant part of a record, "case [Tag:] Type of", directly in the record or nested in a variant.
struct TVariantPart {
    int Record = 0;
    int Tag = -1;     // the tag field in Fields, or -1 for a part without one
    TTypeRef TagType; // the type the labels are of
    int Variant = -1; // the variant it is nested in, or -1
};

// One variant of a variant part: "Label, Label: (fields)".
struct TVariant {
    int Part = 0;
    std::string_view Labels; // the labels as written, before the colon
};

// One name of a field declaration; "Left, Top: Integer" gives two.
struct TFieldDecl {
    TTypeRef Type;
    int Record = 0; // the record, object or class it belongs to
    std::uint32_t NameOffset = 0;
    std::uint32_t NameLength = 0;
    std::uint32_t ColonOffset = 0;
    int NamesInDeclaration = 1; // how many names share this declaration's colon
    int FirstName = 0;          // index of the declaration's first name in Fields
    bool InVariantPart = false;
    bool IsVariantTag = false;
    bool IsStrictPrivate = false; // in a "strict private" or "strict protected" section
    bool IsClassVariable = false; // a record's "class var", shared by all its values
    int Variant = -1;             // the variant (Variants) it belongs to, or -1
};

// The fields of a text, read by index as TFieldDecl values (index: one name, in text order). Kept
// compactly, as a text may be little but field names: a declaration is kept once with the offset of
// each of its names ("a, b, c: T" as one declaration and three offsets), a name's length is read
// from the text when asked, and what a run of declarations shares (record, variant, section) once
// for the run. It grows in blocks, so no copy of it is ever made while it grows.
class TFieldTable {
public:
    // What the names of a declaration share with the declarations around it.
    struct TContext {
        int Record = 0;
        int Variant = -1;
        bool InVariantPart = false;
        bool IsVariantTag = false;
        bool IsStrictPrivate = false;
        bool IsClassVariable = false;
        bool operator==(const TContext&) const = default;
    };

    class TIterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TFieldDecl;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TFieldDecl;
        TIterator(const TFieldTable& Table, std::size_t At) : Table_(&Table), At_(At) {}
        TFieldDecl operator*() const { return (*Table_)[At_]; }
        TIterator& operator++() {
            ++At_;
            return *this;
        }
        bool operator==(const TIterator& Other) const { return At_ == Other.At_; }

    private:
        const TFieldTable* Table_;
        std::size_t At_;
    };

    explicit TFieldTable(std::string_view Text = {}) : Text_(Text) {}

    std::size_t size() const { return NameOffsets_.size(); }
    TFieldDecl operator[](std::size_t Index) const;
    // Parts of operator[]'s answer, for the loops that read every field.
    std::uint32_t NameOffset(std::size_t Name) const { return NameOffsets_[Name]; }
    std::string_view Name(std::size_t Index) const;
    std::uint32_t ColonOffset(std::size_t Name) const {
        return Declarations_[DeclarationOf(Name)].ColonOffset;
    }
    int Record(std::size_t Name) const { return Runs_[RunOf(DeclarationOf(Name))].Context.Record; }
    int FirstName(std::size_t Name) const {
        return static_cast<int>(Declarations_[DeclarationOf(Name)].FirstName);
    }
    TIterator begin() const { return {*this, 0}; }
    TIterator end() const { return {*this, size()}; }

    // Building, as the reader goes: a declaration is begun, its names added (the names of
    // declarations in its type come after them), then its colon and type are given, or it is
    // dropped when no colon follows its names.
    std::size_t BeginDeclaration(const TContext& Context); // the declaration's number
    void AddName(std::uint32_t Offset) { NameOffsets_.push_back(Offset); }
    void DropLastBegun(); // it and its names
    void Declare(std::size_t Declaration, std::uint32_t ColonOffset, const TTypeRef& Type);

private:
    // A type that is a name in the text with at most a class (most are) is kept as the name's
    // offset, length and the class; any other in OtherTypes_, its index in TypeOffset and
    // NotInText in TypeLength.
    static constexpr std::uint32_t NotInText = (1u << 24) - 1;
    struct TDeclaration {
        std::uint32_t FirstName = 0;
        std::uint32_t ColonOffset = 0;
        std::uint32_t TypeOffset = 0;
        std::uint32_t TypeLength : 24 = 0;
        std::uint32_t TypeClass : 8 = tcUnknown;
    };
    struct TRun {
        std::uint32_t FirstDeclaration = 0;
        TContext Context;
    };
    // Items in blocks that never move, so that what is held is never copied as the list grows.
    template <class T> class TBlockList {
    public:
        std::size_t size() const { return Size_; }
        bool empty() const { return Size_ == 0; }
        T& operator[](std::size_t At) { return Blocks_[At >> BlockBits][At & (BlockSize - 1)]; }
        const T& operator[](std::size_t At) const { return Blocks_[At >> BlockBits][At & (BlockSize - 1)]; }
        T& back() { return (*this)[Size_ - 1]; }
        void push_back(const T& Item) {
            if (Size_ >> BlockBits == Blocks_.size()) Blocks_.push_back(std::make_unique<T[]>(BlockSize));
            (*this)[Size_++] = Item;
        }
        void pop_back() { --Size_; }
        void Truncate(std::size_t Size) { Size_ = std::min(Size_, Size); }

    private:
        static constexpr unsigned BlockBits = 12;
        static constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;
        std::vector<std::unique_ptr<T[]>> Blocks_;
        std::size_t Size_ = 0;
    };

    std::string_view Text_;
    TBlockList<std::uint32_t> NameOffsets_;
    TBlockList<TDeclaration> Declarations_; // in the order of their first names
    TBlockList<TRun> Runs_;
    TBlockList<TTypeRef> OtherTypes_;
    // The declarations and runs last looked up, as fields are mostly read in order; a table is
    // thus not to be read from two threads at once.
    mutable std::size_t DeclarationHints_[2] = {};
    mutable std::size_t RunHints_[2] = {};

    std::size_t DeclarationOf(std::size_t Name) const; // the declaration the name belongs to
    std::size_t RunOf(std::size_t Declaration) const;  // the run the declaration belongs to
};

// What a colon belongs to.
enum TColonRole {
    crField,        // a field declaration (the tag of a variant part included)
    crVariantLabel, // "1: (...)" in a variant part
    crMember,       // a method's parameters or result, a property
    crConstant,     // a typed constant, a constant record's field
    crVariable,     // a variable declaration
    crOther,        // anywhere else (a procedural type's parameters, a routine outside any type)
};

// A colon that belongs to a declaration other than a field's (see TFieldDecl::ColonOffset for those).
struct TColon {
    std::uint32_t Offset = 0;
    TColonRole Role = crOther;
    int Record = -1; // the record, object or class it stands in, if any
};

// A declared type of any kind, with where its "=" stands.
struct TTypeDecl {
    std::string_view Name;
    std::uint32_t Offset = 0;
    std::uint32_t EqualsOffset = 0;
    TTypeRef Type;
    bool Generic = false;                     // TFoo<T> = ...
    std::vector<std::string_view> Parameters; // a generic type's parameters ("T" of "TFoo<T: record>")
    int Owner = -1; // the record, object or class it is declared in ("type" inside one), or -1
};

using TNameTable = std::unordered_map<std::string_view, int, TNameHash, TNameEqual>;

struct TPascalDeclarations {
    std::string_view Text; // what was read; the names below are views into it
    std::vector<TRecordDecl> Records;
    std::vector<TTypeShape> Shapes;
    std::vector<TVariantPart> VariantParts;
    std::vector<TVariant> Variants;
    TFieldTable Fields;                   // in text order
    std::vector<TColon> Colons;           // in text order
    std::vector<TTypeDecl> Types;         // in text order
    std::vector<std::uint32_t> Constants; // offsets of the "=" of constant declarations, in text order
    TNameTable TypeByName;                // last declaration of each name, into Types
    TNameTable EnumValues;                // names of enumeration values, into Types
    std::vector<std::pair<std::uint32_t, std::uint32_t>>
        SkippedRanges; // left out by {$IFDEF ...}, in text order
    // Where a declaration nests deeper than the reader follows (MaxNesting), at most one place
    // for each declaration at the top level; what lies deeper is skipped.
    std::vector<std::uint32_t> TooDeep;
};

// How deep types and variant parts may nest before the reader skips what lies deeper, so that
// no text can exhaust the stack.
constexpr int MaxNesting = 64;

TPascalDeclarations ReadPascalDeclarations(std::string_view Text);

// How many aliases are followed before giving up, so that a circle of them ends.
constexpr int MaxAliasSteps = 16;

// The declaration the named type comes to through its aliases ("TA = TB; TB = TC"), each name looked
// up in Declarations first, then in Others in order: the first one that is no alias of another name
// (it has a class or an inline record of its own, or names nothing or itself). Null when a name on
// the way is declared nowhere, or after MaxAliasSteps aliases; Name is then the name last reached.
const TTypeDecl* FollowAliases(std::string_view& Name, const TPascalDeclarations& Declarations,
                               std::span<const TPascalDeclarations> Others = {});

// The class of a type reference, following aliases through the text's declarations, then through
// Others' (declarations of other sources), then the library table.
TTypeClass ResolveTypeClass(const TPascalDeclarations& Declarations, const TTypeRef& Type,
                            std::span<const TPascalDeclarations> Others = {});

} // namespace quorin
