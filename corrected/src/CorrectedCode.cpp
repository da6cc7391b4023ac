// SPDX-License-Identifier: MIT
#include "corrected/CorrectedCode.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "KnownTypes.h"
#include "ProcedureWriter.h"
#include "pascal/PascalDeclarations.h"
#include "pascal/PascalTokenizer.h"
#include "textutil/StringList.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

bool SameName(std::string_view A, std::string_view B) {
    return TNameEqual()(A, B);
}

bool IsOneOf(std::string_view Name, std::initializer_list<std::string_view> Names) {
    return std::any_of(Names.begin(), Names.end(),
                       [Name](std::string_view name) { return SameName(Name, name); });
}

// Integers that fit in Integer are written with WriteInteger; other integers go through Int64.
bool FitsInInteger(std::string_view Name) {
    return IsOneOf(Name, {"Integer", "LongInt", "SmallInt", "ShortInt", "Byte", "Word", "Int8", "Int16",
                          "Int32", "UInt8", "UInt16"});
}

bool IsUnsigned64(std::string_view Name) {
    return IsOneOf(Name, {"QWord", "UInt64", "NativeUInt", "PtrUInt", "SizeUInt", "LargeUInt", "Word64"});
}

// Where a value stands: its designator in the code, its key, and the path a "Not handled" line
// names it by.
struct TPlace {
    std::string Code;
    TKey Key;
    std::string Path;

    // The member Name of the record that stands here.
    TPlace Member(std::string_view Name) const {
        const std::string_view bare = Name.starts_with('&') ? Name.substr(1) : Name;
        std::string dotted(".");
        dotted += bare;
        return {Code + "." + std::string(Name), Key.Plus(Key.Code.empty() ? bare : std::string_view(dotted)),
                Path + dotted};
    }
};

// Walks the records the text declares and writes the statements for their fields.
class TCorrector {
public:
    TCorrector(bool LoadMode, const TPascalDeclarations& Declarations, const TKnownTypes& Types,
               std::size_t TextSize)
        : LoadMode_(LoadMode), D_(Declarations), Types_(Types), W_(LoadMode, TextSize),
          Budget_((std::size_t{1} << 20) + 16 * TextSize) {
        // The procedure's own names keep clear of the text's types and enumeration members.
        for (const TTypeDecl& type : Declarations.Types)
            W_.Reserve(type.Name);
        for (const auto& [member, type] : Declarations.EnumValues)
            W_.Reserve(member);
    }

    std::string Run();

private:
    struct TParameter {
        std::string Name;
        std::string TypeName;
        int Record;
        const TGenericScope* Scope; // the type arguments of a specialization
    };

    // Where each record's members stand in one declarations table, so that writing a record looks
    // at its own members only.
    struct TMembers {
        std::vector<std::vector<int>> Fields;   // by record: its fields, in text order
        std::vector<std::vector<int>> Parts;    // by record: its variant parts, nested ones too
        std::vector<std::vector<int>> Variants; // by variant part: its variants
    };

    bool LoadMode_;
    const TPascalDeclarations& D_;
    std::map<const TPascalDeclarations*, TMembers> Members_; // made on first use
    const TKnownTypes& Types_;
    TProcedureWriter W_;
    std::vector<TParameter> Parameters_;
    int Depth_ = 0;
    // The records being written, with the type arguments of a generic one.
    std::vector<std::tuple<const TPascalDeclarations*, int, const TGenericScope*>> Open_;
    int Loops_ = 0; // array loops open around the value being written

    std::string LoopLetter() const {
        if (Loops_ < 6) return std::string(1, "IJKLMN"[Loops_]);
        std::string letter(1, 'I');
        letter += std::to_string(Loops_ + 1);
        return letter;
    }
    // The most code written out, so that no text asks for endless code: records nested and
    // repeated can ask for far more than any real one does.
    std::size_t Budget_;
    bool CutNamed_ = false; // the value where the budget ran out is named

    static std::string_view FieldName(const TPascalDeclarations& In, const TFieldDecl& Field) {
        return In.Text.substr(Field.NameOffset, Field.NameLength);
    }

    const TMembers& Members(const TPascalDeclarations& In);
    bool HoldsValues(const TPascalDeclarations& In, int Record); // fields or variant parts
    void ChooseParameters();
    void WriteCounts(const TParameter& Parameter);
    // Scope gives the type arguments of a record that is a generic type's specialization.
    void WriteRecord(const TPascalDeclarations& In, int Record, const TGenericScope* Scope,
                     const TPlace& Place, int Indent);
    void WriteFields(const TPascalDeclarations& In, int Record, int Variant, const TGenericScope* Scope,
                     const TPlace& Place, int Indent);
    void WriteVariantPart(const TPascalDeclarations& In, int Part, const TGenericScope* Scope,
                          const TPlace& Place, int Indent);
    void NotHandledVariants(const TPascalDeclarations& In, int Part, const TPlace& Place, int Indent);
    void WriteValue(const TResolvedType& Type, const TPlace& Place, int Indent);
    void WriteOrdinal(const TResolvedType& Type, const TPlace& Place, int Indent);
    void WriteEnum(const TResolvedType& Type, const TPlace& Place, int Indent);
    void WriteChar(const TResolvedType& Type, const TPlace& Place, int Indent);
    void WriteFloat(const TResolvedType& Type, const TPlace& Place, int Indent);
    void WriteGuid(const TPlace& Place, int Indent);
    void WriteSet(const TResolvedType& Type, const TPlace& Place, int Indent);
    void WriteArray(const TResolvedType& Type, const TPlace& Place, int Indent);

