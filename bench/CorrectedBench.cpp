// SPDX-License-Identifier: MIT
// The corrected code beside the design's generated code, on the same record corpus at 2 and
// 10 MB, so that the ratio and the growth with the input show side by side in one run. Run them
// with --benchmark_filter=Corrected.
#include "bench/RecordCorpus.h"
#include "codegen/Quorin.h"
#include "corrected/CorrectedCode.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using namespace quorin;

const std::string& Corpus(std::int64_t Megabytes) {
    static std::map<std::int64_t, std::string> texts;
    std::string& text = texts[Megabytes];
    if (text.empty()) text = MakeRecordCorpus(static_cast<std::size_t>(Megabytes) << 20);
    return text;
}

template <typename Generate> void Run(benchmark::State& State, Generate Make) {
    const std::string& input = Corpus(State.range(0));
    for (auto _ : State) {
        std::string code = Make(input);
        benchmark::DoNotOptimize(code.data());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(input.size()));
}

void Generated(benchmark::State& State) {
    Run(State, [](const std::string& Input) { return GenerateParamCode(Input, true); });
}

void Corrected(benchmark::State& State) {
    Run(State, [](const std::string& Input) { return GenerateCorrectedCode(Input, true); });
}

} // namespace

BENCHMARK(Generated)->Name("Corrected/GenerateParamCode")->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Corrected)->Name("Corrected/GenerateCorrectedCode")->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);
