// SPDX-License-Identifier: MIT
#include <algorithm>
#include <functional>

#include "pascal/PascalDeclarations.h"
#include "pascal/PascalTokenizer.h"

namespace quorin {

// Keeps the fields of records in compact form and rebuilds a full TFieldDecl when one is asked
// for. Names are stored as text offsets, a declaration as the index of its first name, and
// neighbouring declarations with equal contexts share one run. A writer calls BeginDeclaration,
// adds the names, then calls Declare, or DropLastBegun to take the declaration back. Reading goes
// the other way: from a name to its declaration, and from there to its run.
std::size_t TFieldTable::BeginDeclaration(const TContext& Context) {
    const std::size_t declaration = Declarations_.size();
    Declarations_.push_back({static_cast<std::uint32_t>(NameOffsets_.size()), 0, 0, 0});
    if (Runs_.empty() || !(Runs_.back().Context == Context))
        Runs_.push_back({static_cast<std::uint32_t>(declaration), Context});
    return declaration;
}

// Takes back the declaration begun last, with its names. The offsets and the run are looked up
// through that declaration, so it is popped last.
void TFieldTable::DropLastBegun() {
    NameOffsets_.Truncate(Declarations_.back().FirstName);
    if (Runs_.back().FirstDeclaration == Declarations_.size() - 1) Runs_.pop_back();
    Declarations_.pop_back();
}

// The declaration is given by number because its type may be an inline record, whose own fields
// are declared before this call.
void TFieldTable::Declare(std::size_t Declaration, std::uint32_t ColonOffset, const TTypeRef& Type) {
    TDeclaration& declaration = Declarations_[Declaration];
    declaration.ColonOffset = ColonOffset;
    // Type.Name may view storage outside Text_, and std::less orders such unrelated pointers where
    // a plain < need not.
    const std::less<const char*> before;
    const bool inText = !before(Type.Name.data(), Text_.data()) &&
                        !before(Text_.data() + Text_.size(), Type.Name.data() + Type.Name.size());
    // Only a name and a class fit in the declaration itself. The length must stay below NotInText,
    // which marks the other form.
    if (!Type.Generic && Type.Record < 0 && Type.Shape < 0 && Type.Name.size() < NotInText &&
        (Type.Name.empty() || inText)) {
        declaration.TypeOffset =
            Type.Name.empty() ? 0 : static_cast<std::uint32_t>(Type.Name.data() - Text_.data());
        declaration.TypeLength = static_cast<std::uint32_t>(Type.Name.size());
        declaration.TypeClass = Type.Class;
        return;
    }
    // Here TypeOffset is an index into OtherTypes_, not a place in the text.
    declaration.TypeOffset = static_cast<std::uint32_t>(OtherTypes_.size());
    declaration.TypeLength = NotInText;
    OtherTypes_.push_back(Type);
}

namespace {

// The last of Entries (in increasing order of Start) that starts at or before Key. Hints are the
// two entries found last: the fields are read in order, by one or two cursors at a time (the
// statements and the fields without one), which thus need no search.
template <class TList, class TStart>
std::size_t LastStartingAt(const TList& Entries, std::size_t Key, TStart Start, std::size_t (&Hints)[2]) {
    const auto holds = [&](std::size_t At) {
        return At < Entries.size() && Start(Entries[At]) <= Key &&
               (At + 1 == Entries.size() || Key < Start(Entries[At + 1]));
    };
    for (std::size_t& hint : Hints) {
        if (holds(hint)) return hint;
        // Moves the hint itself, so a cursor stepping to the next entry stays on the fast path.
        if (holds(hint + 1)) return ++hint;
    }
    // The entry sought lies in [low, high): the first starts at 0, at or before any key.
    std::size_t low = 0, high = Entries.size();
    // With starts 0, 2, 3, 7 and key 5, low goes to 2, high to 3, and entry 2 is found.
    while (low + 1 < high) {
        const std::size_t middle = low + (high - low) / 2;
        (Key < Start(Entries[middle]) ? high : low) = middle;
    }
    Hints[1] = Hints[0];
    return Hints[0] = low;
}

} // namespace

// Writes the hints although const, so simultaneous reads of one table need a lock.
std::size_t TFieldTable::DeclarationOf(std::size_t Name) const {
    return LastStartingAt(
        Declarations_, Name, [](const TDeclaration& Declaration) { return Declaration.FirstName; },
        DeclarationHints_);
}

std::size_t TFieldTable::RunOf(std::size_t Declaration) const {
    return LastStartingAt(
        Runs_, Declaration, [](const TRun& Run) { return Run.FirstDeclaration; }, RunHints_);
}

std::string_view TFieldTable::Name(std::size_t Index) const {
    // The length is not stored but measured again from the text.
    return Text_.substr(NameOffsets_[Index], IdentifierTokenLength(Text_, NameOffsets_[Index]));
}

TFieldDecl TFieldTable::operator[](std::size_t Index) const {
    const std::size_t number = DeclarationOf(Index);
    const TDeclaration& declaration = Declarations_[number];
    const TContext& context = Runs_[RunOf(number)].Context;
    // A declaration's names end where the next one's begin: with first names 0 and 2, declaration
    // 0 has two names.
    const std::size_t namesEnd =
        number + 1 < Declarations_.size() ? Declarations_[number + 1].FirstName : NameOffsets_.size();
    TFieldDecl field;
    if (declaration.TypeLength == NotInText) {
        field.Type = OtherTypes_[declaration.TypeOffset];
    } else {
        if (declaration.TypeLength > 0)
            field.Type.Name = Text_.substr(declaration.TypeOffset, declaration.TypeLength);
        field.Type.Class = static_cast<TTypeClass>(declaration.TypeClass);
    }
    field.Record = context.Record;
    field.NameOffset = NameOffsets_[Index];
    field.NameLength = static_cast<std::uint32_t>(Name(Index).size());
    field.ColonOffset = declaration.ColonOffset;
    field.NamesInDeclaration = static_cast<int>(namesEnd - declaration.FirstName);
    field.FirstName = static_cast<int>(declaration.FirstName);
    field.InVariantPart = context.InVariantPart;
    field.IsVariantTag = context.IsVariantTag;
    field.IsStrictPrivate = context.IsStrictPrivate;
    field.IsClassVariable = context.IsClassVariable;
    field.Variant = context.Variant;
    return field;
}

} // namespace quorin
