// SPDX-License-Identifier: MIT
#include "bench/LineCopyBaseline.h"

#include <cstring>

namespace quorin {

// Walks the text break by break, so "a\nb" becomes "a\na\nbb" and empty input gives an empty
// string.
std::string CopyLinesTwice(std::string_view Text) {
    std::string out;
    // Exactly the output's size, so the appends never reallocate.
    out.reserve(2 * Text.size());
    const char* p = Text.data();
    const char* const end = p + Text.size();
    while (p < end) {
        const void* lf = std::memchr(p, '\n', end - p);
        const char* next = lf ? static_cast<const char*>(lf) + 1 : end;
        out.append(p, next);
        out.append(p, next);
        p = next;
    }
    return out;
}

} // namespace quorin
