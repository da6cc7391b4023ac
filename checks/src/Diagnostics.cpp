// SPDX-License-Identifier: MIT
#include "checks/Diagnostics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#include "Excerpt.h"
#include "TypeVerdict.h"
#include "checks/FindingKinds.h"
#include "checks/GeneratorReplay.h"
#include "kernel/LineBreaks.h"
#include "pascal/PascalDeclarations.h"
#include "pascal/PascalTokenizer.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

std::string_view SeverityName(TSeverity Severity) {
    switch (Severity) {
    case svError:
        return "error";
    case svWarning:
        return "warning";
    case svNote:
        return "note";
    }
    return "note";
}

namespace {

// The line and paragraph separators U+2028 and U+2029, in UTF-8: inside a line of the generator's
// text, and no line break to it.
bool HoldsSeparator(std::string_view Text) {
    return Text.find("\xE2\x80\xA8") != std::string_view::npos ||
           Text.find("\xE2\x80\xA9") != std::string_view::npos;
}

// What the generator's variable for one record header is.
enum THeaderState : std::uint8_t {
    hsRecord,    // a record or object type: statements work when they name its fields
    hsClass,     // a class: statements compile, and then use a variable that holds no object
    hsNotRecord, // another kind of type: no statement can name a field
    hsBrokenVar, // the var line itself does not compile
};

struct THeader {
    THeaderState State = hsBrokenVar;
    int Record = -1; // the record, object or class declaration, when there is one
};

std::string_view FieldName(std::string_view Text, const TFieldDecl& Field) {
    return Text.substr(Field.NameOffset, Field.NameLength);
}

// The names of a declaration as the generator joins them: "Left, Top, Width".
std::string_view DeclarationNames(std::string_view Text, const TPascalDeclarations& Declarations,
                                  const TFieldDecl& Field) {
    const TFieldTable& fields = Declarations.Fields;
    const std::size_t last = static_cast<std::size_t>(Field.FirstName + Field.NamesInDeclaration - 1);
    const std::size_t start = fields.NameOffset(static_cast<std::size_t>(Field.FirstName));
    return Text.substr(start, fields.NameOffset(last) + fields.Name(last).size() - start);
}

// Whether the byte at At ends a line: a CR, or an LF that does not follow a CR.
bool IsLineEnd(std::string_view Text, std::size_t At) {
    return Text[At] == '\r' || (Text[At] == '\n' && (At == 0 || Text[At - 1] != '\r'));
}

// Line and column of byte offsets asked for in increasing order: each byte is read once.
class TPositions {
public:
    explicit TPositions(std::string_view Text) : Text_(Text) {}

    // Sets the finding's line and column for Offset.
    void Place(TFinding& Finding, std::size_t Offset) {
        Offset = std::min(Offset, Text_.size());
        if (Offset < CountedTo_) *this = TPositions(Text_);
        for (; CountedTo_ < Offset; ++CountedTo_) {
            if (!IsLineEnd(Text_, CountedTo_)) continue;
            ++Line_;
            LineStart_ = CountedTo_ + 1;
            if (Text_[CountedTo_] == '\r' && LineStart_ < Text_.size() && Text_[LineStart_] == '\n')
                ++LineStart_;
        }
        // A CR LF's LF belongs to the line before; an offset on it counts as the line's end.
        Finding.Line = Line_;
        if (ColumnAt_ < LineStart_ || ColumnAt_ > Offset) {
            ColumnAt_ = LineStart_;
            Column_ = 1;
        }
        for (; ColumnAt_ < Offset; ++Column_)
            ColumnAt_ += CharacterLength(ColumnAt_, Offset);
        Finding.Column = Column_;
        Finding.Offset = Offset;
        Finding.LineStart = std::min(LineStart_, Offset);
    }

    // The first byte of the line that holds Offset.
    std::size_t LineStart(std::size_t Offset) {
        TFinding ignored;
        Place(ignored, Offset);
        return LineStart_ <= Offset ? LineStart_ : Offset;
    }

private:
    std::string_view Text_;
    std::size_t CountedTo_ = 0; // line breaks before this offset are counted in Line_
    int Line_ = 1;
    std::size_t LineStart_ = 0; // start of line Line_
    std::size_t ColumnAt_ = 0;
    int Column_ = 1;

    // Bytes of the UTF-8 character at At, 1 for a stray byte.
    std::size_t CharacterLength(std::size_t At, std::size_t Limit) const {
        const auto lead = static_cast<unsigned char>(Text_[At]);
        const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
        if (At + length > Limit) return 1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(Text_[At + k]) & 0xC0) != 0x80) return 1;
        return length;
    }
};

