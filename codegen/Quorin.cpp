// SPDX-License-Identifier: MIT
#include "codegen/Quorin.h"
#include "codegen/CommentStripper.h"
#include "codegen/ShortTextCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "textutil/StringList.h"
#include "textutil/StringUtils.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

constexpr std::string_view CrLf = "\r\n";

// Longest record name and type text kept, in bytes.
constexpr std::size_t MaxNameBytes = 255;

struct TFieldKindInfo {
    std::string_view MethodNamePart;
    std::string_view DefaultValueText;
};

constexpr std::array<TFieldKindInfo, 7> FieldKindInfo{{
    {"Bool", "False"},
    {"Integer", "0"},
    {"String", "''"},
    {"Float", "0"},
    {"DateTime", "Now"},
    {"Date", "Now"},
    {"Time", "Now"},
}};

bool ContainsNoCase(std::string_view Text, std::string_view Word) {
    return ForwardFind(Text, Word, static_cast<std::int32_t>(Text.size()), static_cast<std::int32_t>(Word.size()),
                       1, false) != 0;
}

// Copy of Text from the 1-based position From, at most MaxNameBytes bytes, never ending
// inside a UTF-8 character.
std::string_view CopyCut(std::string_view Text, std::size_t From) {
    if (From > Text.size()) return {};
    Text.remove_prefix(From - 1);
    return Text.substr(0, Utf8PrefixLength(Text, MaxNameBytes));
}

// An empty piece may have no data at all, which memcpy must not be given.
char* CopyPiece(char* To, std::string_view Piece) {
    if (!Piece.empty()) std::memcpy(To, Piece.data(), Piece.size());
    return To + Piece.size();
}

// String literals are copied with a size known at compile time, which compiles to a few moves.
template <std::size_t N> char* CopyPiece(char* To, const char (&Piece)[N]) {
    std::memcpy(To, Piece, N - 1);
    return To + (N - 1);
}

template <std::size_t N> constexpr std::size_t PieceSize(const char (&)[N]) { return N - 1; }
inline std::size_t PieceSize(std::string_view Piece) { return Piece.size(); }

// Appends the pieces to Out with a single size change; this is the generator's hot path.
template <class... Pieces> void Append(std::string& Out, const Pieces&... pieces) {
    const std::size_t at = Out.size();
    Out.resize(at + (PieceSize(pieces) + ...));
    char* to = Out.data() + at;
    ((to = CopyPiece(to, pieces)), ...);
}

} // namespace

TFieldKind GetFieldKind(std::string_view TypeText) {
    // One pass notes which words occur anywhere (letter case ignored); the kinds are then
    // tried in their fixed order, so "INT" wins over "STRING", "DATETIME" over "DATE", etc.
    enum : unsigned { HasInt = 1, HasString = 2, HasFloatWord = 4, HasDateTime = 8, HasDate = 16, HasTime = 32 };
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
            if (wordAt(at, "STRING")) found |= HasString;
            else if (wordAt(at, "SINGLE")) found |= HasFloatWord;
            break;
        case 'D':
            if (wordAt(at, "DOUBLE")) found |= HasFloatWord;
            else if (wordAt(at, "DATETIME")) found |= HasDateTime | HasDate;
            else if (wordAt(at, "DATE")) found |= HasDate;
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

std::string GetDefaultValueText(TFieldKind Kind) { return std::string(FieldKindInfo[Kind].DefaultValueText); }

namespace {

// The output's destinations, each taking pieces with Put(pieces...).

// Appends to a string.
struct TStringOutput {
    std::string& Text;
    template <class... Pieces> void Put(const Pieces&... pieces) { Append(Text, pieces...); }
};

// Only counts the bytes.
struct TCountOutput {
    std::uint64_t Size = 0;
    template <class... Pieces> void Put(const Pieces&... pieces) { Size += (PieceSize(pieces) + ...); }
};

template <std::size_t N> std::string_view AsView(const char (&Piece)[N]) { return {Piece, N - 1}; }
inline std::string_view AsView(std::string_view Piece) { return Piece; }

// Gathers pieces in a fixed buffer that goes to Write whenever it is full; a piece too large for
// it goes to Write on its own. Memory stays the same however long the output.
class TChunkOutput {
public:
    explicit TChunkOutput(const TWriteText& Write) : Write(Write), Buffer(new char[Capacity]) {}

    template <class... Pieces> void Put(const Pieces&... pieces) {
        const std::size_t size = (PieceSize(pieces) + ...);
        if (size <= Capacity - Used) {
            char* to = Buffer.get() + Used;
            ((to = CopyPiece(to, pieces)), ...);
            Used += size;
        } else {
            (PutOne(AsView(pieces)), ...);
        }
    }

    void Flush() {
        if (Used == 0) return;
        Write(std::string_view(Buffer.get(), Used));
        Used = 0;
    }

private:
    static constexpr std::size_t Capacity = std::size_t{1} << 17;

    void PutOne(std::string_view Piece) {
        if (Piece.size() > Capacity - Used) {
            Flush();
            if (Piece.size() > Capacity / 2) {
                Write(Piece);
                return;
            }
        }
        Used = CopyPiece(Buffer.get() + Used, Piece) - Buffer.get();
    }

    const TWriteText& Write;
    std::unique_ptr<char[]> Buffer;
    std::size_t Used = 0;
};

// Puts the statement for one field, followed by CR LF.
template <class Output>
void PutIniStatementLine(Output& Out, std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                         bool LoadMode) {
    const std::string_view method = FieldKindInfo[Kind].MethodNamePart;
    if (LoadMode)
        Out.Put("  ", RecordName, ".", FieldName, " := Ini.Read", method, "('", RecordName, "','", FieldName, "',",
                FieldKindInfo[Kind].DefaultValueText, ");\r\n");
    else
        Out.Put("  Ini.Write", method, "('", RecordName, "','", FieldName, "',", RecordName, ".", FieldName, ");\r\n");
}

} // namespace

std::string MakeIniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                             bool LoadMode) {
    std::string statement;
    TStringOutput out{statement};
    PutIniStatementLine(out, RecordName, FieldName, Kind, LoadMode);
    statement.resize(statement.size() - CrLf.size());
    return statement;
}

