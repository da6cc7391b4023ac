// SPDX-License-Identifier: MIT
// The generator's rules stated plainly: comments removed by the two wildcard replaces, lines split
// by the string list's rule, each line tested on its own, and the sketch, var lines and statements
// gathered in strings of their own. Slow and short, for reading first; the tests, fuzz targets and
// benchmarks hold the generator of codegen/Quorin.h against it.
#pragma once

#include <string>
#include <string_view>

#include "codegen/Quorin.h"

namespace quorin::reference {

// The kind of a field by the words its type text holds: the first test that holds decides.
TFieldKind FieldKind(std::string_view TypeText);

// One statement line, without its line break.
std::string IniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                         bool LoadMode);

// What GenerateParamCode(SourceText, LoadMode) gives.
std::string ParamCode(std::string_view SourceText, bool LoadMode);

} // namespace quorin::reference