// Whether A comes before B, letter case ignored: the order of a record's field names.
bool NameLess(std::string_view A, std::string_view B) {
    const std::size_t common = std::min(A.size(), B.size());
    for (std::size_t k = 0; k < common; ++k) {
        const unsigned char a = UpperCaseTable[static_cast<unsigned char>(A[k])];
        const unsigned char b = UpperCaseTable[static_cast<unsigned char>(B[k])];
        if (a != b) return a < b;
    }
    return A.size() < B.size();
}

// Flags of a field, kept for each field of the text.
enum : std::uint8_t {
    ffCovered = 1,    // some statement stands for it (known after the first pass over the statements)
    ffCoveredNow = 2, // some statement so far stands for it (the second pass)
    ffSaid = 4,       // a statement's finding says why it gets no statement of its own
};

// Checks the generated code for a text whose line breaks are CR LF or lone CR. The generator's
// statements are replayed twice: the first pass finds which fields some statement stands for, the
// second makes the findings, merged in source order with those about fields and nesting, and hands
// each out as soon as it is made. Nothing is kept per statement or per finding.
class TChecker {
public:
    TChecker(std::string_view Text, bool LoadMode, const TFindingSink& Sink,
             std::span<const std::string_view> TypeSources)
        : Text_(Text), LoadMode_(LoadMode), Sink_(Sink), Replay_(Text, lbAnyCr), Positions_(Text),
          Lines_(Text) {
        for (const std::string_view source : TypeSources)
            Sources_.push_back(ReadPascalDeclarations(source));
        for (int c = 0; c < tcCount; ++c)
            for (int k = 0; k < fkCount; ++k)
                Works_[c][k] =
                    JudgeType(static_cast<TTypeClass>(c), static_cast<TFieldKind>(k), LoadMode) == toWorks;
    }

    void Run() {
        if (Replay_.Records() == 0)
            Emit(0, fdNoRecordHeader, FindingMessage(fdNoRecordHeader), -1,
                 static_cast<int>(TParamCodeLayout{}.VarLine()));
        if (Replay_.Records() == 0 && !MayDeclareRecords()) return;
        Declarations_ = ReadPascalDeclarations(Text_);
        HeaderOfRecord_.assign(Declarations_.Records.size(), -1);
        FieldFlags_.assign(Declarations_.Fields.size(), 0);
        Headers_.reserve(Replay_.Records());

        CoveragePass();
        FindingsPass();
    }

private:
    std::string_view Text_;
    bool LoadMode_;
    const TFindingSink& Sink_;
    TGeneratorReplay Replay_;
    TPositions Positions_; // where findings stand
    TPositions Lines_;     // the lines of fields without a statement
    TPascalDeclarations Declarations_;
    std::vector<TPascalDeclarations> Sources_; // of the other texts given to learn types from
    std::vector<THeader> Headers_;
    std::vector<int> HeaderOfRecord_;
    std::vector<std::uint8_t> FieldFlags_;
    // For each record declaration that fields of other records name as their type: the first such
    // field and how many there are.
    struct TFieldTypeUse {
        int First = -1;
        int Count = 0;
    };
    std::vector<TFieldTypeUse> FieldsOfType_;
    bool Emitting_ = false;
    TReplayedRecord Current_; // the header of the statements being checked
    std::size_t NextColon_ = 0;
    std::size_t NextField_ = 0;
    std::size_t NextUncovered_ = 0; // the fields from here on may still need a finding
    std::size_t NextTooDeep_ = 0;
    std::size_t LastColon_ = std::string_view::npos;        // the colon of the last statement checked
    std::size_t LastColonLineEnd_ = std::string_view::npos; // the end of its line, once asked for
    // The fields grouped by record, each record's sorted by name when it is first asked about.
    std::vector<int> FieldsByRecord_;
    std::vector<int> RecordFieldStart_;
    std::vector<bool> RecordSorted_;
    // Whether JudgeType finds nothing wrong, by class and kind.
    bool Works_[tcCount][fkCount] = {};

    // The first pass: the headers, and which fields the statements stand for, so that the second
    // pass can tell a field without any statement as soon as it passes the field.
    void CoveragePass() {
        Replay_.Replay([this](const TReplayedRecord& Record) { FirstPassHeader(Record); },
                       [this](const TReplayedStatement& Statement) { CheckStatement(Statement); });
        for (std::uint8_t& flags : FieldFlags_)
            flags = (flags & ffCoveredNow ? ffCovered : 0) | (flags & ffSaid);
        NoteFieldTypeRecords();
    }