    void NotHandled(const TPlace& Place, std::string_view Reason, int Indent) {
        W_.NotHandled(Indent, Place.Path, Reason);
    }

    // The enumeration members a type writes out: none for a library type, whose members may differ
    // between compilers.
    const TTypeShape* KnownShape(const TResolvedType& Type) const {
        if (Type.Library || Type.Ref.Shape < 0) return nullptr;
        return &Type.Declarations->Shapes[Type.Ref.Shape];
    }

    // Whether an enumeration keeps its names at run time: a named type without values of its own.
    bool HasTypeInfo(const TResolvedType& Type) const {
        const TTypeShape* shape = KnownShape(Type);
        return !Type.Base.empty() && (!shape || !shape->ExplicitValues);
    }

    // The enumeration a subrange of its members ("mdOn..mdAuto") is taken from.
    TResolvedType SubrangeBase(const TResolvedType& Type) const;

    // The loop variable for an index of the type, and its text in a key.
    struct TLoop {
        std::string Variable;
        std::string KeyText;
    };
    bool LoopOver(const TResolvedType& Index, TLoop& Loop);
};

void TCorrector::ChooseParameters() {
    // The records each record holds: those its fields have as their type, directly or as the
    // elements of an array, and its inline records.
    std::vector<std::vector<int>> holds(D_.Records.size());
    std::vector<bool> held(D_.Records.size(), false);
    TNameTable fieldTypeNames; // the names fields give as their types
    for (std::size_t r = 0; r < D_.Records.size(); ++r)
        if (D_.Records[r].Parent >= 0) holds[D_.Records[r].Parent].push_back(static_cast<int>(r));
    const bool specializations = std::any_of(D_.Types.begin(), D_.Types.end(), [](const TTypeDecl& Type) {
        return Type.Type.Generic && Type.Type.Class == tcUnknown;
    });
    for (const TFieldDecl& field : D_.Fields) {
        if (specializations) fieldTypeNames.emplace(field.Type.Name, 0);
        TResolvedType type = Types_.Resolve(field.Type, D_);
        for (int depth = 0; depth < MaxNesting; ++depth) {
            if (type.Declarations == &D_ && type.Ref.Record >= 0 && type.Ref.Record != field.Record) {
                holds[field.Record].push_back(type.Ref.Record);
                held[type.Ref.Record] = true;
            }
            if (type.Ref.Class != tcArray || type.Ref.Shape < 0) break;
            type = Types_.Resolve(type.Declarations->Shapes[type.Ref.Shape].Element, *type.Declarations);
        }
    }
    std::vector<bool> reached(D_.Records.size(), false);
    auto reach = [&](int Record) {
        std::vector<int> stack{Record};
        while (!stack.empty()) {
            const int record = stack.back();
            stack.pop_back();
            if (reached[record]) continue;
            reached[record] = true;
            stack.insert(stack.end(), holds[record].begin(), holds[record].end());
        }
    };
    auto add = [&](const TTypeDecl& Type, int Record, const TGenericScope* Scope) {
        std::string name(Type.Name);
        if (name.size() > 1 && name.front() == 'T') name.erase(0, 1);
        // A name the text takes (the type's own, for "tFoo"), or that is no identifier, gets a prefix.
        if (!IsIdentifierText(name) || W_.IsTaken(name)) name = "A" + name;
        Parameters_.push_back({W_.Unique(name), QualifiedName(D_, Type), Record, Scope});
        reach(Record);
    };
    // Records that no other record holds; then, for records that only hold each other, the
    // first of each such group, so that every record is written.
    std::vector<int> others;
    for (std::size_t t = 0; t < D_.Types.size(); ++t) {
        const TTypeDecl& type = D_.Types[t];
        // The last declaration of a name is the one a parameter's type names.
        if (D_.TypeByName.at(type.Name) != static_cast<int>(t)) continue;
        int record = type.Type.Record;
        const TGenericScope* scope = nullptr;
        if (type.Type.Generic && type.Type.Class == tcUnknown) {
            // A specialization of a generic record: "TIntRange = specialize TRange<Integer>".
            TTypeRef named;
            named.Name = type.Name;
            const TResolvedType resolved = Types_.Resolve(named, D_);
            if (resolved.Ref.Class != tcRecord || resolved.Ref.Record < 0 || resolved.Generic ||
                resolved.Declarations != &D_ || fieldTypeNames.count(type.Name))
                continue;
            record = resolved.Ref.Record;
            scope = resolved.Scope;
        } else if (record < 0 || type.Type.Class != tcRecord || D_.Records[record].IsHelper) {
            continue;
        } else if (held[record]) {
            others.push_back(static_cast<int>(t));
            continue;
        }
        if (D_.Records[record].IsObject) {
            W_.Note(std::string(type.Name) + " is an old-style object, not a record: it gets no parameter.");
            continue;
        }
        if (type.Generic) {
            W_.Note("Not handled: " + std::string(type.Name) +
                    ": a generic record gets a parameter only with its type arguments.");
            continue;
        }
        add(type, record, scope);
    }
    for (const int t : others) {
        const TTypeDecl& type = D_.Types[t];
        if (!reached[type.Type.Record] && !type.Generic && !D_.Records[type.Type.Record].IsObject)
            add(type, type.Type.Record, nullptr);
    }
    for (const TTypeDecl& type : D_.Types) {
        if (type.Type.Class == tcClass && type.Type.Record >= 0 &&
            UpperCase(type.Name).find("RECORD") != std::string::npos)
            W_.Note(std::string(type.Name) + " is a class, not a record: it gets no statement.");
    }
}

