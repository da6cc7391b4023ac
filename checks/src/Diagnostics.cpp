// SPDX-License-Identifier: MIT
#include "checks/Diagnostics.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "TypeVerdict.h"
#include "checks/GeneratorReplay.h"
#include "pascal/PascalDeclarations.h"
#include "pascal/PascalTokenizer.h"
#include "textutil/StringList.h"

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

std::string Quoted(std::string_view Text) {
    std::string quoted;
    quoted.reserve(Text.size() + 2);
    quoted += '\'';
    quoted += Text;
    quoted += '\'';
    return quoted;
}

// What the generator's variable for one record header is.
enum THeaderState {
    hsRecord,    // a record or object type: statements work when they name its fields
    hsClass,     // a class: statements compile, and then use a variable that holds no object
    hsNotRecord, // another kind of type: no statement can name a field
    hsBrokenVar, // the var line itself does not compile
};

struct THeader {
    THeaderState State = hsBrokenVar;
    int Record = -1;    // the record, object or class declaration, when there is one
    std::string Reason; // for hsNotRecord and hsBrokenVar: why, ending before the consequence
};

THeader ReadHeader(const TPascalDeclarations& Declarations, const TReplayedRecord& Header) {
    THeader header;
    const auto type = std::lower_bound(
        Declarations.Types.begin(), Declarations.Types.end(), Header.EqualsOffset,
        [](const TTypeDecl& declaration, std::size_t offset) { return declaration.EqualsOffset < offset; });
    const bool declared = type != Declarations.Types.end() && type->EqualsOffset == Header.EqualsOffset;
    // The generator's var line, for the messages that need it.
    const auto var = [&Header] {
        return Quoted(std::string(Header.Name) + " : " + std::string(Header.TypeName));
    };
    if (!declared) {
        const bool constant = std::binary_search(Declarations.Constants.begin(), Declarations.Constants.end(),
                                                 static_cast<std::uint32_t>(Header.EqualsOffset));
        header.Reason = Quoted(Header.TypeName) +
                        (constant ? " is a constant" : " is not a type declaration") +
                        " but holds \"record\" and \"=\", so it gets the section " + Quoted(Header.Name) +
                        " and the variable " + var() + ", which will not compile";
        return header;
    }
    if (type->Generic || type->Name != Header.TypeName || !IsIdentifierText(Header.Name) ||
        TNameEqual()(Header.Name, Header.TypeName)) {
        header.Reason = std::string(type->Generic ? "the generic type " : "the type ") + Quoted(type->Name) +
                        " gets the variable " + var() + ", which will not compile";
        return header;
    }
    const TTypeClass typeClass = ResolveTypeClass(Declarations, type->Type);
    header.Record = type->Type.Record;
    if (header.Record >= 0 && Declarations.Records[header.Record].IsHelper) {
        header.Reason = Quoted(Header.TypeName) + " is a helper, which no variable can have, so " + var() +
                        " will not compile";
        return header;
    }
    if (typeClass == tcRecord && header.Record >= 0) {
        header.State = hsRecord;
    } else if (typeClass == tcClass) {
        header.State = hsClass;
    } else {
        header.State = hsNotRecord;
        header.Reason = Quoted(Header.TypeName) + " is " + std::string(ClassName(typeClass)) +
                        ", not a record, but holds \"record\", so it gets a section";
    }
    return header;
}

std::string_view FieldName(std::string_view Text, const TFieldDecl& Field) {
    return Text.substr(Field.NameOffset, Field.NameLength);
}

// The names of a declaration as the generator joins them: "Left, Top, Width".
std::string_view DeclarationNames(std::string_view Text, const TPascalDeclarations& Declarations,
                                  const TFieldDecl& Field) {
    const TFieldDecl& first = Declarations.Fields[Field.FirstName];
    const TFieldDecl& last = Declarations.Fields[Field.FirstName + Field.NamesInDeclaration - 1];
    return Text.substr(first.NameOffset, last.NameOffset + last.NameLength - first.NameOffset);
}

// Line feeds in [From, To), summed in blocks of at most 255 bytes, whose byte-sized sums the
// compiler keeps in vector lanes.
std::size_t CountLineFeeds(const char* From, const char* To) {
    std::size_t feeds = 0;
    while (From < To) {
        const std::size_t block = std::min<std::size_t>(static_cast<std::size_t>(To - From), 255);
        unsigned char count = 0;
        for (std::size_t k = 0; k < block; ++k)
            count += From[k] == '\n';
        feeds += count;
        From += block;
    }
    return feeds;
}

