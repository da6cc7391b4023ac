// SPDX-License-Identifier: MIT
// The floor any generator pays: read the input once and write about twice as much.
#pragma once

#include <string>
#include <string_view>

namespace quorin {

// Splits Text into lines with memchr and appends every line, with its break, twice to a
// string reserved up front. A last line without a break is copied twice as it is.
std::string CopyLinesTwice(std::string_view Text);

} // namespace quorin
