// SPDX-License-Identifier: MIT
// The findings of the checks in the forms compilers write and editors read, one per line: GCC's
// "NAME:LINE:COLUMN: SEVERITY: MESSAGE [CODE]" and Free Pascal's "NAME(LINE,COLUMN) Severity:
// MESSAGE [CODE]".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checks/Finding.h"

namespace quorin {

enum TFindingFormat { ffGcc, ffFpc };

// How a column counts what stands before it on its line, as GCC's -fdiagnostics-column-unit and
// the editors do. A tab counts one, except in display columns; a byte that is no part of a UTF-8
// character counts one in every unit.
enum TColumnUnit {
    cuByte,    // bytes of UTF-8 (Free Pascal, Lazarus, Vim)
    cuChar,    // characters (Emacs with compilation-error-screen-columns nil)
    cuDisplay, // screen columns: tabs to the next multiple of 8, wide characters and emoji two,
               // combining marks none (GCC's default, Emacs's)
    cuUtf16,   // UTF-16 units, characters past U+FFFF two (VS Code)
};

// "byte", "char", "display" or "utf-16" as a unit; none for another text.
std::optional<TColumnUnit> ColumnUnitNamed(std::string_view Name);

// The 1-based column after Before, the text of the line up to the finding's place.
int ColumnAfter(std::string_view Before, TColumnUnit Unit);

// A file name as a finding line or a message holds it: control characters escaped as in C ("\n",
// "\t", "\x1b"), so that one line stays one line and sends the terminal nothing but text; every
// other byte as it is, as editors read the name back. With a Quote character (a name between
// quotes in a message), that character and the backslash are escaped too ("\'", "\\").
std::string EscapedFileName(std::string_view Name, char Quote = 0);

// One finding's line, ended by LF, for the file Name (escaped already). Before is the text of the
// finding's line up to its place, from which the column is counted: in Unit for the GCC form, in
// bytes for Free Pascal's.
std::string FormatFinding(std::string_view Name, const TFinding& Finding, TFindingFormat Format,
                          TColumnUnit Unit, std::string_view Before);

} // namespace quorin
