// SPDX-License-Identifier: MIT
// The emitter prints a plan through the procedure writer: the only place that writes the
// procedure's statements. It walks each parameter's record, composing the places (designator,
// key, path) of the values, and has each value's codec give its load or save form. It keeps the
// depth and the size of the code within bounds.
#pragma once

#include <string>
#include <vector>

#include "Plan.h"
#include "ProcedureWriter.h"

namespace quorin {

// Writes Plan's statements through Writer; returns the procedure's parameters after AFileName.
std::vector<std::string> EmitPlan(const TPlan& Plan, TProcedureWriter& Writer, bool LoadMode,
                                  std::size_t TextSize);

} // namespace quorin
