// SPDX-License-Identifier: MIT
// The checks' quick path for the common large paste: records whose every line is one plain field
// declaration, a comment or a blank line. Such a text gets its findings in one pass over its
// lines, without reading its declarations as a whole; every other text is left to the general
// checks, which give the same findings for these texts, only slower.
#pragma once

#include <string_view>
#include <vector>

#include "codegen/Diagnostics.h"

namespace quorin {

// CheckParamCode's findings for CrLfText (whose line breaks are all CR LF) when the text holds only
// these lines, each ending with CR LF: blank and comment lines (a brace comment may run over
// several); "type"; after a "type", headers "Name = record" or "Name = packed record" whose name
// can name the generator's variable; up to the record's "end;", lines of one field declaration
// each (see TFieldLineScanner), with types that are strings or not declared in the text. False,
// and no findings, for any other text.
bool CheckPlainRecords(std::string_view CrLfText, bool LoadMode, std::vector<TFinding>& Findings);

// The general checks, which read any text as a compiler would: what CheckParamCode gives for a
// text CheckPlainRecords does not take.
std::vector<TFinding> CheckDeclarations(std::string_view CrLfText, bool LoadMode);

} // namespace quorin
