// Console output as usual, plus the wall time of every run kept for the closing summary.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quorin {

class TSummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Reports) override;

    // Median wall time of one iteration over all repetitions of Name, in seconds;
    // 0 when Name did not run (filtered out or failed).
    double MedianSeconds(const std::string& Name) const;

private:
    std::map<std::string, std::vector<double>> Seconds;
};

} // namespace quorin