// Line and column of byte offsets.
class TPositions {
public:
    explicit TPositions(std::string_view Text) : Text_(Text) {}

    // Offset of the first byte of the line that holds Offset. The table of line starts is made
    // on the first call: most texts need none.
    std::size_t LineStart(std::size_t Offset) const {
        if (LineStarts_.empty()) {
            LineStarts_.push_back(0);
            for (const char* p = Text_.data();
                 (p = static_cast<const char*>(std::memchr(p, '\n', Text_.data() + Text_.size() - p)));)
                LineStarts_.push_back(static_cast<std::size_t>(++p - Text_.data()));
        }
        return *(std::upper_bound(LineStarts_.begin(), LineStarts_.end(), std::min(Offset, Text_.size())) -
                 1);
    }

    // Sets the finding's line and column. Asked in increasing order of offsets, it counts the
    // line breaks from the previous offset on, and goes on counting columns from the previous
    // offset on the same line, so each byte is read once.
    void Place(TFinding& Finding, std::size_t Offset) {
        Offset = std::min(Offset, Text_.size());
        if (Offset < CountedTo_) {
            CountedTo_ = 0;
            Line_ = 1;
            LineStart_ = 0;
        }
        const char* const from = Text_.data() + CountedTo_;
        const char* const to = Text_.data() + Offset;
        if (const std::size_t breaks = CountLineFeeds(from, to); breaks > 0) {
            Line_ += static_cast<int>(breaks);
            const char* lastBreak = to;
            while (*--lastBreak != '\n') {
            }
            LineStart_ = static_cast<std::size_t>(lastBreak + 1 - Text_.data());
        }
        CountedTo_ = Offset;
        const std::size_t lineStart = LineStart_;
        Finding.Line = Line_;
        if (LastOffset_ < lineStart || LastOffset_ > Offset) {
            LastOffset_ = lineStart;
            LastColumn_ = 1;
        }
        for (; LastOffset_ < Offset; ++LastColumn_)
            LastOffset_ += CharacterLength(LastOffset_, Offset);
        Finding.Column = LastColumn_;
    }

private:
    std::string_view Text_;
    mutable std::vector<std::size_t> LineStarts_;
    std::size_t CountedTo_ = 0; // line breaks before this offset are counted in Line_
    int Line_ = 1;
    std::size_t LineStart_ = 0; // start of line Line_
    std::size_t LastOffset_ = 0;
    int LastColumn_ = 1;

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

struct TFieldKey {
    int Record;
    std::string_view Name;
};
struct TFieldKeyHash {
    std::size_t operator()(const TFieldKey& Key) const noexcept {
        const std::size_t hash = TNameHash()(Key.Name);
        return hash ^
               (static_cast<std::size_t>(Key.Record) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2));
    }
};
struct TFieldKeyEqual {
    bool operator()(const TFieldKey& A, const TFieldKey& B) const noexcept {
        return A.Record == B.Record && TNameEqual()(A.Name, B.Name);
    }
};

class TChecker {
public:
    TChecker(std::string_view Text, bool LoadMode)
        : Text_(Text), LoadMode_(LoadMode), Scan_(ReplayGeneratorScan(Text)), Positions_(Text) {
        for (int c = 0; c <= tcFile; ++c)
            for (int k = 0; k <= fkTime; ++k)
                Works_[c][k] =
                    JudgeType(static_cast<TTypeClass>(c), static_cast<TFieldKind>(k), LoadMode) == toWorks;
    }

