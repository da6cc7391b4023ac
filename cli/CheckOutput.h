// SPDX-License-Identifier: MIT
// The findings of the checks in the form compilers write and editors read:
// "NAME:LINE:COLUMN: SEVERITY: MESSAGE", one per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/Diagnostics.h"

namespace quorin {

std::string FormatFindings(std::string_view Name, const std::vector<TFinding>& Findings);

// Whether any finding is an error or a warning, which makes the filter's exit status 1.
bool HasErrorOrWarning(const std::vector<TFinding>& Findings);

} // namespace quorin
