// SPDX-License-Identifier: MIT
#include "KnownTypes.h"

#include <cstdint>

namespace quorin {

namespace {

// Common library types whose parts the corrected code names: records by their fields, sets by
// their members' type, arrays by their elements. Only what Free Pascal and Delphi declare alike
// stands here (TFormatSettings with the fields both declare, Delphi's newer ones left out); other library
// types are known by their class alone (LibraryTypeClass).
constexpr std::string_view LibrarySource = R"(type
  TPoint = record X, Y: LongInt; end;
  TRect = record Left, Top, Right, Bottom: LongInt; end;
  TSize = record cx, cy: LongInt; end;
  TSmallPoint = record x, y: SmallInt; end;
  TPointF = record X, Y: Single; end;
  TRectF = record Left, Top, Right, Bottom: Single; end;
  TSizeF = record cx, cy: Single; end;
  TFormatSettings = record
    CurrencyFormat, NegCurrFormat: Byte;
    ThousandSeparator, DecimalSeparator: Char;
    CurrencyDecimals: Byte;
    DateSeparator, TimeSeparator, ListSeparator: Char;
    CurrencyString, ShortDateFormat, LongDateFormat: string;
    TimeAMString, TimePMString, ShortTimeFormat, LongTimeFormat: string;
    ShortMonthNames, LongMonthNames: array[1..12] of string;
    ShortDayNames, LongDayNames: array[1..7] of string;
    TwoDigitYearCenturyWindow: Word;
  end;
  TFontStyles = set of TFontStyle;
  TAnchors = set of TAnchorKind;
  TBorderIcons = set of TBorderIcon;
  TSysCharSet = set of AnsiChar;
  generic TArray<T> = array of T;
  TBytes = array of Byte;
  TStringArray = array of string;
  TStringDynArray = array of string;
  TIntegerDynArray = array of Integer;
  TByteDynArray = array of Byte;
  TWordDynArray = array of Word;
  TDoubleDynArray = array of Double;
  TSingleDynArray = array of Single;
  TBooleanDynArray = array of Boolean;
)";

} // namespace

std::string QualifiedName(const TPascalDeclarations& In, const TTypeDecl& Type) {
    if (Type.Owner < 0) return std::string(Type.Name);
    std::vector<std::string_view> parts{Type.Name};
    for (int record = Type.Owner; record >= 0 && parts.size() <= MaxNesting;
         record = In.Records[record].Parent)
        if (!In.Records[record].Name.empty()) parts.push_back(In.Records[record].Name);
    std::string name;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (!name.empty()) name += '.';
        name += *part;
    }
    return name;
}

TKnownTypes::TKnownTypes(const TPascalDeclarations& Text, std::span<const TPascalDeclarations> Sources)
    : Text_(Text), Sources_(Sources), Library_(ReadPascalDeclarations(LibrarySource)) {}

// The type Table names Name in, looked up in the text, then the other sources, then (when
// WithLibrary) the built-in source.
const TTypeDecl* TKnownTypes::Lookup(TNameTable TPascalDeclarations::*Table, std::string_view Name,
                                     bool WithLibrary, const TPascalDeclarations*& In) const {
    auto lookIn = [&](const TPascalDeclarations& Declarations) -> const TTypeDecl* {
        const auto found = (Declarations.*Table).find(Name);
        if (found == (Declarations.*Table).end()) return nullptr;
        In = &Declarations;
        return &Declarations.Types[found->second];
    };
    if (const TTypeDecl* type = lookIn(Text_)) return type;
    for (const TPascalDeclarations& source : Sources_)
        if (const TTypeDecl* type = lookIn(source)) return type;
    return WithLibrary ? lookIn(Library_) : nullptr;
}

const TTypeDecl* TKnownTypes::Find(std::string_view Name, const TPascalDeclarations*& In) const {
    return Lookup(&TPascalDeclarations::TypeByName, Name, true, In);
}

const TTypeDecl* TKnownTypes::EnumOfMember(std::string_view Member, const TPascalDeclarations*& In) const {
    return Lookup(&TPascalDeclarations::EnumValues, Member, false, In);
}

TResolvedType TKnownTypes::Resolve(const TTypeRef& Type, const TPascalDeclarations& Declarations,
                                   const TGenericScope* Scope) const {
    ArgumentsResolved_ = 0;
    return Resolve(Type, Declarations, Scope, 0);
}

