// SPDX-License-Identifier: MIT
// The string list: an ordered list of lines with a whole-text view.
//
// Reading the whole text gives every item followed by CR LF. Assigning it splits at CR LF,
// lone CR and lone LF (LF CR is two breaks); empty lines are items, a final break adds no
// empty item, and the text ends at its first NUL byte.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

using TStringList = std::vector<std::string>;

// Calls OnLine(std::string_view Line, bool Broken) for each line of Text, split at CR LF, lone
// CR and lone LF; Broken tells whether a line break ended the line. A break at the very end
// adds no empty line. NUL bytes are ordinary bytes here.
template <class LineHandler> void ForEachLineWithBreaks(std::string_view Text, LineHandler&& OnLine) {
    const char* p = Text.data();
    const char* const end = p + Text.size();
    // The next CR and the next LF are tracked separately, so memchr reads each byte once.
    const char* nextCr = nullptr;
    const char* nextLf = nullptr;
    while (p < end) {
        if (nextCr < p) {
            nextCr = static_cast<const char*>(std::memchr(p, '\r', end - p));
            if (!nextCr) nextCr = end;
        }
        if (nextLf < p) {
            nextLf = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (!nextLf) nextLf = end;
        }
        const char* lineEnd = nextCr < nextLf ? nextCr : nextLf;
        OnLine(std::string_view(p, lineEnd - p), lineEnd != end);
        if (lineEnd == end) break;
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
    }
}

// Calls OnLine(std::string_view) for each line of Text, by the whole-text splitting rule.
template <class LineHandler> void ForEachLine(std::string_view Text, LineHandler&& OnLine) {
    if (const void* nul = std::memchr(Text.data(), '\0', Text.size()))
        Text = Text.substr(0, static_cast<const char*>(nul) - Text.data());
    ForEachLineWithBreaks(Text, [&OnLine](std::string_view Line, bool) { OnLine(Line); });
}

// Replaces the list's items with the lines of Text.
void SetListText(TStringList& List, std::string_view Text);

// Every item followed by CR LF; an empty list gives an empty text.
std::string GetListText(const TStringList& List);

// Text with every line break (CR LF, lone CR, lone LF) written as CR LF, as a text box
// hands its contents over. Every other byte, NUL included, is kept.
std::string ToCrLfLineBreaks(std::string_view Text);
// Whether every line break of Text is already CR LF, so that ToCrLfLineBreaks keeps it as it is.
bool HasCrLfLineBreaksOnly(std::string_view Text);

} // namespace quorin
