// SPDX-License-Identifier: MIT
// Fuzzes GenerateParamCode: the whole input is the declarations text, run in both modes. The
// output must equal that of the plain reference generator, the streaming forms must give the same
// bytes, and the comment stripper those of the wildcard replaces it stands for.
// The output is read back line by line and must have the fixed frame, one var line per
// section, and per section exactly one statement for each key, naming that section and key.
#include "codegen/Quorin.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "reference/ReferenceParamCode.h"
#include "textutil/FastStringUtils.h"
#include "textutil/StringList.h"

#include <string>
#include <vector>

namespace {

using namespace quorin;

struct TSection {
    std::string_view Name;
    std::vector<std::string_view> Keys;
};

constexpr std::size_t KindCount = fkCount;

std::vector<std::string_view> SplitCrLf(std::string_view Text) {
    std::vector<std::string_view> lines;
    for (std::size_t at; (at = Text.find("\r\n")) != std::string_view::npos; Text.remove_prefix(at + 2))
        lines.push_back(Text.substr(0, at));
    lines.push_back(Text);
    for (std::string_view line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
    return lines;
}

// Takes Piece off the front of Text when it stands there.
bool Eat(std::string_view& Text, std::string_view Piece) {
    if (!Text.starts_with(Piece)) return false;
    Text.remove_prefix(Piece.size());
    return true;
}

// Takes a method name followed by "('" off the front of Text; KindCount when none fits.
std::size_t EatKind(std::string_view& Text, bool LoadMode) {
    for (std::size_t kind = 0; kind < KindCount; ++kind) {
        std::string_view rest = Text;
        if (Eat(rest, GetIniMethodName(TFieldKind(kind), LoadMode)) && Eat(rest, "('")) {
            Text = rest;
            return kind;
        }
    }
    return KindCount;
}

// The kind of Line when it is the statement for Record.Field, KindCount otherwise.
// Load: "  R.F := Ini.Read<Kind>('R','F',<Default>);"  Save: "  Ini.Write<Kind>('R','F',R.F);"
std::size_t StatementKind(std::string_view Line, std::string_view Record, std::string_view Field,
                          bool LoadMode) {
    const std::size_t none = KindCount;
    if (LoadMode) {
        if (!(Eat(Line, "  ") && Eat(Line, Record) && Eat(Line, ".") && Eat(Line, Field) &&
              Eat(Line, " := Ini.")))
            return none;
    } else if (!Eat(Line, "  Ini.")) {
        return none;
    }
    const std::size_t kind = EatKind(Line, LoadMode);
    if (kind == none || !(Eat(Line, Record) && Eat(Line, "','") && Eat(Line, Field) && Eat(Line, "',")))
        return none;
    const bool tailFits = LoadMode ? Eat(Line, GetDefaultValueText(TFieldKind(kind)))
                                   : Eat(Line, Record) && Eat(Line, ".") && Eat(Line, Field);
    return tailFits && Line == ");" ? kind : none;
}

// Checks one output and returns the field kind of each statement, section by section.
std::vector<std::size_t> CheckOutput(const std::string& Output, bool LoadMode,
                                     std::vector<std::string_view>& Sketch) {
    FUZZ_CHECK(Output.starts_with("{  --INI Lines--\r\n"));
    FUZZ_CHECK(Output.ends_with("end;"));
    const std::vector<std::string_view> lines = SplitCrLf(Output);

    // The sketch: per record an empty line, "[Name]" and one "Key=" line per field; key lines
    // end with "=", so the first line "}" closes the sketch.
    std::size_t i = 1;
    std::vector<TSection> sections;
    while (lines.at(i) != "}") {
        FUZZ_CHECK(lines.at(i).empty());
        if (lines.at(i + 1) == "}") break;
        const std::string_view head = lines.at(i + 1);
        FUZZ_CHECK(head.size() >= 2 && head.front() == '[' && head.back() == ']');
        sections.push_back({head.substr(1, head.size() - 2), {}});
        for (i += 2; !lines.at(i).empty() && lines.at(i) != "}"; ++i) {
            FUZZ_CHECK(lines[i].back() == '=');
            sections.back().Keys.push_back(lines[i].substr(0, lines[i].size() - 1));
        }
    }
    FUZZ_CHECK(lines.at(i) == "" && lines.at(i + 1) == "}" && lines.at(i + 2) == "");
    Sketch.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i + 3));
    i += 3;
    FUZZ_CHECK(lines.at(i++) == "//Note:You need modify the code to fit your need.");
    FUZZ_CHECK(lines.at(i++) == (LoadMode ? "procedure LoadParamFromFile(const AFileName:TFileName);"
                                          : "procedure SaveParamToFile(const AFileName:TFileName);"));
    FUZZ_CHECK(lines.at(i++) == "var");

