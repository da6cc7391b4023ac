// SPDX-License-Identifier: MIT
#include "StorageForms.h"

#include "pascal/PascalNames.h"
#include "pascal/PascalTypes.h"

namespace quorin {

// Integers that fit in Integer are written with WriteInteger; other integers go through Int64.
bool FitsInInteger(std::string_view Base) {
    const TLibraryForm form = LibraryTypeForm(Base);
    return form == lfInteger || form == lfFitsInteger;
}

// The GUID is a record of the built-in library source, known by its name there.
bool IsGuid(std::string_view Base) {
    return TNameEqual()(Base, "TGUID");
}

bool IsWideString(std::string_view Base) {
    return LibraryTypeForm(Base) == lfWideString;
}

TNumberForm OrdinalForm(TTypeClass Class, std::string_view Base) {
    const TLibraryForm form = LibraryTypeForm(Base);
    if (Class == tcInt64) return form == lfUnsigned64 ? nfUnsigned64 : nfInt64;
    return form == lfInteger ? nfInteger : nfRange;
}

TNumberForm FloatForm(std::string_view Base) {
    switch (LibraryTypeForm(Base)) {
    case lfComp:
        return nfComp;
    case lfCurrency:
        return nfCurrency;
    case lfSingle:
        return nfSingle;
    case lfDouble:
        return nfDouble;
    default:
        return nfExtended;
    }
}

} // namespace quorin
