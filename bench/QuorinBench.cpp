// SPDX-License-Identifier: MIT
// Throughput of the generator and its text stages on 1, 10 and 50 MB of record declarations,
// against a memchr line copy of the same input, all in one run.
//
// glibc serves blocks above a moving threshold (at most 32 MiB) with fresh pages from the
// kernel, so left alone the 10 MB runs would reuse warm memory and the 50 MB runs would pay
// page faults on every call. Both sizes get the same treatment instead: by default freed
// memory stays in the heap for the next call (warm); with --cold_memory every large block is
// mapped fresh and faulted in, as in a one-shot run of quorin-gen.
#include "bench/LineCopyBaseline.h"
#include "bench/RecordCorpus.h"
#include "bench/SummaryReporter.h"
#include "codegen/Quorin.h"
#include "reference/ReferenceParamCode.h"
#include "textutil/FastStringUtils.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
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

// A stage gives its output's size; the output itself is built and dropped inside it.
using TStage = std::function<std::size_t(std::string_view)>;

template <class Fn> TStage StringStage(Fn Stage) {
    return [Stage](std::string_view s) {
        const std::string out = Stage(s);
        benchmark::DoNotOptimize(out.data());
        return out.size();
    };
}

// Times Stage on the corpus of MB megabytes. Iterations are counted in CPU time, which other
// work on the machine disturbs less than wall time; throughput counts input bytes, out_ratio
// is output bytes per input byte.
void Register(const std::string& Family, int MB, TStage Stage) {
    benchmark::RegisterBenchmark((Family + "/" + SizeName(MB)).c_str(), [MB, Stage](benchmark::State& state) {
        const std::string& input = Corpus(MB);
        std::size_t outBytes = 0;
        for (auto _ : state) {
            outBytes = Stage(input);
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
        state.counters["out_ratio"] = static_cast<double>(outBytes) / static_cast<double>(input.size());
    })->Unit(benchmark::kMillisecond);
}

const std::map<std::string, TStage>& Stages() {
    static const std::map<std::string, TStage> stages = {
        {"Baseline", StringStage([](std::string_view s) { return CopyLinesTwice(s); })},
        {"GenerateParamCode/load",
         StringStage([](std::string_view s) { return GenerateParamCode(s, true); })},
        {"GenerateParamCode/save",
         StringStage([](std::string_view s) { return GenerateParamCode(s, false); })},
        // The streaming form, its pieces counted and dropped as a writer to a pipe would.
        {"GenerateParamCodeTo/load",
         [](std::string_view s) {
             std::size_t size = 0;
             GenerateParamCodeTo(s, true, [&size](std::string_view piece) {
                 benchmark::DoNotOptimize(piece.data());
                 size += piece.size();
             });
             return size;
         }},
        // The plain statement of the rules the generator is held against: what the speed costs.
        {"Reference/load", StringStage([](std::string_view s) { return reference::ParamCode(s, true); })},
        {"StripComments", StringStage([](std::string_view s) { return StripComments(s); })},
        {"WildcardReplace/brace",
         StringStage([](std::string_view s) { return WildcardReplace(s, "{*}", "", 0); })},
        {"WildcardReplace/line",
         StringStage([](std::string_view s) { return WildcardReplace(s, "//*\r\n", "\r\n", 0); })},
    };
    return stages;
}

void PrintSummary(const TSummaryReporter& Reporter, bool ColdMemory) {
    std::printf("\nSummary: medians over the repetitions, %s memory; MB = 2^20 bytes of input\n",
                ColdMemory ? "cold" : "warm");
    std::printf("%-30s %11s %9s %9s %9s %11s\n", "benchmark", "input bytes", "CPU ms", "MB/s", "wall ms",
                "x baseline");
    for (int mb : SizesMB) {
        const double baseline = Reporter.Median("Baseline/" + SizeName(mb)).CpuSeconds;
        for (const auto& [family, stage] : Stages()) {
            const std::string name = family + "/" + SizeName(mb);
            const TSummaryReporter::TTimes times = Reporter.Median(name);
            if (times.CpuSeconds <= 0) continue;
            const double bytes = static_cast<double>(Corpus(mb).size());
            std::printf("%-30s %11.0f %9.2f %9.1f %9.2f", name.c_str(), bytes, times.CpuSeconds * 1e3,
                        bytes / times.CpuSeconds / (1 << 20), times.WallSeconds * 1e3);
            if (baseline > 0) std::printf(" %11.2f", times.CpuSeconds / baseline);
            std::printf("\n");
        }
    }

    // Linear time means the 50 MB run takes the 10 MB time times the size ratio (about 5).
    std::printf("\nLinearity: CPU time(50MB) / (CPU time(10MB) x bytes(50MB) / bytes(10MB)), 1 is linear\n");
    for (const auto& [family, stage] : Stages()) {
        const double t10 = Reporter.Median(family + "/10MB").CpuSeconds;
        const double t50 = Reporter.Median(family + "/50MB").CpuSeconds;
        if (t10 <= 0 || t50 <= 0) continue;
        const double sizeRatio =
            static_cast<double>(Corpus(50).size()) / static_cast<double>(Corpus(10).size());
        std::printf("%-30s %6.3f  (%.1f ms vs %.2f x %.1f ms)\n", family.c_str(), t50 / (t10 * sizeRatio),
                    t50 * 1e3, sizeRatio, t10 * 1e3);
    }
}

// Takes --cold_memory out of the arguments; true when it was there.
bool TakeColdMemoryFlag(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cold_memory") == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

void SetHeapPolicy(bool ColdMemory) {
    if (ColdMemory) {
        // A fixed threshold stops glibc from raising it, so large blocks always come fresh.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    } else {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, -1);
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool coldMemory = TakeColdMemoryFlag(argc, argv);
    SetHeapPolicy(coldMemory);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const auto& [family, stage] : Stages())
        for (int mb : SizesMB)
            Register(family, mb, stage);
    TSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, coldMemory);
    benchmark::Shutdown();
    return 0;
}
