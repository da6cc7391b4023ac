// SPDX-License-Identifier: MIT
// Text crossing between Windows, which speaks UTF-16, and the generator, which reads and writes UTF-8.
#pragma once

#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view Text);
// A lone surrogate becomes U+FFFD, as in a text box's UTF-8 form elsewhere.
std::string WideToUtf8(std::wstring_view Text);
