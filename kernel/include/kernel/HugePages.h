// SPDX-License-Identifier: MIT
// Asks the kernel to back a large, not yet touched buffer with huge pages. On a virtual machine the
// first touch of each 4 KiB page costs more than writing it, and a huge page is one touch for 512.
#pragma once

#include <cstddef>

namespace quorin {

// Advice only: the buffer's contents and lifetime stay as they are, and where the kernel does not
// take it (or the buffer is smaller than a huge page) nothing changes.
void AdviseHugePages(void* Data, std::size_t Size);

} // namespace quorin
