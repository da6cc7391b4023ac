// SPDX-License-Identifier: MIT
// The types the corrected code can look up: those the text declares, those of other sources given
// to learn types from, and a built-in source of common library records, sets and arrays. Names
// are followed through aliases to what they finally are.
#pragma once

#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pascal/PascalDeclarations.h"

namespace quorin {

struct TGenericScope;

// A type followed through its aliases. Names are as code outside the records writes them: a
// type declared inside a record is qualified with the record's name ("TOuter.TKind"), and a
// generic type's parameter stands for its type argument.
struct TResolvedType {
    TTypeRef Ref; // the last reference on the way: its class, shape, record
    const TPascalDeclarations* Declarations = nullptr; // what Ref's Shape and Record index into
    std::string Name;         // the name the field's declaration writes, empty for an inline type
    std::string Base;         // the last name on the way: "Word" for "TPort = Word"; empty for an inline type
    std::string MemberPrefix; // what an enumeration's members are qualified with: "TOuter.TKind."
    bool Library = false;     // declared by the built-in source or known by name only: members not portable
    bool Generic = false;     // a generic type without its type arguments
    const TGenericScope* Scope = nullptr; // the type arguments its parts are read with
};

// The parameters of a generic type bound to the type arguments of one specialization.
struct TGenericScope {
    std::vector<std::pair<std::string_view, TResolvedType>> Arguments;
};

// Type's name as code outside the records it is declared in writes it: "TOuter.TInner.TKind".
std::string QualifiedName(const TPascalDeclarations& In, const TTypeDecl& Type);

class TKnownTypes {
public:
    // Sources are the texts of other Pascal sources; the known types keep views into all texts.
    TKnownTypes(const TPascalDeclarations& Text, std::span<const TPascalDeclarations> Sources);

    // Type as written in Declarations, where Scope's parameters stand for their arguments.
    TResolvedType Resolve(const TTypeRef& Type, const TPascalDeclarations& Declarations,
                          const TGenericScope* Scope = nullptr) const;

    // The declaration of the named type, and the declarations it stands in; null when none.
    const TTypeDecl* Find(std::string_view Name, const TPascalDeclarations*& In) const;

    // The enumeration type an enumeration member belongs to, by the member's name.
    const TTypeDecl* EnumOfMember(std::string_view Member, const TPascalDeclarations*& In) const;

    const TPascalDeclarations& Library() const { return Library_; }

private:
    // Depth counts the type arguments being resolved, one inside the other, so that a type that
    // is its own argument ("TB = TA<TB>") ends.
    TResolvedType Resolve(const TTypeRef& Type, const TPascalDeclarations& Declarations,
                          const TGenericScope* Scope, int Depth) const;
    // One scope for equal type arguments, so that a record's plan is made once for them.
    const TGenericScope* Intern(TGenericScope Scope) const;
    const TTypeDecl* Lookup(TNameTable TPascalDeclarations::*Table, std::string_view Name, bool WithLibrary,
                            const TPascalDeclarations*& In) const;

    const TPascalDeclarations& Text_;
    std::span<const TPascalDeclarations> Sources_;
    TPascalDeclarations Library_;
    mutable std::deque<TGenericScope>
        Scopes_; // every specialization resolved, for the types that point to them
    mutable std::map<std::string, const TGenericScope*> ScopeByKey_;
    // Type arguments resolved for one outer call: types whose arguments are types with
    // arguments, each named twice, would otherwise ask for work that doubles at each level.
    mutable int ArgumentsResolved_ = 0;
};

} // namespace quorin
