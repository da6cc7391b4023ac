// SPDX-License-Identifier: MIT
#include "Excerpt.h"

namespace quorin {

namespace {

// Bytes of the UTF-8 character at the start of Text, 1 for a stray byte.
std::size_t CharacterLength(std::string_view Text) {
    const auto lead = static_cast<unsigned char>(Text[0]);
    const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    if (length > Text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(Text[k]) & 0xC0) != 0x80) return 1;
    return length;
}

} // namespace

std::string Excerpt(std::string_view Text) {
    std::string excerpt;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < Text.size(); ++characters) {
        if (characters == ExcerptCharacters - 1) {
            // Room for the last character or for the ellipsis, whichever the rest needs.
            if (at + CharacterLength(Text.substr(at)) < Text.size()) return excerpt + "\u2026";
        }
        const std::size_t length = CharacterLength(Text.substr(at));
        const auto byte = static_cast<unsigned char>(Text[at]);
        // A control character would end the message's line or reach the terminal as a command.
        if (length == 1 && (byte < 0x20 || byte == 0x7F)) {
            static constexpr char hex[] = "0123456789abcdef";
            ((excerpt += "\\x") += hex[byte >> 4]) += hex[byte & 15];
        } else {
            excerpt.append(Text, at, length);
        }
        at += length;
    }
    return excerpt;
}

// Built in place: GCC 12 warns falsely about "'" + a temporary.
std::string InQuotes(std::string_view Text) {
    std::string quoted(1, '\'');
    (quoted += Text) += '\'';
    return quoted;
}

std::string Quoted(std::string_view Text) {
    return InQuotes(Excerpt(Text));
}

} // namespace quorin
