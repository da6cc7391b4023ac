// SPDX-License-Identifier: MIT
// How numbers and strings of the built-in types are kept: which INI method an integer takes, how
// many digits bring a real back, which strings are UTF-16. The forms come from the front end's
// table of library types.
#pragma once

#include <string_view>

#include "pascal/PascalTypes.h"

namespace quorin {

// How an ordinal or float is kept.
enum TNumberForm {
    nfInteger,    // ReadInteger / WriteInteger
    nfInt64,      // ReadInt64 / WriteInt64
    nfUnsigned64, // a 64-bit unsigned integer, kept by its own codec
    nfRange,      // a narrower integer or subrange, checked against its bounds on reading
    nfSingle,     // Single: 9 digits bring it back
    nfDouble,     // Double and Real: 17 digits
    nfExtended,   // wider reals, through Str and Val
    nfComp,       // a 64-bit integer in a float's clothes
    nfCurrency,   // four fixed decimals
};

// The form of an integer of class tcOrdinal or tcInt64, Base its type's last name.
TNumberForm OrdinalForm(TTypeClass Class, std::string_view Base);
// The form of a real (class tcFloat).
TNumberForm FloatForm(std::string_view Base);
// Whether a record type is the GUID, kept in its registry form.
bool IsGuid(std::string_view Base);
// Whether a string type holds UTF-16 whatever string is.
bool IsWideString(std::string_view Base);
// Whether an integer written in Base's form fits WriteInteger.
bool FitsInInteger(std::string_view Base);

} // namespace quorin
