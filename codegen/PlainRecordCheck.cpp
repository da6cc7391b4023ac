// SPDX-License-Identifier: MIT
#include "codegen/PlainRecordCheck.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "codegen/FieldLine.h"
#include "codegen/GeneratorLines.h"
#include "codegen/PascalTokenizer.h"
#include "codegen/PascalTypes.h"
#include "codegen/TypeVerdict.h"

namespace quorin {

namespace {

using namespace fieldline;

// Whether [Word, WordEnd) is Upper, letter case ignored.
bool SpelledAs(const char* Word, const char* WordEnd, std::string_view Upper) {
    return TNameEqual()(std::string_view(Word, static_cast<std::size_t>(WordEnd - Word)), Upper);
}

// A text of at most 16 bytes as two words, the bytes after it zero; 16 bytes from Text on must be
// readable. Fixed-size loads and masks rather than a loop or a branch on the size.
struct TShortKey {
    std::uint64_t Low, High;
};

TShortKey ShortKey(const char* Text, std::size_t Size) {
    static constexpr auto masks = [] {
        std::array<TShortKey, 17> kept{};
        for (std::size_t size = 0; size <= 16; ++size) {
            const std::size_t high = size > 8 ? size - 8 : 0;
            kept[size] = {size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * size) - 1,
                          high == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * high) - 1};
        }
        return kept;
    }();
    TShortKey key;
    std::memcpy(&key.Low, Text, 8);
    std::memcpy(&key.High, Text + 8, 8);
    return {key.Low & masks[Size].Low, key.High & masks[Size].High};
}

std::size_t HashKey(TShortKey Key, std::size_t Size) {
    return static_cast<std::size_t>(((Key.Low * 0x9E3779B97F4A7C15ull) ^ Key.High ^ Size) *
                                    0xBF58476D1CE4E5B9ull);
}

// A type text of the field lines, judged once for all fields of that text.
struct TTypeEntry {
    std::string_view Name; // as a declaration names the type: "string" for "string[40]"
    bool IsString = false;
    bool Works = true;
    TSeverity Severity = svNote;
    std::string MessageAfterName; // the finding's message, which goes on after the field's name
};

class TPlainRecordChecker {
public:
    TPlainRecordChecker(std::string_view Text, bool LoadMode)
        : Text_(Text), End_(Text.data() + Text.size()), LoadMode_(LoadMode), Lines_(Text) {}

    bool Run(std::vector<TFinding>& Findings) {
        // Offsets of the general checks are 32-bit; and a last line without CR LF is left to them.
        if (Text_.size() >= (std::size_t{1} << 31) || !Text_.ends_with("\r\n")) return false;
        for (const char* line = Text_.data(); line < End_; ++LineNumber_) {
            TFieldLine field;
            if (!Lines_.Match(line, field)) {
                line = OtherLine(line);
                if (!line) return false;
                continue;
            }
            if (field.Type && !Field(line, field)) return false;
            line = field.Next;
        }
        if (InRecord_ || RecordTypeNames_.empty() || TypeShadowedByRecord()) return false;

        // The output: ten frame lines and three per record before the statements, which follow
        // each record's empty line.
        const int statementsStart = 10 + 3 * static_cast<int>(RecordTypeNames_.size()) + Statements_;
        for (TFinding& finding : Findings_)
            finding.OutputLine = statementsStart + finding.OutputLine + finding.StatementIndex + 2;
        Findings = std::move(Findings_);
        return true;
    }

private:
    std::string_view Text_;
    const char* End_;
    bool LoadMode_;
    TFieldLineScanner Lines_;
    int LineNumber_ = 1;
    bool SeenType_ = false;
    bool InRecord_ = false;
    int Statements_ = 0;
    std::vector<std::string_view> RecordTypeNames_;
    std::vector<TFinding> Findings_; // OutputLine holds the record's index until the end
    // Type texts: the last seen of each slot by their bytes, all of them by text.
    struct TTypeSlot {
        TShortKey Key{};
        std::size_t Size = 0; // 0 for an empty slot
        int Type = 0;
    };
    std::array<TTypeSlot, 256> TypeSlots_{};
    std::unordered_map<std::string_view, int> TypeByText_;
    std::vector<TTypeEntry> Types_;

    // A field line in a record; false for one elsewhere. A name the record already has makes no
    // difference: each statement stands for the field declared on its own line.
    bool Field(const char* Line, const TFieldLine& Declaration) {
        const auto afterColon = static_cast<std::size_t>(Declaration.CodeEnd - Declaration.Colon - 1);
        if (!InRecord_ || afterColon > MaxNameBytes) return false;
        const std::string_view name(Declaration.Name, Declaration.NameLength);
        const TTypeEntry& type = Types_[TypeOf(Declaration)];
        const int statement = Statements_++;
        if (type.Works) return true;
        TFinding& finding = Findings_.emplace_back();
        finding.Line = LineNumber_;
        finding.Column = 1 + static_cast<int>(Declaration.Name - Line); // only blanks stand before the name
        finding.Severity = type.Severity;
        finding.Message.reserve(name.size() + type.MessageAfterName.size());
        finding.Message += name;
        finding.Message += type.MessageAfterName;
        finding.StatementIndex = statement;
        finding.OutputLine = static_cast<int>(RecordTypeNames_.size()) - 1;
        return true;
    }

