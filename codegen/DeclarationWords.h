// SPDX-License-Identifier: MIT
// The words Object Pascal declarations are read by, told from other identifiers at the cost of
// a table lookup for nearly every identifier.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "textutil/SubstringSearch.h"

namespace quorin {

namespace declarationwords {

// Whether Text starts with Upper (upper case), letter case ignored.
inline bool StartsWithNoCase(std::string_view Text, std::string_view Upper) {
    if (Text.size() < Upper.size()) return false;
    for (std::size_t k = 0; k < Upper.size(); ++k)
        if (UpperCaseTable[static_cast<unsigned char>(Text[k])] != static_cast<unsigned char>(Upper[k])) return false;
    return true;
}

// Identifiers spelled like one of them are marked while tokenizing, so telling a word costs
// nothing for all other identifiers.
inline constexpr std::string_view DeclarationWords[] = {
    "ABSTRACT", "ARRAY", "ASM", "ASSEMBLER", "AUTOMATED", "BEGIN", "BITPACKED", "CASE", "CDECL", "CLASS",
    "CONST", "CONSTRUCTOR", "CPPDECL", "DEFAULT", "DEPRECATED", "DESTRUCTOR", "DISPID", "DISPINTERFACE",
    "DYNAMIC", "END", "EXPERIMENTAL", "EXTERNAL", "FILE", "FINAL", "FINALIZATION", "FOR", "FORWARD", "FUNCTION",
    "GENERIC", "HELPER", "IMPLEMENTATION", "IMPLEMENTS", "INITIALIZATION", "INLINE", "INTERFACE", "IS", "LIBRARY",
    "MESSAGE", "MWPASCAL", "NODEFAULT", "NOINLINE", "OBJCCLASS", "OBJECT", "OF", "OPERATOR", "OVERLOAD",
    "OVERRIDE", "PACKED", "PASCAL", "PLATFORM", "PRIVATE", "PROCEDURE", "PROGRAM", "PROPERTY", "PROTECTED",
    "PUBLIC", "PUBLISHED", "RECORD", "REFERENCE", "REGISTER", "REINTRODUCE", "RESOURCESTRING", "SAFECALL",
    "SEALED", "SET", "SPECIALIZE", "STATIC", "STDCALL", "STORED", "STRICT", "STRING", "THREADVAR", "TO", "TRY",
    "TYPE", "UNIT", "USES", "VAR", "VARARGS", "VIRTUAL", "WINAPI"};

inline constexpr std::size_t LongestWord = 16;

// The words in an open-addressed table, hashed by length and first and last letter.
class TWordTable {
public:
    constexpr TWordTable() {
        for (std::uint8_t w = 0; w < std::size(DeclarationWords); ++w) {
            const std::string_view word = DeclarationWords[w];
            Lengths_[word.front() - 'A'] |= 1u << word.size();
            std::size_t slot = Slot(word.size(), static_cast<unsigned char>(word.front()), static_cast<unsigned char>(word.back()));
            while (Slots_[slot] != 0) slot = (slot + 1) % SlotCount;
            Slots_[slot] = static_cast<std::uint8_t>(w + 1);
        }
    }
    bool Contains(const char* Identifier, std::size_t Size) const {
        if (Size >= LongestWord) return false;
        const unsigned char first = UpperCaseTable[static_cast<unsigned char>(Identifier[0])];
        const unsigned letter = first - 'A';
        // Most identifiers share no length and first letter with any word.
        if (letter >= 26 || !(Lengths_[letter] >> Size & 1u)) return false;
        for (std::size_t slot = Slot(Size, first, UpperCaseTable[static_cast<unsigned char>(Identifier[Size - 1])]);
             Slots_[slot] != 0; slot = (slot + 1) % SlotCount) {
            const std::string_view word = DeclarationWords[Slots_[slot] - 1];
            if (word.size() == Size && StartsWithNoCase(std::string_view(Identifier, Size), word)) return true;
        }
        return false;
    }

private:
    static constexpr std::size_t SlotCount = 256;
    std::uint8_t Slots_[SlotCount] = {}; // index + 1 into DeclarationWords, 0 for an empty slot
    std::uint32_t Lengths_[26] = {};      // bit n: some word of n letters starts with the letter

    // First and Last are upper case.
    static constexpr std::size_t Slot(std::size_t Size, unsigned char First, unsigned char Last) {
        return (Size * 37 + First * 11 + Last * 3) % SlotCount;
    }
};

} // namespace declarationwords

inline constexpr declarationwords::TWordTable DeclarationWordTable;

// Whether the identifier is spelled like one of the words declarations are read by, letter case ignored.
inline bool IsDeclarationWord(const char* Identifier, std::size_t Size) { return DeclarationWordTable.Contains(Identifier, Size); }

} // namespace quorin