    // The second pass: the findings, in source order.
    void FindingsPass() {
        Emitting_ = true;
        NextColon_ = NextField_ = 0;
        int header = 0;
        Replay_.Replay(
            [&](const TReplayedRecord& Record) {
                FlushBefore(Record.Offset);
                Current_ = Record;
                CheckHeader(Record, Headers_[header++]);
            },
            [&](const TReplayedStatement& Statement) {
                FlushBefore(Statement.Offset);
                CheckStatement(Statement);
                LastColon_ = Statement.ColonOffset;
                LastColonLineEnd_ = std::string_view::npos;
            });
        FlushBefore(Text_.size() + 1);
    }

    // Without any header there are no statements, but records may still be declared in a shape
    // the generator misses ("TFoo =" on one line, "record" on the next).
    bool MayDeclareRecords() const {
        for (std::size_t at = 0; (at = Text_.find_first_of("rR", at)) != std::string_view::npos; ++at)
            if (TNameEqual()(Text_.substr(at, 6), "RECORD")) return true;
        return false;
    }

    // Hands out a finding of the kind at Offset. Message is a string or a function that makes it.
    template <class TMessage>
    void Emit(std::size_t Offset, TFindingKind Kind, TMessage&& Message, int Statement = -1,
              int OutputLine = 0) {
        TFinding finding;
        finding.Kind = Kind;
        finding.Severity = FindingKindRow(Kind).Severity;
        if constexpr (std::is_invocable_v<TMessage>)
            finding.Message = Message();
        else
            finding.Message = std::forward<TMessage>(Message);
        finding.StatementIndex = Statement;
        finding.OutputLine = OutputLine;
        Positions_.Place(finding, Offset);
        Sink_(finding);
    }

    // A finding about a statement, made only in the pass that makes findings.
    void Add(const TReplayedStatement& Statement, TFindingKind Kind,
             const std::function<std::string()>& Message) {
        if (Emitting_) Emit(Statement.Offset, Kind, Message, Statement.Index, Statement.OutputLine);
    }

    // Hands out the findings about fields and nesting that stand before Offset.
    void FlushBefore(std::size_t Offset) {
        for (;;) {
            const std::size_t tooDeep = NextTooDeep_ < Declarations_.TooDeep.size()
                                            ? Declarations_.TooDeep[NextTooDeep_]
                                            : std::string_view::npos;
            const std::size_t uncovered = NextUncoveredOffset();
            const std::size_t next = std::min(tooDeep, uncovered);
            if (next >= Offset || next == std::string_view::npos) return;
            if (tooDeep <= uncovered) {
                ++NextTooDeep_;
                Emit(tooDeep, fdTooDeep, [] {
                    return FindingMessage(fdTooDeep, {{"levels", std::to_string(MaxNesting)}});
                });
            } else {
                EmitUncoveredLine();
            }
        }
    }

    // The outermost record or object that Field belongs to, or -1 for one of a class.
    int OuterRecord(int Record) const {
        int outer = Record;
        for (int guard = 0; Declarations_.Records[outer].Parent >= 0 && guard <= MaxNesting; ++guard)
            outer = Declarations_.Records[outer].Parent;
        return Declarations_.Records[outer].Class == tcRecord ? outer : -1;
    }

    bool NeedsUncoveredFinding(std::size_t Field) const {
        const std::uint8_t flags = FieldFlags_[Field];
        return !(flags & (ffCovered | ffSaid)) && OuterRecord(Declarations_.Fields.Record(Field)) >= 0;
    }

    std::size_t NextUncoveredOffset() {
        while (NextUncovered_ < Declarations_.Fields.size() && !NeedsUncoveredFinding(NextUncovered_))
            ++NextUncovered_;
        return NextUncovered_ < Declarations_.Fields.size() ? Declarations_.Fields.NameOffset(NextUncovered_)
                                                            : std::string_view::npos;
    }

    // One warning for the fields of one line that no statement stands for.
    void EmitUncoveredLine() {
        const std::size_t firstIndex = NextUncovered_;
        const TFieldDecl first = Declarations_.Fields[firstIndex];
        const std::size_t line = Lines_.LineStart(first.NameOffset);
        const int outer = OuterRecord(first.Record);
        const TFindingKind kind = NoStatementKind(first, outer);
        std::string names;
        bool several = false;
        for (; NextUncovered_ < Declarations_.Fields.size(); ++NextUncovered_) {
            if (!NeedsUncoveredFinding(NextUncovered_)) continue;
            if (NextUncovered_ != firstIndex &&
                Lines_.LineStart(Declarations_.Fields.NameOffset(NextUncovered_)) != line)
                break;
            if (NextUncovered_ != firstIndex) {
                several = true;
                names += ", ";
            }
            // The list is cut like any excerpt, however many fields the line holds.
            if (names.size() <= 4 * ExcerptCharacters) names += Declarations_.Fields.Name(NextUncovered_);
        }
        Emit(first.NameOffset, kind,
             FindingMessage(kind, {{"fields", Excerpt(names)},
                                   {"get", several ? "get" : "gets"},
                                   {"record", Excerpt(Declarations_.Records[outer].Name)}}));
    }

