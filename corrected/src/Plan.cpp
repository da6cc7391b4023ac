// SPDX-License-Identifier: MIT
#include "Plan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ProcedureWriter.h"
#include "StorageForms.h"
#include "pascal/PascalTokenizer.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

std::string_view FieldName(const TPascalDeclarations& In, const TFieldDecl& Field) {
    return In.Text.substr(Field.NameOffset, Field.NameLength);
}

TValuePlan NotHandled(std::string Reason) {
    TValuePlan plan;
    plan.Kind = vkNotHandled;
    plan.Reason = std::move(Reason);
    return plan;
}

TValuePlan OfKind(TValueKind Kind) {
    TValuePlan plan;
    plan.Kind = Kind;
    return plan;
}

// Where each record's members stand in one declarations table, grouped as the plan takes them,
// so that every walk over a record is linear in its members. Fields are kept as runs of
// consecutive indexes, as a text may be little but the names of one record's fields.
struct TMembers {
    std::vector<std::vector<TFieldRun>> Fields;        // by record: fields outside variant parts
    std::vector<std::vector<int>> TopParts;            // by record: variant parts outside variants
    std::vector<std::vector<TFieldRun>> VariantFields; // by variant: its fields
    std::vector<std::vector<int>> VariantParts;        // by variant: the parts nested in it
    std::vector<std::vector<int>> Variants;            // by variant part: its variants
    std::vector<bool> HoldsValues;                     // by record: fields, in variant parts too
    std::vector<int> ClassVariables;                   // by record
    // By field: the public property that reads and writes a strict private field directly
    // ("property Zoom: Double read FZoom write FZoom;"), for the fields that have one.
    std::unordered_map<int, std::string_view> Properties;
    std::vector<int> PropertiesUsed; // by record: how many of its properties store a field
};

bool IsNameByte(char C) {
    return C == '_' || (C >= '0' && C <= '9') || ((C | 0x20) >= 'a' && (C | 0x20) <= 'z');
}

// The words of Text from At on, one at a time: identifiers, and any other byte but blanks alone.
std::string_view NextWord(std::string_view Text, std::size_t& At) {
    while (At < Text.size() && static_cast<unsigned char>(Text[At]) <= ' ')
        ++At;
    const std::size_t start = At;
    if (At < Text.size()) ++At;
    if (start < Text.size() && IsNameByte(Text[start]))
        while (At < Text.size() && IsNameByte(Text[At]))
            ++At;
    return Text.substr(start, At - start);
}

bool IsVisibility(std::string_view Word) {
    return TNameEqual()(Word, "private") || TNameEqual()(Word, "protected") || TNameEqual()(Word, "public") ||
           TNameEqual()(Word, "published");
}

// Each colon of a property is looked at once, and the text of a record read once from its start
// to its last property, so that the search is linear in the text.
void FindProperties(const TPascalDeclarations& In, TMembers& Members) {
    Members.PropertiesUsed.assign(In.Records.size(), 0);
    std::map<int, TNameTable> strict; // by record: its strict private fields by name
    for (std::size_t f = 0; f < In.Fields.size(); ++f)
        if (In.Fields[f].IsStrictPrivate)
            strict[In.Fields[f].Record].emplace(FieldName(In, In.Fields[f]), static_cast<int>(f));
    struct TScan {
        std::size_t At;
        std::string_view Before, Visibility;
    };
    std::map<int, TScan> scans;
    const std::string_view text = In.Text;
    for (const TColon& colon : In.Colons) {
        if (colon.Role != crMember || colon.Record < 0) continue;
        const auto fields = strict.find(colon.Record);
        if (fields == strict.end()) continue;
        // The visibility of the part the colon stands in.
        TScan& scan =
            scans.try_emplace(colon.Record, TScan{In.Records[colon.Record].Offset, {}, {}}).first->second;
        while (scan.At < colon.Offset) {
            const std::string_view word = NextWord(text, scan.At);
            if (IsVisibility(word))
                scan.Visibility = TNameEqual()(scan.Before, "strict") ? std::string_view("strict") : word;
            scan.Before = word;
        }
        if (!scan.Visibility.empty() && !TNameEqual()(scan.Visibility, "public") &&
            !TNameEqual()(scan.Visibility, "published"))
            continue;
        // "property Name" just before the colon.
        auto wordBefore = [&](std::size_t End) {
            while (End > 0 && static_cast<unsigned char>(text[End - 1]) <= ' ')
                --End;
            std::size_t start = End;
            while (start > 0 && IsNameByte(text[start - 1]))
                --start;
            return text.substr(start, End - start);
        };
        const std::string_view name = wordBefore(colon.Offset);
        if (name.empty() || !TNameEqual()(wordBefore(name.data() - text.data()), "property")) continue;
        // "read F write F" up to the statement's end.
        std::string_view read, write;
        for (std::size_t next = colon.Offset + 1; next < text.size();) {
            const std::string_view word = NextWord(text, next);
            if (word.empty() || word == ";") break;
            if (TNameEqual()(word, "read")) read = NextWord(text, next);
            if (TNameEqual()(word, "write")) write = NextWord(text, next);
        }
        if (read.empty() || !TNameEqual()(read, write)) continue;
        if (const auto field = fields->second.find(read);
            field != fields->second.end() && Members.Properties.emplace(field->second, name).second) {
            ++Members.PropertiesUsed[colon.Record];
        }
    }
}