// One comment line that counts the record's members that hold no value.
void TCorrector::WriteCounts(const TParameter& Parameter) {
    const TRecordDecl& record = D_.Records[Parameter.Record];
    int classVariables = 0;
    for (const int field : Members(D_).Fields[Parameter.Record])
        classVariables += D_.Fields[field].IsClassVariable;
    std::vector<std::string> counts;
    auto count = [&](int Number, std::string_view One, std::string_view Many) {
        if (Number > 0)
            counts.push_back(std::to_string(Number) + " " + std::string(Number == 1 ? One : Many));
    };
    count(record.Methods, "method", "methods");
    count(record.Properties, "property", "properties");
    count(record.Constants, "constant", "constants");
    count(classVariables, "class variable", "class variables");
    if (counts.empty()) return;
    std::string list;
    for (std::size_t k = 0; k < counts.size(); ++k)
        list += (k == 0 ? "" : k + 1 == counts.size() ? " and " : ", ") + counts[k];
    const int total = record.Methods + record.Properties + record.Constants + classVariables;
    W_.Line(2, "// " + Parameter.TypeName + ": " + list + (total == 1 ? " gets" : " get") + " no statement.");
}

std::string TCorrector::Run() {
    ChooseParameters();
    for (const TParameter& parameter : Parameters_) {
        W_.BeginSection(parameter.Name);
        WriteCounts(parameter);
        Open_.assign(1, {&D_, parameter.Record, parameter.Scope});
        WriteRecord(D_, parameter.Record, parameter.Scope, {parameter.Name, {}, parameter.Name}, 2);
    }
    std::vector<std::string> parameters;
    for (const TParameter& parameter : Parameters_)
        parameters.push_back(std::string(LoadMode_ ? "var " : "const ") + parameter.Name + ": " +
                             parameter.TypeName);
    return W_.Text(parameters);
}

bool TCorrector::HoldsValues(const TPascalDeclarations& In, int Record) {
    const TMembers& members = Members(In);
    return !members.Parts[Record].empty() ||
           std::any_of(members.Fields[Record].begin(), members.Fields[Record].end(),
                       [&](int Field) { return !In.Fields[Field].IsClassVariable; });
}

const TCorrector::TMembers& TCorrector::Members(const TPascalDeclarations& In) {
    auto [found, added] = Members_.try_emplace(&In);
    TMembers& members = found->second;
    if (added) {
        members.Fields.resize(In.Records.size());
        members.Parts.resize(In.Records.size());
        members.Variants.resize(In.VariantParts.size());
        for (std::size_t f = 0; f < In.Fields.size(); ++f)
            members.Fields[In.Fields[f].Record].push_back(static_cast<int>(f));
        for (std::size_t p = 0; p < In.VariantParts.size(); ++p)
            members.Parts[In.VariantParts[p].Record].push_back(static_cast<int>(p));
        for (std::size_t v = 0; v < In.Variants.size(); ++v)
            members.Variants[In.Variants[v].Part].push_back(static_cast<int>(v));
    }
    return members;
}

void TCorrector::WriteRecord(const TPascalDeclarations& In, int Record, const TGenericScope* Scope,
                             const TPlace& Place, int Indent) {
    WriteFields(In, Record, -1, Scope, Place, Indent);
    for (const int part : Members(In).Parts[Record])
        if (In.VariantParts[part].Variant < 0) WriteVariantPart(In, part, Scope, Place, Indent);
}

