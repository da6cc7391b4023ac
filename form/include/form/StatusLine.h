// SPDX-License-Identifier: MIT
// The window's one-line status, shown in the credit label's place: what the output box holds and
// which keys lead on from there.
#pragma once

#include "form/FindingPlaces.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorin::form {

// The credit, shown at start and whenever either text has been edited since the last output.
inline constexpr std::string_view CreditText = "Quorin: INI code for Object Pascal records";

// After Generate Code: the credit without findings, else how many and the keys for them.
std::string StatusAfterCode(std::size_t Findings);

// After Generate Corrected Code: that the box holds it, and how many fields it leaves to the user.
std::string StatusAfterCorrectedCode(std::size_t NotHandled);

// After F8 or Shift+F8 reached Mark: its place and its messages' first line.
std::string StatusAtMark(const TMark& Mark, std::string_view Messages);

} // namespace quorin::form
