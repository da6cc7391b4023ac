// SPDX-License-Identifier: MIT
#include "cli/CheckOutput.h"

#include <iterator>

#include "checks/FindingKinds.h"

namespace quorin {

namespace {

// Turns one finding into the line a compiler would print for it, and measures the column that line
// reports. FormatFinding asks ColumnAfter for the column; ColumnAfter walks the text before the
// finding one decoded character at a time, and for display columns looks each one up in the two
// range tables. The name goes into the line as given, so a caller passes it through
// EscapedFileName first, as Run does. Nothing is kept between calls: each result depends on the
// arguments and the constant tables alone.
struct TCodePointRange {
    char32_t First, Last;
};

// Characters a terminal shows two columns wide: East Asian wide and fullwidth forms and the emoji
// blocks, after Unicode's EastAsianWidth (W and F), in order.
constexpr TCodePointRange WideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202},
    {0x1F210, 0x1F23B}, {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335},
    {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0},
    {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D},
    {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7},
    {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Characters that take no column of their own: combining marks, zero-width spaces and joiners,
// variation selectors.
constexpr TCodePointRange ZeroWidthRanges[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// Both ends of a range count as inside. The scan goes through the whole table, so a lookup does
// not depend on the order of the entries.
template <std::size_t N> bool InRanges(char32_t C, const TCodePointRange (&Ranges)[N]) {
    for (const TCodePointRange& range : Ranges)
        if (C >= range.First && C <= range.Last) return true;
    return false;
}

int DisplayWidth(char32_t C) {
    // Asked first, so zero width would win if a character were ever in both tables.
    if (InRanges(C, ZeroWidthRanges)) return 0;
    return InRanges(C, WideRanges) ? 2 : 1;
}

// The UTF-8 character at the start of Text and its length in bytes; a byte that starts no valid
// character (a stray byte, an overlong or surrogate form, a cut sequence) stands alone.
std::pair<char32_t, std::size_t> DecodeCharacter(std::string_view Text) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below.
    // Text must not be empty, as byte 0 is read unconditionally.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(Text[k]); };
    const unsigned char lead = byte(0);
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and 0xF5
    // and up would pass U+10FFFF, so all of these get length 1.
    const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    if (length == 1 || length > Text.size()) return {lead, 1};
    // The mask keeps the lead byte's payload bits. For E2 82 AC, length 3 gives the mask 0x0F and
    // c = 2; the loop then makes it 0x82 and 0x20AC.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {lead, 1};
        c = (c << 6) | (byte(k) & 0x3F);
    }
    // Two-byte overlong forms need no test here, since the lead byte already ruled them out.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {lead, 1};
    return {c, length};
}

} // namespace

// The match is exact, case included; the caller reports an empty result as a usage error.
std::optional<TColumnUnit> ColumnUnitNamed(std::string_view Name) {
    if (Name == "byte") return cuByte;
    if (Name == "char") return cuChar;
    if (Name == "display") return cuDisplay;
    if (Name == "utf-16") return cuUtf16;
    return std::nullopt;
}

int ColumnAfter(std::string_view Before, TColumnUnit Unit) {
    if (Unit == cuByte) return static_cast<int>(Before.size()) + 1;
    int width = 0;
    // Ends because DecodeCharacter consumes at least one byte, even of invalid text.
    while (!Before.empty()) {
        const auto [c, length] = DecodeCharacter(Before);
        Before.remove_prefix(length);
        // A valid character of length 1 is ASCII, so a single byte from 0x80 up is not a character
        // and its value must not be taken for a code point.
        const bool character = length > 1 || c < 0x80; // not a stray byte
        switch (Unit) {
        case cuDisplay:
            // A tab moves on to the next stop even from a stop: width 2 becomes 8 and width 8
            // becomes 16.
            width = c == '\t' ? (width / 8 + 1) * 8 : width + (character ? DisplayWidth(c) : 1);
            break;
        case cuUtf16:
            // Past U+FFFF a character is a surrogate pair: after a lone U+1F600 the column is 3.
            width += character && c > 0xFFFF ? 2 : 1;
            break;
        default:
            ++width;
        }
    }
    return width + 1;
}

std::string EscapedFileName(std::string_view Name, char Quote) {
    std::string escaped;
    for (const char c : Name) {
        // Unsigned, so that the bytes of UTF-8 characters do not fall below 0x20 and get escaped
        // as controls.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (Quote != 0 && (c == '\\' || c == Quote)) {
            (escaped += '\\') += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Always two digits, high half first: 0x1B gives "1" and "b".
            static constexpr char hex[] = "0123456789abcdef";
            ((escaped += "\\x") += hex[byte >> 4]) += hex[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string FormatFinding(std::string_view Name, const TFinding& Finding, TFindingFormat Format,
                          TColumnUnit Unit, std::string_view Before) {
    std::string line(Name);
    if (Format == ffFpc) {
        // Free Pascal's own words and columns, as the IDE's message parser expects them.
        static constexpr std::string_view words[] = {"Error", "Warning", "Note"};
        // Unit is ignored in this form.
        line += '(' + std::to_string(Finding.Line) + ',' + std::to_string(ColumnAfter(Before, cuByte)) + ") ";
        // Indexed by the severity's value, so the words must stay in the order of that enumeration
        // and cover all of it.
        line += words[Finding.Severity];
    } else {
        line += ':' + std::to_string(Finding.Line) + ':' + std::to_string(ColumnAfter(Before, Unit)) + ": ";
        line += SeverityName(Finding.Severity);
    }
    line += ": ";
    line += Finding.Message;
    // The code after the message, as GCC names the option behind a warning.
    line += " [";
    line += FindingKindRow(Finding.Kind).Code;
    line += "]\n";
    return line;
}

} // namespace quorin
