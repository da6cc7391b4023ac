// SPDX-License-Identifier: MIT
// quorin-corpus MEGABYTES FILE: writes the benchmark corpus of that size to FILE, so the
// command-line filter can be measured on exactly the text the benchmarks use.
#include "bench/RecordCorpus.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: quorin-corpus MEGABYTES FILE\n");
        return 2;
    }
    const std::string text = quorin::MakeRecordCorpus(static_cast<std::size_t>(std::atoi(argv[1])) << 20);
    std::ofstream file(argv[2], std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "quorin-corpus: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
