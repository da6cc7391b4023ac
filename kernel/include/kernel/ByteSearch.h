// SPDX-License-Identifier: MIT
// Searches in byte ranges that the C library offers on some systems only: there they are used, and a
// plain form stands for them everywhere else (and in the portable build).
#pragma once

#include <cstddef>

namespace quorin {

// The first place in [Begin, End) where the Len bytes at Needle stand, or nullptr; Begin for an
// empty needle. Linear in the range's size, however the needle repeats itself.
const char* SearchBytes(const char* Begin, const char* End, const char* Needle, std::size_t Len);

// The last byte C in [Begin, End), or nullptr.
const char* SearchLastByte(const char* Begin, const char* End, char C);

} // namespace quorin