// The fields of Record outside any variant (Variant -1), or those of one variant.
void TCorrector::WriteFields(const TPascalDeclarations& In, int Record, int Variant,
                             const TGenericScope* Scope, const TPlace& Place, int Indent) {
    for (const int f : Members(In).Fields[Record]) {
        const TFieldDecl& field = In.Fields[f];
        if (field.Variant != Variant || field.IsClassVariable) continue;
        const TPlace place = Place.Member(FieldName(In, field));
        if (field.IsStrictPrivate)
            NotHandled(place, "it is strict private, so that no code outside the record reaches it", Indent);
        else
            WriteValue(Types_.Resolve(field.Type, In, Scope), place, Indent);
    }
}

// A variant part with a tag: the variant the tag names, written after the tag itself.
void TCorrector::WriteVariantPart(const TPascalDeclarations& In, int Part, const TGenericScope* Scope,
                                  const TPlace& Place, int Indent) {
    const TVariantPart& part = In.VariantParts[Part];
    if (part.Tag < 0) return NotHandledVariants(In, Part, Place, Indent);
    W_.Line(Indent, "case " + Place.Code + "." + std::string(FieldName(In, In.Fields[part.Tag])) + " of");
    for (const int variant : Members(In).Variants[Part]) {
        W_.Line(Indent + 1, std::string(In.Variants[variant].Labels) + ":");
        W_.Line(Indent + 2, "begin");
        WriteFields(In, part.Record, variant, Scope, Place, Indent + 3);
        for (const int nested : Members(In).Parts[part.Record])
            if (In.VariantParts[nested].Variant == variant)
                WriteVariantPart(In, nested, Scope, Place, Indent + 3);
        W_.Line(Indent + 2, "end;");
    }
    W_.Line(Indent, "end;");
}

// The fields of a variant part without a tag, and of the parts nested in it: nothing tells which
// of its variants holds a value.
void TCorrector::NotHandledVariants(const TPascalDeclarations& In, int Part, const TPlace& Place,
                                    int Indent) {
    const int record = In.VariantParts[Part].Record;
    for (const int variant : Members(In).Variants[Part]) {
        for (const int f : Members(In).Fields[record])
            if (In.Fields[f].Variant == variant)
                NotHandled(
                    Place.Member(FieldName(In, In.Fields[f])),
                    "it is in a variant part without a tag field, so that nothing tells which variant holds "
                    "a value; give the part a tag",
                    Indent);
        for (const int nested : Members(In).Parts[record])
            if (In.VariantParts[nested].Variant == variant) NotHandledVariants(In, nested, Place, Indent);
    }
}

TResolvedType TCorrector::SubrangeBase(const TResolvedType& Type) const {
    const TTypeShape* shape = KnownShape(Type);
    const TPascalDeclarations* in = nullptr;
    const TTypeDecl* type = shape ? Types_.EnumOfMember(shape->Low, in) : nullptr;
    if (!type) return Type;
    TTypeRef ref;
    ref.Name = type->Name;
    return Types_.Resolve(ref, *in);
}