    // Why a field of a record gets no statement.
    TFindingKind NoStatementKind(const TFieldDecl& Field, int Outer) {
        const TRecordDecl& outer = Declarations_.Records[Outer];
        if (HeaderOfRecord_[Outer] < 0 && !outer.Name.empty()) return fdNoHeaderSeen;
        if (Field.Record != Outer) return fdNestedRecordFields;
        if (Field.IsVariantTag) return fdVariantTagField;
        if (Field.NamesInDeclaration > 1) return fdSeveralNamesNoStatement;
        if (SharesLineWithStatement(Field.NameOffset))
            return HoldsSeparator(Text_.substr(LastColon_, Field.NameOffset - LastColon_)) ? fdAfterSeparator
                                                                                           : fdSecondOnLine;
        return fdNotSeenAsField;
    }

    // Whether the colon of the last statement checked stands on the line of Offset, before it: every
    // statement before Offset has been checked, and a line has at most one statement.
    bool SharesLineWithStatement(std::size_t Offset) {
        if (LastColon_ == std::string_view::npos || LastColon_ >= Offset) return false;
        if (LastColonLineEnd_ == std::string_view::npos) {
            LastColonLineEnd_ = LastColon_;
            while (LastColonLineEnd_ < Text_.size() && !IsLineEnd(Text_, LastColonLineEnd_))
                ++LastColonLineEnd_;
        }
        return Offset < LastColonLineEnd_;
    }

    THeader ReadHeader(const TReplayedRecord& Header) const {
        THeader header;
        const TTypeDecl* type = DeclarationAt(Header.EqualsOffset);
        if (!type || type->Generic || type->Name != Header.TypeName || !IsIdentifierText(Header.Name) ||
            TNameEqual()(Header.Name, Header.TypeName))
            return header;
        const TTypeClass typeClass = ResolveTypeClass(Declarations_, type->Type, Sources_);
        header.Record = type->Type.Record;
        if (header.Record >= 0 && Declarations_.Records[header.Record].IsHelper) return header;
        header.State = typeClass == tcRecord && header.Record >= 0 ? hsRecord
                       : typeClass == tcClass                      ? hsClass
                                                                   : hsNotRecord;
        return header;
    }

    const TTypeDecl* DeclarationAt(std::size_t EqualsOffset) const {
        const auto type =
            std::lower_bound(Declarations_.Types.begin(), Declarations_.Types.end(), EqualsOffset,
                             [](const TTypeDecl& declaration, std::size_t offset) {
                                 return declaration.EqualsOffset < offset;
                             });
        return type != Declarations_.Types.end() && type->EqualsOffset == EqualsOffset ? &*type : nullptr;
    }

    // The finding of a header whose variable does not compile (hsBrokenVar).
    std::pair<TFindingKind, std::string> BrokenHeaderFinding(const TReplayedRecord& Header,
                                                             const THeader& State) const {
        const std::string var = InQuotes(Excerpt(Header.Name) + " : " + Excerpt(Header.TypeName));
        const TTypeDecl* type = DeclarationAt(Header.EqualsOffset);
        if (!type) {
            const bool constant =
                std::binary_search(Declarations_.Constants.begin(), Declarations_.Constants.end(),
                                   static_cast<std::uint32_t>(Header.EqualsOffset));
            const TFindingKind kind = constant ? fdConstantHeader : fdNotATypeHeader;
            return {kind, FindingMessage(kind, {{"name", Quoted(Header.TypeName)},
                                                {"section", Quoted(Header.Name)},
                                                {"variable", var}})};
        }
        const TFindingKind kind = State.Record >= 0 && Declarations_.Records[State.Record].IsHelper
                                      ? fdHelperHeader
                                  : type->Generic ? fdGenericHeader
                                                  : fdBadVariableHeader;
        const std::string typeName = Quoted(kind == fdHelperHeader ? Header.TypeName : type->Name);
        return {kind, FindingMessage(kind, {{"type", typeName}, {"variable", var}})};
    }

