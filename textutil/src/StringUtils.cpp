// SPDX-License-Identifier: MIT
#include "textutil/StringUtils.h"

#include "textutil/SubstringSearch.h"

namespace quorin {

// Byte-level text helpers that share no state: ASCII upper-casing through the shared
// UpperCaseTable, cutting UTF-8 text to a byte limit, and splitting at delimiter bytes.
std::string UpperCase(std::string_view Text) {
    std::string result(Text);
    for (char& c : result)
        c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
    return result;
}

std::size_t Utf8PrefixLength(std::string_view Text, std::size_t MaxBytes) {
    if (Text.size() <= MaxBytes) return Text.size();
    auto isContinuation = [&Text](std::size_t i) {
        return (static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80;
    };
    // Walk back from the first byte left out to the lead byte of the character it belongs to.
    std::size_t lead = MaxBytes;
    // Three steps suffice, as a UTF-8 character has at most three continuation bytes. For bytes 61
    // C3 A9 62 and MaxBytes 2, lead stops at 1; 1 + 2 exceeds 2, so the result is 1.
    while (lead > 0 && MaxBytes - lead < 3 && isContinuation(lead))
        --lead;
    if (lead == MaxBytes) return MaxBytes;
    const unsigned char leadByte = static_cast<unsigned char>(Text[lead]);
    const std::size_t charLength = leadByte >= 0xF0 ? 4 : leadByte >= 0xE0 ? 3 : leadByte >= 0xC0 ? 2 : 1;
    return lead + charLength > MaxBytes ? lead : MaxBytes;
}

void SplitByChars(TStringList& List, std::string_view Text, std::string_view Delimiters) {
    List.clear();
    std::size_t runStart = 0;
    // Running to i == Text.size() flushes the last run. Empty runs are dropped, so ",a,,b" split
    // at "," gives "a" and "b".
    for (std::size_t i = 0; i <= Text.size(); ++i) {
        if (i < Text.size() && Delimiters.find(Text[i]) == std::string_view::npos) continue;
        if (i > runStart) List.emplace_back(Text.substr(runStart, i - runStart));
        runStart = i + 1;
    }
}

} // namespace quorin