void AddField(std::vector<TFieldRun>& Runs, int Field) {
    if (!Runs.empty() && Runs.back().First + Runs.back().Count == Field)
        ++Runs.back().Count;
    else
        Runs.push_back({Field, 1});
}

// The field's plan joined to the run before it when it follows that run and is written alike.
void AddFieldPlan(std::vector<TFieldPlan>& Plans, const TFieldPlan& Plan) {
    if (!Plans.empty()) {
        TFieldPlan& last = Plans.back();
        if (last.Run.First + last.Run.Count == Plan.Run.First && last.Property < 0 && Plan.Property < 0 &&
            last.Value == Plan.Value && last.Condition == Plan.Condition) {
            last.Run.Count += Plan.Run.Count;
            return;
        }
    }
    Plans.push_back(Plan);
}

TMembers MembersOf(const TPascalDeclarations& In) {
    TMembers members;
    members.Fields.resize(In.Records.size());
    members.TopParts.resize(In.Records.size());
    members.VariantFields.resize(In.Variants.size());
    members.VariantParts.resize(In.Variants.size());
    members.Variants.resize(In.VariantParts.size());
    members.HoldsValues.assign(In.Records.size(), false);
    members.ClassVariables.assign(In.Records.size(), 0);
    for (std::size_t f = 0; f < In.Fields.size(); ++f) {
        const TFieldDecl& field = In.Fields[f];
        if (field.IsClassVariable)
            ++members.ClassVariables[field.Record];
        else
            members.HoldsValues[field.Record] = true;
        AddField(field.Variant < 0 ? members.Fields[field.Record] : members.VariantFields[field.Variant],
                 static_cast<int>(f));
    }
    for (std::size_t p = 0; p < In.VariantParts.size(); ++p) {
        const TVariantPart& part = In.VariantParts[p];
        if (part.Variant < 0)
            members.TopParts[part.Record].push_back(static_cast<int>(p));
        else
            members.VariantParts[part.Variant].push_back(static_cast<int>(p));
    }
    for (std::size_t v = 0; v < In.Variants.size(); ++v)
        members.Variants[In.Variants[v].Part].push_back(static_cast<int>(v));
    FindProperties(In, members);
    return members;
}

class TPlanner {
public:
    TPlanner(const TPascalDeclarations& Declarations, const TKnownTypes& Types, TProcedureWriter& Names,
             std::vector<int> FieldConditions, std::vector<TCondition> Conditions)
        : D_(Declarations), Types_(Types), Names_(Names), FieldConditions_(std::move(FieldConditions)),
          MaxRecords_(1024 + 8 * Declarations.Records.size()) {
        Plan_.Conditions = std::move(Conditions);
    }