    // The finding of a statement under a header whose statements cannot work (hsNotRecord and
    // hsBrokenVar).
    void CheckStatementUnderHeader(const TReplayedStatement& Statement, const THeader& Header) {
        if (Header.State == hsNotRecord) {
            Add(Statement, fdStatementUnderNonRecord, [&] {
                const TTypeDecl* type = DeclarationAt(Current_.EqualsOffset);
                const TTypeClass typeClass = ResolveTypeClass(Declarations_, type->Type, Sources_);
                return FindingMessage(fdStatementUnderNonRecord, {{"field", Quoted(Statement.FieldName)},
                                                                  {"type", Quoted(Current_.TypeName)},
                                                                  {"class", ClassName(typeClass)}});
            });
            return;
        }
        Add(Statement, fdStatementUnderBrokenHeader, [&] {
            std::string reason = BrokenHeaderFinding(Current_, Header).second;
            reason.resize(reason.size() - HeaderFixClause.size());
            return FindingMessage(fdStatementUnderBrokenHeader,
                                  {{"field", Quoted(Statement.FieldName)}, {"reason", reason}});
        });
    }

    void FirstPassHeader(const TReplayedRecord& Record) {
        Current_ = Record;
        Headers_.push_back(ReadHeader(Record));
        if (Headers_.back().Record >= 0 && Headers_.back().State != hsBrokenVar)
            HeaderOfRecord_[Headers_.back().Record] = static_cast<int>(Headers_.size()) - 1;
    }

    void CheckHeader(const TReplayedRecord& Record, const THeader& Header) {
        if (Header.State == hsBrokenVar) {
            auto [kind, message] = BrokenHeaderFinding(Record, Header);
            Emit(Record.Offset, kind, std::move(message));
        }
        if (Header.State != hsRecord || Header.Record >= static_cast<int>(FieldsOfType_.size())) return;
        const int count = FieldsOfType_[Header.Record].Count;
        if (count == 0) return;
        const TFieldDecl& first = Declarations_.Fields[FieldsOfType_[Header.Record].First];
        Emit(Record.Offset, fdRecordTypeOfField, [&] {
            std::string user = Excerpt(FieldName(Text_, first));
            if (const std::string_view outer = Declarations_.Records[first.Record].Name; !outer.empty())
                user = Excerpt(outer) + "." + user;
            const std::string more =
                count > 1 ? " and " + std::to_string(count - 1) + " more field" + (count > 2 ? "s" : "") : "";
            return FindingMessage(fdRecordTypeOfField, {{"type", Excerpt(Record.TypeName)},
                                                        {"field", user},
                                                        {"more", more},
                                                        {"section", Quoted(Record.Name)},
                                                        {"those", count > 1 ? "those fields" : "that field"},
                                                        {"them", count > 1 ? "them" : "it"}});
        });
    }

    // For each record declaration with a header, the fields of other records whose type it is.
    void NoteFieldTypeRecords() {
        FieldsOfType_.assign(Declarations_.Records.size(), {});
        for (std::size_t f = 0; f < Declarations_.Fields.size(); ++f) {
            const TFieldDecl& field = Declarations_.Fields[f];
            const int record = RecordOfType(field.Type);
            if (record < 0 || record == field.Record || HeaderOfRecord_[record] < 0) continue;
            TFieldTypeUse& use = FieldsOfType_[record];
            if (use.Count++ == 0) use.First = static_cast<int>(f);
        }
    }

    // The record declaration a type names, through aliases, or -1.
    int RecordOfType(const TTypeRef& Type) const {
        if (Type.Name.empty() || Type.Class != tcUnknown) return -1;
        std::string_view name = Type.Name;
        const TTypeDecl* declaration = FollowAliases(name, Declarations_);
        return declaration && declaration->Type.Record >= 0 && declaration->Type.Class == tcRecord
                   ? declaration->Type.Record
                   : -1;
    }

    TTypeClass FieldTypeClass(const TTypeRef& Type) const {
        return ResolveTypeClass(Declarations_, Type, Sources_);
    }

    // The colon at Offset of a declaration other than a field's; asked in increasing order.
    const TColon* ColonAt(std::size_t Offset) {
        const std::vector<TColon>& colons = Declarations_.Colons;
        while (NextColon_ < colons.size() && colons[NextColon_].Offset < Offset)
            ++NextColon_;
        return NextColon_ < colons.size() && colons[NextColon_].Offset == Offset ? &colons[NextColon_]
                                                                                 : nullptr;
    }

    // The first name of the field declaration whose colon stands at Offset, or -1; asked in
    // increasing order.
    int FieldAtColon(std::size_t Offset) {
        const TFieldTable& fields = Declarations_.Fields;
        while (NextField_ < fields.size() && fields.ColonOffset(NextField_) < Offset)
            ++NextField_;
        return NextField_ < fields.size() && fields.ColonOffset(NextField_) == Offset
                   ? fields.FirstName(NextField_)
                   : -1;
    }