void TCorrector::WriteValue(const TResolvedType& Type, const TPlace& Place, int Indent) {
    if (Depth_ >= MaxNesting)
        return NotHandled(Place, "its type nests more than " + std::to_string(MaxNesting) + " levels deep",
                          Indent);
    if (W_.Written() > Budget_) {
        // Each field of a parameter is named, and the place where the code was cut short.
        if (Depth_ == 0 || !CutNamed_)
            NotHandled(Place, "the text asks for more code than is written out for it", Indent);
        CutNamed_ = true;
        return;
    }
    if (Type.Generic)
        return NotHandled(Place, "its type is generic, and its parts are known only with its type arguments",
                          Indent);
    ++Depth_;
    switch (Type.Ref.Class) {
    case tcString:
        // A static array of characters passes for a string, but may hold line breaks and #0, and
        // need not end in one: it is stored character by character.
        if (Type.Ref.Shape >= 0 && !Type.Declarations->Shapes[Type.Ref.Shape].Indexes.empty())
            WriteArray(Type, Place, Indent);
        else
            W_.Value(Place.Key, Place.Code, Indent, "ReadString", "WriteString");
        break;
    case tcBoolean:
        W_.Value(Place.Key, Place.Code, Indent, "ReadBool", "WriteBool");
        break;
    case tcOrdinal:
    case tcInt64:
        WriteOrdinal(Type, Place, Indent);
        break;
    case tcEnum:
        WriteEnum(Type, Place, Indent);
        break;
    case tcChar:
        WriteChar(Type, Place, Indent);
        break;
    case tcFloat:
    case tcDateTime:
    case tcDate:
    case tcTime:
        WriteFloat(Type, Place, Indent);
        break;
    case tcSet:
        WriteSet(Type, Place, Indent);
        break;
    case tcArray:
        WriteArray(Type, Place, Indent);
        break;
    case tcRecord:
        if (SameName(Type.Base, "TGUID"))
            WriteGuid(Place, Indent);
        else if (Type.Ref.Record < 0)
            NotHandled(Place,
                       Type.Base + " is a record whose fields are not known here; declare it in the text, "
                                   "or give the source that declares it",
                       Indent);
        else if (Type.Declarations->Records[Type.Ref.Record].IsObject)
            NotHandled(Place, "it is an old-style object, whose fields are not stored", Indent);
        else if (std::count(Open_.begin(), Open_.end(),
                            std::tuple(Type.Declarations, Type.Ref.Record, Type.Scope)))
            NotHandled(Place, "its record holds itself, which no compiler accepts", Indent);
        else if (!HoldsValues(*Type.Declarations, Type.Ref.Record))
            W_.Line(Indent, "// Nothing to store: " + Place.Path + ": its record declares no fields");
        else {
            Open_.emplace_back(Type.Declarations, Type.Ref.Record, Type.Scope);
            WriteRecord(*Type.Declarations, Type.Ref.Record, Type.Scope, Place, Indent);
            Open_.pop_back();
        }
        break;
    case tcReal48:
        NotHandled(Place, "Real48 is a six-byte real that no INI method reads; declare it as Double", Indent);
        break;
    case tcVariant:
        NotHandled(Place, "a variant may hold a value of any type; declare it with the type it holds",
                   Indent);
        break;
    case tcClass:
        NotHandled(Place, "it refers to an object; store the object's contents with code of your own",
                   Indent);
        break;
    case tcPointer:
    case tcPChar:
        NotHandled(Place, "it is a pointer; store the data it refers to instead", Indent);
        break;
    case tcProcedure:
        NotHandled(Place, "it refers to code, which an INI file cannot hold", Indent);
        break;
    case tcFile:
        NotHandled(Place, "it is a file; store the file's name instead", Indent);
        break;
    case tcUnknown:
    case tcCount:
        NotHandled(Place,
                   Type.Base.empty()
                       ? std::string("its type cannot be read")
                       : Type.Base + " is declared outside this text; give the source that declares it",
                   Indent);
        break;
    }
    --Depth_;
}

void TCorrector::WriteOrdinal(const TResolvedType& Type, const TPlace& Place, int Indent) {
    const std::string& v = Place.Code;
    const bool unsigned64 = Type.Ref.Class == tcInt64 && IsUnsigned64(Type.Base);
    const std::string& cast = Type.Name;
    W_.Sketch(Place.Key);
    if (!LoadMode_) {
        if (unsigned64)
            W_.Write(Indent, "WriteInt64", Place.Key, "Int64(" + v + ")");
        else
            W_.Write(Indent, FitsInInteger(Type.Base) ? "WriteInteger" : "WriteInt64", Place.Key, v);
        return;
    }
    if (Type.Ref.Class == tcInt64 && !unsigned64) {
        W_.Read(Indent, v, "ReadInt64", Place.Key, v);
    } else if (unsigned64) {
        W_.Line(Indent,
                v + " := " + cast + "(Ini.ReadInt64(" + W_.Arguments(Place.Key) + ", Int64(" + v + ")));");
    } else if (SameName(Type.Base, "Integer") || SameName(Type.Base, "LongInt")) {
        W_.Read(Indent, v, "ReadInteger", Place.Key, v);
    } else {
        const std::string read =
            W_.ReadRange() + "(" + W_.Arguments(Place.Key) + ", " + v + ", Low(" + v + "), High(" + v + "))";
        W_.Line(Indent, v + " := " + (cast.empty() ? read : cast + "(" + read + ")") + ";");
    }
}