    TPlan Make();

private:
    const TPascalDeclarations& D_;
    const TKnownTypes& Types_;
    TProcedureWriter& Names_;
    std::vector<int> FieldConditions_;
    TPlan Plan_;
    std::map<const TPascalDeclarations*, TMembers> Members_;
    // The plans made for records, -1 for none yet: by record for the records as declared, by key
    // for a generic record's specializations.
    std::map<const TPascalDeclarations*, std::vector<int>> RecordPlans_;
    std::map<std::tuple<const TPascalDeclarations*, int, const TGenericScope*>, int> SpecializationPlans_;
    int& RecordPlanOf(const TPascalDeclarations& In, int Record, const TGenericScope* Scope) {
        if (Scope) return SpecializationPlans_.try_emplace(std::tuple(&In, Record, Scope), -1).first->second;
        std::vector<int>& plans = RecordPlans_[&In];
        if (plans.empty()) plans.assign(In.Records.size(), -1);
        return plans[Record];
    }
    int Building_ = 0; // records whose plans are being made, one inside the other
    // Generic records can ask for endless specializations; past this many record plans, the
    // values that ask for more are named instead.
    std::size_t MaxRecords_;

    const TMembers& Members(const TPascalDeclarations& In) {
        auto [found, added] = Members_.try_emplace(&In);
        if (added) found->second = MembersOf(In);
        return found->second;
    }

    void ChooseParameters();
    int RecordPlan(const TPascalDeclarations& In, int Record, const TGenericScope* Scope);
    std::vector<TFieldPlan> FieldPlans(const TPascalDeclarations& In, const std::vector<TFieldRun>& Fields,
                                       const TGenericScope* Scope, int Depth);
    TVariantPartPlan PartPlan(const TPascalDeclarations& In, int Part, const TGenericScope* Scope, int Depth);
    TVariantPartPlan UntaggedPartPlan(const TPascalDeclarations& In, int Part);
    TValuePlan ValuePlan(const TResolvedType& Type, int Depth);
    // The plan of a field's value, one for all fields of the same type; and of a reason alone.
    int Value(const TResolvedType& Type, int Depth);
    int Reason(std::string Reason); // written as it stands, however deep
    std::map<std::string, int> Values_;
    int Add(const std::string& Key, const std::function<TValuePlan()>& Make) {
        if (const auto found = Values_.find(Key); found != Values_.end()) return found->second;
        TValuePlan plan = Make();
        Plan_.Values.push_back(std::move(plan));
        const int index = static_cast<int>(Plan_.Values.size() - 1);
        Values_.emplace(Key, index);
        return index;
    }
    TValuePlan OrdinalPlan(const TResolvedType& Type);
    TValuePlan StringPlan(const TResolvedType& Type) {
        TValuePlan plan = OfKind(vkString);
        plan.Wide = IsWideString(Type.Base);
        return plan;
    }
    TValuePlan EnumPlan(const TResolvedType& Type);
    TValuePlan FloatPlan(const TResolvedType& Type);
    TValuePlan SetPlan(const TResolvedType& Type);
    TValuePlan ArrayPlan(const TResolvedType& Type, int Depth);
    TValuePlan RecordValuePlan(const TResolvedType& Type);
    bool IndexPlan(const TResolvedType& Index, TIndexPlan& Plan) const;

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
    TResolvedType SubrangeBase(const TResolvedType& Type) const {
        const TTypeShape* shape = KnownShape(Type);
        const TPascalDeclarations* in = nullptr;
        const TTypeDecl* type = shape ? Types_.EnumOfMember(shape->Low, in) : nullptr;
        if (!type) return Type;
        TTypeRef ref;
        ref.Name = type->Name;
        return Types_.Resolve(ref, *in);
    }
};

TPlan TPlanner::Make() {
    ChooseParameters();
    return std::move(Plan_);
}

