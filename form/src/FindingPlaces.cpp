// SPDX-License-Identifier: MIT
#include "form/FindingPlaces.h"

#include <algorithm>

namespace quorin::form {

namespace {

bool IsBlank(char16_t Ch) {
    // Every UTF-16 unit up to the space counts as blank, so tabs, line ends and other control
    // characters do too. The three higher values are the no-break space and the Unicode line and
    // paragraph separators.
    return Ch <= u' ' || Ch == u'\u00a0' || Ch == u'\u2028' || Ch == u'\u2029';
}

bool IsHighSurrogate(char16_t Ch) {
    return Ch >= 0xd800 && Ch < 0xdc00;
}

// The UTF-16 offset of the code point Column (0-based) of Text, or the text's length.
int OffsetOfColumn(std::u16string_view Text, int Column) {
    std::size_t Offset = 0;
    // A surrogate pair is one column but two UTF-16 units, so it advances the offset by two: in
    // "a", an emoji and "b", column 2 is offset 3. A high surrogate that ends the text counts as
    // one unit, which keeps the offset within the text's length.
    for (; Column > 0 && Offset < Text.size(); --Column)
        Offset += IsHighSurrogate(Text[Offset]) && Offset + 1 < Text.size() ? 2 : 1;
    return static_cast<int>(Offset);
}

// The order by line is what lets MarksOfLines search by halving. The sort is stable, so marks of
// equal line and severity stay in the order they were added.
void SortMarks(std::vector<TMark>& Marks) {
    // svError < svWarning < svNote
    std::stable_sort(Marks.begin(), Marks.end(), [](const TMark& A, const TMark& B) {
        return A.Line != B.Line ? A.Line < B.Line : A.Severity < B.Severity;
    });
}

} // namespace

TBoxMarks MarksOfFindings(std::span<const TFinding> Findings) {
    TBoxMarks Marks;
    for (const TFinding& Finding : Findings) {
        // Findings count lines and columns from 1, marks from 0; a line of 0 or less means no
        // place in that box, so one finding can give two marks, one or none. The column is held at
        // 0 or above because column 0 minus 1 would equal FromIndent and change the mark's
        // meaning.
        if (Finding.Line > 0)
            Marks.Source.push_back(
                {Finding.Line - 1, std::max(0, Finding.Column - 1), Finding.Severity, Finding.Message});
        if (Finding.OutputLine > 0)
            Marks.Output.push_back({Finding.OutputLine - 1, FromIndent, Finding.Severity, Finding.Message});
    }
    SortMarks(Marks.Source);
    SortMarks(Marks.Output);
    return Marks;
}

std::vector<TMark> NotHandledMarks(std::string_view CorrectedCode) {
    constexpr std::string_view Head = "// Not handled: ";
    std::vector<TMark> Marks;
    int Line = 0;
    // Every line is counted, marked or not, and marks are added as the lines come, all with one
    // severity, so the result needs no sorting. A last line without a line break ends at the
    // text's size, and Start then passes it and stops the loop.
    for (std::size_t Start = 0; Start < CorrectedCode.size(); ++Line) {
        std::size_t End = CorrectedCode.find('\n', Start);
        if (End == std::string_view::npos) End = CorrectedCode.size();
        std::string_view Text = CorrectedCode.substr(Start, End - Start);
        if (!Text.empty() && Text.back() == '\r') Text.remove_suffix(1);
        // Only spaces are skipped as indent, and the message keeps just what follows Head.
        const std::size_t Indent = Text.find_first_not_of(' ');
        if (Indent != std::string_view::npos && Text.substr(Indent).starts_with(Head))
            Marks.push_back(
                {Line, FromIndent, svNote,
                 "not handled, write its code by hand: " + std::string(Text.substr(Indent + Head.size()))});
        Start = End + 1;
    }
    return Marks;
}

std::pair<int, int> MarkedStretch(std::u16string_view Line, int Column) {
    int End = static_cast<int>(Line.size());
    while (End > 0 && IsBlank(Line[End - 1]))
        --End;
    int Start = 0;
    if (Column == FromIndent) {
        while (Start < End && IsBlank(Line[Start]))
            ++Start;
    } else {
        Start = OffsetOfColumn(Line, Column);
    }
    // Start is pulled back to the last non-blank character when the column lies beyond it. For "
    // ab  " End is 4: FromIndent gives {2, 4} and column 9 gives {3, 4}. A blank or empty line
    // gives {0, 1}, so the stretch can reach one past an empty line's text.
    Start = std::min(Start, std::max(0, End - 1));
    return {Start, std::max(End, Start + 1)};
}

std::span<const TMark> MarksOfLines(std::span<const TMark> Marks, int First, int Last) {
    // The list must be sorted by line, as SortMarks leaves it. The returned span points into the
    // caller's marks and is valid only as long as they are.
    const auto Begin = std::lower_bound(Marks.begin(), Marks.end(), First,
                                        [](const TMark& Mark, int Number) { return Mark.Line < Number; });
    const auto End = std::find_if(Begin, Marks.end(), [Last](const TMark& Mark) { return Mark.Line > Last; });
    return {Begin, End};
}

std::span<const TMark> MarksOfLine(std::span<const TMark> Marks, int Line) {
    return MarksOfLines(Marks, Line, Line);
}

std::string MessagesAt(std::span<const TMark> Marks, int Line, std::u16string_view LineText, int Offset) {
    std::string Messages;
    for (const TMark& Mark : MarksOfLine(Marks, Line)) {
        const auto [Start, End] = MarkedStretch(LineText, Mark.Column);
        // The stretch is half-open: an offset equal to End is already outside the mark.
        if (Offset < Start || Offset >= End) continue;
        if (!Messages.empty()) Messages += '\n';
        (Messages += SeverityName(Mark.Severity)) += ": ";
        Messages += Mark.Message;
    }
    return Messages;
}

int StepTarget(std::span<const int> Starts, int Caret, bool Forward) {
    // Swapping the comparison mirrors the whole search, so the loop below serves both directions.
    const auto Beyond = [Forward](int A, int B) { return Forward ? A > B : A < B; };
    int Nearest = -1, Farthest = -1;
    for (int i = 0; i < static_cast<int>(Starts.size()); ++i) {
        const int Start = Starts[i];
        if (Start < 0) continue;
        // The comparisons are strict, so a caret standing on a start moves on from it, and of
        // equal starts the first index wins. With starts 5, 20 and 40, forward from 20 gives index
        // 2; forward from 40 finds nothing beyond and wraps to Farthest, index 0.
        if (Beyond(Start, Caret) && (Nearest < 0 || Beyond(Starts[Nearest], Start))) Nearest = i;
        if (Farthest < 0 || Beyond(Starts[Farthest], Start)) Farthest = i;
    }
    return Nearest >= 0 ? Nearest : Farthest;
}

std::string PlaceText(const TMark& Mark) {
    std::string Place = "Line " + std::to_string(Mark.Line + 1);
    if (Mark.Column != FromIndent) Place += ", column " + std::to_string(Mark.Column + 1);
    return Place;
}

std::string FindingsListing(std::span<const TMark> Marks) {
    if (Marks.empty()) return {};
    // English plurals: the windows carry no translations.
    std::string Listing = Marks.size() == 1 ? "1 finding:" : std::to_string(Marks.size()) + " findings:";
    const std::size_t Listed = std::min(Marks.size(), ListedFindings);
    for (std::size_t i = 0; i < Listed; ++i) {
        const TMark& Mark = Marks[i];
        ((((Listing += '\n') += PlaceText(Mark)) += ": ") += SeverityName(Mark.Severity)) += ": ";
        Listing += Mark.Message;
    }
    // With 25 marks, 20 are listed and the last line reads "and 5 more."
    if (Marks.size() > Listed) Listing += "\nand " + std::to_string(Marks.size() - Listed) + " more.";
    return Listing;
}

std::string KeysHint() {
    return "F8: next finding, Shift+F8: previous finding\n"
           "Ctrl+Shift+Return: Generate Corrected Code, a procedure that compiles as it stands";
}

std::string TipText(std::string_view Messages) {
    return std::string(Messages) + "\n" + KeysHint();
}

} // namespace quorin::form
