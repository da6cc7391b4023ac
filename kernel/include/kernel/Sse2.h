// SPDX-License-Identifier: MIT
// Whether the kernel builds its SSE2 forms: on x86-64, unless the build asks for the portable forms
// alone (QUORIN_PORTABLE), which every other processor runs and the tests build too.
#pragma once

#if defined(__SSE2__) && !defined(QUORIN_PORTABLE)
#define QUORIN_SSE2 1
#include <emmintrin.h>
#endif
