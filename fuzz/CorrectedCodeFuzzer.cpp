// SPDX-License-Identifier: MIT
// Fuzzes the corrected code: the first byte picks the mode and whether the text after a
// two-byte length is a source to learn types from; the rest is the declarations text. The code
// must be the same on every call, CR LF throughout, in its fixed frame, and every field of each
// record that became a parameter must appear in a statement or on a "Not handled" line.
#include "corrected/CorrectedCode.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "pascal/PascalDeclarations.h"
#include "textutil/StringList.h"

#include <string>
#include <vector>

namespace {

using namespace quorin;

bool IsIdentifierByte(char C) {
    return C == '_' || (C >= '0' && C <= '9') || ((C | 0x20) >= 'a' && (C | 0x20) <= 'z') ||
           static_cast<unsigned char>(C) >= 0x80;
}

// Whether Body writes ".Name" as a whole member name.
bool NamesMember(std::string_view Body, std::string_view Name) {
    std::string dotted(".");
    dotted += Name;
    for (std::size_t at = Body.find(dotted); at != std::string_view::npos; at = Body.find(dotted, at + 1)) {
        const std::size_t end = at + dotted.size();
        if (end == Body.size() || !IsIdentifierByte(Body[end])) return true;
    }
    return false;
}

// The type names of the procedure's record parameters, the last part of a dotted one.
std::vector<std::string_view> ParameterTypes(std::string_view Head) {
    std::vector<std::string_view> types;
    Head = Head.substr(0, Head.rfind(')'));
    for (std::size_t at = Head.find("; "); at != std::string_view::npos; at = Head.find("; ", at + 1)) {
        std::string_view parameter = Head.substr(at + 2);
        parameter = parameter.substr(0, parameter.find(';'));
        std::string_view type = parameter.substr(parameter.find(": ") + 2);
        types.push_back(type.substr(type.rfind('.') + 1));
    }
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const std::uint8_t flags = input.Byte();
    const bool loadMode = (flags & 1) == 0;
    std::vector<std::string_view> sources;
    if (flags & 2) sources.push_back(input.Text(input.Word()));
    const std::string_view source = input.Rest();

    const std::string code = GenerateCorrectedCode(source, loadMode, sources);
    FUZZ_CHECK(code == GenerateCorrectedCode(source, loadMode, sources));
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '\r') FUZZ_CHECK(at + 1 < code.size() && code[at + 1] == '\n');
        if (code[at] == '\n') FUZZ_CHECK(at > 0 && code[at - 1] == '\r');
    }
    FUZZ_CHECK(code.starts_with("{  --INI Lines--\r\n"));
    FUZZ_CHECK(code.ends_with("  finally\r\n    Ini.Free;\r\n  end;\r\nend;"));
    const std::size_t note = code.find("\r\n}\r\n\r\n//Note:Corrected code: ");
    FUZZ_CHECK(note != std::string::npos);
    const std::string_view body = std::string_view(code).substr(note);
    const std::string_view procedure = loadMode ? "procedure LoadParamFromFile(const AFileName: TFileName"
                                                : "procedure SaveParamToFile(const AFileName: TFileName";
    const std::size_t head = body.find(procedure);
    FUZZ_CHECK(head != std::string_view::npos);
    const std::string_view headLine = body.substr(head, body.find("\r\n", head) - head);

    // Past the nesting limit the fields below are named by the one line that says so, and past
    // the room made for the code the fields after the place where it was cut.
    if (body.find("levels deep") != std::string_view::npos ||
        body.find("asks for more code than is written out") != std::string_view::npos)
        return 0;
    const std::string text = ToCrLfLineBreaks(source);
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    std::vector<bool> parameter(declarations.Records.size(), false);
    for (std::string_view type : ParameterTypes(headLine)) {
        const auto found = declarations.TypeByName.find(type);
        FUZZ_CHECK(found != declarations.TypeByName.end());
        const int record = declarations.Types[found->second].Type.Record;
        if (record >= 0) parameter[record] = true;
    }
    // The plain field (no class variable, not strict private, outside variant parts) whose type is
    // each inline record: its fields are written wherever the field is.
    std::vector<int> heldBy(declarations.Records.size(), -1);
    for (std::size_t f = 0; f < declarations.Fields.size(); ++f) {
        const TFieldDecl& field = declarations.Fields[f];
        const int record = field.Type.Record;
        if (field.Type.Class == tcRecord && record >= 0 && declarations.Records[record].Name.empty() &&
            !declarations.Records[record].IsObject && !field.IsClassVariable && !field.IsStrictPrivate &&
            field.Variant < 0)
            heldBy[record] = static_cast<int>(f);
    }
    for (const TFieldDecl& field : declarations.Fields) {
        // Fields of a parameter's record, and of the inline records its fields hold.
        int record = field.Record;
        while (record >= 0 && !parameter[record] && heldBy[record] >= 0)
            record = declarations.Fields[heldBy[record]].Record;
        if (record < 0 || !parameter[record] || field.IsClassVariable) continue;
        // Statements write a keyword's escape ("&begin"); a path leaves it out.
        const std::string_view name = std::string_view(text).substr(field.NameOffset, field.NameLength);
        // A strict private field may be stored through a property that reads it.
        if (field.IsStrictPrivate && !NamesMember(body, name) &&
            text.find("read " + std::string(name)) != std::string::npos)
            continue;
        FUZZ_CHECK(NamesMember(body, name) || (name.starts_with('&') && NamesMember(body, name.substr(1))));
    }
    return 0;
}
