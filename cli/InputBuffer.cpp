// SPDX-License-Identifier: MIT
#include "cli/InputBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorin {

namespace {

// Streams start with this much room and double it as they fill.
constexpr std::size_t FirstStreamCapacity = std::size_t{1} << 20;

} // namespace

TInputBuffer::~TInputBuffer() {
    if (Data) munmap(Data, Capacity);
}

void TInputBuffer::Reserve(std::size_t NewCapacity) {
    if (NewCapacity <= Capacity) return;
    // A mapping of its own grows by moving page tables, not bytes; huge pages make the kernel
    // hand out and clear the memory in fewer, larger steps.
    void* grown =
        Data ? mremap(Data, Capacity, NewCapacity, MREMAP_MAYMOVE)
             : mmap(nullptr, NewCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    madvise(grown, NewCapacity, MADV_HUGEPAGE);
    Data = static_cast<char*>(grown);
    Capacity = NewCapacity;
}

TReadStatus TInputBuffer::ReadAll(int Fd, std::size_t MaxBytes) {
    struct stat info {};
    const bool regular = fstat(Fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && static_cast<std::uintmax_t>(info.st_size) > MaxBytes) return rsTooLarge;
    // One byte more than a regular file holds, so that its end is seen without growing.
    Reserve(regular ? static_cast<std::size_t>(info.st_size) + 1 : FirstStreamCapacity);
    for (;;) {
        if (Size == Capacity) Reserve(Capacity * 2);
        // Never more than one byte past the limit is read.
        const std::size_t room = std::min(Capacity - Size, MaxBytes + 1 - Size);
        const ssize_t got = read(Fd, Data + Size, room);
        if (got == 0) return rsRead;
        if (got < 0) {
            if (errno == EINTR) continue;
            return rsFailed;
        }
        Size += static_cast<std::size_t>(got);
        if (Size > MaxBytes) return rsTooLarge;
    }
}

} // namespace quorin
