// SPDX-License-Identifier: MIT
#include "form/FormActions.h"

#include "checks/Diagnostics.h"
#include "corrected/CorrectedCode.h"
#include "form/StatusLine.h"

#include <cstdio>
#include <memory>

namespace quorin::form {

namespace {

std::string Refusal(std::string_view What, std::uint64_t Size) {
    return std::string(What) + " would be " + DataSizeText(Size) + ", more than the " +
           DataSizeText(OutputLimit) + " the output box can hold, so nothing was generated.";
}

} // namespace

std::string DataSizeText(std::uint64_t Bytes) {
    if (Bytes < 1024) return std::to_string(Bytes) + (Bytes == 1 ? " byte" : " bytes");
    constexpr const char* Units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    // Each step divides by 1024 until the value is below it: 1536 bytes become "1.50 KiB". The
    // bound on Unit keeps the index inside Units.
    double Value = static_cast<double>(Bytes) / 1024;
    int Unit = 0;
    while (Value >= 1024 && Unit < 5) {
        Value /= 1024;
        ++Unit;
    }
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.2f %s", Value, Units[Unit]);
    return Text;
}

TOutput CodeGenClick(std::string_view Source, bool LoadMode) {
    TOutput Output;
    // A long record name is repeated in every statement, so a small input can ask for gigabytes;
    // the generator counts them first.
    Output.Size = GetParamCodeSize(Source, LoadMode);
    if (Output.Size > OutputLimit) {
        Output.Refusal = Refusal("The generated code", Output.Size);
        // A refused output leaves Write empty, and calling an empty std::function throws, so
        // Refusal has to be tested first.
        return Output;
    }
    const std::vector<TFinding> Findings = CheckParamCode(Source, LoadMode);
    Output.Marks = MarksOfFindings(Findings);
    Output.Status = StatusAfterCode(Findings.size());
    // The lambda keeps only the view of Source and generates the text anew on each call, so the
    // whole output is never held here.
    Output.Write = [Source, LoadMode](const TWriteText& Write) {
        GenerateParamCodeTo(Source, LoadMode, Write);
    };
    return Output;
}

TOutput CorrectedCodeClick(std::string_view Source, bool LoadMode) {
    TOutput Output;
    // Here the size is known only once the text is built. The shared pointer lets copies of Write
    // share that one text and keeps it alive after this function returns; Write does not need
    // Source any more.
    auto Code = std::make_shared<const std::string>(GenerateCorrectedCode(Source, LoadMode));
    Output.Size = Code->size();
    if (Output.Size > OutputLimit) {
        Output.Refusal = Refusal("The corrected code", Output.Size);
        return Output;
    }
    // Only the output box gets marks here; the source marks stay empty. Their number is also the
    // count given to the status line.
    Output.Marks.Output = NotHandledMarks(*Code);
    Output.Status = StatusAfterCorrectedCode(Output.Marks.Output.size());
    Output.Write = [Code](const TWriteText& Write) { Write(*Code); };
    return Output;
}

} // namespace quorin::form
