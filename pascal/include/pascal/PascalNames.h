// SPDX-License-Identifier: MIT
// Pascal names compare without regard to the case of ASCII letters: hash and equality for tables
// keyed by names in the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorin {

// Case-insensitive (ASCII letters) hash and equality, for tables keyed by names in the text.
struct TNameHash {
    std::size_t operator()(std::string_view Name) const noexcept;
};
struct TNameEqual {
    bool operator()(std::string_view A, std::string_view B) const noexcept;
};

} // namespace quorin
