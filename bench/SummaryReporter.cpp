// SPDX-License-Identifier: MIT
#include "bench/SummaryReporter.h"

#include <algorithm>

namespace quorin {

namespace {

// Values is a copy, so sorting leaves the caller's order alone. It must not be empty. An even
// count averages the middle two: 1, 2, 3, 10 gives 2.5.
double MedianOf(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

} // namespace

void TSummaryReporter::ReportRuns(const std::vector<Run>& Reports) {
    // Aggregate rows such as means are left out, since they would count the same repetitions
    // again.
    for (const Run& run : Reports)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            const auto iterations = static_cast<double>(run.iterations);
            // The accumulated times cover the whole run: 2 s over 400 iterations is stored as
            // 0.005 s.
            Runs[run.run_name.function_name].push_back(
                {run.cpu_accumulated_time / iterations, run.real_accumulated_time / iterations});
        }
    ConsoleReporter::ReportRuns(Reports);
}

TSummaryReporter::TTimes TSummaryReporter::Median(const std::string& Name) const {
    const auto found = Runs.find(Name);
    if (found == Runs.end() || found->second.empty()) return {};
    std::vector<double> cpu;
    std::vector<double> wall;
    for (const TTimes& times : found->second) {
        cpu.push_back(times.CpuSeconds);
        wall.push_back(times.WallSeconds);
    }
    // Each median is taken separately, so the two may come from different repetitions.
    return {MedianOf(cpu), MedianOf(wall)};
}

} // namespace quorin