void TCorrector::WriteEnum(const TResolvedType& Type, const TPlace& Place, int Indent) {
    const std::string& v = Place.Code;
    const TTypeShape* shape = KnownShape(Type);
    TResolvedType enumeration = Type;
    if (shape && shape->Members.empty() && !shape->Low.empty()) {
        enumeration = SubrangeBase(Type);
        shape = KnownShape(enumeration);
    }
    if (HasTypeInfo(enumeration)) {
        W_.Sketch(Place.Key);
        const std::string info = "TypeInfo(" + enumeration.Base + ")";
        W_.Units.insert("TypInfo");
        if (!LoadMode_)
            return W_.Write(Indent, "WriteString", Place.Key, "GetEnumName(" + info + ", Ord(" + v + "))");
        const std::string cast(Type.Name.empty() ? enumeration.Base : Type.Name);
        W_.Line(Indent, v + " := " + cast + "(" + W_.ReadEnum() + "(" + W_.Arguments(Place.Key) + ", " +
                            info + ", Ord(" + v + "), Ord(Low(" + v + ")), Ord(High(" + v + "))));");
        return;
    }
    if (!shape || shape->Members.empty())
        return NotHandled(Place, "the members of its enumeration are not known here; declare it in the text",
                          Indent);
    // The members written out, for an enumeration that keeps no names at run time.
    W_.Sketch(Place.Key);
    const std::string text = W_.TextVariable();
    if (LoadMode_) {
        W_.Line(Indent, text + " := Ini.ReadString(" + W_.Arguments(Place.Key) + ", '');");
        for (std::size_t k = 0; k < shape->Members.size(); ++k) {
            const std::string_view member = shape->Members[k];
            W_.Line(Indent, std::string(k == 0 ? "if " : "else if ") + "SameText(" + text + ", " +
                                Literal(member) + ") then");
            W_.Line(Indent + 1, v + " := " + enumeration.MemberPrefix + std::string(member) +
                                    (k + 1 == shape->Members.size() ? ";" : ""));
        }
        return;
    }
    W_.Line(Indent, "case " + v + " of");
    for (std::string_view member : shape->Members)
        W_.Line(Indent + 1, enumeration.MemberPrefix + std::string(member) + ": " + text +
                                " := " + Literal(member) + ";");
    W_.Line(Indent, "else");
    W_.Line(Indent + 1, text + " := IntToStr(Ord(" + v + "));");
    W_.Line(Indent, "end;");
    W_.Write(Indent, "WriteString", Place.Key, text);
}

void TCorrector::WriteChar(const TResolvedType& Type, const TPlace& Place, int Indent) {
    const std::string& v = Place.Code;
    W_.Sketch(Place.Key);
    if (!LoadMode_) return W_.Write(Indent, "WriteString", Place.Key, W_.CharText() + "(Ord(" + v + "))");
    // A character subrange without a name takes the value as a Char.
    const std::string cast(Type.Name.empty() ? std::string_view("Char") : Type.Name);
    W_.Line(Indent, v + " := " + cast + "(" + W_.ReadChar() + "(" + W_.Arguments(Place.Key) + ", Ord(" + v +
                        "), Ord(Low(" + v + ")), Ord(High(" + v + "))));");
}

void TCorrector::WriteFloat(const TResolvedType& Type, const TPlace& Place, int Indent) {
    const std::string& v = Place.Code;
    W_.Sketch(Place.Key);
    switch (Type.Ref.Class) {
    case tcDateTime:
    case tcDate:
    case tcTime: {
        const bool date = Type.Ref.Class != tcTime;
        const bool time = Type.Ref.Class != tcDate;
        if (!LoadMode_)
            return W_.Write(Indent, "WriteString", Place.Key,
                            W_.DateTimeText() + "(" + v + ", " + (date ? "True" : "False") + ", " +
                                (time ? "True" : "False") + ")");
        return W_.Line(Indent, v + " := " + W_.ReadDateTime() + "(" + W_.Arguments(Place.Key) + ", " + v +
                                   ", " + (date ? "True" : "False") + ", " + (time ? "True" : "False") +
                                   ");");
    }
    default:
        break;
    }
    if (SameName(Type.Base, "Comp")) {
        // A Comp holds a 64-bit integer.
        if (!LoadMode_) return W_.Write(Indent, "WriteInt64", Place.Key, "Trunc(" + v + ")");
        return W_.Line(Indent, v + " := Ini.ReadInt64(" + W_.Arguments(Place.Key) + ", Trunc(" + v + "));");
    }
    if (SameName(Type.Base, "Currency")) {
        if (!LoadMode_) return W_.Write(Indent, "WriteString", Place.Key, W_.CurrencyText() + "(" + v + ")");
        return W_.Read(Indent, v, W_.ReadCurrency(), Place.Key, v, false);
    }
    // Single and Double go out with the digits that bring them back; wider types through Str.
    if (IsOneOf(Type.Base, {"Single", "Double", "Real"})) {
        const std::string digits = SameName(Type.Base, "Single") ? "9" : "17";
        if (!LoadMode_)
            return W_.Write(Indent, "WriteString", Place.Key, W_.FloatText() + "(" + v + ", " + digits + ")");
        return W_.Read(Indent, v, W_.ReadFloat(), Place.Key, v, false);
    }
    if (!LoadMode_) return W_.Write(Indent, "WriteString", Place.Key, W_.ExtendedText() + "(" + v + ")");
    W_.Read(Indent, v, W_.ReadExtended(), Place.Key, v, false);
}

void TCorrector::WriteGuid(const TPlace& Place, int Indent) {
    W_.Sketch(Place.Key);
    if (!LoadMode_) return W_.Write(Indent, "WriteString", Place.Key, "GUIDToString(" + Place.Code + ")");
    W_.Read(Indent, Place.Code, W_.ReadGuid(), Place.Key, Place.Code, false);
}

