// SPDX-License-Identifier: MIT
// Line breaks rewritten in a text's own buffer.
#pragma once

#include <span>

namespace quorin {

// Turns every lone LF (one not right after a CR of the text as given) into a CR, which stands for
// the same line break and keeps the size: the text then breaks its lines at CR LF and lone CR only.
void LoneLineFeedsToCarriageReturns(std::span<char> Text);

} // namespace quorin
