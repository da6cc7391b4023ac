// SPDX-License-Identifier: MIT
// How numbers and strings of the built-in types are kept: which INI method an integer takes, how
// many digits bring a real back, which strings are UTF-16. The forms come from the front end's
// table of library types.
#pragma once

#include <string_view>

#include "Plan.h"

namespace quorin {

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
