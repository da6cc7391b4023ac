// SPDX-License-Identifier: MIT
// What the checks add to a generation: GenerateParamCode alone and followed by CheckParamCode,
// side by side on the same record corpus. Run them with --benchmark_filter=Diagnostics.
#include "bench/RecordCorpus.h"
#include "checks/Diagnostics.h"
#include "codegen/Quorin.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quorin;

// Times generation alone, generation followed by the checks, and the checks alone, in load mode.
// The three benchmarks share one 10 MB corpus, built on the first call and kept for the process,
// so their times compare directly. Each fetches it before its timing loop, which keeps the
// building out of the measured time.
const std::string& DiagnosticsCorpus() {
    static const std::string text = MakeRecordCorpus(std::size_t{10} << 20);
    return text;
}

void DiagnosticsGenerate(benchmark::State& State) {
    const std::string& input = DiagnosticsCorpus();
    for (auto _ : State) {
        std::string code = GenerateParamCode(input, true);
        // Nothing else reads the result, so this keeps the compiler from dropping the work that
        // made it.
        benchmark::DoNotOptimize(code.data());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(input.size()));
}

void DiagnosticsGenerateAndCheck(benchmark::State& State) {
    const std::string& input = DiagnosticsCorpus();
    std::size_t findings = 0;
    for (auto _ : State) {
        std::string code = GenerateParamCode(input, true);
        std::vector<TFinding> found = CheckParamCode(input, true);
        benchmark::DoNotOptimize(code.data());
        benchmark::DoNotOptimize(found.data());
        // Overwritten, not summed: the input is the same on each pass, so the counter shows one
        // pass's findings however many iterations run.
        findings = found.size();
    }
    // The input counts once per iteration although two functions read it, so the rate stays
    // comparable with generation alone.
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(input.size()));
    State.counters["findings"] = static_cast<double>(findings);
}

void DiagnosticsCheck(benchmark::State& State) {
    const std::string& input = DiagnosticsCorpus();
    for (auto _ : State) {
        std::vector<TFinding> found = CheckParamCode(input, true);
        benchmark::DoNotOptimize(found.data());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(input.size()));
}

} // namespace

BENCHMARK(DiagnosticsGenerate)->Name("Diagnostics/GenerateParamCode/10MB")->Unit(benchmark::kMillisecond);
BENCHMARK(DiagnosticsGenerateAndCheck)
    ->Name("Diagnostics/GenerateParamCode+CheckParamCode/10MB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DiagnosticsCheck)->Name("Diagnostics/CheckParamCode/10MB")->Unit(benchmark::kMillisecond);
