// SPDX-License-Identifier: MIT
#include "codegen/Quorin.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "codegen/CommentStripper.h"
#include "codegen/LineScan.h"
#include "kernel/HugePages.h"
#include "kernel/LineBreaks.h"
#include "kernel/ShortTextCache.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

struct TFieldKindInfo {
    std::string_view MethodNamePart;
    std::string_view DefaultValueText;
};

constexpr std::array<TFieldKindInfo, fkCount> FieldKindInfo{{
    {"Bool", "False"},
    {"Integer", "0"},
    {"String", "''"},
    {"Float", "0"},
    {"DateTime", "Now"},
    {"Date", "Now"},
    {"Time", "Now"},
}};

} // namespace

TFieldKind GetFieldKind(std::string_view TypeText) {
    // One pass notes which words occur anywhere (letter case ignored); the kinds are then
    // tried in their fixed order, so "INT" wins over "STRING", "DATETIME" over "DATE", etc.
    enum : unsigned {
        HasInt = 1,
        HasString = 2,
        HasFloatWord = 4,
        HasDateTime = 8,
        HasDate = 16,
        HasTime = 32
    };
    unsigned found = 0;
    auto wordAt = [TypeText](std::size_t at, std::string_view word) {
        if (TypeText.size() - at < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (UpperCaseTable[static_cast<unsigned char>(TypeText[at + k])] != word[k]) return false;
        return true;
    };
    for (std::size_t at = 0; at < TypeText.size(); ++at) {
        switch (UpperCaseTable[static_cast<unsigned char>(TypeText[at])]) {
        case 'B':
            if (wordAt(at, "BOOL")) return fkBool;
            break;
        case 'I':
            if (wordAt(at, "INT")) found |= HasInt;
            break;
        case 'S':
            if (wordAt(at, "STRING"))
                found |= HasString;
            else if (wordAt(at, "SINGLE"))
                found |= HasFloatWord;
            break;
        case 'D':
            if (wordAt(at, "DOUBLE"))
                found |= HasFloatWord;
            else if (wordAt(at, "DATETIME"))
                found |= HasDateTime | HasDate;
            else if (wordAt(at, "DATE"))
                found |= HasDate;
            break;
        case 'R':
            if (wordAt(at, "REAL48")) found |= HasFloatWord;
            break;
        case 'E':
            if (wordAt(at, "EXTEND")) found |= HasFloatWord;
            break;
        case 'C':
            if (wordAt(at, "COMP") || wordAt(at, "CUR")) found |= HasFloatWord;
            break;
        case 'T':
            if (wordAt(at, "TIME")) found |= HasTime;
            break;
        }
    }
    if (found & HasInt) return fkInteger;
    if (found & HasString) return fkString;
    if (found & HasFloatWord) return fkFloat;
    if (found & HasDateTime) return fkDateTime;
    if (found & HasDate) return fkDate;
    if (found & HasTime) return fkTime;
    return fkString;
}

std::string GetIniMethodName(TFieldKind Kind, bool LoadMode) {
    std::string name(LoadMode ? "Read" : "Write");
    name += FieldKindInfo[Kind].MethodNamePart;
    return name;
}

std::string GetDefaultValueText(TFieldKind Kind) {
    return std::string(FieldKindInfo[Kind].DefaultValueText);
}

namespace {

// The output's destinations, each taking pieces with Put(pieces...).

// Appends to a string.
struct TStringOutput {
    std::string& Text;
    template <class... Pieces> void Put(const Pieces&... pieces) { (Text.append(pieces), ...); }
};

// Only counts the bytes.
struct TCountOutput {
    std::uint64_t Size = 0;
    template <class... Pieces> void Put(const Pieces&... pieces) {
        Size += (std::string_view(pieces).size() + ...);
    }
};

// Gathers pieces in a fixed buffer that goes to Write whenever it is full; a piece too large for
// it goes to Write on its own. Memory stays the same however long the output.
class TChunkOutput {
public:
    // The buffer is sized to the input, up to 128 KiB: a small text needs no large block.
    TChunkOutput(const TWriteText& Write, std::size_t InputSize)
        : Write(Write), Capacity(std::clamp<std::size_t>(InputSize * 4, 4096, std::size_t{1} << 17)),
          Buffer(new char[Capacity]) {}

    template <class... Pieces> void Put(const Pieces&... pieces) { (PutOne(pieces), ...); }

    void Flush() {
        if (Used == 0) return;
        Write(std::string_view(Buffer.get(), Used));
        Used = 0;
    }

private:
    void PutOne(std::string_view Piece) {
        // An empty piece may have no data at all.
        if (Piece.empty()) return;
        if (Piece.size() > Capacity - Used) {
            Flush();
            if (Piece.size() > Capacity / 2) {
                Write(Piece);
                return;
            }
        }
        std::memcpy(Buffer.get() + Used, Piece.data(), Piece.size());
        Used += Piece.size();
    }

    const TWriteText& Write;
    std::size_t Capacity;
    std::unique_ptr<char[]> Buffer;
    std::size_t Used = 0;
};

// Puts the statement for one field, followed by CR LF: the one place of the statement's format.
template <class Output>
void PutIniStatementLine(Output& Out, std::string_view RecordName, std::string_view FieldName,
                         TFieldKind Kind, bool LoadMode) {
    const std::string_view method = FieldKindInfo[Kind].MethodNamePart;
    if (LoadMode)
        Out.Put("  ", RecordName, ".", FieldName, " := Ini.Read", method, "('", RecordName, "','", FieldName,
                "',", FieldKindInfo[Kind].DefaultValueText, ");\r\n");
    else
        Out.Put("  Ini.Write", method, "('", RecordName, "','", FieldName, "',", RecordName, ".", FieldName,
                ");\r\n");
}

} // namespace

std::string MakeIniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                             bool LoadMode) {
    std::string statement;
    TStringOutput out{statement};
    PutIniStatementLine(out, RecordName, FieldName, Kind, LoadMode);
    statement.resize(statement.size() - 2);
    return statement;
}

