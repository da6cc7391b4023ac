// SPDX-License-Identifier: MIT
// The filter on Windows. Names and arguments go through the UTF-16 forms of the system's calls, so
// that a file named in any script opens whatever the ANSI code page; standard input, output and
// error carry raw bytes (the C library's text mode would turn LF into CR LF and stop reading at a
// Ctrl-Z); sizes are 64-bit.
#include "cli/Platform.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace quorin {

namespace {

std::wstring Utf16(std::string_view Text) {
    if (Text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), wide.data(), size);
    return wide;
}

// A name the system opens whatever its length: a long one goes whole, with the \\?\ prefix that
// lifts the 260-character limit (which takes only absolute names with backslashes).
std::wstring SystemName(const std::string& Path) {
    std::wstring name = Utf16(Path);
    if (name.size() < MAX_PATH || name.starts_with(L"\\\\?\\")) return name;
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0) return name;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(name.c_str(), size, full.data(), nullptr));
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Text for a console goes as UTF-16, which shows every script whatever the console's code page. It
// converts in parts of at most 1 MiB, each ended before a character's continuation bytes (the
// filter's writes hold whole characters: it writes whole pieces of text).
bool WriteConsoleText(HANDLE Console, std::string_view Data) {
    while (!Data.empty()) {
        std::size_t size = std::min<std::size_t>(Data.size(), 1 << 20);
        while (size < Data.size() && size > 1 && (static_cast<unsigned char>(Data[size]) & 0xC0) == 0x80)
            --size;
        const std::wstring wide = Utf16(Data.substr(0, size));
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 15));
            if (!WriteConsoleW(Console, wide.data() + done, part, &written, nullptr) || written == 0) {
                errno = EIO;
                return false;
            }
            done += written;
        }
        Data.remove_prefix(size);
    }
    return true;
}

} // namespace

int OpenForReading(const std::string& Path) {
    const std::wstring name = SystemName(Path);
    const int fd = _wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0 && errno == EACCES) {
        // Windows refuses to open a directory as a file.
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return fd;
}

void CloseFile(int Fd) {
    _close(Fd);
}

TFileFacts FileFactsOf(int Fd) {
    struct _stat64 info {};
    if (_fstat64(Fd, &info) != 0) return {};
    return {(info.st_mode & _S_IFMT) == _S_IFREG, (info.st_mode & _S_IFMT) == _S_IFDIR,
            static_cast<std::uint64_t>(info.st_size)};
}

std::ptrdiff_t ReadSome(int Fd, char* Data, std::size_t Room) {
    // The C library counts in an unsigned int.
    return _read(Fd, Data, static_cast<unsigned>(std::min<std::size_t>(Room, 1 << 30)));
}

bool WriteAll(int Fd, std::string_view Data) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(Fd));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return WriteConsoleText(handle, Data);
    while (!Data.empty()) {
        const int written =
            _write(Fd, Data.data(), static_cast<unsigned>(std::min<std::size_t>(Data.size(), 1 << 30)));
        if (written < 0) return false;
        Data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Windows cannot move pages to a larger range: a growing block is copied, as doubling makes rare.
char* AllocateBlock(std::size_t Size) {
    void* block = VirtualAlloc(nullptr, Size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block) throw std::bad_alloc();
    return static_cast<char*>(block);
}

char* GrowBlock(char* Data, std::size_t OldSize, std::size_t NewSize) {
    char* grown = AllocateBlock(NewSize);
    std::copy(Data, Data + OldSize, grown);
    FreeBlock(Data, OldSize);
    return grown;
}

void FreeBlock(char* Data, std::size_t) {
    VirtualFree(Data, 0, MEM_RELEASE);
}

} // namespace quorin
