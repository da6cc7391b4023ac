// SPDX-License-Identifier: MIT
#include "reference/ReferenceParamCode.h"

#include "textutil/FastStringUtils.h"
#include "textutil/StringList.h"
#include "textutil/StringUtils.h"

namespace quorin::reference {

namespace {

// Builds the parameter code in one pass over the source lines. ParamCode strips comments, then
// lets each record line set the current record name and each later line with a colon add a field
// under it. FieldKind sorts the field by its type text, and IniStatement turns name and kind into
// a Pascal statement. Sketch, variables and statements grow side by side and are joined only at
// the end, because the output needs them one after another.
bool Contains(std::string_view Text, std::string_view Word) {
    return Text.find(Word) != std::string_view::npos;
}

// At most 255 bytes of Text from the 1-based position From, never ending inside a UTF-8 character.
std::string_view CopyCut(std::string_view Text, std::size_t From) {
    // A position past the end gives empty text, as for a type named just "T". From must be at
    // least 1.
    if (From > Text.size()) return {};
    Text.remove_prefix(From - 1);
    return Text.substr(0, Utf8PrefixLength(Text, 255));
}

} // namespace

TFieldKind FieldKind(std::string_view TypeText) {
    const std::string upper = UpperCase(TypeText);
    if (Contains(upper, "BOOL")) return fkBool;
    if (Contains(upper, "INT")) return fkInteger;
    if (Contains(upper, "STRING")) return fkString;
    for (const std::string_view word : {"SINGLE", "DOUBLE", "REAL48", "EXTEND", "COMP", "CUR"})
        if (Contains(upper, word)) return fkFloat;
    // Has to come before the next two tests, as "TDateTime" holds DATE and TIME as well.
    if (Contains(upper, "DATETIME")) return fkDateTime;
    if (Contains(upper, "DATE")) return fkDate;
    if (Contains(upper, "TIME")) return fkTime;
    return fkString;
}

std::string IniStatement(std::string_view RecordName, std::string_view FieldName, TFieldKind Kind,
                         bool LoadMode) {
    // Both tables are indexed by Kind, so their order must follow the values of TFieldKind.
    static const char* const MethodParts[] = {"Bool",     "Integer", "String", "Float",
                                              "DateTime", "Date",    "Time"};
    static const char* const Defaults[] = {"False", "0", "''", "0", "Now", "Now", "Now"};
    const std::string record(RecordName);
    const std::string field(FieldName);
    // For Config, Port and fkInteger, loading gives "Config.Port :=
    // Ini.ReadInteger('Config','Port',0);" and saving
    // "Ini.WriteInteger('Config','Port',Config.Port);", each indented by two blanks.
    if (LoadMode)
        return "  " + record + "." + field + " := Ini.Read" + MethodParts[Kind] + "('" + record + "','" +
               field + "'," + Defaults[Kind] + ");";
    return "  Ini.Write" + std::string(MethodParts[Kind]) + "('" + record + "','" + field + "'," + record +
           "." + field + ");";
}

std::string ParamCode(std::string_view SourceText, bool LoadMode) {
    // The second replace puts the line break back, or the line after a "//" comment would join the
    // one before it.
    const std::string text = WildcardReplace(WildcardReplace(SourceText, "{*}", "", 0), "//*\r\n", "\r\n", 0);
    std::string sketch = "{  --INI Lines--\r\n";
    std::string vars;
    std::string statements;
    std::string_view recordName;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        const std::size_t colon = line.find(':');
        if (equals != std::string_view::npos && Contains(UpperCase(line), "RECORD")) {
            const std::string_view typeName = Trim(line.substr(0, equals));
            // "TConfig" gives the name "Config"; a type without the leading T keeps its name. The
            // name is a view into text, which must stay unchanged while lines are read.
            recordName = typeName.starts_with('T') ? CopyCut(typeName, 2) : typeName;
            sketch += "\r\n[" + std::string(recordName) + "]\r\n";
            vars += "  " + std::string(recordName) + " : " + std::string(typeName) + ";\r\n";
            statements += "\r\n";
        }
        // Lines with a colon before the first record give nothing.
        if (recordName.empty() || colon == std::string_view::npos) return;
        const std::string_view fieldName = Trim(line.substr(0, colon));
        sketch += std::string(fieldName) + "=\r\n";
        statements +=
            IniStatement(recordName, fieldName, FieldKind(Trim(CopyCut(line, colon + 2))), LoadMode);
        statements += "\r\n";
    });
    return sketch + "\r\n}\r\n\r\n//Note:You need modify the code to fit your need.\r\n" +
           (LoadMode ? "procedure LoadParamFromFile" : "procedure SaveParamToFile") +
           "(const AFileName:TFileName);\r\nvar\r\n" + vars +
           "\r\nbegin \r\n  Ini := TIniFile.Create(AFileName);\r\n" + statements + "\r\n  Ini.Free;\r\nend;";
}

} // namespace quorin::reference
