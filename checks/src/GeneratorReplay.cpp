// SPDX-License-Identifier: MIT
#include "checks/GeneratorReplay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "codegen/CommentStripper.h"
#include "codegen/LineScan.h"
#include "textutil/StringUtils.h"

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
        while (Cursor_ + 1 < Pieces_.size() && Pieces_[Cursor_ + 1].To <= At)
            ++Cursor_;
        while (Pieces_[Cursor_].To > At)
            --Cursor_;
        return Pieces_[Cursor_].From + (At - Pieces_[Cursor_].To);
    }

    // The map of a text stripped in two passes, Earlier's then Later's: Later's source text is
    // Earlier's stripped text. One lookup then stands for two.
    static TPieceMap Composed(const TPieceMap& Earlier, const TPieceMap& Later) {
        const std::vector<TKeptPiece> earlier = Earlier.FromStart();
        const std::vector<TKeptPiece> later = Later.FromStart();
        TPieceMap composed;
        for (std::size_t i = 0; i < later.size(); ++i) {
            const std::size_t to = later[i].To;
            const std::size_t from = later[i].From;
            // The end of the stretch, as an offset in Earlier's stripped text.
            const std::size_t end = i + 1 < later.size() ? from + (later[i + 1].To - to) : SIZE_MAX;
            auto piece =
                std::upper_bound(earlier.begin(), earlier.end(), from,
                                 [](std::size_t at, const TKeptPiece& kept) { return at < kept.To; }) -
                1;
            composed.Keep(to, piece->From + (from - piece->To));
            for (++piece; piece != earlier.end() && piece->To < end; ++piece)
                composed.Keep(to + (piece->To - from), piece->From);
        }
        return composed;
    }

private:
    std::vector<TKeptPiece> Pieces_;
    std::size_t Cursor_ = 0;

    // The pieces with the unchanged start of the text as a piece of its own.
    std::vector<TKeptPiece> FromStart() const {
        std::vector<TKeptPiece> pieces;
        pieces.reserve(Pieces_.size() + 1);
        if (Pieces_.empty() || Pieces_.front().To > 0) pieces.push_back({0, 0});
        pieces.insert(pieces.end(), Pieces_.begin(), Pieces_.end());
        return pieces;
    }
};

// The generator's line handling, fed with lines of the stripped text and where they came from.
class TReplay {
public:
    explicit TReplay(TGeneratorScan& Scan) : Scan_(Scan) {}

    // A line of the stripped text, with its first "=" and ":" (npos for none), and SourceOffset
    // telling where a byte of it came from.
    template <class TSourceOffset>
    void Line(std::string_view Line, std::size_t Equals, std::size_t Colon, TSourceOffset&& SourceOffset) {
        constexpr std::size_t none = std::string_view::npos;
        if (Equals != none && ContainsNoCase(Line, "RECORD")) {
            TReplayedRecord& record = Scan_.Records.emplace_back();
            const std::string_view typeName = Trim(Line.substr(0, Equals));
            record.TypeName = typeName;
            record.Name = RecordNameOf(typeName);
            record.Offset = SourceOffset(typeName.empty() ? Line.data() : typeName.data());
            record.EqualsOffset = SourceOffset(Line.data() + Equals);
            RecordName_ = record.Name;
        }
        if (!RecordName_.empty() && Colon != none) {
            TReplayedStatement& statement = Scan_.Statements.emplace_back();
            statement.Record = static_cast<int>(Scan_.Records.size()) - 1;
            const std::string_view fieldName = Trim(Line.substr(0, Colon));
            statement.FieldName = fieldName;
            statement.Kind = GetFieldKind(Trim(CopyCut(Line, Colon + 2)));
            statement.ColonOffset = static_cast<std::uint32_t>(SourceOffset(Line.data() + Colon));
            statement.Offset = fieldName.empty() ? statement.ColonOffset
                                                 : static_cast<std::uint32_t>(SourceOffset(fieldName.data()));
        }
    }

private:
    TGeneratorScan& Scan_;
    std::string_view RecordName_;
};

} // namespace

TGeneratorScan ReplayGeneratorScan(std::string_view CrLfText) {
    TGeneratorScan scan;
    if (CrLfText.empty()) return scan;
    scan.StrippedText.reset(new char[CrLfText.size()]);
    // One map for each of the stripper's passes: brace comments, then line comments.
    TPieceMap bracelessMap;
    TPieceMap strippedMap;
    const std::size_t size = StripCommentsTo(CrLfText.data(), CrLfText.size(), scan.StrippedText.get(),
                                             lbCrLfOnly, [&](int pass, std::size_t to, std::size_t from) {
                                                 (pass == 0 ? bracelessMap : strippedMap).Keep(to, from);
                                             });
    const std::string_view text(scan.StrippedText.get(), size);
    TPieceMap sourceMap = TPieceMap::Composed(bracelessMap, strippedMap);
    TReplay replay(scan);
    ForEachScannedLine(text, [&](std::string_view Line, std::size_t Equals, std::size_t Colon) {
        replay.Line(Line, Equals, Colon, [&](const char* At) {
            return sourceMap.SourceOffset(static_cast<std::size_t>(At - text.data()));
        });
    });

    // Output: the sketch's first line, per record an empty line, the section and its keys, three
    // frame lines, note, head and "var", one var line per record, an empty line, "begin " and the
    // INI object's creation; then per record an empty line followed by its statements.
    const int records = static_cast<int>(scan.Records.size());
    const int statementsStart = 10 + 3 * records + static_cast<int>(scan.Statements.size());
    for (std::size_t k = 0; k < scan.Statements.size(); ++k)
        scan.Statements[k].OutputLine =
            statementsStart + scan.Statements[k].Record + 1 + static_cast<int>(k) + 1;
    return scan;
}

} // namespace quorin
