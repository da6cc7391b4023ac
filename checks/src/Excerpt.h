// SPDX-License-Identifier: MIT
// Text of the source quoted in a message, cut to a bounded excerpt, so that a message's size never
// depends on how long a name or a line of the text is.
#pragma once

#include <string>
#include <string_view>

namespace quorin {

// How many characters of a name or text a message quotes before it cuts it with "…".
constexpr std::size_t ExcerptCharacters = 64;

// Text as it stands when it has at most ExcerptCharacters characters (UTF-8; a stray byte counts
// as one), otherwise its first ExcerptCharacters - 1 characters followed by "…".
std::string Excerpt(std::string_view Text);

// Text between single quotes, and Excerpt(Text) between them.
std::string InQuotes(std::string_view Text);
std::string Quoted(std::string_view Text);

} // namespace quorin