namespace {

constexpr std::string_view SketchHead = "{  --INI Lines--\r\n";
constexpr std::string_view BodyHead = "\r\nbegin \r\n  Ini := TIniFile.Create(AFileName);\r\n";
constexpr std::string_view BodyTail = "\r\n  Ini.Free;\r\nend;";

constexpr std::string_view LoadSketchTail =
    "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n"
    "procedure LoadParamFromFile(const AFileName:TFileName);\r\nvar\r\n";
constexpr std::string_view SaveSketchTail =
    "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n"
    "procedure SaveParamToFile(const AFileName:TFileName);\r\nvar\r\n";

std::string_view SketchTail(bool LoadMode) {
    return LoadMode ? LoadSketchTail : SaveSketchTail;
}

// What the var lines and the statements need of the text, noted while the sketch is written: for
// each record header and field line, the distance of its line from the line noted before and, for a
// field, its kind, in one number of 7 bits a byte. A line of two bytes or more never needs more
// than a byte of notes for two of its own: the names stay in the text.
class TParamCodePlan {
public:
    // Room for every note is set aside at once, so they are never copied as they grow; pages never
    // written cost nothing.
    explicit TParamCodePlan(std::size_t TextSize) { Bytes_.reserve(TextSize / 2 + 16); }

    void AddHeader(std::size_t LineStart) { Add(LineStart, HeaderTag); }
    void AddField(std::size_t LineStart, TFieldKind Kind) { Add(LineStart, Kind); }

    // OnHeader(const TScannedHeader&) and OnField(const TScannedField&, TFieldKind) for the notes,
    // in order, read back from Text, the text the scan noted them from: the line's first "=" or ":"
    // is found again, and the names before it cut as the scan cut them. No line's end is noted, so
    // Line runs on to the end of Text; TypeText is left empty, as the kind is noted.
    template <class HeaderFn, class FieldFn>
    void ForEach(std::string_view Text, HeaderFn OnHeader, FieldFn OnField) const {
        std::size_t lineStart = 0;
        std::string_view recordName;
        for (std::size_t at = 0; at < Bytes_.size();) {
            const std::size_t note = Number(at);
            lineStart += note >> 3;
            const std::string_view line = Text.substr(lineStart);
            if ((note & 7) == HeaderTag) {
                const std::size_t equals = line.find('=');
                const std::string_view typeName = Trim(line.substr(0, equals));
                recordName = RecordNameOf(typeName);
                OnHeader(TScannedHeader{line, equals, typeName, recordName});
            } else {
                const std::size_t colon = line.find(':');
                OnField(TScannedField{line, colon, recordName, Trim(line.substr(0, colon)), {}},
                        static_cast<TFieldKind>(note & 7));
            }
        }
    }

private:
    static constexpr unsigned HeaderTag = 7;
    static_assert(fkCount <= HeaderTag, "a kind and the header tag share three bits");
    std::vector<std::uint8_t> Bytes_;
    std::size_t LastLine_ = 0;

    void Add(std::size_t LineStart, unsigned Tag) {
        std::size_t value = (LineStart - LastLine_) << 3 | Tag;
        for (; value >= 0x80; value >>= 7)
            Bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
        Bytes_.push_back(static_cast<std::uint8_t>(value));
        LastLine_ = LineStart;
    }
    std::size_t Number(std::size_t& At) const {
        std::size_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = Bytes_[At++];
            value |= std::size_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return value;
        }
    }
};