    int TypeOf(const TFieldLine& Line) {
        const std::string_view text(Line.Type, static_cast<std::size_t>(Line.TypeTextEnd - Line.Type));
        if (text.size() > 16 || End_ - text.data() < 16) return TypeByText(text, Line);
        const TShortKey key = ShortKey(text.data(), text.size());
        TTypeSlot& slot = TypeSlots_[HashKey(key, text.size()) >> 56];
        if (slot.Key.Low != key.Low || slot.Key.High != key.High || slot.Size != text.size())
            slot = {key, text.size(), TypeByText(text, Line)};
        return slot.Type;
    }

    int TypeByText(std::string_view Text, const TFieldLine& Line) {
        const auto [found, added] = TypeByText_.try_emplace(Text, static_cast<int>(Types_.size()));
        if (added)
            Types_.push_back(
                Judged(std::string_view(Line.Type, Line.TypeLength), Line.TypeIsString, GetFieldKind(Text)));
        return found->second;
    }

    // The verdict on a field of the type named Name, whose statement is of the kind, as the
    // general checks give it for a type the text does not declare.
    TTypeEntry Judged(std::string_view Name, bool IsString, TFieldKind Kind) const {
        TTypeEntry entry;
        entry.Name = Name;
        entry.IsString = IsString;
        TTypeRef type;
        type.Name = Name;
        if (IsString) type.Class = tcString;
        const TTypeClass typeClass = IsString ? tcString : LibraryTypeClass(Name);
        entry.Works = JudgeType(typeClass, Kind, LoadMode_) == toWorks;
        if (!entry.Works) {
            TVerdict verdict = TypeVerdict({}, type, typeClass, Kind, LoadMode_);
            entry.Severity = verdict.Severity;
            entry.MessageAfterName = std::move(verdict.Message);
        }
        return entry;
    }

    // A line that is no field line: "type", a record header, "end;", or a brace comment that runs
    // over several lines. Returns the next line's start, or null for any other line.
    const char* OtherLine(const char* Line) {
        const char* word = SkipBlanks(Line, End_);
        if (word < End_ && *word == '{') return CommentLines(word);
        if (word == End_ || At(word) != bLetter) return nullptr;
        const char* wordEnd = IdentifierEnd(word + 1, End_);
        TFieldLine rest;
        if (InRecord_) {
            const char* semicolon = SkipBlanks(wordEnd, End_);
            if (!SpelledAs(word, wordEnd, "END") || semicolon == End_ || *semicolon != ';' ||
                !MatchLineEnd(semicolon + 1, End_, rest))
                return nullptr;
            InRecord_ = false;
            return rest.Next;
        }
        if (SpelledAs(word, wordEnd, "TYPE")) {
            SeenType_ = true;
            return MatchLineEnd(wordEnd, End_, rest) ? rest.Next : nullptr;
        }
        return Header(word, wordEnd);
    }

    // "Name = record" or "Name = packed record", after a "type".
    const char* Header(const char* Name, const char* NameEnd) {
        const auto nameSize = static_cast<std::size_t>(NameEnd - Name);
        const char* equals = SkipBlanks(NameEnd, End_);
        if (!SeenType_ || IsDeclarationWord(Name, nameSize) || equals == End_ || *equals != '=')
            return nullptr;
        const char* word = SkipBlanks(equals + 1, End_);
        const char* wordEnd = IdentifierEnd(word, End_);
        if (SpelledAs(word, wordEnd, "PACKED")) {
            if (wordEnd == End_ || At(wordEnd) != bBlank) return nullptr;
            word = SkipBlanks(wordEnd, End_);
            wordEnd = IdentifierEnd(word, End_);
        }
        TFieldLine rest;
        if (!SpelledAs(word, wordEnd, "RECORD") || !MatchLineEnd(wordEnd, End_, rest)) return nullptr;
        // A name the generator's variable cannot have is for the general checks to report.
        const std::string_view typeName(Name, nameSize);
        const std::string_view variable = RecordNameOf(typeName);
        if (!IsIdentifierText(variable) || TNameEqual()(variable, typeName)) return nullptr;
        RecordTypeNames_.push_back(typeName);
        InRecord_ = true;
        return rest.Next;
    }

    // A brace comment from Open over several lines: no other brace and no NUL before its "}",
    // after which its line holds blanks and at most one comment.
    const char* CommentLines(const char* Open) {
        if (Open + 1 < End_ && Open[1] == '$') return nullptr;
        const char* close = Open + 1;
        for (; close < End_ && *close != '}'; ++close) {
            if (*close == '{' || *close == '\0') return nullptr;
            LineNumber_ += *close == '\n';
        }
        TFieldLine rest;
        return close < End_ && MatchLineEnd(close + 1, End_, rest) ? rest.Next : nullptr;
    }

    // Whether the text declares a record by the name of a type its fields name: that field's type
    // is then the record, which the quick verdicts do not know.
    bool TypeShadowedByRecord() const {
        std::unordered_set<std::string_view, TNameHash, TNameEqual> fieldTypes;
        for (const TTypeEntry& type : Types_)
            if (!type.IsString) fieldTypes.insert(type.Name);
        for (const std::string_view name : RecordTypeNames_)
            if (fieldTypes.contains(name)) return true;
        return false;
    }
};

} // namespace

bool CheckPlainRecords(std::string_view CrLfText, bool LoadMode, std::vector<TFinding>& Findings) {
    return TPlainRecordChecker(CrLfText, LoadMode).Run(Findings);
}

} // namespace quorin