namespace {

constexpr std::string_view SketchHead = "{  --INI Lines--\r\n";
constexpr std::string_view BodyHead = "\r\nbegin \r\n  Ini := TIniFile.Create(AFileName);\r\n";
constexpr std::string_view BodyTail = "\r\n  Ini.Free;\r\nend;";

std::string_view SketchTail(bool LoadMode) {
    return LoadMode ? "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n"
                      "procedure LoadParamFromFile(const AFileName:TFileName);\r\nvar\r\n"
                    : "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n"
                      "procedure SaveParamToFile(const AFileName:TFileName);\r\nvar\r\n";
}

// Bytes that end a line or that the scan looks for in it.
constexpr std::array<bool, 256> LineScanBytes = [] {
    std::array<bool, 256> bytes{};
    bytes['\r'] = bytes['\n'] = bytes['='] = bytes[':'] = true;
    return bytes;
}();

// Calls OnLine(Line, Equals, Colon) for each line of Text by the string list's rule (see
// ForEachLine), with the offsets of the line's first "=" and ":" (npos when it has none). The bytes
// of interest are found 16 at a time by comparing whole blocks, as lines are short.
template <class LineFn> void ForEachScannedLine(std::string_view Text, LineFn OnLine) {
    if (const void* nul = std::memchr(Text.data(), '\0', Text.size()))
        Text = Text.substr(0, static_cast<const char*>(nul) - Text.data());
    const char* p = Text.data();
    const char* const end = p + Text.size();
    const char* lineStart = p;
    const char* equals = nullptr;
    const char* colon = nullptr;
    auto lineUntil = [&](const char* lineEnd) {
        constexpr std::size_t none = std::string_view::npos;
        OnLine(std::string_view(lineStart, lineEnd - lineStart), equals ? std::size_t(equals - lineStart) : none,
               colon ? std::size_t(colon - lineStart) : none);
    };
    auto onMarkedByte = [&](const char* at) {
        if (at < lineStart) return; // the LF of a CR LF
        if (*at == '=') {
            if (!equals) equals = at;
        } else if (*at == ':') {
            if (!colon) colon = at;
        } else {
            lineUntil(at);
            lineStart = at + (*at == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1);
            equals = colon = nullptr;
        }
    };
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i eq = _mm_set1_epi8('=');
    const __m128i co = _mm_set1_epi8(':');
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i marked = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)),
                                            _mm_or_si128(_mm_cmpeq_epi8(block, eq), _mm_cmpeq_epi8(block, co)));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(marked)); mask != 0; mask &= mask - 1)
            onMarkedByte(p + __builtin_ctz(mask));
    }
#endif
    for (; p < end; ++p)
        if (LineScanBytes[static_cast<unsigned char>(*p)]) onMarkedByte(p);
    if (lineStart < end) lineUntil(end);
}

