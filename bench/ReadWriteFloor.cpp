// SPDX-License-Identifier: MIT
// quorin-floor OUTPUT_BYTES FILE: reads FILE whole and writes OUTPUT_BYTES bytes of it (repeated as
// needed) to standard output in the pieces quorin-gen writes. The least any filter of that input
// and output size can cost, which quorin-gen is measured against.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorin-floor OUTPUT_BYTES FILE\n");
        return 2;
    }
    const std::size_t outputBytes = std::strtoull(argv[1], nullptr, 10);
    const int fd = open(argv[2], O_RDONLY);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    std::vector<char> input(static_cast<std::size_t>(info.st_size));
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t got = read(fd, input.data() + done, input.size() - done);
        if (got <= 0) return 2;
        done += static_cast<std::size_t>(got);
    }
    if (input.empty()) input.push_back(' ');
    constexpr std::size_t chunk = std::size_t{1} << 17;
    for (std::size_t done = 0; done < outputBytes;) {
        const std::size_t from = done % input.size();
        const std::size_t size = std::min({chunk, outputBytes - done, input.size() - from});
        const ssize_t written = write(STDOUT_FILENO, input.data() + from, size);
        if (written <= 0) return 2;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}