void TPlanner::ChooseParameters() {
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
        // The fields of a class or an object are not stored: what they hold is no record's part.
        const TRecordDecl& owner = D_.Records[field.Record];
        if (owner.Class != tcRecord || owner.IsObject) continue;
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
    const TMembers& members = Members(D_);
    auto add = [&](const TTypeDecl& Type, int Record, const TGenericScope* Scope) {
        std::string name(Type.Name);
        if (name.size() > 1 && name.front() == 'T') name.erase(0, 1);
        // A name the text takes (the type's own, for "tFoo"), or that is no identifier, gets a prefix.
        if (!IsIdentifierText(name) || Names_.IsTaken(name)) name = "A" + name;
        TParameterPlan parameter;
        parameter.Name = Names_.Unique(name);
        parameter.TypeName = QualifiedName(D_, Type);
        const TRecordDecl& record = D_.Records[Record];
        parameter.Methods = record.Methods;
        parameter.Properties = record.Properties - members.PropertiesUsed[Record];
        parameter.Constants = record.Constants;
        parameter.ClassVariables = members.ClassVariables[Record];
        parameter.HoldsValues = members.HoldsValues[Record];
        parameter.Record = RecordPlan(D_, Record, Scope);
        Plan_.Parameters.push_back(std::move(parameter));
        reach(Record);
    };
    // At most one parameter for each record; about one plan for each, but for specializations.
    Plan_.Parameters.reserve(D_.Records.size());
    Plan_.Records.reserve(D_.Records.size());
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
            Plan_.Notes.push_back(std::string(type.Name) +
                                  " is an old-style object, not a record: it gets no parameter.");
            continue;
        }
        if (type.Generic) {
            Plan_.Notes.push_back("Not handled: " + std::string(type.Name) +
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
            Plan_.Notes.push_back(std::string(type.Name) +
                                  " is a class, not a record: it gets no statement.");
    }
}

// The plan of a record, made once for each record and type arguments; a record that holds
// itself refers to its own plan, which the emitter finds open.
int TPlanner::RecordPlan(const TPascalDeclarations& In, int Record, const TGenericScope* Scope) {
    int& known = RecordPlanOf(In, Record, Scope);
    if (known >= 0) return known;
    const int index = static_cast<int>(Plan_.Records.size());
    known = index;
    Plan_.Records.emplace_back();
    ++Building_;
    TRecordPlan plan;
    plan.In = &In;
    const TMembers& members = Members(In);
    plan.Fields = FieldPlans(In, members.Fields[Record], Scope, 0);
    for (const int part : members.TopParts[Record])
        plan.Parts.push_back(PartPlan(In, part, Scope, 0));
    --Building_;
    if (!Scope && !In.Records[Record].Name.empty()) {
        const TPascalDeclarations* declared = nullptr;
        if (const TTypeDecl* type = Types_.Find(In.Records[Record].Name, declared);
            type && declared == &In && type->Type.Record == Record)
            plan.TypeName = QualifiedName(In, *type);
    }
    Plan_.Records[index] = std::move(plan);
    return index;
}

std::vector<TFieldPlan> TPlanner::FieldPlans(const TPascalDeclarations& In,
                                             const std::vector<TFieldRun>& Fields, const TGenericScope* Scope,
                                             int Depth) {
    std::vector<TFieldPlan> plans;
    for (const TFieldRun run : Fields)
        for (int f = run.First; f < run.First + run.Count; ++f) {
            const TFieldDecl field = In.Fields[f];
            if (field.IsClassVariable) continue;
            TFieldPlan plan;
            plan.Run = {f, 1};
            if (&In == &D_ && static_cast<std::size_t>(f) < FieldConditions_.size())
                plan.Condition = FieldConditions_[f];
            const auto property =
                field.IsStrictPrivate ? Members(In).Properties.find(f) : Members(In).Properties.end();
            if (property != Members(In).Properties.end()) {
                // Stored through the public property that reads and writes it.
                plan.Property = static_cast<int>(Plan_.Properties.size());
                Plan_.Properties.push_back(property->second);
                plan.Value = Value(Types_.Resolve(field.Type, In, Scope), Depth);
            } else if (field.IsStrictPrivate) {
                plan.Value = Reason("it is strict private, so that no code outside the record reaches it");
            } else {
                plan.Value = Value(Types_.Resolve(field.Type, In, Scope), Depth);
            }
            AddFieldPlan(plans, plan);
        }
    plans.shrink_to_fit(); // kept for the whole walk, one for each record
    return plans;
}

// A variant part with a tag: the variant the tag names, written after the tag itself.
TVariantPartPlan TPlanner::PartPlan(const TPascalDeclarations& In, int Part, const TGenericScope* Scope,
                                    int Depth) {
    const TVariantPart& part = In.VariantParts[Part];
    if (part.Tag < 0) return UntaggedPartPlan(In, Part);
    const TMembers& members = Members(In);
    TVariantPartPlan plan;
    plan.Tag = FieldName(In, In.Fields[part.Tag]);
    for (const int variant : members.Variants[Part]) {
        TVariantPlan variantPlan;
        variantPlan.Labels = In.Variants[variant].Labels;
        variantPlan.Fields = FieldPlans(In, members.VariantFields[variant], Scope, Depth);
        for (const int nested : members.VariantParts[variant])
            variantPlan.Parts.push_back(PartPlan(In, nested, Scope, Depth));
        plan.Variants.push_back(std::move(variantPlan));
    }
    return plan;
}