void TCorrector::WriteSet(const TResolvedType& Type, const TPlace& Place, int Indent) {
    const std::string& v = Place.Code;
    if (Type.Ref.Shape < 0)
        return NotHandled(
            Place, "the type of its set's members is not known here; declare the set in the text", Indent);
    TResolvedType element =
        Types_.Resolve(Type.Declarations->Shapes[Type.Ref.Shape].Element, *Type.Declarations, Type.Scope);
    const TTypeShape* shape = KnownShape(element);
    if (element.Ref.Class == tcEnum && shape && shape->Members.empty() && !shape->Low.empty()) {
        element = SubrangeBase(element);
        shape = KnownShape(element);
    }
    const std::string text = W_.TextVariable();
    // Members by name: written out when the text lists them, else through a loop over the type.
    const bool members = element.Ref.Class == tcEnum && shape && !shape->Members.empty();
    std::string loop;
    std::string memberText;
    std::string low = "Low(" + element.Base + ")";
    std::string high = "High(" + element.Base + ")";
    if (!members) {
        const bool ordinal =
            element.Ref.Class == tcOrdinal || element.Ref.Class == tcChar || element.Ref.Class == tcEnum;
        // A subrange of integers without a name ("set of 1..7") is counted between its bounds.
        const bool integers = element.Ref.Class == tcOrdinal && element.Base.empty() && shape &&
                              !shape->Low.empty() && !shape->High.empty();
        if (!ordinal || (element.Base.empty() && !integers))
            return NotHandled(Place,
                              "the members of its set are not known here; declare the set's type in the text",
                              Indent);
        if (integers) {
            low = shape->Low;
            high = shape->High;
        }
        loop = W_.Local("Member", integers ? std::string_view("Integer") : std::string_view(element.Base));
        if (element.Ref.Class == tcEnum && HasTypeInfo(element)) {
            W_.Units.insert("TypInfo");
            memberText = "GetEnumName(TypeInfo(" + element.Base + "), Ord(" + loop + "))";
        } else {
            memberText = "IntToStr(Ord(" + loop + "))";
        }
    }
    W_.Sketch(Place.Key);
    if (!LoadMode_) {
        W_.Line(Indent, text + " := '';");
        if (members) {
            for (std::string_view member : shape->Members)
                W_.Line(Indent, "if " + element.MemberPrefix + std::string(member) + " in " + v + " then " +
                                    text + " := " + text + " + '," + std::string(member) + "';");
        } else {
            W_.Line(Indent, "for " + loop + " := " + low + " to " + high + " do");
            W_.Line(Indent + 1, "if " + loop + " in " + v + " then " + text + " := " + text + " + ',' + " +
                                    memberText + ";");
        }
        W_.Write(Indent, "WriteString", Place.Key, "Copy(" + text + ", 2, MaxInt)");
        return;
    }
    // Names are matched without regard to case or blanks, between commas.
    W_.Line(Indent, "if Ini.ValueExists(" + W_.Arguments(Place.Key) + ") then");
    W_.Line(Indent, "begin");
    W_.Line(Indent + 1, text + " := ',' + UpperCase(StringReplace(Ini.ReadString(" + W_.Arguments(Place.Key) +
                            ", ''), ' ', '', [rfReplaceAll])) + ',';");
    W_.Line(Indent + 1, v + " := [];");
    if (members) {
        for (std::string_view member : shape->Members)
            W_.Line(Indent + 1, "if Pos('," + UpperCase(member) + ",', " + text + ") > 0 then Include(" + v +
                                    ", " + element.MemberPrefix + std::string(member) + ");");
    } else {
        W_.Line(Indent + 1, "for " + loop + " := " + low + " to " + high + " do");
        W_.Line(Indent + 2, "if Pos(',' + UpperCase(" + memberText + ") + ',', " + text +
                                ") > 0 then Include(" + v + ", " + loop + ");");
    }
    W_.Line(Indent, "end;");
}

// The loop variable for one index of an array, and how a key shows the index. Loops are counted
// with I, J, K and on by depth, with a variable of each type the indexes have.
bool TCorrector::LoopOver(const TResolvedType& Index, TLoop& Loop) {
    auto variable = [&](std::string_view Type) {
        std::string purpose = LoopLetter();
        if (!SameName(Type, "Integer"))
            purpose += Type.size() > 1 && Type.front() == 'T' ? Type.substr(1) : Type;
        return W_.Local(purpose, Type);
    };
    switch (Index.Ref.Class) {
    case tcOrdinal:
    case tcInt64:
        // A subrange of integers is counted with an Integer; a named ordinal type with its own.
        Loop.Variable = variable(Index.Base.empty() ? std::string_view("Integer") : Index.Name);
        Loop.KeyText = "IntToStr(" + Loop.Variable + ")";
        return true;
    case tcChar:
    case tcBoolean:
        Loop.Variable = variable(Index.Base.empty() ? std::string_view("Char") : Index.Name);
        Loop.KeyText = "IntToStr(Ord(" + Loop.Variable + "))";
        return true;
    case tcEnum: {
        const TResolvedType enumeration =
            KnownShape(Index) && KnownShape(Index)->Members.empty() ? SubrangeBase(Index) : Index;
        if (enumeration.Base.empty()) return false;
        Loop.Variable = variable(enumeration.Base);
        if (HasTypeInfo(enumeration)) {
            W_.Units.insert("TypInfo");
            Loop.KeyText = "GetEnumName(TypeInfo(" + enumeration.Base + "), Ord(" + Loop.Variable + "))";
        } else {
            Loop.KeyText = "IntToStr(Ord(" + Loop.Variable + "))";
        }
        return true;
    }
    default:
        return false;
    }
}

