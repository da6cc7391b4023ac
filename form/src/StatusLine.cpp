// SPDX-License-Identifier: MIT
#include "form/StatusLine.h"

namespace quorin::form {

// Builds one-line status texts, each returned as a new string; zero, one and many have separate
// branches so that wording and F8 hint fit the count.
std::string StatusAfterCode(std::size_t Findings) {
    if (Findings == 0) return std::string(CreditText);
    if (Findings == 1) return "1 finding: F8 goes to it, Ctrl+Shift+Return writes corrected code";
    return std::to_string(Findings) +
           " findings: F8 steps through them, Ctrl+Shift+Return writes corrected code";
}

std::string StatusAfterCorrectedCode(std::size_t NotHandled) {
    if (NotHandled == 0) return "This is the corrected code: every field is handled";
    if (NotHandled == 1) return "This is the corrected code: 1 field is not handled, F8 goes to it";
    return "This is the corrected code: " + std::to_string(NotHandled) +
           " fields are not handled, F8 steps through them";
}

std::string StatusAtMark(const TMark& Mark, std::string_view Messages) {
    // Keeps only the first line: "a\nb" gives "a", and without a line break find returns npos, so
    // substr takes the whole text.
    return PlaceText(Mark) + ": " + std::string(Messages.substr(0, Messages.find('\n')));
}

} // namespace quorin::form
