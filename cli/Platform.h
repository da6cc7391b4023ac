// SPDX-License-Identifier: MIT
// What the filter asks of the system it runs on: files opened by UTF-8 names, their kind and size,
// reads and writes of raw bytes, and memory for the input. One form for POSIX systems and one for
// Windows; everything above this file is the same on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorin {

constexpr int StandardInput = 0;
constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

// Runs the filter with the arguments in UTF-8; the program's entry, which is the system's own, calls it.
int QuorinGenMain(int argc, char** argv);

// Opens the file named Path (UTF-8) for reading: a descriptor, or -1 with errno set. A directory
// gives EISDIR where the system does not open it.
int OpenForReading(const std::string& Path);
void CloseFile(int Fd);

struct TFileFacts {
    bool Regular = false;
    bool Directory = false;
    std::uint64_t Size = 0;
};

// What the descriptor stands for; all false when it cannot be told.
TFileFacts FileFactsOf(int Fd);

// At most Room bytes into Data: the number read, 0 at the end, -1 with errno set.
std::ptrdiff_t ReadSome(int Fd, char* Data, std::size_t Room);

// All of Data, raw bytes (a console is given the text they stand for in UTF-8); false with errno set.
bool WriteAll(int Fd, std::string_view Data);

// Memory for the input, in pages of its own; each throws std::bad_alloc when there is none.
char* AllocateBlock(std::size_t Size);
char* GrowBlock(char* Data, std::size_t OldSize, std::size_t NewSize);
void FreeBlock(char* Data, std::size_t Size);

} // namespace quorin
