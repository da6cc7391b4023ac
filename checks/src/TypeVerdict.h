// SPDX-License-Identifier: MIT
// What becomes of a field's value through a generated statement, by the class of the field's type
// and the kind the generator gave the statement: whether it compiles, and whether the value comes
// back through the save and load statements; and the message that says so.
#pragma once

#include <string>
#include <string_view>

#include "checks/Finding.h"
#include "codegen/Quorin.h"
#include "pascal/PascalDeclarations.h"

namespace quorin {

struct TVerdict {
    TFindingKind Kind = fdUnknownType;
    std::string Message;
    bool Found = false;
};

enum TTypeOutcome {
    toWorks,
    toUnknownType,
    toNoCompile,
    toOtherModeFails, // compiles, but the statement of the other mode does not
    toVariant,
    toKeeps32Bits,
    toFloatAsDate,
    toKeepsOnlyTime,
    toKeepsOnlyDate,
};

// Whether "R.F := Ini.Read<Kind>(...)" (LoadMode) or "Ini.Write<Kind>(..., R.F)" compiles for a
// field of the class, as Free Pascal 3.2 with the IniFiles unit decides in objfpc and delphi mode.
bool StatementCompiles(TTypeClass Class, TFieldKind Kind, bool LoadMode);

// "an enumeration", "a record", ...: the class in words, for messages.
std::string_view ClassName(TTypeClass Class);

// The outcome of a statement for a field of the class: whether it compiles, and whether the
// value comes back through the generated save and load statements.
TTypeOutcome JudgeType(TTypeClass Class, TFieldKind Kind, bool LoadMode);

// The finding for the statement of the field named Field, of the type, class and kind; Found is
// false when the statement works. Elsewhere starts the message when the statement is not on the
// field's own line.
TVerdict TypeVerdict(std::string_view Field, const TTypeRef& Type, TTypeClass Class, TFieldKind Kind,
                     bool LoadMode, std::string_view Elsewhere = {});

} // namespace quorin
