// quorin-gen: reads record declarations from a file or standard input and writes the
// generated load or save code to standard output, for editors and scripts.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/CheckOutput.h"
#include "codegen/Quorin.h"
#include "textutil/StringList.h"

namespace {

constexpr std::string_view Usage =
    "Usage: quorin-gen [--load | --save] [--lf] [--check] [FILE]\n"
    "Generate an INI load or save procedure for the Object Pascal records in FILE\n"
    "(standard input when FILE is absent or \"-\") and write it to standard output.\n"
    "\n"
    "  --load     generate load code (the default)\n"
    "  --save     generate save code\n"
    "  --lf       end output lines with LF instead of CR LF\n"
    "  --check    write no code; list the generated statements that will not work,\n"
    "             one per line as NAME:LINE:COLUMN: SEVERITY: MESSAGE\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 2 on a usage, read or write error; with --check,\n"
    "1 when there is an error or a warning.\n";

struct Options {
    bool LoadMode = true;
    bool LfOutput = false;
    bool Check = false;
    std::string InputPath = "-";
};

// Reports a problem on one line of standard error; returns the exit status for it.
int Fail(const std::string& message) {
    std::fprintf(stderr, "quorin-gen: %s\n", message.c_str());
    return 2;
}

int FailWrite() { return Fail("cannot write output: " + std::string(std::strerror(errno))); }

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads all of fd; on failure returns nothing and leaves errno set.
std::optional<std::string> ReadAll(int fd) {
    std::string data;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return data;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string LfLineBreaks(const std::string& crLfText) {
    std::string text;
    text.reserve(crLfText.size());
    for (char c : crLfText)
        if (c != '\r') text += c;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    bool fileGiven = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            return WriteAll(STDOUT_FILENO, Usage) ? 0 : FailWrite();
        } else if (!optionsEnded && arg == "--version") {
            return WriteAll(STDOUT_FILENO, "quorin-gen " QUORIN_VERSION "\n") ? 0 : FailWrite();
        } else if (!optionsEnded && (arg == "--load" || arg == "--save")) {
            options.LoadMode = arg == "--load";
        } else if (!optionsEnded && arg == "--lf") {
            options.LfOutput = true;
        } else if (!optionsEnded && arg == "--check") {
            options.Check = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option '" + std::string(arg) + "' (try --help)");
        } else if (fileGiven) {
            return Fail("more than one input file given (try --help)");
        } else {
            options.InputPath = arg;
            fileGiven = true;
        }
    }

    const bool fromStdin = options.InputPath == "-";
    const std::string inputName = fromStdin ? "standard input" : "'" + options.InputPath + "'";
    const int fd = fromStdin ? STDIN_FILENO : open(options.InputPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("cannot open " + inputName + ": " + std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return Fail("cannot read " + inputName + ": it is a directory");
    const std::optional<std::string> input = ReadAll(fd);
    if (!input) return Fail("cannot read " + inputName + ": " + std::strerror(errno));
    if (!fromStdin) close(fd);
    // Positions inside the generator are 32-bit.
    if (input->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return Fail(inputName + " is too large (2 GiB at most)");

    if (options.Check) {
        const std::vector<quorin::TFinding> findings = quorin::CheckParamCode(*input, options.LoadMode);
        const std::string report = quorin::FormatFindings(fromStdin ? "<stdin>" : options.InputPath, findings);
        if (!WriteAll(STDOUT_FILENO, report)) return FailWrite();
        return quorin::HasErrorOrWarning(findings) ? 1 : 0;
    }

    const std::string code = quorin::GenerateParamCode(quorin::ToCrLfLineBreaks(*input), options.LoadMode);
    return WriteAll(STDOUT_FILENO, options.LfOutput ? LfLineBreaks(code) : code) ? 0 : FailWrite();
}