    bool Covered(int Field) const { return FieldFlags_[Field] & ffCoveredNow; }
    void Cover(int Field) { FieldFlags_[Field] |= ffCoveredNow; }

    // A direct field of Record (variant fields included) named Name; the first declared when
    // several share the name. A record's names are sorted when it is first asked about.
    int FindField(int Record, std::string_view Name) {
        if (RecordFieldStart_.empty()) {
            RecordFieldStart_.assign(Declarations_.Records.size() + 1, 0);
            for (std::size_t f = 0; f < Declarations_.Fields.size(); ++f)
                ++RecordFieldStart_[Declarations_.Fields.Record(f) + 1];
            for (std::size_t r = 1; r < RecordFieldStart_.size(); ++r)
                RecordFieldStart_[r] += RecordFieldStart_[r - 1];
            FieldsByRecord_.resize(Declarations_.Fields.size());
            std::vector<int> next(RecordFieldStart_.begin(), RecordFieldStart_.end() - 1);
            for (std::size_t f = 0; f < Declarations_.Fields.size(); ++f)
                FieldsByRecord_[next[Declarations_.Fields.Record(f)]++] = static_cast<int>(f);
            RecordSorted_.assign(Declarations_.Records.size(), false);
        }
        const auto begin = FieldsByRecord_.begin() + RecordFieldStart_[Record];
        const auto end = FieldsByRecord_.begin() + RecordFieldStart_[Record + 1];
        const auto nameOf = [this](int Field) { return Declarations_.Fields.Name(Field); };
        if (!RecordSorted_[Record]) {
            RecordSorted_[Record] = true;
            std::stable_sort(begin, end, [&](int A, int B) { return NameLess(nameOf(A), nameOf(B)); });
        }
        const auto found = std::lower_bound(
            begin, end, Name, [&](int Field, std::string_view N) { return NameLess(nameOf(Field), N); });
        return found != end && TNameEqual()(nameOf(*found), Name) ? *found : -1;
    }

    std::string RecordLabel(int Record) const {
        const TRecordDecl& record = Declarations_.Records[Record];
        if (!record.Name.empty()) return Excerpt(record.Name);
        return "an inline record";
    }

    bool IsInside(int Record, int Outer) const {
        for (int r = Declarations_.Records[Record].Parent, guard = 0; r >= 0 && guard <= MaxNesting;
             r = Declarations_.Records[r].Parent, ++guard)
            if (r == Outer) return true;
        return false;
    }

    // Whether a colon at Offset lies in text that a conditional directive leaves out.
    bool IsSkipped(std::size_t Offset) const {
        const auto& ranges = Declarations_.SkippedRanges;
        const auto after =
            std::upper_bound(ranges.begin(), ranges.end(), Offset,
                             [](std::size_t offset, const auto& range) { return offset < range.first; });
        return after != ranges.begin() && Offset < (after - 1)->second;
    }

    const THeader& HeaderOf(const TReplayedStatement& Statement) const { return Headers_[Statement.Record]; }

