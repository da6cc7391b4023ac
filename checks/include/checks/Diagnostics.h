// SPDX-License-Identifier: MIT
// Checks of the generated code: reads the declarations as a Pascal compiler would and tells which
// generated statements will not compile, lose their value or belong to no field, and which fields
// get no statement. The generator's output is not affected; this only reports.
#pragma once

#include <string_view>
#include <vector>

#include "checks/Finding.h"

namespace quorin {

// The findings for GenerateParamCode(ToCrLfLineBreaks(SourceText), LoadMode), in source order (line,
// then column). SourceText is the text as given, with any kind of line break.
std::vector<TFinding> CheckParamCode(std::string_view SourceText, bool LoadMode);

} // namespace quorin
