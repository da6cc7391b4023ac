// SPDX-License-Identifier: MIT
#include "checks/GeneratorReplay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "codegen/CommentStripper.h"
#include "codegen/LineScan.h"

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
    static TPieceMap Composed(TPieceMap&& Earlier, TPieceMap&& Later) {
        // A pass that removed nothing maps each offset to itself.
        if (Later.IsIdentity()) return std::move(Earlier);
        if (Earlier.IsIdentity()) return std::move(Later);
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

    bool IsIdentity() const {
        return std::all_of(Pieces_.begin(), Pieces_.end(),
                           [](const TKeptPiece& Piece) { return Piece.To == Piece.From; });
    }

    // The pieces with the unchanged start of the text as a piece of its own.
    std::vector<TKeptPiece> FromStart() const {
        std::vector<TKeptPiece> pieces;
        pieces.reserve(Pieces_.size() + 1);
        if (Pieces_.empty() || Pieces_.front().To > 0) pieces.push_back({0, 0});
        pieces.insert(pieces.end(), Pieces_.begin(), Pieces_.end());
        return pieces;
    }
};

} // namespace

struct TGeneratorReplay::TStripped {
    std::unique_ptr<char[]> Copy; // released when stripping changed nothing
    std::string_view Text;        // the copy, or the text itself
    TPieceMap Map;                // from the stripped text back to the text
};

TGeneratorReplay::TGeneratorReplay(std::string_view Text, TLineBreaks Breaks)
    : Stripped_(std::make_unique<TStripped>()) {
    if (Text.empty()) return;
    Stripped_->Copy = std::make_unique_for_overwrite<char[]>(Text.size());
    // One map for each of the stripper's passes: brace comments, then line comments.
    TPieceMap bracelessMap;
    TPieceMap strippedMap;
    const std::size_t size = StripCommentsTo(Text.data(), Text.size(), Stripped_->Copy.get(), Breaks,
                                             [&](int pass, std::size_t to, std::size_t from) {
                                                 (pass == 0 ? bracelessMap : strippedMap).Keep(to, from);
                                             });
    Stripped_->Map = TPieceMap::Composed(std::move(bracelessMap), std::move(strippedMap));
    Stripped_->Text = std::string_view(Stripped_->Copy.get(), size);
    // A text without comments needs no copy of its own: one input's worth less to hold.
    if (Stripped_->Text == Text) {
        Stripped_->Copy.reset();
        Stripped_->Text = Text;
    }
    Replay([this](const TReplayedRecord&) { ++Records_; },
           [this](const TReplayedStatement&) { ++Statements_; });
}

TGeneratorReplay::~TGeneratorReplay() = default;

void TGeneratorReplay::Replay(const std::function<void(const TReplayedRecord&)>& OnRecord,
                              const std::function<void(const TReplayedStatement&)>& OnStatement) const {
    const std::string_view text = Stripped_->Text;
    TPieceMap map = Stripped_->Map; // its cursor is the replay's own
    auto sourceOffset = [&](const char* At) {
        return map.SourceOffset(static_cast<std::size_t>(At - text.data()));
    };
    const TParamCodeLayout layout{Records_, Statements_};
    TReplayedRecord record;
    int records = 0;
    int statements = 0;
    ScanRecords(
        text,
        [&](const TScannedHeader& Header) {
            record.TypeName = Header.TypeName;
            record.Name = Header.Name;
            record.Offset =
                sourceOffset(Header.TypeName.empty() ? Header.Line.data() : Header.TypeName.data());
            record.EqualsOffset = sourceOffset(Header.Line.data() + Header.Equals);
            ++records;
            OnRecord(record);
        },
        [&](const TScannedField& Field) {
            TReplayedStatement statement;
            statement.Record = records - 1;
            statement.FieldName = Field.FieldName;
            statement.Kind = GetFieldKind(Field.TypeText);
            statement.ColonOffset = static_cast<std::uint32_t>(sourceOffset(Field.Line.data() + Field.Colon));
            statement.Offset = Field.FieldName.empty()
                                   ? statement.ColonOffset
                                   : static_cast<std::uint32_t>(sourceOffset(Field.FieldName.data()));
            statement.Index = statements;
            statement.OutputLine = static_cast<int>(layout.StatementLine(records - 1, statements));
            ++statements;
            OnStatement(statement);
        });
}

TGeneratorScan ReplayGeneratorScan(std::string_view Text) {
    TGeneratorScan scan;
    scan.Replay = std::make_unique<TGeneratorReplay>(Text, lbCrLfOnly);
    scan.Replay->Replay([&](const TReplayedRecord& Record) { scan.Records.push_back(Record); },
                        [&](const TReplayedStatement& Statement) { scan.Statements.push_back(Statement); });
    return scan;
}

} // namespace quorin
