// SPDX-License-Identifier: MIT
#include "pascal/PascalTypes.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// The library table's class and form of a name, in any letter case.
TEST(PascalTypesTest, TellsTheClassAndFormOfLibraryTypes) {
    // One library type name with the class and the form expected for it. lfOther alone does not
    // tell a known type from an unknown one: Cardinal, Extended and TFoo all have it, and it is
    // the class tcUnknown that sets TFoo apart.
    struct Case {
        std::string_view Name;
        TTypeClass Class;
        TLibraryForm Form;
    };
    // Names of one class can differ in form: longint gives lfInteger but Int32 gives
    // lfFitsInteger, so both lookups are checked on each row.
    const Case cases[] = {
        {"Integer", tcOrdinal, lfInteger},
        {"longint", tcOrdinal, lfInteger},
        {"Word", tcOrdinal, lfFitsInteger},
        {"Int32", tcOrdinal, lfFitsInteger},
        {"Cardinal", tcOrdinal, lfOther},
        {"Int64", tcInt64, lfOther},
        {"QWORD", tcInt64, lfUnsigned64},
        {"Word64", tcInt64, lfUnsigned64},
        {"Single", tcFloat, lfSingle},
        {"Real", tcFloat, lfDouble},
        {"Extended", tcFloat, lfOther},
        {"Comp", tcFloat, lfComp},
        {"Currency", tcFloat, lfCurrency},
        {"string", tcString, lfOther},
        {"UnicodeString", tcString, lfWideString},
        {"TFoo", tcUnknown, lfOther},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LibraryTypeClass(c.Name), c.Class) << c.Name;
        EXPECT_EQ(LibraryTypeForm(c.Name), c.Form) << c.Name;
    }
}

} // namespace
} // namespace quorin
