// SPDX-License-Identifier: MIT
#include "kernel/HugePages.h"

#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quorin {

void AdviseHugePages(void* Data, std::size_t Size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = 2u << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(Data);
    // Only the whole huge pages inside the buffer: the advice must not reach a neighbour's memory.
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + Size) & ~(HugePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)Data;
    (void)Size;
#endif
}

} // namespace quorin
