// SPDX-License-Identifier: MIT
#include "textutil/StringList.h"

namespace quorin {

// Converts between item lists and whole texts and rewrites line breaks as CR LF, leaving the
// splitting to the line walkers of the header. A list put through GetListText and SetListText
// comes back unchanged if no item holds a CR, LF or NUL.
void SetListText(TStringList& List, std::string_view Text) {
    List.clear();
    ForEachLine(Text, [&List](std::string_view line) { List.emplace_back(line); });
}

std::string GetListText(const TStringList& List) {
    std::size_t size = 0;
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
    // Sized first, so that the text is never copied as it grows.
    std::size_t size = 0;
    // Both passes must count alike: "a\nb" gives 1 + 2 + 1 = 4 bytes.
    ForEachLineWithBreaks(
        Text, [&size](std::string_view Line, bool Broken) { size += Line.size() + (Broken ? 2 : 0); });
    std::string result;
    result.reserve(size);
    ForEachLineWithBreaks(Text, [&result](std::string_view Line, bool Broken) {
        result += Line;
        if (Broken) result += "\r\n";
    });
    return result;
}

bool HasCrLfLineBreaksOnly(std::string_view Text) {
    // A good pair is two bytes long, so the search goes on at at + 2; a start past the end gives
    // npos.
    for (std::size_t at = Text.find_first_of("\r\n"); at != std::string_view::npos;
         at = Text.find_first_of("\r\n", at + 2))
        if (Text[at] != '\r' || at + 1 == Text.size() || Text[at + 1] != '\n') return false;
    return true;
}

} // namespace quorin
