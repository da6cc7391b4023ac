#include "codegen/Quorin.h"

#include <array>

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

// Appends the pieces to Out without building temporaries.
template <class... Pieces> void Append(std::string& Out, const Pieces&... pieces) {
    (Out.append(pieces), ...);
}

} // namespace

TFieldKind GetFieldKind(std::string_view TypeText) {
    if (ContainsNoCase(TypeText, "BOOL")) return fkBool;
    if (ContainsNoCase(TypeText, "INT")) return fkInteger;
    if (ContainsNoCase(TypeText, "STRING")) return fkString;
    for (std::string_view word : {"SINGLE", "DOUBLE", "REAL48", "EXTEND", "COMP", "CUR"})
        if (ContainsNoCase(TypeText, word)) return fkFloat;
    if (ContainsNoCase(TypeText, "DATETIME")) return fkDateTime;
    if (ContainsNoCase(TypeText, "DATE")) return fkDate;
    if (ContainsNoCase(TypeText, "TIME")) return fkTime;
    return fkString;
}

std::string GetIniMethodName(TFieldKind Kind, bool LoadMode) {
    std::string name(LoadMode ? "Read" : "Write");
    name += FieldKindInfo[Kind].MethodNamePart;
    return name;
}

std::string GetDefaultValueText(TFieldKind Kind) { return std::string(FieldKindInfo[Kind].DefaultValueText); }

namespace {

void AppendIniStatement(std::string& Out, std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                        bool LoadMode) {
    const std::string_view method = FieldKindInfo[Kind].MethodNamePart;
    if (LoadMode)
        Append(Out, "  ", RecordName, ".", FieldName, " := Ini.Read", method, "('", RecordName, "','", FieldName,
               "',", FieldKindInfo[Kind].DefaultValueText, ");");
    else
        Append(Out, "  Ini.Write", method, "('", RecordName, "','", FieldName, "',", RecordName, ".", FieldName,
               ");");
}

} // namespace

std::string MakeIniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                             bool LoadMode) {
    std::string statement;
    AppendIniStatement(statement, RecordName, FieldName, Kind, LoadMode);
    return statement;
}

std::string StripComments(std::string_view SourceText) {
    const std::string withoutBraces = WildcardReplace(SourceText, "{*}", "", 0);
    return WildcardReplace(withoutBraces, "//*\r\n", "\r\n", 0);
}

std::string GenerateParamCode(std::string_view SourceText, bool LoadMode) {
    const std::string text = StripComments(SourceText);

    // The three lists are kept as their whole texts (every item followed by CR LF).
    std::string iniText;
    std::string varText;
    std::string codeText;
    iniText.reserve(text.size() / 2);
    codeText.reserve(text.size() * 2);

    std::string recordTypeName;
    std::string recordName;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && ContainsNoCase(line, "RECORD")) {
            recordTypeName = Trim(line.substr(0, equals));
            recordName = recordTypeName;
            if (!recordName.empty() && recordName.front() == 'T') recordName = CopyCut(recordTypeName, 2);
            codeText += CrLf;
            Append(varText, "  ", recordName, " : ", recordTypeName, ";", CrLf);
            Append(iniText, CrLf, "[", recordName, "]", CrLf);
        }
        const std::size_t colon = line.find(':');
        if (!recordName.empty() && colon != std::string_view::npos) {
            const std::string_view fieldName = Trim(line.substr(0, colon));
            const std::string_view typeText = Trim(CopyCut(line, colon + 2));
            AppendIniStatement(codeText, recordName, fieldName, GetFieldKind(typeText), LoadMode);
            codeText += CrLf;
            Append(iniText, fieldName, "=", CrLf);
        }
    });

    constexpr std::string_view iniHead = "{  --INI Lines--\r\n";
    constexpr std::string_view iniFoot = "\r\n}\r\n\r\n";
    constexpr std::string_view note = "//Note:You need modify the code to fit your need.\r\n";
    constexpr std::string_view loadHead = "procedure LoadParamFromFile(const AFileName:TFileName);\r\n";
    constexpr std::string_view saveHead = "procedure SaveParamToFile(const AFileName:TFileName);\r\n";
    constexpr std::string_view varHead = "var\r\n";
    constexpr std::string_view bodyHead = "\r\nbegin \r\n  Ini := TIniFile.Create(AFileName);\r\n";
    constexpr std::string_view bodyFoot = "\r\n  Ini.Free;\r\nend;";
    const std::string_view procedureHead = LoadMode ? loadHead : saveHead;

    std::string result;
    result.reserve(iniHead.size() + iniText.size() + iniFoot.size() + note.size() + procedureHead.size() +
                   varHead.size() + varText.size() + bodyHead.size() + codeText.size() + bodyFoot.size());
    Append(result, iniHead, iniText, iniFoot, note, procedureHead, varHead, varText, bodyHead, codeText, bodyFoot);
    return result;
}

} // namespace quorin