    void CheckStatement(const TReplayedStatement& Statement) {
        const THeader& header = HeaderOf(Statement);
        const int field = FieldAtColon(Statement.ColonOffset);
        const TColon* colon = field < 0 ? ColonAt(Statement.ColonOffset) : nullptr;
        const std::optional<TFieldDecl> declaration =
            field >= 0 ? std::optional(Declarations_.Fields[field]) : std::nullopt;
        // A statement on its field's own line names the field as declared, one identifier.
        const bool namesDeclared = field >= 0 && declaration->NamesInDeclaration == 1 &&
                                   Statement.FieldName == FieldName(Text_, *declaration) &&
                                   Statement.FieldName.front() != '&';
        // Most statements are the first for the field declared on their line, alone, in the record
        // their header names, and work for the field's type.
        if (namesDeclared && header.State == hsRecord && !Covered(field)) {
            if (declaration->Record == header.Record && !declaration->IsStrictPrivate &&
                Works_[FieldTypeClass(declaration->Type)][Statement.Kind]) {
                Cover(field);
                return;
            }
        }
        if (HoldsSeparator(Statement.FieldName)) return CheckSeparatedStatement(Statement, field);
        const std::string_view name = namesDeclared ? Statement.FieldName : PlainName(Statement.FieldName);

        if (header.State == hsBrokenVar || header.State == hsNotRecord) {
            if (field >= 0) {
                if (const int member = FieldNamed(declaration->Record, name, field); member >= 0)
                    Cover(member);
            }
            return CheckStatementUnderHeader(Statement, header);
        }

        // The first statement that names a field of the record stands for that field, wherever
        // its line is; a later one writes a second key.
        const bool ownField = namesDeclared && header.Record >= 0 && declaration->Record == header.Record;
        if (const int memberIndex = ownField ? field : FieldNamed(header.Record, name, field);
            memberIndex >= 0) {
            const TFieldDecl member = memberIndex == field ? *declaration : Declarations_.Fields[memberIndex];
            const bool ownLine = member.ColonOffset == Statement.ColonOffset;
            if (!Covered(memberIndex)) {
                Cover(memberIndex);
                if (ownLine)
                    CheckFieldStatement(Statement, member, header, {});
                else
                    CheckFieldStatement(Statement, member, header,
                                        "this line is not the declaration of " + Excerpt(name) +
                                            ", but its statement is the first for that field: ");
                return;
            }
            const TTypeClass typeClass = FieldTypeClass(member.Type);
            if (StatementCompiles(typeClass, Statement.Kind, LoadMode_) && !member.IsStrictPrivate) {
                Add(Statement, fdSecondKey, [&] {
                    return FindingMessage(fdSecondKey, {{"which", ownLine ? "an earlier line" : "this line"},
                                                        {"field", Excerpt(name)}});
                });
                return;
            }
        }

        // The statement names something other than a field of the record.
        if (declaration && declaration->Record == header.Record && declaration->NamesInDeclaration > 1 &&
            Statement.FieldName == DeclarationNames(Text_, Declarations_, *declaration)) {
            // One finding says it all: none of the names gets a statement of its own.
            for (int k = declaration->FirstName; k < declaration->FirstName + declaration->NamesInDeclaration;
                 ++k)
                FieldFlags_[k] |= ffSaid;
            Add(Statement, fdSeveralNamesOneStatement, [&] {
                return FindingMessage(fdSeveralNamesOneStatement, {{"names", Excerpt(Statement.FieldName)}});
            });
            return;
        }
        if (!colon && !declaration && IsSkipped(Statement.ColonOffset)) {
            Add(Statement, fdLeftOutForLinux, [&] {
                return FindingMessage(fdLeftOutForLinux, {{"field", Quoted(Statement.FieldName)}});
            });
            return;
        }
        const TFindingKind kind = NotAFieldKind(Statement, colon, field, header);
        Add(Statement, kind, [&] { return NotAFieldMessage(kind, Statement, field); });
    }