    std::vector<TFinding> Run() {
        if (Scan_.Records.empty() && !MayDeclareRecords()) return {};
        Declarations_ = ReadPascalDeclarations(Text_);
        Covered_.assign(Declarations_.Fields.size(), false);
        Headers_.reserve(Scan_.Records.size());
        HeaderOfRecord_.assign(Declarations_.Records.size(), -1);
        for (std::size_t r = 0; r < Scan_.Records.size(); ++r) {
            Headers_.push_back(ReadHeader(Declarations_, Scan_.Records[r]));
            if (Headers_.back().Record >= 0 && Headers_.back().State != hsBrokenVar)
                HeaderOfRecord_[Headers_.back().Record] = static_cast<int>(r);
        }
        for (std::size_t r = 0; r < Scan_.Records.size(); ++r)
            if (Headers_[r].State == hsBrokenVar)
                Add(Scan_.Records[r].Offset, svError,
                    Headers_[r].Reason + "; remove the section from the generated code");
        for (std::size_t k = 0; k < Scan_.Statements.size(); ++k)
            if (!WorksOnItsOwnLine(static_cast<int>(k))) CheckStatement(static_cast<int>(k));
        CheckUncoveredFields();

        // Source order by offset is order by line, then column.
        std::stable_sort(Findings_.begin(), Findings_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [offset, finding] : Findings_)
            Positions_.Place(finding, offset);
        std::vector<TFinding> findings;
        findings.reserve(Findings_.size());
        for (auto& entry : Findings_)
            findings.push_back(std::move(entry.second));
        return findings;
    }

private:
    std::string_view Text_;
    bool LoadMode_;
    TGeneratorScan Scan_;
    TPositions Positions_;
    TPascalDeclarations Declarations_;
    std::vector<THeader> Headers_;
    std::vector<int> HeaderOfRecord_;
    std::vector<bool> Covered_;
    std::vector<std::pair<std::size_t, TFinding>> Findings_;
    std::unordered_map<TFieldKey, int, TFieldKeyHash, TFieldKeyEqual> FieldsByName_;
    std::vector<int> FieldsByRecord_;   // field indices grouped by record
    std::vector<int> RecordFieldStart_; // where each record's group starts in FieldsByRecord_
    std::vector<bool> RecordHashed_;    // the record's fields are in FieldsByName_
    std::size_t NextColon_ = 0;
    // Whether JudgeType finds nothing wrong, by class (tcFile is the last) and kind.
    bool Works_[tcFile + 1][fkTime + 1] = {};
    // FieldVerdict's verdicts without the field's name, by type name, class and kind.
    std::unordered_map<std::string, TVerdict> Verdicts_;

    // Without any header there are no statements, but records may still be declared in a shape
    // the generator misses ("TFoo =" on one line, "record" on the next).
    bool MayDeclareRecords() const {
        for (std::size_t at = 0; (at = Text_.find_first_of("rR", at)) != std::string_view::npos; ++at)
            if (TNameEqual()(Text_.substr(at, 6), "RECORD")) return true;
        return false;
    }

    void Add(std::size_t Offset, TSeverity Severity, std::string Message, int Statement = -1) {
        TFinding finding;
        finding.Severity = Severity;
        finding.Message = std::move(Message);
        if (Statement >= 0) {
            finding.StatementIndex = Statement;
            finding.OutputLine = Scan_.Statements[Statement].OutputLine;
        }
        Findings_.emplace_back(Offset, std::move(finding));
    }

    TTypeClass FieldTypeClass(const TTypeRef& Type) const { return ResolveTypeClass(Declarations_, Type); }

    // The colon at Offset; asked in increasing order of offsets, so a cursor finds it.
    const TColon* ColonAt(std::size_t Offset) {
        const std::vector<TColon>& colons = Declarations_.Colons;
        while (NextColon_ < colons.size() && colons[NextColon_].Offset < Offset)
            ++NextColon_;
        return NextColon_ < colons.size() && colons[NextColon_].Offset == Offset ? &colons[NextColon_]
                                                                                 : nullptr;
    }

    // A direct field of Record (variant fields included) named Name; the first declared when
    // several share the name. A record's names are hashed when it is first asked about.
    int FindField(int Record, std::string_view Name) {
        if (RecordFieldStart_.empty()) {
            // The fields grouped by record, in text order within each record.
            RecordFieldStart_.assign(Declarations_.Records.size() + 1, 0);
            for (const TFieldDecl& field : Declarations_.Fields)
                ++RecordFieldStart_[field.Record + 1];
            for (std::size_t r = 1; r < RecordFieldStart_.size(); ++r)
                RecordFieldStart_[r] += RecordFieldStart_[r - 1];
            FieldsByRecord_.resize(Declarations_.Fields.size());
            std::vector<int> next(RecordFieldStart_.begin(), RecordFieldStart_.end() - 1);
            for (std::size_t f = 0; f < Declarations_.Fields.size(); ++f)
                FieldsByRecord_[next[Declarations_.Fields[f].Record]++] = static_cast<int>(f);
            RecordHashed_.assign(Declarations_.Records.size(), false);
        }
        if (!RecordHashed_[Record]) {
            RecordHashed_[Record] = true;
            for (int k = RecordFieldStart_[Record]; k < RecordFieldStart_[Record + 1]; ++k)
                FieldsByName_.emplace(
                    TFieldKey{Record, FieldName(Text_, Declarations_.Fields[FieldsByRecord_[k]])},
                    FieldsByRecord_[k]);
        }
        const auto found = FieldsByName_.find(TFieldKey{Record, Name});
        return found == FieldsByName_.end() ? -1 : found->second;
    }

