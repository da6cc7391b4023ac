#include "codegen/Quorin.h"

#include <array>
#include <cstring>

#include "textutil/FastStringUtils.h"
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

char* CopyPiece(char* To, std::string_view Piece) {
    std::memcpy(To, Piece.data(), Piece.size());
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

// Appends the statement for one field, followed by CR LF.
void AppendIniStatementLine(std::string& Out, std::string_view RecordName, std::string_view FieldName,
                            TFieldKind Kind, bool LoadMode) {
    const std::string_view method = FieldKindInfo[Kind].MethodNamePart;
    if (LoadMode)
        Append(Out, "  ", RecordName, ".", FieldName, " := Ini.Read", method, "('", RecordName, "','", FieldName, "',",
               FieldKindInfo[Kind].DefaultValueText, ");\r\n");
    else
        Append(Out, "  Ini.Write", method, "('", RecordName, "','", FieldName, "',", RecordName, ".", FieldName, ");\r\n");
}

} // namespace

std::string MakeIniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                             bool LoadMode) {
    std::string statement;
    AppendIniStatementLine(statement, RecordName, FieldName, Kind, LoadMode);
    statement.resize(statement.size() - CrLf.size());
    return statement;
}

namespace {

// Both passes only ever shorten the text, so they work in one buffer.
void StripCommentsInPlace(std::string& Text) {
    WildcardReplaceInPlace(Text, "{*}", "", 0);
    WildcardReplaceInPlace(Text, "//*\r\n", "\r\n", 0);
}

} // namespace

std::string StripComments(std::string_view SourceText) {
    std::string text(SourceText);
    StripCommentsInPlace(text);
    return text;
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

// The generator's scan over comment-free text: OnHeader(RecordTypeName, RecordName) for each record
// header, then OnField(RecordName, FieldName, TypeText) for each field line, in input order.
template <class HeaderFn, class FieldFn> void ScanRecords(std::string_view Text, HeaderFn OnHeader, FieldFn OnField) {
    std::string recordTypeName;
    std::string recordName;
    ForEachLine(Text, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && ContainsNoCase(line, "RECORD")) {
            recordTypeName = Trim(line.substr(0, equals));
            recordName = recordTypeName;
            if (!recordName.empty() && recordName.front() == 'T') recordName = CopyCut(recordTypeName, 2);
            OnHeader(std::string_view(recordTypeName), std::string_view(recordName));
        }
        const std::size_t colon = line.find(':');
        if (!recordName.empty() && colon != std::string_view::npos)
            OnField(std::string_view(recordName), Trim(line.substr(0, colon)), Trim(CopyCut(line, colon + 2)));
    });
}

} // namespace

std::string GenerateParamCode(std::string_view SourceText, bool LoadMode) {
    std::string text(SourceText);
    StripCommentsInPlace(text);

    // The lists are kept as their whole texts (every item followed by CR LF). The statements
    // go straight into the result, and everything that precedes them is put in front at the end.
    std::string iniText(SketchHead);
    std::string varText;
    std::string result;
    iniText.reserve(text.size() / 2);
    // Load code runs to about 2.6 bytes per input byte; reserving from the input before
    // comments are stripped keeps the result from growing (and being copied) on the way.
    result.reserve(SourceText.size() * 3);

    ScanRecords(
        text,
        [&](std::string_view recordTypeName, std::string_view recordName) {
            result += CrLf;
            Append(varText, "  ", recordName, " : ", recordTypeName, ";\r\n");
            Append(iniText, "\r\n[", recordName, "]\r\n");
        },
        [&](std::string_view recordName, std::string_view fieldName, std::string_view typeText) {
            AppendIniStatementLine(result, recordName, fieldName, GetFieldKind(typeText), LoadMode);
            Append(iniText, fieldName, "=\r\n");
        });
    text = std::string();

    Append(iniText, SketchTail(LoadMode), varText, BodyHead);
    result.insert(0, iniText);
    result += BodyTail;
    return result;
}

std::uint64_t GetParamCodeSize(std::string_view SourceText, bool LoadMode) {
    std::string text(SourceText);
    StripCommentsInPlace(text);
    std::uint64_t size = SketchHead.size() + SketchTail(LoadMode).size() + BodyHead.size() + BodyTail.size();
    ScanRecords(
        text,
        [&](std::string_view recordTypeName, std::string_view recordName) {
            // The empty code line, the var line and the section's two sketch lines.
            size += 2 + (2 + recordName.size() + 3 + recordTypeName.size() + 3) + (3 + recordName.size() + 3);
        },
        [&](std::string_view recordName, std::string_view fieldName, std::string_view typeText) {
            const TFieldKind kind = GetFieldKind(typeText);
            const std::size_t method = FieldKindInfo[kind].MethodNamePart.size();
            // The statement line (see AppendIniStatementLine) and the key line.
            size += LoadMode ? 2 + recordName.size() + 1 + fieldName.size() + 12 + method + 2 + recordName.size() +
                                   3 + fieldName.size() + 2 + FieldKindInfo[kind].DefaultValueText.size() + 4
                             : 11 + method + 2 + recordName.size() + 3 + fieldName.size() + 2 + recordName.size() +
                                   1 + fieldName.size() + 4;
            size += fieldName.size() + 3;
        });
    return size;
}

} // namespace quorin
