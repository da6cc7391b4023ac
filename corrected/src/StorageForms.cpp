// SPDX-License-Identifier: MIT
#include "StorageForms.h"

#include <algorithm>
#include <initializer_list>

#include "pascal/PascalNames.h"

namespace quorin {

namespace {

bool IsOneOf(std::string_view Name, std::initializer_list<std::string_view> Names) {
    return std::any_of(Names.begin(), Names.end(),
                       [Name](std::string_view name) { return TNameEqual()(Name, name); });
}

} // namespace

// Integers that fit in Integer are written with WriteInteger; other integers go through Int64.
bool FitsInInteger(std::string_view Base) {
    return IsOneOf(Base, {"Integer", "LongInt", "SmallInt", "ShortInt", "Byte", "Word", "Int8", "Int16",
                          "Int32", "UInt8", "UInt16"});
}

bool IsGuid(std::string_view Base) {
    return IsOneOf(Base, {"TGUID"});
}

bool IsWideString(std::string_view Base) {
    return IsOneOf(Base, {"UnicodeString", "WideString"});
}

TNumberForm OrdinalForm(TTypeClass Class, std::string_view Base) {
    if (Class == tcInt64)
        return IsOneOf(Base, {"QWord", "UInt64", "NativeUInt", "PtrUInt", "SizeUInt", "LargeUInt", "Word64"})
                   ? nfUnsigned64
                   : nfInt64;
    if (IsOneOf(Base, {"Integer", "LongInt"})) return nfInteger;
    return nfRange;
}

TNumberForm FloatForm(std::string_view Base) {
    if (IsOneOf(Base, {"Comp"})) return nfComp;
    if (IsOneOf(Base, {"Currency"})) return nfCurrency;
    if (IsOneOf(Base, {"Single"})) return nfSingle;
    if (IsOneOf(Base, {"Double", "Real"})) return nfDouble;
    return nfExtended;
}

} // namespace quorin
