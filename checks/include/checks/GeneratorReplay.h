// SPDX-License-Identifier: MIT
// The generator's own scan, replayed with positions: for each generated statement and each record
// header, where in the text it came from and where it lands in the output. It strips comments as
// GenerateParamCode does and reads the lines with the generator's ScanRecords, keeping a map from
// the stripped text back to the text it was given; the output lines come from TParamCodeLayout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "codegen/CommentStripper.h"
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
    int Record = 0;     // index of its record header, counted from 0 in text order
    int Index = 0;      // index of the statement, counted from 0 in output order
    int OutputLine = 0; // 1-based line of the statement in GenerateParamCode's output
    TFieldKind Kind = fkString;
};

// The generator's scan of one text, replayed as often as asked: the text is stripped of its
// comments, and the map back to it made, once.
class TGeneratorReplay {
public:
    // Text must outlive the replay. Breaks says which line breaks end a line comment: lbCrLfOnly
    // replays GenerateParamCode(Text) itself, lbAnyCr GenerateParamCode of Text's CR LF form for a
    // text whose lone CRs stand for CR LF. Texts of 4 GiB and more are not supported.
    TGeneratorReplay(std::string_view Text, TLineBreaks Breaks);
    ~TGeneratorReplay();
    TGeneratorReplay(const TGeneratorReplay&) = delete;
    TGeneratorReplay& operator=(const TGeneratorReplay&) = delete;

    // Calls OnRecord at each record header and OnStatement for each statement, in text order. The
    // names are views into the text or into the replay, valid as long as the replay lives.
    void Replay(const std::function<void(const TReplayedRecord&)>& OnRecord,
                const std::function<void(const TReplayedStatement&)>& OnStatement) const;

    std::size_t Records() const { return Records_; }
    std::size_t Statements() const { return Statements_; }

private:
    struct TStripped;
    std::unique_ptr<TStripped> Stripped_;
    std::size_t Records_ = 0;
    std::size_t Statements_ = 0;
};

// Every record header and statement of GenerateParamCode(Text, ...) at once, which are the same in
// both modes.
struct TGeneratorScan {
    std::unique_ptr<TGeneratorReplay> Replay; // what the names are views into
    std::vector<TReplayedRecord> Records;
    std::vector<TReplayedStatement> Statements;
};

TGeneratorScan ReplayGeneratorScan(std::string_view Text);

} // namespace quorin
