// SPDX-License-Identifier: MIT
// The filter's input: read whole into one block of memory that grows (without copying where the
// system can move pages), never beyond a size limit, which is checked before reading when the size
// is known.
#pragma once

#include <cstddef>
#include <span>

namespace quorin {

enum TReadStatus { rsRead, rsTooLarge, rsFailed };

class TInputBuffer {
public:
    TInputBuffer() = default;
    TInputBuffer(const TInputBuffer&) = delete;
    TInputBuffer& operator=(const TInputBuffer&) = delete;
    ~TInputBuffer();

    // Reads all of Fd. rsTooLarge as soon as more than MaxBytes are known to come (a regular
    // file's size is checked before reading); rsFailed leaves errno set. Throws std::bad_alloc
    // when memory runs out.
    TReadStatus ReadAll(int Fd, std::size_t MaxBytes);

    std::span<char> Bytes() { return {Data, Size}; }
    // Gives the memory back; the buffer is empty after.
    void Release();

private:
    void Reserve(std::size_t NewCapacity);

    char* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Capacity = 0;
};

} // namespace quorin
