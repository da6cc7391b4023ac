// SPDX-License-Identifier: MIT
#include "codegen/GeneratorReplay.h"

#include <cstdint>

#include "codegen/CommentStripper.h"
#include "codegen/ShortTextCache.h"
#include "textutil/StringList.h"
#include "textutil/StringUtils.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

// A stretch of a stripped text that was copied unchanged from its source text. Texts stay
// below 4 GiB (the generator's positions are 32-bit).
struct TKeptPiece {
    std::uint32_t To;   // where the stretch starts in the stripped text
    std::uint32_t From; // where it starts in the source text
};

// Where each byte of a stripped text came from.
class TPieceMap {
public:
    void Keep(std::size_t To, std::size_t From) {
        Pieces_.push_back({static_cast<std::uint32_t>(To), static_cast<std::uint32_t>(From)});
    }
    // Offsets are asked for nearly in order (line by line), so a cursor walks to each one.
    std::size_t SourceOffset(std::size_t At) {
        if (Pieces_.empty() || At < Pieces_.front().To) return At;
        while (Cursor_ + 1 < Pieces_.size() && Pieces_[Cursor_ + 1].To <= At) ++Cursor_;
        while (Pieces_[Cursor_].To > At) --Cursor_;
        return Pieces_[Cursor_].From + (At - Pieces_[Cursor_].To);
    }

private:
    std::vector<TKeptPiece> Pieces_;
    std::size_t Cursor_ = 0;
};

bool ContainsRecordWord(std::string_view Line) {
    return ForwardFind(Line, "RECORD", static_cast<std::int32_t>(Line.size()), 6, 1, false) != 0;
}

// Characters of Text from the 0-based From on, at most 255 bytes, not ending inside a UTF-8 character.
std::string_view CutFrom(std::string_view Text, std::size_t From) {
    if (From > Text.size()) return {};
    Text.remove_prefix(From);
    return Text.substr(0, Utf8PrefixLength(Text, 255));
}

} // namespace

TGeneratorScan ReplayGeneratorScan(std::string_view CrLfText) {
    TGeneratorScan scan;
    // One map for each of the stripper's passes: brace comments, then line comments.
    TPieceMap bracelessMap;
    TPieceMap strippedMap;
    std::string stripped(CrLfText);
    stripped.resize(StripCommentsInPlace(stripped.data(), stripped.size(), lbCrLfOnly,
                                         [&](int pass, std::size_t to, std::size_t from) {
                                             (pass == 0 ? bracelessMap : strippedMap).Keep(to, from);
                                         }));
    const std::string_view text = stripped;
    auto sourceOffset = [&](const char* at) {
        return bracelessMap.SourceOffset(strippedMap.SourceOffset(static_cast<std::size_t>(at - text.data())));
    };

    // About one statement in every 30 to 40 bytes of a typical paste; reserving for one in 24
    // spares the regrowing, and pages never written cost nothing.
    scan.Statements.reserve(text.size() / 24);
    std::string recordName;
    // A paste repeats a few type texts many times.
    TShortTextCache<TFieldKind> kinds;
    ForEachLine(text, [&](std::string_view line) {
        // Lines are short: plain loops find the first "=" and the first ":" without a call.
        std::size_t equals = std::string_view::npos;
        std::size_t colon = std::string_view::npos;
        std::size_t first = 0;
        while (first < line.size() && line[first] != '=' && line[first] != ':') ++first;
        if (first < line.size()) {
            const char other = line[first] == '=' ? ':' : '=';
            std::size_t next = first + 1;
            while (next < line.size() && line[next] != other) ++next;
            (other == ':' ? equals : colon) = first;
            if (next < line.size()) (other == ':' ? colon : equals) = next;
        }
        if (equals != std::string_view::npos && ContainsRecordWord(line)) {
            TReplayedRecord record;
            const std::string_view typeName = Trim(line.substr(0, equals));
            record.TypeName = typeName;
            record.Name = typeName.starts_with('T') ? std::string(CutFrom(typeName, 1)) : std::string(typeName);
            record.Offset = sourceOffset(typeName.empty() ? line.data() : typeName.data());
            record.EqualsOffset = sourceOffset(line.data() + equals);
            recordName = record.Name;
            scan.Records.push_back(std::move(record));
        }
        if (!recordName.empty() && colon != std::string_view::npos) {
            TReplayedStatement& statement = scan.Statements.emplace_back();
            statement.Record = static_cast<int>(scan.Records.size()) - 1;
            const std::string_view fieldName = Trim(line.substr(0, colon));
            statement.FieldName = fieldName;
            statement.Kind = kinds.Get(Trim(CutFrom(line, colon + 1)), GetFieldKind);
            statement.ColonOffset = sourceOffset(line.data() + colon);
            statement.Offset = fieldName.empty() ? statement.ColonOffset : sourceOffset(fieldName.data());
        }
    });

    // Output: the sketch's first line, per record an empty line, the section and its keys, three
    // frame lines, note, head and "var", one var line per record, an empty line, "begin " and the
    // INI object's creation; then per record an empty line followed by its statements.
    const int records = static_cast<int>(scan.Records.size());
    const int statementsStart = 10 + 3 * records + static_cast<int>(scan.Statements.size());
    for (std::size_t k = 0; k < scan.Statements.size(); ++k)
        scan.Statements[k].OutputLine = statementsStart + scan.Statements[k].Record + 1 + static_cast<int>(k) + 1;
    return scan;
}

} // namespace quorin