    for (const TSection& section : sections) {
        const std::string_view line = lines.at(i++);
        const std::string prefix = "  " + std::string(section.Name) + " : ";
        FUZZ_CHECK(line.starts_with(prefix) && line.ends_with(";"));
        const std::string_view typeName = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // The record name is the type name without one leading "T", cut to 255 bytes.
        FUZZ_CHECK(section.Name == typeName || (typeName.starts_with("T") && section.Name.size() <= 255 &&
                                                typeName.substr(1).starts_with(section.Name)));
    }
    FUZZ_CHECK(lines.at(i++) == "");
    FUZZ_CHECK(lines.at(i++) == "begin ");
    FUZZ_CHECK(lines.at(i++) == "  Ini := TIniFile.Create(AFileName);");

    std::vector<std::size_t> kinds;
    for (const TSection& section : sections) {
        FUZZ_CHECK(lines.at(i++) == "");
        for (std::string_view key : section.Keys) {
            const std::string_view line = lines.at(i++);
            const std::size_t kind = StatementKind(line, section.Name, key, LoadMode);
            FUZZ_CHECK(kind < KindCount);
            kinds.push_back(kind);
        }
    }
    FUZZ_CHECK(i + 3 == lines.size());
    FUZZ_CHECK(lines[i] == "" && lines[i + 1] == "  Ini.Free;" && lines[i + 2] == "end;");
    return kinds;
}

std::string Streamed(std::string_view Source, bool LoadMode) {
    std::string text;
    GenerateParamCodeTo(Source, LoadMode, [&text](std::string_view piece) { text += piece; });
    return text;
}

std::string StreamedInPlace(std::string_view Source, bool LoadMode) {
    std::string buffer(Source);
    std::string text;
    GenerateParamCodeInPlaceTo(buffer, LoadMode, [&text](std::string_view piece) { text += piece; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view source = TFuzzInput(Data, Size).Rest();
    std::vector<std::string_view> loadSketch;
    std::vector<std::string_view> saveSketch;
    const std::string load = GenerateParamCode(source, true);
    const std::string save = GenerateParamCode(source, false);
    FUZZ_CHECK(load == reference::ParamCode(source, true) && save == reference::ParamCode(source, false));
    // Both modes see the same sections, keys and field kinds.
    FUZZ_CHECK(CheckOutput(load, true, loadSketch) == CheckOutput(save, false, saveSketch));
    FUZZ_CHECK(loadSketch == saveSketch);
    FUZZ_CHECK(GetParamCodeSize(source, true) == load.size() &&
               GetParamCodeSize(source, false) == save.size());

    // The comment stripper against the two wildcard replaces it stands for.
    FUZZ_CHECK(StripComments(source) ==
               WildcardReplace(WildcardReplace(source, "{*}", "", 0), "//*\r\n", "\r\n", 0));
    // The streaming forms give the same bytes; the in-place one those of the CR LF form.
    FUZZ_CHECK(Streamed(source, true) == load && Streamed(source, false) == save);
    const std::string crLf = ToCrLfLineBreaks(source);
    FUZZ_CHECK(StreamedInPlace(source, true) == GenerateParamCode(crLf, true));
    FUZZ_CHECK(StreamedInPlace(source, false) == GenerateParamCode(crLf, false));
    return 0;
}
