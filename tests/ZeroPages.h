// SPDX-License-Identifier: MIT
// Large blocks of zeros for the tests, from pages that take no memory until they are written.
#pragma once

#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace quorin::test {

// nullptr when the system gives no such block.
inline char* MapZeroPages(std::size_t Size) {
#ifdef _WIN32
    return static_cast<char*>(VirtualAlloc(nullptr, Size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
    void* mapping =
        mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return mapping == MAP_FAILED ? nullptr : static_cast<char*>(mapping);
#endif
}

inline void UnmapZeroPages(char* Data, std::size_t Size) {
#ifdef _WIN32
    (void)Size;
    VirtualFree(Data, 0, MEM_RELEASE);
#else
    munmap(Data, Size);
#endif
}

} // namespace quorin::test