    std::string RecordLabel(int Record) const {
        const TRecordDecl& record = Declarations_.Records[Record];
        if (!record.Name.empty()) return std::string(record.Name);
        return "an inline record";
    }

    bool IsInside(int Record, int Outer) const {
        for (int r = Declarations_.Records[Record].Parent, guard = 0; r >= 0 && guard < 1000;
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

    // Whether the statement is the first for the field declared on its line, alone, in the record
    // its header names, and works for the field's type: what CheckStatement would find nothing
    // wrong with, told without building anything. Marks the field covered when so.
    bool WorksOnItsOwnLine(int Index) {
        const TReplayedStatement& statement = Scan_.Statements[Index];
        const THeader& header = Headers_[statement.Record];
        if (header.State != hsRecord) return false;
        const TColon* colon = ColonAt(statement.ColonOffset);
        if (!colon || colon->Role != crField || Covered_[colon->Field]) return false;
        const TFieldDecl& field = Declarations_.Fields[colon->Field];
        const bool sameName =
            statement.FieldName == FieldName(Text_, field) && statement.FieldName.front() != '&';
        if (field.NamesInDeclaration != 1 || field.Record != header.Record || field.IsStrictPrivate ||
            !sameName || !Works_[FieldTypeClass(field.Type)][statement.Kind])
            return false;
        Covered_[colon->Field] = true;
        return true;
    }

    void CheckStatement(int Index) {
        const TReplayedStatement& statement = Scan_.Statements[Index];
        const TReplayedRecord& replayed = Scan_.Records[statement.Record];
        const THeader& header = Headers_[statement.Record];
        const TColon* colon = ColonAt(statement.ColonOffset);
        const int field = colon && colon->Role == crField ? colon->Field : -1;
        // A statement on its field's own line names the field as declared, one identifier.
        const bool namesDeclared = field >= 0 && Declarations_.Fields[field].NamesInDeclaration == 1 &&
                                   statement.FieldName == FieldName(Text_, Declarations_.Fields[field]) &&
                                   statement.FieldName.front() != '&';
        const std::string_view name = namesDeclared ? statement.FieldName : PlainName(statement.FieldName);

        if (header.State == hsBrokenVar || header.State == hsNotRecord) {
            if (field >= 0) {
                if (const int member = FieldNamed(Declarations_.Fields[field].Record, name, field);
                    member >= 0)
                    Covered_[member] = true;
            }
            Add(statement.Offset, svError,
                "the generated statement for " + Quoted(statement.FieldName) +
                    " will not compile: " + header.Reason,
                Index);
            return;
        }

        // The first statement that names a field of the record stands for that field, wherever
        // its line is; a later one writes a second key.
        const bool ownField =
            namesDeclared && header.Record >= 0 && Declarations_.Fields[field].Record == header.Record;
        if (const int member = ownField ? field : FieldNamed(header.Record, name, field); member >= 0) {
            const TFieldDecl& declaration = Declarations_.Fields[member];
            const bool ownLine = declaration.ColonOffset == statement.ColonOffset;
            if (!Covered_[member]) {
                Covered_[member] = true;
                if (ownLine)
                    CheckFieldStatement(Index, declaration, header, {});
                else
                    CheckFieldStatement(Index, declaration, header,
                                        "this line is not the declaration of " + std::string(name) +
                                            ", but its statement is the first for that field: ");
                return;
            }
            const TTypeClass typeClass = FieldTypeClass(declaration.Type);
            if (StatementCompiles(typeClass, statement.Kind, LoadMode_) && !declaration.IsStrictPrivate) {
                Add(statement.Offset, svWarning,
                    (ownLine ? std::string("an earlier line") : "this line") + " already gave " +
                        std::string(name) + " a statement: this one writes a second key for it; remove it",
                    Index);
                return;
            }
        }

        // The statement names something other than a field of the record.
        const TFieldDecl* declaration = field >= 0 ? &Declarations_.Fields[field] : nullptr;
        if (declaration && declaration->Record == header.Record && declaration->NamesInDeclaration > 1 &&
            statement.FieldName == DeclarationNames(Text_, Declarations_, *declaration)) {
            Add(statement.Offset, svError,
                std::string(statement.FieldName) + ": several fields in one declaration get one broken "
                                                   "statement; declare one field per line",
                Index);
            return;
        }
        if (!colon && IsSkipped(statement.ColonOffset)) {
            Add(statement.Offset, svError,
                Quoted(statement.FieldName) +
                    " is left out by a conditional directive when Free Pascal compiles for Linux: " +
                    "the generated statement will not compile there; put the statement under the same "
                    "condition",
                Index);
            return;
        }
        Add(statement.Offset, svError, NotAFieldMessage(statement, replayed, colon, field, header), Index);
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
                std::string_view declared = FieldName(Text_, Declarations_.Fields[k]);
                if (declared.starts_with('&')) declared.remove_prefix(1);
                if (TNameEqual()(declared, Name)) return k;
            }
        }
        return FindField(Record, Name);
    }