// The fields of a variant part without a tag, and of the parts nested in it: nothing tells which
// of its variants holds a value.
TVariantPartPlan TPlanner::UntaggedPartPlan(const TPascalDeclarations& In, int Part) {
    const TMembers& members = Members(In);
    TVariantPartPlan plan;
    for (const int variant : members.Variants[Part]) {
        TVariantPlan variantPlan;
        for (const TFieldRun run : members.VariantFields[variant]) {
            TFieldPlan field;
            field.Run = run;
            field.Value = Reason("it is in a variant part without a tag field, so that nothing tells which "
                                 "variant holds a value; give the part a tag");
            AddFieldPlan(variantPlan.Fields, field);
        }
        for (const int nested : members.VariantParts[variant])
            variantPlan.Parts.push_back(UntaggedPartPlan(In, nested));
        plan.Variants.push_back(std::move(variantPlan));
    }
    return plan;
}

int TPlanner::Value(const TResolvedType& Type, int Depth) {
    std::string key = Type.Name;
    for (const std::string_view part :
         {std::string_view(Type.Base), std::string_view(Type.MemberPrefix), Type.Ref.Name})
        (key += '\0') += part;
    for (const std::uintptr_t number :
         {std::uintptr_t(Type.Ref.Class), std::uintptr_t(Type.Ref.Generic),
          std::uintptr_t(Type.Ref.Record + 1), std::uintptr_t(Type.Ref.Shape + 1),
          reinterpret_cast<std::uintptr_t>(Type.Declarations), std::uintptr_t(Type.Library),
          std::uintptr_t(Type.Generic), reinterpret_cast<std::uintptr_t>(Type.Scope), std::uintptr_t(Depth)})
        (key += '\0') += std::to_string(number);
    return Add(key, [&] { return ValuePlan(Type, Depth); });
}

int TPlanner::Reason(std::string Reason) {
    return Add("\1" + Reason, [&] {
        TValuePlan plan = NotHandled(std::move(Reason));
        plan.Direct = true;
        return plan;
    });
}

TValuePlan TPlanner::ValuePlan(const TResolvedType& Type, int Depth) {
    if (Depth >= MaxNesting) return OfKind(vkTooDeep);
    if (Type.Generic)
        return NotHandled("its type is generic, and its parts are known only with its type arguments");
    switch (Type.Ref.Class) {
    case tcString:
        // A static array of characters passes for a string, but may hold line breaks and #0, and
        // need not end in one: it is stored character by character.
        if (Type.Ref.Shape >= 0 && !Type.Declarations->Shapes[Type.Ref.Shape].Indexes.empty())
            return ArrayPlan(Type, Depth);
        return StringPlan(Type);
    case tcBoolean:
        return OfKind(vkBoolean);
    case tcOrdinal:
    case tcInt64:
        return OrdinalPlan(Type);
    case tcEnum:
        return EnumPlan(Type);
    case tcChar: {
        TValuePlan plan = OfKind(vkChar);
        // A character subrange without a name takes the value as a Char.
        plan.Cast = Type.Name.empty() ? std::string("Char") : Type.Name;
        return plan;
    }
    case tcFloat:
    case tcDateTime:
    case tcDate:
    case tcTime:
        return FloatPlan(Type);
    case tcSet:
        return SetPlan(Type);
    case tcArray:
        return ArrayPlan(Type, Depth);
    case tcRecord:
        return RecordValuePlan(Type);
    case tcReal48:
        return NotHandled("Real48 is a six-byte real that no INI method reads; declare it as Double");
    case tcVariant:
        return NotHandled("a variant may hold a value of any type; declare it with the type it holds");
    case tcClass:
        return NotHandled("it refers to an object; store the object's contents with code of your own");
    case tcPointer:
    case tcPChar:
        return NotHandled("it is a pointer; store the data it refers to instead");
    case tcProcedure:
        return NotHandled("it refers to code, which an INI file cannot hold");
    case tcFile:
        return NotHandled("it is a file; store the file's name instead");
    case tcUnknown:
    case tcCount:
        break;
    }
    return NotHandled(Type.Base.empty()
                          ? std::string("its type cannot be read")
                          : Type.Base + " is declared outside this text; give the source that declares it");
}

