// SPDX-License-Identifier: MIT
#include "codegen/CommentStripper.h"

#include <cstdint>
#include <cstring>

#include "kernel/BlockBytes.h"

namespace quorin {

namespace {

// Calls OnBlock(Block, Bytes, Next) for each block of 64 bytes of [Begin, End), in order, with
// where to read the block's bytes and the byte after the block (a blank past End). The last block
// is read from a copy filled up with blanks, which are none of the bytes looked for.
template <class BlockFn> inline void ForEachStripBlock(const char* Begin, const char* End, BlockFn OnBlock) {
    for (const char* block = Begin; block < End; block += 64) {
        if (End - block > 64) {
            OnBlock(block, block, block[64]);
        } else {
            char last[64];
            std::memset(last, ' ', sizeof last);
            std::memcpy(last, block, End - block);
            OnBlock(block, static_cast<const char*>(last), ' ');
        }
    }
}

// The bits of a block's mask at Block + At and after, for an At that may lie outside the block.
inline std::uint64_t BitsFrom(const char* Block, const char* At) {
    if (At <= Block) return ~std::uint64_t{0};
    if (At - Block >= 64) return 0;
    return ~((std::uint64_t{1} << (At - Block)) - 1);
}

// The bits of a mask after bit At.
inline std::uint64_t BitsAfter(int At) {
    return ~((std::uint64_t{2} << At) - 1);
}

inline int HighestBit(std::uint64_t Bits) {
    return 63 - __builtin_clzll(Bits);
}

} // namespace

std::size_t StripCommentsInPlace(char* Text, std::size_t Size, TLineBreaks Breaks,
                                 const TKeptStretch& OnKept) {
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
    // Brace comments. Each block's "{" and "}" are taken in order: a "}" counts once a "{" is
    // open, and closes the comment from the last "{" before it.
    const char* from = Source;
    const char* open = nullptr;
    ForEachStripBlock(Source, end, [&](const char* Block, const char* Bytes, char) {
        std::uint64_t opens = FindBytes<'{'>(Bytes)[0];
        // Most blocks hold no "{" and lie outside a comment: their "}" do not matter.
        if (!open && !opens) return;
        std::uint64_t closes = FindBytes<'}'>(Bytes)[0];
        for (;;) {
            if (!open) {
                if (!opens) return;
                const int at = __builtin_ctzll(opens);
                open = Block + at;
                opens &= opens - 1;
                // A "}" before the "{" closes nothing.
                closes &= BitsAfter(at);
            }
            if (!closes) {
                if (opens) open = Block + HighestBit(opens);
                return;
            }
            const int at = __builtin_ctzll(closes);
            if (const std::uint64_t before = opens & ((std::uint64_t{1} << at) - 1))
                open = Block + HighestBit(before);
            keep(from, open);
            from = Block + at + 1;
            open = nullptr;
            opens &= BitsAfter(at);
            closes &= closes - 1;
        }
    });
    keep(from, end);

    // The second pass works in Dest alone. A line comment starts at the first "//" and ends at the
    // next line break after it, or at the last "//" before that break that does not overlap the
    // first; with no line break after it, nothing more is removed. Bits stand for the pair of
    // slashes starting at a byte, and for the line break starting at a byte.
    base = from = Dest;
    end = to;
    to = Dest;
    pass = 1;
    const char* start = nullptr;    // the first "//" of the comment being read
    const char* lastPair = nullptr; // the last "//" after it so far
    ForEachStripBlock(Dest, end, [&](const char* Block, const char* Bytes, char Next) {
        const std::uint64_t slashes = FindBytes<'/'>(Bytes)[0];
        // Most blocks hold no slash and lie outside a comment: their line breaks do not matter.
        if (!start && !slashes) return;
        const auto [crs, lfs] = FindBytes<'\r', '\n'>(Bytes);
        std::uint64_t pairs = slashes & (slashes >> 1 | std::uint64_t{Next == '/'} << 63);
        // With only CR LF for a break, a CR counts when an LF follows.
        const std::uint64_t lineFeeds =
            Breaks == lbAnyCr ? ~std::uint64_t{0} : lfs >> 1 | std::uint64_t{Next == '\n'} << 63;
        std::uint64_t breaks = crs & lineFeeds;
        pairs &= BitsFrom(Block, from);
        for (;;) {
            if (!start) {
                if (!pairs) return;
                start = Block + __builtin_ctzll(pairs);
                lastPair = nullptr;
            }
            // The break and any later pair lie two bytes or more after the first pair.
            const std::uint64_t later = BitsFrom(Block, start + 2);
            const std::uint64_t laterPairs = pairs & later;
            const std::uint64_t laterBreaks = breaks & later;
            if (!laterBreaks) {
                if (laterPairs) lastPair = Block + HighestBit(laterPairs);
                return;
            }
            const int at = __builtin_ctzll(laterBreaks);
            if (const std::uint64_t before = laterPairs & ((std::uint64_t{1} << at) - 1))
                lastPair = Block + HighestBit(before);
            keep(from, lastPair ? lastPair : start);
            // The line break itself is kept, as the replacement writes it again.
            from = Block + at;
            start = nullptr;
            pairs &= BitsFrom(Block, from);
            breaks &= BitsFrom(Block, from);
        }
    });
    keep(from, end);
    return static_cast<std::size_t>(to - Dest);
}

} // namespace quorin
