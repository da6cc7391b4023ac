// SPDX-License-Identifier: MIT
// The filter's entry on Windows, built with -municode: the arguments come in the UTF-16 the system
// keeps them in (the ANSI ones lose every character outside the code page) and go on in UTF-8.
// Standard input, output and error carry raw bytes: the C library's text mode would write each LF
// as CR LF and stop reading at a Ctrl-Z.
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "cli/Platform.h"

int wmain(int argc, wchar_t** argv) {
    for (const int fd : {quorin::StandardInput, quorin::StandardOutput, quorin::StandardError})
        _setmode(fd, _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        argument.pop_back(); // the terminating NUL, which the string keeps anyway
        arguments.push_back(std::move(argument));
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return quorin::QuorinGenMain(argc, pointers.data());
}