// Puts the whole generated text for the comment-free Text in one scan of it: the sketch is put as
// the scan goes, the var lines and statements afterwards from what the scan noted.
template <class Output> void PutParamCode(std::string_view Text, bool LoadMode, Output& Out) {
    TParamCodePlan plan(Text.size());
    // A paste repeats a few type texts many times.
    TShortTextCache<TFieldKind> kinds;
    auto lineStart = [Text](std::string_view Line) {
        return static_cast<std::size_t>(Line.data() - Text.data());
    };
    Out.Put(SketchHead);
    ScanRecords(
        Text,
        [&](const TScannedHeader& Header) {
            Out.Put("\r\n[", Header.Name, "]\r\n");
            plan.AddHeader(lineStart(Header.Line));
        },
        [&](const TScannedField& Field) {
            Out.Put(Field.FieldName, "=\r\n");
            plan.AddField(lineStart(Field.Line), kinds.Get(Field.TypeText, GetFieldKind));
        });
    Out.Put(SketchTail(LoadMode));
    plan.ForEach(
        Text,
        [&](const TScannedHeader& Header) { Out.Put("  ", Header.Name, " : ", Header.TypeName, ";\r\n"); },
        [](const TScannedField&, TFieldKind) {});
    Out.Put(BodyHead);
    plan.ForEach(
        Text, [&](const TScannedHeader&) { Out.Put("\r\n"); },
        [&](const TScannedField& Field, TFieldKind Kind) {
            PutIniStatementLine(Out, Field.RecordName, Field.FieldName, Kind, LoadMode);
        });
    Out.Put(BodyTail);
}

// The number of line breaks in a piece of the frame.
constexpr std::size_t LinesIn(std::string_view Piece) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = Piece.find("\r\n", at)) != std::string_view::npos; at += 2)
        ++lines;
    return lines;
}

constexpr std::size_t SketchHeadLines = LinesIn(SketchHead);
constexpr std::size_t SketchTailLines = LinesIn(LoadSketchTail);
constexpr std::size_t BodyHeadLines = LinesIn(BodyHead);
constexpr std::size_t BodyTailLines = LinesIn(BodyTail);
static_assert(LinesIn(SaveSketchTail) == SketchTailLines);

// SourceText without comments, in a buffer of its own that is written once (never zeroed first).
class TStrippedText {
public:
    explicit TStrippedText(std::string_view SourceText)
        : Buffer(std::make_unique_for_overwrite<char[]>(SourceText.size())) {
        AdviseHugePages(Buffer.get(), SourceText.size());
        Size = StripCommentsTo(SourceText.data(), SourceText.size(), Buffer.get(), lbCrLfOnly);
    }

    std::string_view View() const { return {Buffer.get(), Size}; }

private:
    std::unique_ptr<char[]> Buffer;
    std::size_t Size = 0;
};

} // namespace

std::string StripComments(std::string_view SourceText) {
    return std::string(TStrippedText(SourceText).View());
}

std::string GenerateParamCode(std::string_view SourceText, bool LoadMode) {
    std::string result;
    // Load code runs to about 2.6 bytes per input byte; reserving from the input keeps the result
    // from growing (and being copied) on the way.
    result.reserve(SourceText.size() * 3);
    AdviseHugePages(result.data(), result.capacity());
    GenerateParamCodeTo(SourceText, LoadMode, [&result](std::string_view Piece) { result += Piece; });
    return result;
}

void GenerateParamCodeTo(std::string_view SourceText, bool LoadMode, const TWriteText& Write) {
    const TStrippedText text(SourceText);
    TChunkOutput out(Write, SourceText.size());
    PutParamCode(text.View(), LoadMode, out);
    out.Flush();
}

void GenerateParamCodeInPlaceTo(std::span<char> Text, bool LoadMode, const TWriteText& Write) {
    // A lone LF becomes a lone CR, which stands for the same CR LF and keeps the size.
    LoneLineFeedsToCarriageReturns(Text);
    const std::size_t size = StripCommentsInPlace(Text.data(), Text.size(), lbAnyCr);
    TChunkOutput out(Write, Text.size());
    PutParamCode(std::string_view(Text.data(), size), LoadMode, out);
    out.Flush();
}

// The frame's lines as PutParamCode puts them: the sketch's head; per record an empty line and the
// section, then a key per field; the sketch's tail up to "var"; a var line per record; the body's
// head; per record an empty line, then a statement per field; the body's tail, whose last line has
// no line break.
std::size_t TParamCodeLayout::VarLine() const {
    return SketchHeadLines + 2 * Records + Fields + SketchTailLines;
}

std::size_t TParamCodeLayout::StatementLine(std::size_t Record, std::size_t Field) const {
    return VarLine() + Records + BodyHeadLines + (Record + 1) + Field + 1;
}

std::size_t TParamCodeLayout::LineCount() const {
    return VarLine() + Records + BodyHeadLines + Records + Fields + BodyTailLines + 1;
}

std::uint64_t GetParamCodeSize(std::string_view SourceText, bool LoadMode) {
    TCountOutput out;
    PutParamCode(TStrippedText(SourceText).View(), LoadMode, out);
    return out.Size;
}

} // namespace quorin
