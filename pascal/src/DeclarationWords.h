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
        if (UpperCaseTable[static_cast<unsigned char>(Text[k])] != static_cast<unsigned char>(Upper[k]))
            return false;
    return true;
}

// Identifiers spelled like one of them are marked while tokenizing, so telling a word costs
// nothing for all other identifiers.
inline constexpr std::string_view DeclarationWords[] = {"ABSTRACT",
                                                        "ARRAY",
                                                        "ASM",
                                                        "ASSEMBLER",
                                                        "AUTOMATED",
                                                        "BEGIN",
                                                        "BITPACKED",
                                                        "CASE",
                                                        "CDECL",
                                                        "CLASS",
                                                        "CONST",
                                                        "CONSTRUCTOR",
                                                        "CPPDECL",
                                                        "DEFAULT",
                                                        "DEPRECATED",
                                                        "DESTRUCTOR",
                                                        "DISPID",
                                                        "DISPINTERFACE",
                                                        "DYNAMIC",
                                                        "END",
                                                        "EXPERIMENTAL",
                                                        "EXTERNAL",
                                                        "FILE",
                                                        "FINAL",
                                                        "FINALIZATION",
                                                        "FOR",
                                                        "FORWARD",
                                                        "FUNCTION",
                                                        "GENERIC",
                                                        "HELPER",
                                                        "IMPLEMENTATION",
                                                        "IMPLEMENTS",
                                                        "INITIALIZATION",
                                                        "INLINE",
                                                        "INTERFACE",
                                                        "IS",
                                                        "LIBRARY",
                                                        "MESSAGE",
                                                        "MWPASCAL",
                                                        "NODEFAULT",
                                                        "NOINLINE",
                                                        "OBJCCLASS",
                                                        "OBJECT",
                                                        "OF",
                                                        "OPERATOR",
                                                        "OVERLOAD",
                                                        "OVERRIDE",
                                                        "PACKED",
                                                        "PASCAL",
                                                        "PLATFORM",
                                                        "PRIVATE",
                                                        "PROCEDURE",
                                                        "PROGRAM",
                                                        "PROPERTY",
                                                        "PROTECTED",
                                                        "PUBLIC",
                                                        "PUBLISHED",
                                                        "RECORD",
                                                        "REFERENCE",
                                                        "REGISTER",
                                                        "REINTRODUCE",
                                                        "RESOURCESTRING",
                                                        "SAFECALL",
                                                        "SEALED",
                                                        "SET",
                                                        "SPECIALIZE",
                                                        "STATIC",
                                                        "STDCALL",
                                                        "STORED",
                                                        "STRICT",
                                                        "STRING",
                                                        "THREADVAR",
                                                        "TO",
                                                        "TRY",
                                                        "TYPE",
                                                        "UNIT",
                                                        "USES",
                                                        "VAR",
                                                        "VARARGS",
                                                        "VIRTUAL",
                                                        "WINAPI"};

inline constexpr std::size_t LongestWord = 16;

// The words by a perfect hash of their size and their first, second and last letters: telling an
// identifier costs a hash and one compare of sizes, as identifiers rarely share a slot and a
// size with a word.
class TWordTable {
public:
    consteval TWordTable() {
        for (std::uint8_t w = 0; w < std::size(DeclarationWords); ++w) {
            const std::string_view word = DeclarationWords[w];
            const std::size_t slot = Slot(word.size(), Upper(word[0]), Upper(word[1]), Upper(word.back()));
            // A throw in a constant evaluation fails the build: a new word needs a new multiplier.
            if (Words_[slot] != 0) throw "two declaration words share a slot";
            Words_[slot] = static_cast<std::uint8_t>(w + 1);
            Sizes_[slot] = static_cast<std::uint8_t>(word.size());
        }
    }
    [[gnu::always_inline]] bool Contains(const char* Identifier, std::size_t Size) const {
        if (Size - 2 >= LongestWord - 2) return false;
        const std::size_t slot =
            Slot(Size, Upper(Identifier[0]), Upper(Identifier[1]), Upper(Identifier[Size - 1]));
        if (Sizes_[slot] != Size) return false;
        return StartsWithNoCase(std::string_view(Identifier, Size), DeclarationWords[Words_[slot] - 1]);
    }

private:
    static constexpr int SlotBits = 9;
    std::uint8_t Words_[1 << SlotBits] = {}; // index + 1 into DeclarationWords, 0 for an empty slot
    std::uint8_t Sizes_[1 << SlotBits] = {}; // the word's size, 0 for an empty slot

    // Upper case for letters; the bytes of an identifier that are no letters stay no letters.
    static constexpr unsigned Upper(char C) { return static_cast<unsigned char>(C) & 0xDFu; }
    static constexpr std::size_t Slot(std::size_t Size, unsigned First, unsigned Second, unsigned Last) {
        const std::uint32_t key = static_cast<std::uint32_t>(Size) | First << 8 | Last << 16 | Second << 24;
        return static_cast<std::uint32_t>(key * 0x6FBF1EA9u) >> (32 - SlotBits);
    }
};

} // namespace declarationwords

inline constexpr declarationwords::TWordTable DeclarationWordTable;

// Whether the identifier is spelled like one of the words declarations are read by, letter case ignored.
inline bool IsDeclarationWord(const char* Identifier, std::size_t Size) {
    return DeclarationWordTable.Contains(Identifier, Size);
}

} // namespace quorin
