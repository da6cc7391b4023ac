// SPDX-License-Identifier: MIT
// The filter's entry on POSIX systems, whose arguments are bytes as given.
#include "cli/Platform.h"

int main(int argc, char** argv) {
    return quorin::QuorinGenMain(argc, argv);
}
