// SPDX-License-Identifier: MIT
#include "codegen/GeneratorReplay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "codegen/CommentStripper.h"
#include "codegen/FieldLine.h"
#include "codegen/GeneratorLines.h"
#include "codegen/HugePages.h"
#include "codegen/ShortTextCache.h"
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
            statement.Kind = Kinds_.Get(Trim(CopyCut(Line, Colon + 2)), GetFieldKind);
            statement.ColonOffset = static_cast<std::uint32_t>(SourceOffset(Line.data() + Colon));
            statement.Offset = fieldName.empty() ? statement.ColonOffset
                                                 : static_cast<std::uint32_t>(SourceOffset(fieldName.data()));
        }
    }

    // A line of one field declaration in the text: the generator sees it without its comment.
    // Returns the type's number for the Pascal reader (see TPlainLine).
    std::uint16_t FieldLine(const char* LineStart, const TFieldLine& Field, std::size_t LineOffset) {
        const std::string_view type(Field.Type, static_cast<std::size_t>(Field.TypeTextEnd - Field.Type));
        const TTypeInfo info =
            type.size() <= MaxTypeBytes
                ? Types_.Get(type,
                             [this](std::string_view Type) {
                                 return TTypeInfo{LastTypeId_ == UINT16_MAX ? std::uint16_t{0}
                                                                            : ++LastTypeId_,
                                                  GetFieldKind(Type)};
                             })
                : TTypeInfo{};
        if (RecordName_.empty()) return info.Id;
        const std::string_view code(LineStart, static_cast<std::size_t>(Field.CodeEnd - LineStart));
        const auto colon = static_cast<std::size_t>(Field.Colon - LineStart);
        TReplayedStatement& statement = Scan_.Statements.emplace_back();
        statement.Record = static_cast<int>(Scan_.Records.size()) - 1;
        statement.FieldName = std::string_view(Field.Name, Field.NameLength);
        // The generator classifies the text after the colon, cut to MaxNameBytes: blanks, the type's
        // text, blanks and ";". No word GetFieldKind looks for takes in a blank, "]" or ";", so when
        // nothing is cut that is the type text's own kind.
        const std::size_t rest = code.size() - colon - 1;
        statement.Kind = info.Id != 0 && rest <= MaxNameBytes
                             ? info.Kind
                             : Kinds_.Get(Trim(CopyCut(code, colon + 2)), GetFieldKind);
        statement.ColonOffset = static_cast<std::uint32_t>(LineOffset + colon);
        statement.Offset =
            static_cast<std::uint32_t>(LineOffset + static_cast<std::size_t>(Field.Name - LineStart));
        return info.Id;
    }

private:
    // What a field line's type text gives: a number that stands for the text alone (0 for none),
    // and its kind.
    struct TTypeInfo {
        std::uint16_t Id = 0;
        TFieldKind Kind = fkString;
    };
    static constexpr std::size_t MaxTypeBytes = 48;

    TGeneratorScan& Scan_;
    std::string_view RecordName_;
    // A paste repeats a few type texts many times.
    TShortTextCache<TFieldKind> Kinds_;
    // A type text pushed out of this cache gets a new number when it comes again: each number
    // still stands for one text.
    TShortTextCache<TTypeInfo, MaxTypeBytes> Types_;
    std::uint16_t LastTypeId_ = 0;
};

// Replays the generator on Text[From, To) as if it were a text of its own, writing what it strips
// to Stripped; returns how many bytes of Stripped it took. Offsets are reported in Text.
std::size_t ReplayStretch(std::string_view Text, std::size_t From, std::size_t To, char* Stripped,
                          TReplay& Replay) {
    const std::string_view stretch = Text.substr(From, To - From);
    if (stretch.find('{') == std::string_view::npos && stretch.find("//") == std::string_view::npos) {
        // Nothing to strip: the lines are the text's own.
        ForEachScannedLine(stretch, [&](std::string_view Line, std::size_t Equals, std::size_t Colon) {
            Replay.Line(Line, Equals, Colon,
                        [&](const char* At) { return static_cast<std::size_t>(At - Text.data()); });
        });
        return 0;
    }
    // One map for each of the stripper's passes: brace comments, then line comments.
    TPieceMap bracelessMap;
    TPieceMap strippedMap;
    const std::size_t size = StripCommentsTo(stretch.data(), stretch.size(), Stripped, lbCrLfOnly,
                                             [&](int pass, std::size_t to, std::size_t from) {
                                                 (pass == 0 ? bracelessMap : strippedMap).Keep(to, from);
                                             });
    const std::string_view text(Stripped, size);
    TPieceMap sourceMap = TPieceMap::Composed(bracelessMap, strippedMap);
    ForEachScannedLine(text, [&](std::string_view Line, std::size_t Equals, std::size_t Colon) {
        Replay.Line(Line, Equals, Colon, [&](const char* At) {
            return From + sourceMap.SourceOffset(static_cast<std::size_t>(At - text.data()));
        });
    });
    return size;
}

