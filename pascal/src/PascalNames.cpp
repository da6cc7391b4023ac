// SPDX-License-Identifier: MIT
#include "pascal/PascalNames.h"

#include <cstdint>
#include <cstring>

#include "textutil/SubstringSearch.h"

namespace quorin {

// Eight bytes at a time. Setting bit 5 of every byte folds letter case more coarsely than
// upper-casing letters does, so names that differ only in case still hash alike.
std::size_t TNameHash::operator()(std::string_view Name) const noexcept {
    constexpr std::uint64_t fold = 0x2020202020202020ull;
    const char* p = Name.data();
    std::size_t left = Name.size();
    std::uint64_t hash = left * 0x9E3779B97F4A7C15ull;
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        hash = (hash ^ (word | fold)) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, left);
        hash = (hash ^ (word | fold)) * 0x94D049BB133111EBull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool TNameEqual::operator()(std::string_view A, std::string_view B) const noexcept {
    if (A.size() != B.size()) return false;
    // Names are mostly spelled alike wherever they stand: equal bytes need no table.
    for (std::size_t k = 0; k < A.size(); ++k)
        if (A[k] != B[k] && UpperCaseTable[static_cast<unsigned char>(A[k])] !=
                                UpperCaseTable[static_cast<unsigned char>(B[k])])
            return false;
    return true;
}

} // namespace quorin
