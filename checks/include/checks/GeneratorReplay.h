// SPDX-License-Identifier: MIT
// The generator's own scan, replayed with positions: for each generated statement and each record
// header, where in the text it came from and where it lands in the output. It strips comments and
// splits lines exactly as GenerateParamCode does, keeping a map from the stripped text back to the
// text it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "codegen/Quorin.h"

namespace quorin {

// A line the generator took for a record header.
struct TReplayedRecord {
    std::string_view TypeName; // the trimmed text before the "=", as the var line declares it
    std::string_view Name;     // TypeName without one leading "T": the section and variable name
    std::size_t Offset =
        0; // offset in the text of the first byte of TypeName (or of the line when it is empty)
    std::size_t EqualsOffset = 0; // offset of the "=" in the text
};

// A generated statement, in output order. Offsets are 32-bit, as texts stay below 2 GiB: a text
// has hundreds of thousands of statements.
struct TReplayedStatement {
    std::string_view FieldName; // the trimmed text before the colon
    std::uint32_t Offset =
        0; // offset in the text of the first byte of FieldName (of the colon when it is empty)
    std::uint32_t ColonOffset = 0;
    int Record = 0;     // index of its record header in TGeneratorScan::Records
    int OutputLine = 0; // 1-based line of the statement in GenerateParamCode's output
    TFieldKind Kind = fkString;
};

// Names are views into the text or into StrippedText, so a scan is moved, never copied.
struct TGeneratorScan {
    std::unique_ptr<char[]>
        StrippedText; // stretches of the text stripped of their comments, as the generator reads them
    std::vector<TReplayedRecord> Records;
    std::vector<TReplayedStatement> Statements;

    TGeneratorScan() = default;
    TGeneratorScan(TGeneratorScan&&) = default;
    TGeneratorScan& operator=(TGeneratorScan&&) = default;
};

// Replays GenerateParamCode(CrLfText, ...) and reports offsets into CrLfText, which must outlive
// the scan. Records and statements are the same for both modes. Texts of 2 GiB and more are not
// supported.
TGeneratorScan ReplayGeneratorScan(std::string_view CrLfText);

} // namespace quorin
