// SPDX-License-Identifier: MIT
// A failed property stops the run, so libFuzzer saves the input and the replay test fails.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(Condition)                                                                                \
    do {                                                                                                     \
        if (!(Condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #Condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