// The generator's scan over comment-free text: OnHeader(RecordTypeName, RecordName) for each record
// header, then OnField(RecordName, FieldName, TypeTextOf) for each field line, in input order;
// TypeTextOf() gives the field's type text.
template <class HeaderFn, class FieldFn> void ScanRecords(std::string_view Text, HeaderFn OnHeader, FieldFn OnField) {
    std::string_view recordName;
    ForEachScannedLine(Text, [&](std::string_view line, std::size_t equals, std::size_t colon) {
        if (equals != std::string_view::npos && ContainsNoCase(line, "RECORD")) {
            const std::string_view recordTypeName = Trim(line.substr(0, equals));
            recordName = recordTypeName;
            if (!recordName.empty() && recordName.front() == 'T') recordName = CopyCut(recordTypeName, 2);
            OnHeader(recordTypeName, recordName);
        }
        // The type text is cut and trimmed only for the scans that use it.
        if (!recordName.empty() && colon != std::string_view::npos)
            OnField(recordName, Trim(line.substr(0, colon)), [line, colon] { return Trim(CopyCut(line, colon + 2)); });
    });
}

// Var lines are gathered during the sketch's scan up to this size; beyond it they are made by a
// scan of their own, so that memory does not grow with them.
constexpr std::size_t MaxGatheredVarText = std::size_t{1} << 20;

// Puts the whole generated text for the comment-free Text. The sketch comes first, so the text is
// scanned once for the sketch and once for the statements, which are put as they are made.
template <class Output> void PutParamCode(std::string_view Text, bool LoadMode, Output& Out) {
    Out.Put(SketchHead);
    std::string varText;
    bool varTextGathered = true;
    ScanRecords(
        Text,
        [&](std::string_view recordTypeName, std::string_view recordName) {
            Out.Put("\r\n[", recordName, "]\r\n");
            if (!varTextGathered) return;
            Append(varText, "  ", recordName, " : ", recordTypeName, ";\r\n");
            if (varText.size() > MaxGatheredVarText) {
                varTextGathered = false;
                varText = std::string();
            }
        },
        [&](std::string_view, std::string_view fieldName, auto) { Out.Put(fieldName, "=\r\n"); });
    Out.Put(SketchTail(LoadMode));
    if (varTextGathered)
        Out.Put(std::string_view(varText));
    else
        ScanRecords(
            Text,
            [&](std::string_view recordTypeName, std::string_view recordName) {
                Out.Put("  ", recordName, " : ", recordTypeName, ";\r\n");
            },
            [](std::string_view, std::string_view, auto) {});
    varText = std::string();
    Out.Put(BodyHead);
    // A paste repeats a few type texts many times.
    TShortTextCache<TFieldKind> kinds;
    ScanRecords(
        Text, [&](std::string_view, std::string_view) { Out.Put(CrLf); },
        [&](std::string_view recordName, std::string_view fieldName, auto typeTextOf) {
            PutIniStatementLine(Out, recordName, fieldName, kinds.Get(typeTextOf(), GetFieldKind), LoadMode);
        });
    Out.Put(BodyTail);
}

// SourceText without comments, in a buffer of its own.
std::string StrippedCopy(std::string_view SourceText) {
    std::string text(SourceText);
    text.resize(StripCommentsInPlace(text.data(), text.size(), lbCrLfOnly));
    return text;
}

} // namespace

std::string StripComments(std::string_view SourceText) { return StrippedCopy(SourceText); }

std::string GenerateParamCode(std::string_view SourceText, bool LoadMode) {
    const std::string text = StrippedCopy(SourceText);
    std::string result;
    // Load code runs to about 2.6 bytes per input byte; reserving from the input keeps the
    // result from growing (and being copied) on the way.
    result.reserve(SourceText.size() * 3);
    TStringOutput out{result};
    PutParamCode(text, LoadMode, out);
    return result;
}

void GenerateParamCodeTo(std::string_view SourceText, bool LoadMode, const TWriteText& Write) {
    const std::string text = StrippedCopy(SourceText);
    TChunkOutput out(Write);
    PutParamCode(text, LoadMode, out);
    out.Flush();
}

void GenerateParamCodeInPlaceTo(std::span<char> Text, bool LoadMode, const TWriteText& Write) {
    // A lone LF becomes a lone CR, which stands for the same CR LF and keeps the size. An LF after a
    // changed one is lone too.
    char* const end = Text.data() + Text.size();
    const char* changed = nullptr;
    for (char* lf = Text.data(); lf != end && (lf = static_cast<char*>(std::memchr(lf, '\n', end - lf))); ++lf) {
        if (lf != Text.data() && lf[-1] == '\r' && lf - 1 != changed) continue;
        *lf = '\r';
        changed = lf;
    }
    const std::size_t size = StripCommentsInPlace(Text.data(), Text.size(), lbAnyCr);
    TChunkOutput out(Write);
    PutParamCode(std::string_view(Text.data(), size), LoadMode, out);
    out.Flush();
}

std::uint64_t GetParamCodeSize(std::string_view SourceText, bool LoadMode) {
    TCountOutput out;
    PutParamCode(StrippedCopy(SourceText), LoadMode, out);
    return out.Size;
}

} // namespace quorin
