// SPDX-License-Identifier: MIT
// Prints docs/FINDINGS.md from the table of finding kinds, or with --check FILE tells whether FILE
// is current (status 1 when it is not).
// Usage: quorin-findings-doc [--check FILE]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "checks/FindingKinds.h"

int main(int argc, char** argv) {
    const std::string doc = quorin::FindingKindsMarkdown();
    if (argc == 1) {
        std::fwrite(doc.data(), 1, doc.size(), stdout);
        return std::ferror(stdout) ? 2 : 0;
    }
    if (argc != 3 || std::string_view(argv[1]) != "--check") {
        std::fprintf(stderr, "usage: quorin-findings-doc [--check FILE]\n");
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::string current((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (current == doc) return 0;
    std::fprintf(stderr,
                 "%s is not made from the current table of finding kinds; run\n"
                 "    quorin-findings-doc > docs/FINDINGS.md\n"
                 "from the build's tests/checks folder\n",
                 argv[2]);
    return 1;
}