const TGenericScope* TKnownTypes::Intern(TGenericScope Scope) const {
    std::string key;
    for (const auto& [parameter, argument] : Scope.Arguments) {
        key += parameter;
        key += '\0';
        key += argument.Name;
        key += '\0';
        key += argument.Base;
        key += '\0';
        key += argument.MemberPrefix;
        key += '\0';
        key += argument.Ref.Name;
        for (const std::uintptr_t number :
             {std::uintptr_t(argument.Ref.Class), std::uintptr_t(argument.Ref.Generic),
              std::uintptr_t(argument.Ref.Record + 1), std::uintptr_t(argument.Ref.Shape + 1),
              reinterpret_cast<std::uintptr_t>(argument.Declarations), std::uintptr_t(argument.Library),
              std::uintptr_t(argument.Generic), reinterpret_cast<std::uintptr_t>(argument.Scope)})
            (key += '\0') += std::to_string(number);
        key += '\1';
    }
    auto [found, added] = ScopeByKey_.try_emplace(std::move(key), nullptr);
    if (added) found->second = &Scopes_.emplace_back(std::move(Scope));
    return found->second;
}

TResolvedType TKnownTypes::Resolve(const TTypeRef& Type, const TPascalDeclarations& Declarations,
                                   const TGenericScope* Scope, int Depth) const {
    TResolvedType resolved;
    resolved.Ref = Type;
    resolved.Declarations = &Declarations;
    resolved.Name = Type.Name;
    resolved.Generic = Type.Generic;
    resolved.Scope = Scope;
    if (Depth >= MaxNesting || ArgumentsResolved_ > 4096) {
        resolved.Base = Type.Name;
        return resolved; // of an unknown class
    }
    // Aliases are followed a bounded number of steps, so that a circle of them ends.
    for (int step = 0; step < 16; ++step) {
        const TTypeRef ref = resolved.Ref;
        if (ref.Class != tcUnknown || ref.Name.empty()) return resolved;
        // A generic type's parameter, inside that type: its argument.
        if (step == 0 && Scope && !ref.Generic)
            for (const auto& [parameter, argument] : Scope->Arguments)
                if (TNameEqual()(parameter, ref.Name)) return argument;
        resolved.Base = ref.Name;
        const TPascalDeclarations* in = nullptr;
        const TTypeDecl* declaration = Find(ref.Name, in);
        if (!declaration) {
            resolved.Ref.Class = LibraryTypeClass(ref.Name);
            resolved.Library = true;
            return resolved;
        }
        resolved.Library = in == &Library_;
        // "TFoo = type Foo" of itself, or a type nothing could be read of: the library's class.
        if (declaration->Type.Class == tcUnknown &&
            (declaration->Type.Name.empty() || TNameEqual()(declaration->Type.Name, ref.Name))) {
            resolved.Ref.Class = LibraryTypeClass(ref.Name);
            resolved.Library = true;
            return resolved;
        }
        const std::string qualified = QualifiedName(*in, *declaration);
        if (step == 0) resolved.Name = qualified;
        resolved.Base = qualified;
        resolved.MemberPrefix = declaration->Owner >= 0 ? qualified + "." : "";
        // A specialization binds the generic type's parameters to its arguments, which are
        // written where the specialization is: in the scope of the field for the first step, at
        // the top level for an alias.
        resolved.Scope = nullptr;
        resolved.Generic = declaration->Generic;
        if (declaration->Generic && ref.Generic && ref.Shape >= 0) {
            const std::vector<TTypeRef>& arguments = resolved.Declarations->Shapes[ref.Shape].Arguments;
            if (arguments.size() == declaration->Parameters.size()) {
                TGenericScope scope;
                ArgumentsResolved_ += static_cast<int>(arguments.size());
                for (std::size_t k = 0; k < arguments.size(); ++k)
                    scope.Arguments.emplace_back(declaration->Parameters[k],
                                                 Resolve(arguments[k], *resolved.Declarations,
                                                         step == 0 ? Scope : nullptr, Depth + 1));
                resolved.Scope = Intern(std::move(scope));
                resolved.Generic = false;
            }
        } else if (ref.Generic) {
            resolved.Generic = true; // type arguments for a type not known as generic
        }
        resolved.Ref = declaration->Type;
        resolved.Declarations = in;
    }
    resolved.Ref.Class = tcUnknown;
    return resolved;
}

} // namespace quorin
