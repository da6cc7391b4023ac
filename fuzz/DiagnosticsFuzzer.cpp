// SPDX-License-Identifier: MIT
// Fuzzes the checks: the first byte picks the mode, the rest is the declarations text. The
// replayed scan must predict every statement line of GenerateParamCode's output and where it
// stands; the findings must come in source order, inside the text, each naming a real statement,
// with messages of bounded size; the filter's in-place form must find the same.
#include "checks/Diagnostics.h"
#include "checks/FindingKinds.h"
#include "checks/GeneratorReplay.h"
#include "codegen/Quorin.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "textutil/StringList.h"

#include <string>
#include <vector>

namespace {

using namespace quorin;

std::vector<std::string_view> SplitCrLf(std::string_view Text) {
    std::vector<std::string_view> lines;
    for (std::size_t at; (at = Text.find("\r\n")) != std::string_view::npos; Text.remove_prefix(at + 2))
        lines.push_back(Text.substr(0, at));
    lines.push_back(Text);
    return lines;
}

// Lines of the source text by its own rule: CR LF, lone CR and lone LF each end a line.
int CountLines(std::string_view Text) {
    int lines = 1;
    ForEachLineWithBreaks(Text, [&](std::string_view, bool Broken) { lines += Broken; });
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const bool loadMode = (input.Byte() & 1) == 0;
    const std::string_view source = input.Rest();
    const std::string text = ToCrLfLineBreaks(source);
    const std::string code = GenerateParamCode(text, loadMode);
    const std::vector<std::string_view> output = SplitCrLf(code);
    const TGeneratorScan scan = ReplayGeneratorScan(text);

    // The output holds the lines the generator's layout says, so with every predicted statement in
    // its place there is no room for any other.
    const std::size_t records = scan.Records.size();
    const std::size_t statements = scan.Statements.size();
    const TParamCodeLayout layout{records, statements};
    FUZZ_CHECK(output.size() == layout.LineCount() && output.at(layout.VarLine() - 1) == "var");
    for (const TReplayedRecord& record : scan.Records)
        FUZZ_CHECK(text.at(record.EqualsOffset) == '=');
    int previousLine = 0;
    for (const TReplayedStatement& statement : scan.Statements) {
        FUZZ_CHECK(statement.OutputLine > previousLine &&
                   statement.OutputLine <= static_cast<int>(output.size()));
        previousLine = statement.OutputLine;
        const std::string expected = MakeIniStatement(scan.Records.at(statement.Record).Name,
                                                      statement.FieldName, statement.Kind, loadMode);
        FUZZ_CHECK(output[statement.OutputLine - 1] == expected);
        FUZZ_CHECK(text.at(statement.ColonOffset) == ':');
        FUZZ_CHECK(statement.Offset <= statement.ColonOffset);
    }

    const std::vector<TFinding> findings = CheckParamCode(source, loadMode);
    // The filter's form, worked in its own buffer, finds the same.
    std::string buffer(source);
    std::vector<TFinding> inPlace;
    CheckParamCodeInPlaceTo(buffer, loadMode, [&](const TFinding& Finding) { inPlace.push_back(Finding); });
    FUZZ_CHECK(inPlace.size() == findings.size());
    for (std::size_t k = 0; k < findings.size(); ++k)
        FUZZ_CHECK(inPlace[k].Line == findings[k].Line && inPlace[k].Column == findings[k].Column &&
                   inPlace[k].Message == findings[k].Message &&
                   inPlace[k].OutputLine == findings[k].OutputLine &&
                   inPlace[k].Offset == findings[k].Offset && inPlace[k].LineStart == findings[k].LineStart);
    FUZZ_CHECK(records > 0 || (!findings.empty() && findings[0].OutputLine > 0));
    const int lines = CountLines(source);
    for (std::size_t k = 0; k < findings.size(); ++k) {
        const TFinding& finding = findings[k];
        FUZZ_CHECK(finding.Line >= 1 && finding.Line <= lines && finding.Column >= 1);
        FUZZ_CHECK(!finding.Message.empty() && finding.Message.find_first_of("\r\n") == std::string::npos);
        if (k > 0) {
            const TFinding& before = findings[k - 1];
            FUZZ_CHECK(before.Line < finding.Line ||
                       (before.Line == finding.Line && before.Column <= finding.Column));
        }
        FUZZ_CHECK(finding.Kind < fdCount && finding.Severity == FindingKindRow(finding.Kind).Severity);
        // Its place: a line's start, and a byte of that line (or the line's end), in the checked text,
        // which is the buffer the in-place form worked in.
        FUZZ_CHECK(finding.LineStart <= finding.Offset && finding.Offset <= buffer.size());
        FUZZ_CHECK(finding.LineStart == 0 || buffer[finding.LineStart - 1] == '\r' ||
                   buffer[finding.LineStart - 1] == '\n');
        FUZZ_CHECK(buffer.find_first_of("\r\n", finding.LineStart) >= finding.Offset);
        // A message quotes bounded excerpts of the text, whatever the size of what it names.
        FUZZ_CHECK(finding.Message.size() <= 2048);
        if (finding.StatementIndex < 0) {
            // Only the finding about a text without any record header is about a line of the output:
            // the skeleton's empty var section.
            FUZZ_CHECK(finding.OutputLine == 0 ||
                       (records == 0 && k == 0 && output.at(finding.OutputLine - 1) == "var"));
            continue;
        }
        FUZZ_CHECK(finding.StatementIndex < static_cast<int>(statements));
        const TReplayedStatement& statement = scan.Statements[finding.StatementIndex];
        FUZZ_CHECK(finding.OutputLine == statement.OutputLine);
        const std::string_view line = output[finding.OutputLine - 1];
        FUZZ_CHECK(line.starts_with(loadMode ? "  " + std::string(scan.Records[statement.Record].Name) + "."
                                             : "  Ini.Write"));
    }
    return 0;
}
