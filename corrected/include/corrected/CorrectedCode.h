// SPDX-License-Identifier: MIT
// The corrected code: a second form of the generated text, which reads the declarations as a
// compiler does and gives a procedure that compiles as it stands. Each record type the text
// declares becomes a parameter (var for load, const for save), each of its fields gets statements
// that bring its value back unchanged through the INI file, and a field that cannot be stored is
// named on a "Not handled" comment line with the reason. It comes first with the sketch of the
// file's sections and keys, then a note line, the units it needs, and the procedure.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorin {

// The corrected code for the declarations in SourceText (any line breaks), lines ended by CR LF.
// TypeSources are other Pascal texts, read only to learn the types they declare. Records, when
// given, gets how many records became parameters.
std::string GenerateCorrectedCode(std::string_view SourceText, bool LoadMode,
                                  std::span<const std::string_view> TypeSources = {}, int* Records = nullptr);

// The same text, handed to Sink in pieces as it is made, so that it is never held whole.
void GenerateCorrectedCodeTo(std::string_view SourceText, bool LoadMode,
                             std::span<const std::string_view> TypeSources,
                             const std::function<void(std::string_view)>& Sink, int* Records = nullptr);

} // namespace quorin
