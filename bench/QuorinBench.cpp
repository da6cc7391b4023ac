// Throughput of the generator and its text stages on 1, 10 and 50 MB of record declarations,
// against a memchr line copy of the same input, all in one run.
#include "bench/LineCopyBaseline.h"
#include "bench/RecordCorpus.h"
#include "bench/SummaryReporter.h"
#include "codegen/Quorin.h"
#include "textutil/FastStringUtils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace quorin;

constexpr int SizesMB[] = {1, 10, 50};

const std::string& Corpus(int MB) {
    static std::map<int, std::string> cache;
    std::string& text = cache[MB];
    if (text.empty()) text = MakeRecordCorpus(static_cast<std::size_t>(MB) << 20);
    return text;
}

std::string SizeName(int MB) {
    return std::to_string(MB) + "MB";
}

using TStage = std::function<std::string(std::string_view)>;

// Times Stage on the corpus of MB megabytes; throughput counts input bytes, out_ratio is
// output bytes per input byte.
void Register(const std::string& Family, int MB, TStage Stage) {
    benchmark::RegisterBenchmark(
        (Family + "/" + SizeName(MB)).c_str(),
        [MB, Stage](benchmark::State& state) {
            const std::string& input = Corpus(MB);
            std::size_t outBytes = 0;
            for (auto _ : state) {
                std::string out = Stage(input);
                outBytes = out.size();
                benchmark::DoNotOptimize(out.data());
                benchmark::ClobberMemory();
            }
            state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
            state.counters["out_ratio"] = static_cast<double>(outBytes) / static_cast<double>(input.size());
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

const std::map<std::string, TStage>& Stages() {
    static const std::map<std::string, TStage> stages = {
        {"Baseline", [](std::string_view s) { return CopyLinesTwice(s); }},
        {"GenerateParamCode/load", [](std::string_view s) { return GenerateParamCode(s, true); }},
        {"GenerateParamCode/save", [](std::string_view s) { return GenerateParamCode(s, false); }},
        {"StripComments", [](std::string_view s) { return StripComments(s); }},
        {"WildcardReplace/brace", [](std::string_view s) { return WildcardReplace(s, "{*}", "", 0); }},
        {"WildcardReplace/line", [](std::string_view s) { return WildcardReplace(s, "//*\r\n", "\r\n", 0); }},
    };
    return stages;
}

void PrintSummary(const TSummaryReporter& Reporter) {
    std::printf("\nSummary (median wall time per run; MB = 2^20 bytes of input)\n");
    std::printf("%-32s %12s %10s %11s\n", "benchmark", "input bytes", "MB/s", "x baseline");
    for (int mb : SizesMB) {
        const double baseline = Reporter.MedianSeconds("Baseline/" + SizeName(mb));
        const double bytes = static_cast<double>(Corpus(mb).size());
        for (const auto& [family, stage] : Stages()) {
            const double seconds = Reporter.MedianSeconds(family + "/" + SizeName(mb));
            if (seconds <= 0) continue;
            std::printf("%-32s %12.0f %10.1f", (family + "/" + SizeName(mb)).c_str(), bytes,
                        bytes / seconds / (1 << 20));
            if (baseline > 0) std::printf(" %11.2f", seconds / baseline);
            std::printf("\n");
        }
    }

    // Linear time means the 50 MB run takes the 10 MB time times the size ratio (about 5).
    std::printf("\nLinearity: time(50MB) / (time(10MB) x bytes(50MB) / bytes(10MB))\n");
    const double sizeRatio = static_cast<double>(Corpus(50).size()) / static_cast<double>(Corpus(10).size());
    for (const auto& [family, stage] : Stages()) {
        const double t10 = Reporter.MedianSeconds(family + "/10MB");
        const double t50 = Reporter.MedianSeconds(family + "/50MB");
        if (t10 > 0 && t50 > 0)
            std::printf("%-32s %6.3f  (%.1f ms vs 5 x %.1f ms)\n", family.c_str(), t50 / (t10 * sizeRatio),
                        t50 * 1e3, t10 * 1e3);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const auto& [family, stage] : Stages())
        for (int mb : SizesMB)
            Register(family, mb, stage);
    TSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