// The field line for the Pascal reader; false for one whose lengths do not fit, which the reader
// then reads the general way.
bool PlainLine(const char* Text, const char* Start, const TFieldLine& Field, TPlainLine& Line) {
    auto offset = [Text](const char* At) { return static_cast<std::uint32_t>(At - Text); };
    Line = {offset(Start), offset(Field.Next)};
    if (!Field.Type) return true;
    const auto colon = static_cast<std::size_t>(Field.Colon - Field.Name);
    if (Field.NameLength > UINT16_MAX || Field.TypeLength > UINT16_MAX || colon > UINT16_MAX) return false;
    Line.Name = offset(Field.Name);
    Line.Type = offset(Field.Type);
    Line.NameLength = static_cast<std::uint16_t>(Field.NameLength);
    Line.TypeLength = static_cast<std::uint16_t>(Field.TypeLength);
    Line.ColonAfterName = static_cast<std::uint16_t>(colon);
    Line.TypeIsString = Field.TypeIsString;
    return true;
}

// Whether a brace stays open at the end of Text (one that the brace pass would pair with a later
// "}"), given whether one was open at its start.
bool BraceOpenAfter(std::string_view Text, bool Open) {
    for (const char c : Text) {
        if (c == '{')
            Open = true;
        else if (c == '}')
            Open = false;
    }
    return Open;
}

} // namespace

// Lines of one field declaration (see MatchFieldLineBytes) are replayed from the text directly; the
// stretches between them are stripped and scanned as texts of their own. That gives what the
// whole text gives: the stripper's brace comments never reach over such a line, as its braces
// pair on the line, and a line without braces is taken only when no brace before it is open;
// line comments end at a line's CR LF, and the stretches end with one. A text with a NUL is
// replayed whole, as the generator reads only up to it.
TGeneratorScan ReplayGeneratorScan(std::string_view CrLfText) {
    TGeneratorScan scan;
    if (CrLfText.empty()) return scan;
    // About one statement in every 30 to 40 bytes of a typical paste; reserving for one in 24
    // spares the regrowing, and pages never written cost nothing.
    scan.Statements.reserve(CrLfText.size() / 24);
    scan.PlainLines.reserve(CrLfText.size() / 24);
    AdviseHugePages(scan.Statements.data(), scan.Statements.capacity() * sizeof(TReplayedStatement));
    AdviseHugePages(scan.PlainLines.data(), scan.PlainLines.capacity() * sizeof(TPlainLine));
    scan.StrippedText.reset(new char[CrLfText.size()]);
    TReplay replay(scan);
    const char* const text = CrLfText.data();
    const char* const end = text + CrLfText.size();
    if (std::memchr(text, '\0', CrLfText.size())) {
        ReplayStretch(CrLfText, 0, CrLfText.size(), scan.StrippedText.get(), replay);
    } else {
        const char* stretch = text; // start of the text not replayed yet
        char* stripped = scan.StrippedText.get();
        bool braceOpen = false;
        TFieldLineScanner lines(CrLfText);
        auto replayStretch = [&](const char* To) {
            if (stretch == To) return;
            // Stripped stretches lie side by side, so few pages of the buffer are ever touched.
            stripped += ReplayStretch(CrLfText, static_cast<std::size_t>(stretch - text),
                                      static_cast<std::size_t>(To - text), stripped, replay);
        };
        for (const char* line = text; line < end;) {
            TFieldLine field;
            if (lines.Match(line, field) && (!braceOpen || field.BraceComment)) {
                replayStretch(line);
                const std::uint16_t typeId =
                    field.Type ? replay.FieldLine(line, field, static_cast<std::size_t>(line - text)) : 0;
                if (TPlainLine plain; PlainLine(text, line, field, plain)) {
                    plain.TypeId = typeId;
                    scan.PlainLines.push_back(plain);
                }
                braceOpen = false;
                line = stretch = field.Next;
                continue;
            }
            // The next line that follows a CR LF.
            const char* next = line;
            for (;;) {
                const auto* lf =
                    static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
                next = lf ? lf + 1 : end;
                if (!lf || (lf > line && lf[-1] == '\r')) break;
            }
            braceOpen =
                BraceOpenAfter(std::string_view(line, static_cast<std::size_t>(next - line)), braceOpen);
            line = next;
        }
        replayStretch(end);
    }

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
