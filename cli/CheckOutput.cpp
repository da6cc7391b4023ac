// SPDX-License-Identifier: MIT
#include "cli/CheckOutput.h"

#include <algorithm>

namespace quorin {

std::string FormatFindings(std::string_view Name, const std::vector<TFinding>& Findings) {
    std::string out;
    for (const TFinding& finding : Findings) {
        out += Name;
        out += ':';
        out += std::to_string(finding.Line);
        out += ':';
        out += std::to_string(finding.Column);
        out += ": ";
        out += SeverityName(finding.Severity);
        out += ": ";
        out += finding.Message;
        out += '\n';
    }
    return out;
}

bool HasErrorOrWarning(const std::vector<TFinding>& Findings) {
    return std::any_of(Findings.begin(), Findings.end(),
                       [](const TFinding& finding) { return finding.Severity != svNote; });
}

} // namespace quorin
