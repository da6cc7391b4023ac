// SPDX-License-Identifier: MIT
#include "kernel/ByteSearch.h"

#include <algorithm>
#include <cstring>
#include <functional>

// The GNU C library has both searches (memmem's is linear); other C libraries, Windows' among them,
// lack them.
#if defined(__GLIBC__) && !defined(QUORIN_PORTABLE)
#define QUORIN_GLIBC_SEARCH 1
#endif

namespace quorin {

const char* SearchBytes(const char* Begin, const char* End, const char* Needle, std::size_t Len) {
#ifdef QUORIN_GLIBC_SEARCH
    return static_cast<const char*>(memmem(Begin, static_cast<std::size_t>(End - Begin), Needle, Len));
#else
    if (Len == 0) return Begin;
    // Boyer and Moore's search with the good-suffix rule reaches the first occurrence in linear time.
    const char* hit = std::search(Begin, End, std::boyer_moore_searcher(Needle, Needle + Len));
    return hit == End ? nullptr : hit;
#endif
}

const char* SearchLastByte(const char* Begin, const char* End, char C) {
#ifdef QUORIN_GLIBC_SEARCH
    return static_cast<const char*>(memrchr(Begin, C, static_cast<std::size_t>(End - Begin)));
#else
    for (const char* p = End; p != Begin;)
        if (*--p == C) return p;
    return nullptr;
#endif
}

} // namespace quorin
