// SPDX-License-Identifier: MIT
#include "codegen/CommentStripper.h"

#include <cstring>

namespace quorin {

namespace {

// The first "//" in [From, End), or End.
const char* FindDoubleSlash(const char* From, const char* End) {
    while (From + 1 < End) {
        const auto* slash = static_cast<const char*>(std::memchr(From + 1, '/', End - From - 1));
        if (!slash) break;
        if (slash[-1] == '/') return slash - 1;
        From = slash;
    }
    return End;
}

// The start of the last "//" lying wholly in [From, End), or nullptr.
const char* FindLastDoubleSlash(const char* From, const char* End) {
    while (End - From >= 2) {
        const auto* slash = static_cast<const char*>(memrchr(From + 1, '/', End - From - 1));
        if (!slash) break;
        if (slash[-1] == '/') return slash - 1;
        End = slash;
    }
    return nullptr;
}

// The first line break in [From, End), or End.
const char* FindLineBreak(const char* From, const char* End, TLineBreaks Breaks) {
    for (;;) {
        const auto* cr = static_cast<const char*>(std::memchr(From, '\r', End - From));
        if (!cr) return End;
        if (Breaks == lbAnyCr || (cr + 1 < End && cr[1] == '\n')) return cr;
        From = cr + 1;
    }
}

} // namespace

std::size_t StripCommentsInPlace(char* Text, std::size_t Size, TLineBreaks Breaks, const TKeptStretch& OnKept) {
    return StripCommentsTo(Text, Size, Text, Breaks, OnKept);
}

std::size_t StripCommentsTo(const char* Source, std::size_t Size, char* Dest, TLineBreaks Breaks,
                            const TKeptStretch& OnKept) {
    if (Size == 0) return 0;
    const char* base = Source;
    const char* end = Source + Size;
    char* to = Dest;
    int pass = 0;
    // The kept stretches move down over what was removed; writing never overtakes reading.
    auto keep = [&](const char* From, const char* To) {
        if (OnKept && To != From) OnKept(pass, to - Dest, From - base);
        if (to != From) std::memmove(to, From, To - From);
        to += To - From;
    };
    const char* from = Source;
    for (;;) {
        const auto* open = static_cast<const char*>(std::memchr(from, '{', end - from));
        if (!open) break;
        const auto* close = static_cast<const char*>(std::memchr(open + 1, '}', end - open - 1));
        if (!close) break;
        keep(from, static_cast<const char*>(memrchr(open, '{', close - open)));
        from = close + 1;
    }
    keep(from, end);

    // The second pass works in Dest alone.
    base = from = Dest;
    end = to;
    to = Dest;
    pass = 1;
    for (;;) {
        const char* start = FindDoubleSlash(from, end);
        if (start == end) break;
        const char* lineBreak = FindLineBreak(start + 2, end, Breaks);
        if (lineBreak == end) break;
        if (const char* later = FindLastDoubleSlash(start + 2, lineBreak)) start = later;
        keep(from, start);
        // The line break itself is kept, as the replacement writes it again.
        from = lineBreak;
    }
    keep(from, end);
    return static_cast<std::size_t>(to - Dest);
}

} // namespace quorin
