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

// The first CR or LF in [p, end), or end. NextCr and NextLf remember the next CR and LF
// found so far (start them at nullptr), so a scan over a whole text reads each byte once.
inline const char* NextLineBreak(const char* p, const char* end, const char*& NextCr, const char*& NextLf) {
    if (NextCr < p) {
        NextCr = static_cast<const char*>(std::memchr(p, '\r', end - p));
        if (!NextCr) NextCr = end;
    }
    if (NextLf < p) {
        NextLf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!NextLf) NextLf = end;
    }
    return NextCr < NextLf ? NextCr : NextLf;
}

// Calls OnLine(std::string_view) for each line of Text, by the whole-text splitting rule.
template <class LineHandler> void ForEachLine(std::string_view Text, LineHandler&& OnLine) {
    if (const void* nul = std::memchr(Text.data(), '\0', Text.size()))
        Text = Text.substr(0, static_cast<const char*>(nul) - Text.data());
    const char* p = Text.data();
    const char* const end = p + Text.size();
    const char* nextCr = nullptr;
    const char* nextLf = nullptr;
    while (p < end) {
        const char* lineEnd = NextLineBreak(p, end, nextCr, nextLf);
        OnLine(std::string_view(p, lineEnd - p));
        if (lineEnd == end) break;
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
    }
}

// Replaces the list's items with the lines of Text.
void SetListText(TStringList& List, std::string_view Text);

// Every item followed by CR LF; an empty list gives an empty text.
std::string GetListText(const TStringList& List);

// Text with every line break (CR LF, lone CR, lone LF) written as CR LF, as a text box
// hands its contents over. Every other byte, NUL included, is kept.
std::string ToCrLfLineBreaks(std::string_view Text);

} // namespace quorin
