// SPDX-License-Identifier: MIT
// Prints CheckParamCode's findings for one file, one per line, for the corpus test:
// STATEMENT_INDEX <tab> SEVERITY <tab> LINE <tab> COLUMN <tab> MESSAGE
// Usage: dump-findings --load|--save FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "checks/Diagnostics.h"

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "--load" && mode != "--save") {
        std::fprintf(stderr, "usage: dump-findings --load|--save FILE\n");
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "dump-findings: cannot open %s\n", argv[2]);
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const quorin::TFinding& finding : quorin::CheckParamCode(text, mode == "--load")) {
        const std::string_view severity = quorin::SeverityName(finding.Severity);
        std::printf("%d\t%.*s\t%d\t%d\t%s\n", finding.StatementIndex, static_cast<int>(severity.size()),
                    severity.data(), finding.Line, finding.Column, finding.Message.c_str());
    }
    return std::ferror(stdout) ? 2 : 0;
}
