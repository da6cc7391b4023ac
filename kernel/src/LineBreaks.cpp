// SPDX-License-Identifier: MIT
#include "kernel/LineBreaks.h"

#include "kernel/Sse2.h"

namespace quorin {

void LoneLineFeedsToCarriageReturns(std::span<char> Text) {
    // An LF after a changed one is lone too: only the CRs of the text as given pair with an LF, so
    // each block's bytes are compared before any of them is changed.
    char* p = Text.data();
    char* const end = p + Text.size();
    unsigned crBefore = 0;
#ifdef QUORIN_SSE2
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto cr = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))));
        const auto lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
        for (unsigned lone = lf & ~(cr << 1 | crBefore); lone != 0; lone &= lone - 1)
            p[__builtin_ctz(lone)] = '\r';
        crBefore = cr >> 15;
    }
#endif
    for (; p != end; ++p) {
        const unsigned cr = *p == '\r';
        if (*p == '\n' && !crBefore) *p = '\r';
        crBefore = cr;
    }
}

} // namespace quorin
