// SPDX-License-Identifier: MIT
// Checks of the generated code: reads the declarations as a Pascal compiler would and tells which
// generated statements will not compile, lose their value or belong to no field, and which fields
// get no statement. The generator's output is not affected; this only reports.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "checks/Finding.h"

namespace quorin {

// Receives the findings one at a time, in source order (line, then column).
using TFindingSink = std::function<void(const TFinding&)>;

// The findings for GenerateParamCode(ToCrLfLineBreaks(SourceText), LoadMode), handed to OnFinding as
// they are made: memory grows with the text's declarations, never with the findings. SourceText is
// the text as given, with any kind of line break. TypeSources are other Pascal texts, read only to
// learn the types they declare, so that a type the text names but does not declare is judged too.
void CheckParamCodeTo(std::string_view SourceText, bool LoadMode, const TFindingSink& OnFinding,
                      std::span<const std::string_view> TypeSources = {});

// The same, worked in Text's own buffer, whose lone LFs become CRs (the filter's path, which keeps
// no second copy of a large input).
void CheckParamCodeInPlaceTo(std::span<char> Text, bool LoadMode, const TFindingSink& OnFinding,
                             std::span<const std::string_view> TypeSources = {});

// All the findings at once.
std::vector<TFinding> CheckParamCode(std::string_view SourceText, bool LoadMode,
                                     std::span<const std::string_view> TypeSources = {});

} // namespace quorin
