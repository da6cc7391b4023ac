// SPDX-License-Identifier: MIT
#include "textutil/StringList.h"

namespace quorin {

// Converts between a string list and one block of text, with CRLF as the line break on output.
// ForEachLine and ForEachLineWithBreaks do the splitting through callbacks that append to the
// result.
void SetListText(TStringList& List, std::string_view Text) {
    List.clear();
    ForEachLine(Text, [&List](std::string_view line) { List.emplace_back(line); });
}

std::string GetListText(const TStringList& List) {
    std::size_t size = 0;
    // Each item, the last included, gets two bytes of CRLF: "a" and "b" give 6 bytes.
    for (const std::string& item : List)
        size += item.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& item : List) {
        text += item;
        text += "\r\n";
    }
    return text;
}

std::string ToCrLfLineBreaks(std::string_view Text) {
    std::string result;
    result.reserve(Text.size() + Text.size() / 16);
    ForEachLineWithBreaks(Text, [&result](std::string_view Line, bool Broken) {
        result += Line;
        // Text whose last line has Broken false gains no trailing break.
        if (Broken) result += "\r\n";
    });
    return result;
}

} // namespace quorin