    // A statement whose field name holds a line or paragraph separator: the generator read two lines
    // of the text box as one. It stands for the field declared after the last separator, if any.
    void CheckSeparatedStatement(const TReplayedStatement& Statement, int Field) {
        if (Field >= 0 && !Covered(Field)) {
            std::string_view after = Statement.FieldName;
            for (const std::string_view separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"})
                if (const std::size_t at = after.rfind(separator); at != std::string_view::npos)
                    after.remove_prefix(at + separator.size());
            if (TNameEqual()(PlainName(after), Declarations_.Fields.Name(Field))) Cover(Field);
        }
        Add(Statement, fdSeparatorInName, [&] {
            return FindingMessage(fdSeparatorInName, {{"field", Quoted(Statement.FieldName)}});
        });
    }

    // The field name a statement names when its text is one identifier (comments around it
    // included, which the generated statement keeps as comments); empty otherwise.
    static std::string_view PlainName(std::string_view FieldName) {
        // Most names are one identifier of plain bytes, which the tokenizer would return whole.
        if (IsOneIdentifier(FieldName)) return FieldName;
        if (FieldName.find("//") != std::string_view::npos) return {};
        TPascalTokenizer tokenizer(FieldName);
        TToken token;
        if (!tokenizer.Next(token) || token.Kind != tkIdentifier) return {};
        const std::string_view name = TokenText(FieldName, token);
        if (tokenizer.Next(token)) return {};
        return name.starts_with('&') ? name.substr(1) : name;
    }

    // The field of Record named Name: first among the names of the declaration whose colon the
    // statement's line holds (Field, its first name, or -1), then anywhere in the record.
    int FieldNamed(int Record, std::string_view Name, int Field) {
        if (Record < 0 || Name.empty()) return -1;
        if (Field >= 0 && Declarations_.Fields[Field].Record == Record) {
            const TFieldDecl& declaration = Declarations_.Fields[Field];
            for (int k = declaration.FirstName; k < declaration.FirstName + declaration.NamesInDeclaration;
                 ++k) {
                std::string_view declared = Declarations_.Fields.Name(k);
                if (declared.starts_with('&')) declared.remove_prefix(1);
                if (TNameEqual()(declared, Name)) return k;
            }
        }
        return FindField(Record, Name);
    }

    // What a statement that names no field of its record names instead.
    TFindingKind NotAFieldKind(const TReplayedStatement& Statement, const TColon* Colon, int Field,
                               const THeader& Header) const {
        if (Field >= 0) {
            const TFieldDecl& declaration = Declarations_.Fields[Field];
            if (declaration.Record != Header.Record && Header.Record >= 0 &&
                IsInside(declaration.Record, Header.Record))
                return fdNestedRecordField;
            if (Statement.FieldName.empty()) return fdSplitDeclaration;
            return declaration.IsVariantTag              ? fdVariantTagName
                   : declaration.Record != Header.Record ? fdFieldOfOtherRecord
                                                         : fdNameHoldsMore;
        }
        switch (Colon ? Colon->Role : crOther) {
        case crVariantLabel:
            return fdVariantLabel;
        case crMember:
            return fdMethodOrProperty;
        case crConstant:
            return fdConstant;
        case crVariable:
            return fdVariable;
        default:
            return fdNotAField;
        }
    }

    std::string NotAFieldMessage(TFindingKind Kind, const TReplayedStatement& Statement, int Field) const {
        const std::string statement = InQuotes(Excerpt(Current_.Name) + "." + Excerpt(Statement.FieldName));
        const std::string name = Field >= 0 ? Excerpt(Declarations_.Fields.Name(Field)) : "";
        const TRecordDecl* record =
            Field >= 0 ? &Declarations_.Records[Declarations_.Fields.Record(Field)] : nullptr;
        return FindingMessage(
            Kind, {{"statement", statement},
                   {"field", name},
                   {"name", Quoted(Statement.FieldName)},
                   {"type", Excerpt(Current_.TypeName)},
                   {"record", record && !record->Name.empty() ? Excerpt(record->Name) : "an inline record"}});
    }

    // Judges the statement that stands for the field; Prefix, when not empty, says why this line's
    // statement is the field's.
    void CheckFieldStatement(const TReplayedStatement& Statement, const TFieldDecl& Declaration,
                             const THeader& Header, const std::string& Prefix) {
        const std::string_view name = FieldName(Text_, Declaration);
        if (Declaration.IsStrictPrivate) {
            Add(Statement, fdStrictPrivate, [&] {
                return FindingMessage(fdStrictPrivate, {{"elsewhere", Prefix}, {"field", Excerpt(name)}});
            });
            return;
        }
        const TTypeClass typeClass = FieldTypeClass(Declaration.Type);
        if (Header.State != hsClass && Works_[typeClass][Statement.Kind]) return;
        if (!Emitting_) return;
        TVerdict verdict = TypeVerdict(name, Declaration.Type, typeClass, Statement.Kind, LoadMode_, Prefix);
        if (Header.State == hsClass && (!verdict.Found || FindingKindRow(verdict.Kind).Severity != svError))
            verdict = {fdClassField,
                       FindingMessage(fdClassField, {{"elsewhere", Prefix},
                                                     {"field", Excerpt(name)},
                                                     {"type", Excerpt(Current_.TypeName)},
                                                     {"section", Quoted(Current_.Name)}}),
                       true};
        if (verdict.Found) Add(Statement, verdict.Kind, [&] { return verdict.Message; });
    }
};

// Whether Text has an LF that does not follow a CR: the checks read lone CRs as line breaks, and
// such LFs are turned into CRs first.
bool HasLoneLineFeed(std::string_view Text) {
    for (std::size_t at = 0; (at = Text.find('\n', at)) != std::string_view::npos; ++at)
        if (at == 0 || Text[at - 1] != '\r') return true;
    return false;
}

} // namespace

void CheckParamCodeTo(std::string_view SourceText, bool LoadMode, const TFindingSink& OnFinding,
                      std::span<const std::string_view> TypeSources) {
    if (!HasLoneLineFeed(SourceText)) return TChecker(SourceText, LoadMode, OnFinding, TypeSources).Run();
    std::string text(SourceText);
    CheckParamCodeInPlaceTo(text, LoadMode, OnFinding, TypeSources);
}

void CheckParamCodeInPlaceTo(std::span<char> Text, bool LoadMode, const TFindingSink& OnFinding,
                             std::span<const std::string_view> TypeSources) {
    LoneLineFeedsToCarriageReturns(Text);
    TChecker(std::string_view(Text.data(), Text.size()), LoadMode, OnFinding, TypeSources).Run();
}

std::vector<TFinding> CheckParamCode(std::string_view SourceText, bool LoadMode,
                                     std::span<const std::string_view> TypeSources) {
    std::vector<TFinding> findings;
    CheckParamCodeTo(
        SourceText, LoadMode, [&findings](const TFinding& Finding) { findings.push_back(Finding); },
        TypeSources);
    return findings;
}

} // namespace quorin
