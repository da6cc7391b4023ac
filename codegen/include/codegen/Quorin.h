// SPDX-License-Identifier: MIT
// The generator: turns Object Pascal record declarations into a procedure that loads every
// field from an INI file or saves it there, preceded by a sketch of the file's layout.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorin {

// The kinds of field the generator tells apart; fkCount is their number.
enum TFieldKind { fkBool, fkInteger, fkString, fkFloat, fkDateTime, fkDate, fkTime, fkCount };

// Classifies a field's type text by the words it contains; unknown types are strings.
TFieldKind GetFieldKind(std::string_view TypeText);

// "Read" or "Write" followed by the kind's name part: "ReadInteger", "WriteBool", ...
std::string GetIniMethodName(TFieldKind Kind, bool LoadMode);

// The value a load statement falls back on when the key is missing.
std::string GetDefaultValueText(TFieldKind Kind);

// One statement line (no line break) that loads or saves RecordName.FieldName.
std::string MakeIniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                             bool LoadMode);

// Removes brace comments, then line comments ended by CR LF: what the wildcard replaces "{*}" -> ""
// and "//*" CR LF -> CR LF do, in one forward pass each.
std::string StripComments(std::string_view SourceText);

// The complete generated text for the declarations in SourceText (lines separated by CR LF).
std::string GenerateParamCode(std::string_view SourceText, bool LoadMode);

// The size in bytes of GenerateParamCode's result, found without building it, so that a caller can
// refuse an output too large to hold (a long record name is repeated in every statement).
std::uint64_t GetParamCodeSize(std::string_view SourceText, bool LoadMode);

// Where the lines of GenerateParamCode's frame fall, 1-based, for a text with Records record headers
// and Fields field lines in all: the output is the sketch (a line per record and per field within
// its frame), the var section (a line per record), then per record an empty line and its
// statements, one per field line.
struct TParamCodeLayout {
    std::size_t Records = 0;
    std::size_t Fields = 0;

    // The line "var", under which the var lines stand.
    std::size_t VarLine() const;
    // The statement of the field line Field (counted from 0 over the whole text), which belongs to
    // the record header Record (counted from 0).
    std::size_t StatementLine(std::size_t Record, std::size_t Field) const;
    // All lines, the last one without a line break.
    std::size_t LineCount() const;
};

// Receives the generated text piece by piece, in order.
using TWriteText = std::function<void(std::string_view)>;

// GenerateParamCode's text handed to Write in pieces as it is made, never held whole.
void GenerateParamCodeTo(std::string_view SourceText, bool LoadMode, const TWriteText& Write);

// GenerateParamCodeTo(ToCrLfLineBreaks(Text), LoadMode, Write), worked in Text's own buffer, which it
// overwrites: the filter's path, with no copy of the input.
void GenerateParamCodeInPlaceTo(std::span<char> Text, bool LoadMode, const TWriteText& Write);

} // namespace quorin
