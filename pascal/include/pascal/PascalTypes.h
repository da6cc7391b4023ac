// SPDX-License-Identifier: MIT
// What a Pascal type is, as far as reading and writing it through an INI file goes: the class of
// a type, the table of common Free Pascal and Delphi built-in and library types, and lookups
// that ignore letter case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorin {

enum TTypeClass : std::uint8_t {
    tcUnknown,  // declared neither in the text nor in the library table
    tcOrdinal,  // integers of up to 32 bits and their subranges (Integer, Word, Cardinal, TColor, 0..100)
    tcInt64,    // 64-bit integers (Int64, QWord, NativeInt on 64-bit targets)
    tcFloat,    // Single, Double, Extended, Real, Currency, Comp
    tcReal48,   // the old six-byte real, an array of bytes in Free Pascal
    tcDateTime, // TDateTime
    tcDate,     // TDate
    tcTime,     // TTime
    tcString,   // long and short strings (string, AnsiString, ShortString, string[20], TFileName)
    tcChar,     // Char, AnsiChar, WideChar and character subranges
    tcPChar,    // null-terminated string pointers
    tcBoolean,  // Boolean, ByteBool, WordBool, LongBool
    tcVariant,  // Variant, OleVariant
    tcEnum,     // enumerations and their subranges
    tcSet,
    tcRecord, // records and old-style objects
    tcClass,  // classes, class references and interfaces
    tcArray,
    tcPointer,   // typed and untyped pointers
    tcProcedure, // procedural and method types
    tcFile,
    tcCount, // the number of classes, not a class
};

// What the library table tells of a type beyond its class: how an integer, real or string is
// held, where its class alone does not say.
enum TLibraryForm : std::uint8_t {
    lfOther,       // nothing more to tell, or not a library type
    lfInteger,     // Integer and LongInt: exactly an Integer
    lfFitsInteger, // narrower integers and Int32, whose values all fit in an Integer
    lfUnsigned64,  // QWord, UInt64 and the other 64-bit unsigned integers
    lfSingle,
    lfDouble, // Double and Real
    lfCurrency,
    lfComp,
    lfWideString, // UnicodeString and WideString: UTF-16, whatever string is
    lfCount,      // the number of forms, not a form
};

// The class of a built-in or common library type, tcUnknown for any other name.
TTypeClass LibraryTypeClass(std::string_view Name);
// The form of a built-in or common library type, lfOther for any other name.
TLibraryForm LibraryTypeForm(std::string_view Name);

// "a Word", "an Int64": the name with its indefinite article, for messages.
std::string_view Article(std::string_view Name);

} // namespace quorin
