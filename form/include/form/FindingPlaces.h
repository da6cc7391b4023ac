// SPDX-License-Identifier: MIT
// Where the findings of the checks are marked in the two text boxes, what each mark says, and the
// order F8 and Shift+F8 step through them. Lines are the boxes' lines; texts of lines are UTF-16, as
// both windows' text boxes hold them; messages are UTF-8.
#pragma once

#include "checks/Finding.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorin::form {

// Column of a mark that starts at its line's first non-blank character.
inline constexpr int FromIndent = -1;

struct TMark {
    int Line;   // 0-based line of the box
    int Column; // 0-based, in characters (code points), or FromIndent; the mark runs to the line's end
    TSeverity Severity;
    std::string Message;
};

// The marks of each box, sorted by line, the most severe of a line first.
struct TBoxMarks {
    std::vector<TMark> Source, Output;
};

// The marks of findings: at the source position, and at the generated statement's line.
TBoxMarks MarksOfFindings(std::span<const TFinding> Findings);

// A note at each "Not handled" line of the corrected code (CR LF text).
std::vector<TMark> NotHandledMarks(std::string_view CorrectedCode);

// The stretch [first, second) of a line (UTF-16) a mark underlines: from its column to the last
// non-blank character, and at least one character wherever the column lies.
std::pair<int, int> MarkedStretch(std::u16string_view Line, int Column);

// The marks of lines First to Last of a sorted list, and of one line.
std::span<const TMark> MarksOfLines(std::span<const TMark> Marks, int First, int Last);
std::span<const TMark> MarksOfLine(std::span<const TMark> Marks, int Line);

// The messages of Line's marks that cover Offset (UTF-16) of its text, "error: ..." one a line,
// the most severe first; empty where no mark lies.
std::string MessagesAt(std::span<const TMark> Marks, int Line, std::u16string_view LineText, int Offset);

// F8 (Forward) and Shift+F8: of the marks starting at Starts (positions in the box's text; a
// negative one is a mark whose line is gone), the index of the nearest start beyond Caret, else of
// the farthest on the other side, round the end of the text; -1 when there is none.
int StepTarget(std::span<const int> Starts, int Caret, bool Forward);

// "Line 4, column 4", or "Line 5" for a mark from the indent.
std::string PlaceText(const TMark& Mark);

// How many findings a listing names before it says how many more there are.
inline constexpr std::size_t ListedFindings = 20;

// "2 findings:" and one line per mark, "Line 4, column 4: error: ...", for assistive technology.
std::string FindingsListing(std::span<const TMark> Marks);

// How a tooltip names the keys that step through the findings and the one that gives code with
// the findings corrected.
std::string KeysHint();
// A mark's tooltip: its messages, then the keys.
std::string TipText(std::string_view Messages);

} // namespace quorin::form
