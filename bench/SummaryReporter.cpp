#include "bench/SummaryReporter.h"

#include <algorithm>

namespace quorin {

void TSummaryReporter::ReportRuns(const std::vector<Run>& Reports) {
    for (const Run& run : Reports)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
            Seconds[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                          static_cast<double>(run.iterations));
    ConsoleReporter::ReportRuns(Reports);
}

double TSummaryReporter::MedianSeconds(const std::string& Name) const {
    const auto found = Seconds.find(Name);
    if (found == Seconds.end() || found->second.empty()) return 0;
    std::vector<double> times = found->second;
    const auto middle = times.begin() + times.size() / 2;
    std::nth_element(times.begin(), middle, times.end());
    if (times.size() % 2) return *middle;
    return (*middle + *std::max_element(times.begin(), middle)) / 2;
}

} // namespace quorin