TValuePlan TPlanner::OrdinalPlan(const TResolvedType& Type) {
    TValuePlan plan = OfKind(vkOrdinal);
    plan.Cast = Type.Name;
    plan.Base = Type.Base;
    plan.Form = OrdinalForm(Type.Ref.Class, Type.Base);
    if (plan.Form == nfUnsigned64) plan.Kind = vkUnsigned;
    return plan;
}

TValuePlan TPlanner::EnumPlan(const TResolvedType& Type) {
    const TTypeShape* shape = KnownShape(Type);
    TResolvedType enumeration = Type;
    if (shape && shape->Members.empty() && !shape->Low.empty()) {
        enumeration = SubrangeBase(Type);
        shape = KnownShape(enumeration);
    }
    TValuePlan plan = OfKind(vkEnum);
    plan.Base = enumeration.Base;
    if (HasTypeInfo(enumeration)) {
        plan.ByName = true;
        plan.Cast = Type.Name.empty() ? enumeration.Base : Type.Name;
        return plan;
    }
    if (!shape || shape->Members.empty())
        return NotHandled("the members of its enumeration are not known here; declare it in the text");
    // The members written out, for an enumeration that keeps no names at run time.
    plan.Members = shape->Members;
    plan.MemberPrefix = enumeration.MemberPrefix;
    return plan;
}

TValuePlan TPlanner::FloatPlan(const TResolvedType& Type) {
    if (Type.Ref.Class != tcFloat) {
        TValuePlan plan = OfKind(vkDateTime);
        plan.HasDate = Type.Ref.Class != tcTime;
        plan.HasTime = Type.Ref.Class != tcDate;
        return plan;
    }
    TValuePlan plan = OfKind(vkFloat);
    plan.Form = FloatForm(Type.Base);
    return plan;
}

TValuePlan TPlanner::SetPlan(const TResolvedType& Type) {
    if (Type.Ref.Shape < 0)
        return NotHandled("the type of its set's members is not known here; declare the set in the text");
    TResolvedType element =
        Types_.Resolve(Type.Declarations->Shapes[Type.Ref.Shape].Element, *Type.Declarations, Type.Scope);
    const TTypeShape* shape = KnownShape(element);
    if (element.Ref.Class == tcEnum && shape && shape->Members.empty() && !shape->Low.empty()) {
        element = SubrangeBase(element);
        shape = KnownShape(element);
    }
    TValuePlan plan = OfKind(vkSet);
    plan.Base = element.Base;
    // Members by name: written out when the text lists them, else through a loop over the type.
    if (element.Ref.Class == tcEnum && shape && !shape->Members.empty()) {
        plan.Members = shape->Members;
        plan.MemberPrefix = element.MemberPrefix;
        return plan;
    }
    plan.Low = "Low(" + element.Base + ")";
    plan.High = "High(" + element.Base + ")";
    const bool ordinal =
        element.Ref.Class == tcOrdinal || element.Ref.Class == tcChar || element.Ref.Class == tcEnum;
    // A subrange of integers or characters without a name ("set of 1..7", "set of 'A'..'Z'") is
    // counted between its bounds.
    const bool bounded = (element.Ref.Class == tcOrdinal || element.Ref.Class == tcChar) &&
                         element.Base.empty() && shape && !shape->Low.empty() && !shape->High.empty();
    if (!ordinal || (element.Base.empty() && !bounded))
        return NotHandled("the members of its set are not known here; declare the set's type in the text");
    if (bounded) {
        plan.Low = shape->Low;
        plan.High = shape->High;
    }
    plan.MemberType = !bounded ? element.Base : element.Ref.Class == tcChar ? "Char" : "Integer";
    plan.ByName = element.Ref.Class == tcEnum && HasTypeInfo(element);
    return plan;
}

