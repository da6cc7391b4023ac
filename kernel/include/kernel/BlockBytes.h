// SPDX-License-Identifier: MIT
// Where given bytes stand in a block of 64: one 64-bit mask per byte looked for, bit n for the
// block's n-th byte. The comment stripper and the generator's line scan read their text this way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "kernel/Sse2.h"

namespace quorin {

// The masks of Wanted's bytes in the 64 bytes from Block, in the order given.
template <char... Wanted>
[[gnu::always_inline]] inline std::array<std::uint64_t, sizeof...(Wanted)> FindBytes(const char* Block) {
    std::array<std::uint64_t, sizeof...(Wanted)> masks{};
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
#ifdef QUORIN_SSE2
        for (int at = 0; at < 64; at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Block + at));
            ((masks[Index] |= static_cast<std::uint64_t>(static_cast<unsigned>(
                                  _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(Wanted)))))
                              << at),
             ...);
        }
#else
        for (int at = 0; at < 64; ++at)
            ((masks[Index] |= std::uint64_t{Block[at] == Wanted} << at), ...);
#endif
    }
    (std::index_sequence_for<decltype(Wanted)...>{});
    return masks;
}

} // namespace quorin
