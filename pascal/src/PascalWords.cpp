// SPDX-License-Identifier: MIT
#include "pascal/PascalWords.h"

#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

constexpr std::size_t LongestWord = 16;

constexpr bool SpellingsSorted() {
    for (int w = pwNone + 2; w < pwCount; ++w)
        if (!(PascalWords[w - 1].Spelling < PascalWords[w].Spelling)) return false;
    return true;
}
// The enumeration and the table are both in alphabetical order, so that a word added to one in
// its place must be added to the other in the same place.
static_assert(SpellingsSorted(), "PascalWords must stay in alphabetical order");
static_assert(PascalWords[pwAbsolute].Spelling == "ABSOLUTE" && PascalWords[pwRecord].Spelling == "RECORD" &&
              PascalWords[pwXor].Spelling == "XOR");

// The words by a perfect hash of their size and their first, second and last letters: telling an
// identifier costs a hash and one compare of sizes, as identifiers rarely share a slot and a size
// with a word.
class TWordTable {
public:
    consteval TWordTable() {
        for (int w = pwNone + 1; w < pwCount; ++w) {
            const std::string_view word = PascalWords[w].Spelling;
            if (word.size() < 2 || word.size() >= LongestWord)
                throw "a word too short or too long for the table";
            const std::size_t slot = Slot(word.size(), Upper(word[0]), Upper(word[1]), Upper(word.back()));
            // A throw in a constant evaluation fails the build: a new word needs a new multiplier.
            if (Words_[slot] != pwNone) throw "two Pascal words share a slot";
            Words_[slot] = static_cast<TPascalWord>(w);
        }
    }

    TPascalWord Find(std::string_view Identifier) const {
        const std::size_t size = Identifier.size();
        if (size - 2 >= LongestWord - 2) return pwNone;
        const TPascalWord word =
            Words_[Slot(size, Upper(Identifier[0]), Upper(Identifier[1]), Upper(Identifier[size - 1]))];
        const std::string_view spelling = PascalWords[word].Spelling;
        if (spelling.size() != size) return pwNone;
        for (std::size_t k = 0; k < size; ++k)
            if (UpperCaseTable[static_cast<unsigned char>(Identifier[k])] !=
                static_cast<unsigned char>(spelling[k]))
                return pwNone;
        return word;
    }

private:
    static constexpr int SlotBits = 9;
    TPascalWord Words_[1 << SlotBits] = {};

    // Upper case for letters; the bytes of an identifier that are no letters stay no letters.
    static constexpr unsigned Upper(char C) { return static_cast<unsigned char>(C) & 0xDFu; }
    static constexpr std::size_t Slot(std::size_t Size, unsigned First, unsigned Second, unsigned Last) {
        const std::uint32_t key = static_cast<std::uint32_t>(Size) | First << 8 | Last << 16 | Second << 24;
        return static_cast<std::uint32_t>(key * 0x467904CFu) >> (32 - SlotBits);
    }
};

constexpr TWordTable WordTable;

} // namespace

TPascalWord FindPascalWord(std::string_view Identifier) {
    return WordTable.Find(Identifier);
}

} // namespace quorin