// The loop variable for one index of an array, and how a key shows the index.
bool TPlanner::IndexPlan(const TResolvedType& Index, TIndexPlan& Plan) const {
    switch (Index.Ref.Class) {
    case tcOrdinal:
    case tcInt64:
        // A subrange of integers is counted with an Integer; a named ordinal type with its own.
        Plan.VariableType = Index.Base.empty() ? std::string("Integer") : Index.Name;
        return true;
    case tcChar:
    case tcBoolean:
        Plan.VariableType = Index.Base.empty() ? std::string("Char") : Index.Name;
        Plan.ByOrd = true;
        return true;
    case tcEnum: {
        const TResolvedType enumeration =
            KnownShape(Index) && KnownShape(Index)->Members.empty() ? SubrangeBase(Index) : Index;
        if (enumeration.Base.empty()) return false;
        Plan.VariableType = enumeration.Base;
        Plan.ByOrd = true;
        Plan.ByName = HasTypeInfo(enumeration);
        return true;
    }
    default:
        return false;
    }
}

TValuePlan TPlanner::ArrayPlan(const TResolvedType& Type, int Depth) {
    if (Type.Ref.Shape < 0) return NotHandled(Type.Base + " is an array whose elements are not known here");
    const TTypeShape& shape = Type.Declarations->Shapes[Type.Ref.Shape];
    TValuePlan plan = OfKind(vkArray);
    plan.Dynamic = shape.Dynamic;
    if (!shape.Dynamic) {
        // One loop for each dimension, from the first.
        std::vector<std::string_view> bounds;
        for (std::string_view rest = shape.Bounds; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            bounds.push_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        for (std::size_t d = 0; d < shape.Indexes.size(); ++d) {
            TIndexPlan index;
            if (!IndexPlan(Types_.Resolve(shape.Indexes[d], *Type.Declarations, Type.Scope), index))
                return NotHandled("the type of its index is not known here");
            std::string_view bound = d < bounds.size() ? bounds[d] : std::string_view();
            while (!bound.empty() && static_cast<unsigned char>(bound.front()) <= ' ')
                bound.remove_prefix(1);
            index.Bound = bound;
            plan.Indexes.push_back(std::move(index));
        }
    }
    plan.Element = std::make_unique<TValuePlan>(
        ValuePlan(Types_.Resolve(shape.Element, *Type.Declarations, Type.Scope), Depth + 1));
    return plan;
}

TValuePlan TPlanner::RecordValuePlan(const TResolvedType& Type) {
    if (IsGuid(Type.Base)) return OfKind(vkGuid);
    if (Type.Ref.Record < 0)
        return NotHandled(Type.Base + " is a record whose fields are not known here; declare it in the text, "
                                      "or give the source that declares it");
    const TPascalDeclarations& in = *Type.Declarations;
    if (in.Records[Type.Ref.Record].IsObject)
        return NotHandled("it is an old-style object, whose fields are not stored");
    if (!Members(in).HoldsValues[Type.Ref.Record]) {
        TValuePlan plan = OfKind(vkNothing);
        plan.Reason = "its record declares no fields";
        return plan;
    }
    if (Building_ >= MaxNesting) return OfKind(vkTooDeep);
    if (Plan_.Records.size() >= MaxRecords_ && RecordPlanOf(in, Type.Ref.Record, Type.Scope) < 0)
        return OfKind(vkTooMuch);
    TValuePlan plan = OfKind(vkRecord);
    plan.Record = RecordPlan(in, Type.Ref.Record, Type.Scope);
    return plan;
}

} // namespace

std::string_view FieldName(const TPlan& Plan, const TPascalDeclarations& In, const TFieldPlan& Field, int I) {
    return Field.Property < 0 ? FieldName(In, In.Fields[Field.Run.First + I])
                              : Plan.Properties[Field.Property];
}

std::size_t FieldCount(const std::vector<TFieldPlan>& Fields) {
    std::size_t count = 0;
    for (const TFieldPlan& field : Fields)
        count += field.Run.Count;
    return count;
}

TPlan MakePlan(const TPascalDeclarations& Declarations, const TKnownTypes& Types, TProcedureWriter& Names,
               std::vector<int> FieldConditions, std::vector<TCondition> Conditions) {
    return TPlanner(Declarations, Types, Names, std::move(FieldConditions), std::move(Conditions)).Make();
}

} // namespace quorin