    std::string NotAFieldMessage(const TReplayedStatement& Statement, const TReplayedRecord& Replayed,
                                 const TColon* Colon, int Field, const THeader& Header) const {
        const std::string target =
            Quoted(std::string(Replayed.Name) + "." + std::string(Statement.FieldName));
        const std::string fails = "the generated " + target + " will not compile";
        if (Field >= 0) {
            const TFieldDecl& declaration = Declarations_.Fields[Field];
            const std::string_view name = FieldName(Text_, declaration);
            if (declaration.Record != Header.Record && Header.Record >= 0 &&
                IsInside(declaration.Record, Header.Record))
                return std::string(name) + " is a field of a nested record: " + fails +
                       "; declare the nested record as a type of its own and store its fields from there";
            if (Statement.FieldName.empty())
                return "the declaration of " + std::string(name) +
                       " is split over two lines, so its statement has no field name: " + fails +
                       "; write the declaration on one line";
            if (declaration.IsVariantTag)
                return "the tag of the variant part gets the field name " + Quoted(Statement.FieldName) +
                       ": " + fails + "; declare the tag " + std::string(name) +
                       " as a field of its own before the case";
            if (declaration.Record != Header.Record)
                return std::string(name) + " is a field of " + RecordLabel(declaration.Record) + ", not of " +
                       std::string(Replayed.TypeName) + ": " + fails + "; remove it";
            return "the field name " + Quoted(Statement.FieldName) + " holds more than " + std::string(name) +
                   ": " + fails + "; put " + std::string(name) + " on a line of its own";
        }
        switch (Colon ? Colon->Role : crOther) {
        case crVariantLabel:
            return "the variant label " + Quoted(Statement.FieldName) + " is taken for a field: " + fails +
                   "; put the variant's fields on lines of their own";
        case crMember:
            return Quoted(Statement.FieldName) + " is a method or property, not a field: " + fails +
                   "; remove it";
        case crConstant:
            return Quoted(Statement.FieldName) + " is a constant, not a field of " +
                   std::string(Replayed.TypeName) + ": " + fails + "; remove it";
        case crVariable:
            return Quoted(Statement.FieldName) + " is a variable, not a field of " +
                   std::string(Replayed.TypeName) + ": " + fails + "; remove it";
        default:
            return Quoted(Statement.FieldName) + " is not a field of " + std::string(Replayed.TypeName) +
                   ": " + fails + "; remove it";
        }
    }

    // TypeVerdict for a field named Field. The message goes on after the field's name with words
    // that depend only on the type and the kind, so those are made once for each.
    TVerdict FieldVerdict(std::string_view Field, const TTypeRef& Type, TTypeClass Class, TFieldKind Kind) {
        std::string key(Type.Name);
        key += static_cast<char>(Class);
        key += static_cast<char>(Kind);
        auto found = Verdicts_.find(key);
        if (found == Verdicts_.end())
            found = Verdicts_.emplace(std::move(key), TypeVerdict({}, Type, Class, Kind, LoadMode_)).first;
        TVerdict verdict = found->second;
        verdict.Message.insert(0, Field);
        return verdict;
    }

