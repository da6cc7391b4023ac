// SPDX-License-Identifier: MIT
#include "cli/InputBuffer.h"

#include <algorithm>
#include <cerrno>

#include "cli/Platform.h"

namespace quorin {

namespace {

// Streams start with this much room and double it as they fill.
constexpr std::size_t FirstStreamCapacity = std::size_t{1} << 20;

} // namespace

TInputBuffer::~TInputBuffer() {
    Release();
}

void TInputBuffer::Release() {
    if (Data) FreeBlock(Data, Capacity);
    Data = nullptr;
    Size = Capacity = 0;
}

void TInputBuffer::Reserve(std::size_t NewCapacity) {
    if (NewCapacity <= Capacity) return;
    Data = Data ? GrowBlock(Data, Capacity, NewCapacity) : AllocateBlock(NewCapacity);
    Capacity = NewCapacity;
}

TReadStatus TInputBuffer::ReadAll(int Fd, std::size_t MaxBytes) {
    const TFileFacts facts = FileFactsOf(Fd);
    if (facts.Regular && facts.Size > MaxBytes) return rsTooLarge;
    // One byte more than a regular file holds, so that its end is seen without growing.
    Reserve(facts.Regular ? static_cast<std::size_t>(facts.Size) + 1 : FirstStreamCapacity);
    for (;;) {
        if (Size == Capacity) Reserve(Capacity * 2);
        // Never more than one byte past the limit is read.
        const std::size_t room = std::min(Capacity - Size, MaxBytes + 1 - Size);
        const std::ptrdiff_t got = ReadSome(Fd, Data + Size, room);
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
