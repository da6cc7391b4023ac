// SPDX-License-Identifier: MIT
// The findings of the checks in the forms compilers write and editors read, one per line: GCC's
// "NAME:LINE:COLUMN: SEVERITY: MESSAGE" and Free Pascal's "NAME(LINE,COLUMN) Severity: MESSAGE".
#pragma once

#include <string>
#include <string_view>

#include "checks/Finding.h"

namespace quorin {

enum TFindingFormat { ffGcc, ffFpc };

// A file name as a finding line may hold it: control characters and backslashes escaped as in C
// ("\n", "\t", "\x1b", "\\"), so that one finding stays on one line and sends the terminal nothing
// but text; every other byte as it is. A Quote character given is escaped too ("\'").
std::string EscapedFileName(std::string_view Name, char Quote = 0);

// One finding's line, ended by LF, for the file Name (escaped already).
std::string FormatFinding(std::string_view Name, const TFinding& Finding, TFindingFormat Format);

} // namespace quorin