    // Judges the statement that stands for the field; Prefix, when not empty, says why this line's
    // statement is the field's.
    void CheckFieldStatement(int Index, const TFieldDecl& Declaration, const THeader& Header,
                             const std::string& Prefix) {
        const TReplayedStatement& statement = Scan_.Statements[Index];
        if (Declaration.IsStrictPrivate) {
            Add(statement.Offset, svError,
                Prefix + std::string(FieldName(Text_, Declaration)) +
                    " is strict private: the generated statement " +
                    "cannot reach it and will not compile; make it public, or store it through a property or "
                    "method",
                Index);
            return;
        }
        const TTypeClass typeClass = FieldTypeClass(Declaration.Type);
        if (Header.State != hsClass && Works_[typeClass][statement.Kind]) return;
        TVerdict verdict =
            FieldVerdict(FieldName(Text_, Declaration), Declaration.Type, typeClass, statement.Kind);
        if (Header.State == hsClass && verdict.Severity != svError) {
            const std::string typeName(Scan_.Records[statement.Record].TypeName);
            verdict = {
                svError,
                typeName + " is a class whose name holds \"record\": the generated code compiles, but " +
                    std::string(Scan_.Records[statement.Record].Name) +
                    " holds no object, so the statement fails with an access violation; remove the section",
                true};
        }
        if (verdict.Found) Add(statement.Offset, verdict.Severity, Prefix + verdict.Message, Index);
    }

    // Why a field of a record gets no statement, as the rest of a message.
    std::string NoStatementReason(const TFieldDecl& Field, int Outer) const {
        if (HeaderOfRecord_[Outer] < 0 && !Declarations_.Records[Outer].Name.empty())
            return "the generator sees no header for " + std::string(Declarations_.Records[Outer].Name) +
                   " (it needs \"=\" and \"record\" on one line); write the header on one line";
        if (Field.Record != Outer)
            return "it belongs to a nested record, whose fields the generator addresses as fields of " +
                   std::string(Declarations_.Records[Outer].Name) +
                   "; declare the nested record as a type of its own";
        if (Field.IsVariantTag)
            return "the generator takes \"case\" for part of its name; declare it as a field of its own "
                   "before the case";
        if (Field.NamesInDeclaration > 1)
            return "the one statement of a declaration of several fields names them all at once; declare one "
                   "field per line";
        if (SharesLineWithStatement(Field.NameOffset))
            return "the generator reads only the first declaration of a line; declare one field per line";
        return "the generator does not see this declaration as a field; write it as \"Name: Type;\" on one "
               "line";
    }

    // Fields of records and objects that no statement stands for: one warning per line.
    void CheckUncoveredFields() {
        std::size_t lineOf = std::string_view::npos;
        std::string names;
        std::string reason;
        std::size_t offset = 0;
        auto flush = [&] {
            if (names.empty()) return;
            Add(offset, svWarning,
                names + (names.find(',') == std::string::npos ? " gets" : " get") +
                    " no statement: " + reason);
            names.clear();
        };
        for (std::size_t f = 0; f < Declarations_.Fields.size(); ++f) {
            if (Covered_[f]) continue;
            const TFieldDecl& field = Declarations_.Fields[f];
            int outer = field.Record;
            for (int guard = 0; Declarations_.Records[outer].Parent >= 0 && guard < 1000; ++guard)
                outer = Declarations_.Records[outer].Parent;
            if (Declarations_.Records[outer].Class != tcRecord) continue;
            const std::size_t lineStart = Positions_.LineStart(field.NameOffset);
            if (lineStart != lineOf || names.empty()) {
                flush();
                lineOf = lineStart;
                offset = field.NameOffset;
                reason = NoStatementReason(field, outer);
            } else {
                names += ", ";
            }
            names += FieldName(Text_, field);
        }
        flush();
    }

    // Whether a generated statement's colon stands on the line of Offset, before it.
    bool SharesLineWithStatement(std::size_t Offset) const {
        const std::size_t from = Positions_.LineStart(Offset);
        const auto statement = std::lower_bound(
            Scan_.Statements.begin(), Scan_.Statements.end(), from,
            [](const TReplayedStatement& s, std::size_t offset) { return s.ColonOffset < offset; });
        return statement != Scan_.Statements.end() && statement->ColonOffset < Offset;
    }
};

} // namespace

namespace {

// Whether every line break of Text is already CR LF, so that it needs no converted copy.
bool HasOnlyCrLfBreaks(std::string_view Text) {
    for (std::size_t k = 0; k < Text.size(); ++k) {
        if (Text[k] == '\r' && (k + 1 == Text.size() || Text[k + 1] != '\n')) return false;
        if (Text[k] == '\n' && (k == 0 || Text[k - 1] != '\r')) return false;
    }
    return true;
}

} // namespace

std::vector<TFinding> CheckParamCode(std::string_view SourceText, bool LoadMode) {
    if (HasOnlyCrLfBreaks(SourceText)) return TChecker(SourceText, LoadMode).Run();
    const std::string crLfText = ToCrLfLineBreaks(SourceText);
    return TChecker(crLfText, LoadMode).Run();
}

} // namespace quorin