void TCorrector::WriteArray(const TResolvedType& Type, const TPlace& Place, int Indent) {
    if (Type.Ref.Shape < 0)
        return NotHandled(Place, Type.Base + " is an array whose elements are not known here", Indent);
    const TTypeShape& shape = Type.Declarations->Shapes[Type.Ref.Shape];
    const TResolvedType element = Types_.Resolve(shape.Element, *Type.Declarations, Type.Scope);
    std::string designator = Place.Code;
    TKey key = Place.Key;
    std::vector<std::string> heads;
    if (shape.Dynamic) {
        // The length first (written once the elements are known to be written), then the elements
        // from 0.
        const std::string variable = W_.Local(LoopLetter(), "Integer");
        ++Loops_;
        heads.push_back("for " + variable + " := 0 to High(" + designator + ") do");
        key = key.PlusExpression("'[' + IntToStr(" + variable + ") + ']'", "[0..Count-1]");
        designator += "[" + variable + "]";
    } else {
        // One loop for each dimension, from the first.
        std::vector<std::string_view> bounds;
        for (std::string_view rest = shape.Bounds; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            bounds.push_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        for (std::size_t d = 0; d < shape.Indexes.size(); ++d) {
            TLoop loop;
            if (!LoopOver(Types_.Resolve(shape.Indexes[d], *Type.Declarations, Type.Scope), loop)) {
                Loops_ -= static_cast<int>(d);
                return NotHandled(Place, "the type of its index is not known here", Indent);
            }
            ++Loops_;
            heads.push_back("for " + loop.Variable + " := Low(" + designator + ") to High(" + designator +
                            ") do");
            std::string sketch = d < bounds.size() ? std::string(bounds[d]) : "";
            while (!sketch.empty() && static_cast<unsigned char>(sketch.front()) <= ' ')
                sketch.erase(0, 1);
            key = key.PlusExpression("'[' + " + loop.KeyText + " + ']'", "[" + sketch + "]");
            designator += "[" + loop.Variable + "]";
        }
    }
    // The element's statements are looked at before they are kept: an element nothing of which is
    // written needs no loop.
    const int inner = Indent + static_cast<int>(heads.size());
    const std::size_t sketchMark = W_.SketchMark();
    const std::string statements = W_.Capture([&] {
        WriteValue(element, {designator, key, Place.Path + "[]"}, inner);
    });
    Loops_ -= static_cast<int>(heads.size());
    std::vector<std::string_view> lines;
    bool onlyComments = true;
    for (std::string_view rest = statements; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        onlyComments = onlyComments && line.starts_with("//");
        lines.push_back(line);
    }
    if (onlyComments) {
        for (std::string_view line : lines)
            W_.Line(Indent, line);
        return;
    }
    if (shape.Dynamic) {
        const TKey count = Place.Key.Plus(".Count");
        W_.SketchAt(sketchMark, count);
        if (LoadMode_)
            W_.Line(Indent, "SetLength(" + Place.Code + ", " + W_.ReadRange() + "(" + W_.Arguments(count) +
                                ", Length(" + Place.Code + "), 0, MaxInt));");
        else
            W_.Write(Indent, "WriteInteger", count, "Length(" + Place.Code + ")");
    }
    for (std::size_t d = 0; d < heads.size(); ++d)
        W_.Line(Indent + static_cast<int>(d), heads[d]);
    if (lines.size() == 1) {
        W_.Append(statements);
        return;
    }
    // Several statements go into a block, one step further in.
    W_.Line(inner, "begin");
    for (std::string_view rest = statements; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        W_.Append("  " + std::string(rest.substr(0, end + 1)));
        rest.remove_prefix(end + 1);
    }
    W_.Line(inner, "end;");
}

} // namespace

std::string GenerateCorrectedCode(std::string_view SourceText, bool LoadMode,
                                  std::span<const std::string_view> TypeSources) {
    const std::string text = ToCrLfLineBreaks(SourceText);
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    std::vector<TPascalDeclarations> sources;
    sources.reserve(TypeSources.size());
    for (const std::string_view source : TypeSources)
        sources.push_back(ReadPascalDeclarations(source));
    const TKnownTypes types(declarations, sources);
    TCorrector corrector(LoadMode, declarations, types, text.size());
    return corrector.Run();
}

} // namespace quorin
