// SPDX-License-Identifier: MIT
// Console output as usual, plus the times of every run kept for the closing summary.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quorin {

class TSummaryReporter : public benchmark::ConsoleReporter {
public:
    struct TTimes {
        double CpuSeconds = 0;
        double WallSeconds = 0;
    };

    void ReportRuns(const std::vector<Run>& Reports) override;

    // Median times of one iteration over all repetitions of Name; zeros when Name did not
    // run (filtered out or failed).
    TTimes Median(const std::string& Name) const;

private:
    std::map<std::string, std::vector<TTimes>> Runs;
};

} // namespace quorin
