// SPDX-License-Identifier: MIT
// The filter on POSIX systems; the input's memory grows with Linux's mremap.
#include "cli/Platform.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorin {

int OpenForReading(const std::string& Path) {
    return open(Path.c_str(), O_RDONLY | O_CLOEXEC);
}

void CloseFile(int Fd) {
    close(Fd);
}

TFileFacts FileFactsOf(int Fd) {
    struct stat info {};
    if (fstat(Fd, &info) != 0) return {};
    return {S_ISREG(info.st_mode), S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
}

std::ptrdiff_t ReadSome(int Fd, char* Data, std::size_t Room) {
    return read(Fd, Data, Room);
}

bool WriteAll(int Fd, std::string_view Data) {
    while (!Data.empty()) {
        const ssize_t written = write(Fd, Data.data(), Data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A mapping of its own grows by moving page tables, not bytes; huge pages make the kernel hand out
// and clear the memory in fewer, larger steps.
char* AllocateBlock(std::size_t Size) {
    void* block = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    madvise(block, Size, MADV_HUGEPAGE);
    return static_cast<char*>(block);
}

char* GrowBlock(char* Data, std::size_t OldSize, std::size_t NewSize) {
    void* grown = mremap(Data, OldSize, NewSize, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    madvise(grown, NewSize, MADV_HUGEPAGE);
    return static_cast<char*>(grown);
}

void FreeBlock(char* Data, std::size_t Size) {
    munmap(Data, Size);
}

} // namespace quorin
