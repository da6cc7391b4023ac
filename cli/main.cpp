// SPDX-License-Identifier: MIT
// quorin-gen: reads record declarations from a file or standard input and writes the
// generated load or save code to standard output, for editors and scripts.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/Diagnostics.h"
#include "cli/CheckOutput.h"
#include "cli/InputBuffer.h"
#include "cli/Platform.h"
#include "codegen/Quorin.h"
#include "corrected/CorrectedCode.h"

namespace {

using quorin::StandardOutput;
using quorin::WriteAll;

constexpr std::string_view Usage =
    "Usage: quorin-gen [--load | --save] [--lf] [--fix [--types SOURCE]...] [FILE]\n"
    "       quorin-gen --check [--format=gcc|fpc] [--types SOURCE]... [--load | --save] [FILE]\n"
    "Generate an INI load or save procedure for the Object Pascal records in FILE\n"
    "(standard input when FILE is absent or \"-\") and write it to standard output.\n"
    "\n"
    "  --load     generate load code (the default)\n"
    "  --save     generate save code\n"
    "  --lf       end output lines with LF instead of CR LF\n"
    "  --fix      write the corrected code instead: a procedure that compiles as it\n"
    "             stands and brings back every field it writes, naming the others\n"
    "             on \"Not handled\" lines\n"
    "  --types SOURCE  learn the types that the Pascal source SOURCE declares (for\n"
    "             --fix and --check); may be given more than once\n"
    "  --check    write no code; list the generated statements that will not work,\n"
    "             one per line as NAME:LINE:COLUMN: SEVERITY: MESSAGE\n"
    "  --format=fpc  with --check, write each finding as Free Pascal does:\n"
    "             NAME(LINE,COLUMN) Error: MESSAGE (Warning:, Note:); --format=gcc is\n"
    "             the default\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 2 on a usage, read or write error; with --check,\n"
    "1 when there is an error or a warning.\n";

struct Options {
    bool LoadMode = true;
    bool LfOutput = false;
    bool Check = false;
    bool Fix = false;
    std::vector<std::string> TypeSources;
    bool FormatGiven = false;
    quorin::TFindingFormat Format = quorin::ffGcc;
    std::string InputPath = "-";
};

// Reports a problem on one line of standard error; returns the exit status for it.
int Fail(const std::string& message) {
    WriteAll(quorin::StandardError, "quorin-gen: " + message + "\n");
    return 2;
}

int FailWrite() {
    return Fail("cannot write output: " + std::string(std::strerror(errno)));
}

// Thrown when standard output cannot take the generated text; errno tells why.
struct TWriteError {};

// Standard output, optionally with every CR dropped (the generated text holds CRs only in its CR LF
// line breaks). Text that needs changing goes through a buffer of its own, so that no piece, however
// large, is copied whole.
class TOutput {
public:
    explicit TOutput(bool DropCr) : DropCr(DropCr) {}

    void Put(std::string_view Text) {
        while (!Text.empty()) {
            const std::size_t cr = DropCr ? Text.find('\r') : std::string_view::npos;
            const std::size_t kept = std::min(cr, Text.size());
            Append(Text.substr(0, kept));
            Text.remove_prefix(std::min(kept + 1, Text.size()));
        }
    }

    void Flush() {
        if (Used != 0 && !WriteAll(StandardOutput, std::string_view(Buffer, Used))) throw TWriteError();
        Used = 0;
    }

private:
    // A part too large for the buffer goes out as it is.
    void Append(std::string_view Part) {
        if (Part.size() > sizeof Buffer - Used) {
            Flush();
            if (Part.size() >= sizeof Buffer) {
                if (!WriteAll(StandardOutput, Part)) throw TWriteError();
                return;
            }
        }
        std::memcpy(Buffer + Used, Part.data(), Part.size());
        Used += Part.size();
    }

    bool DropCr;
    char Buffer[1 << 16];
    std::size_t Used = 0;
};

// The largest input accepted, 2 GiB less one byte; a build for the tests sets a smaller one.
#ifndef QUORIN_GEN_MAX_INPUT_BYTES
#define QUORIN_GEN_MAX_INPUT_BYTES std::numeric_limits<std::int32_t>::max()
#endif
constexpr std::size_t MaxInputBytes = QUORIN_GEN_MAX_INPUT_BYTES;

// A file name in quotes, with control characters, quotes and backslashes escaped, so that a
// message stays on one line and sends nothing to the terminal but text.
std::string QuotedName(std::string_view Name) {
    std::string quoted(1, '\'');
    quoted += quorin::EscapedFileName(Name, '\'');
    quoted += '\'';
    return quoted;
}

// Reads the file at Path ("-" for standard input) whole into Input; the exit status of a failure,
// reported, or 0.
int ReadInput(const std::string& Path, quorin::TInputBuffer& Input) {
    const bool fromStdin = Path == "-";
    const std::string inputName = fromStdin ? "standard input" : QuotedName(Path);
    const int fd = fromStdin ? quorin::StandardInput : quorin::OpenForReading(Path);
    if (fd < 0 && errno != EISDIR) return Fail("cannot open " + inputName + ": " + std::strerror(errno));
    if (fd < 0 || quorin::FileFactsOf(fd).Directory)
        return Fail("cannot read " + inputName + ": it is a directory");
    const quorin::TReadStatus status = Input.ReadAll(fd, MaxInputBytes);
    if (status == quorin::rsFailed) return Fail("cannot read " + inputName + ": " + std::strerror(errno));
    if (status == quorin::rsTooLarge)
        return Fail(inputName + " is too large (" + std::to_string(MaxInputBytes) + " bytes at most)");
    if (!fromStdin) quorin::CloseFile(fd);
    return 0;
}

// Reads the input and writes the generated code, or with --check the findings; returns the exit status.
int Run(const Options& options) {
    const bool fromStdin = options.InputPath == "-";
    quorin::TInputBuffer input;
    if (const int failed = ReadInput(options.InputPath, input)) return failed;
    // The sources to learn types from stay in memory while the types they declare are used.
    std::vector<quorin::TInputBuffer> sources(options.TypeSources.size());
    std::vector<std::string_view> typeSources;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        if (const int failed = ReadInput(options.TypeSources[k], sources[k])) return failed;
        typeSources.emplace_back(sources[k].Bytes().data(), sources[k].Bytes().size());
    }

    // The findings, or the code, go out as they are made; --lf drops the CR of every CR LF.
    TOutput output(options.LfOutput);
    try {
        if (options.Check) {
            const std::string name = fromStdin ? "<stdin>" : quorin::EscapedFileName(options.InputPath);
            bool errorOrWarning = false;
            quorin::CheckParamCodeInPlaceTo(
                input.Bytes(), options.LoadMode,
                [&](const quorin::TFinding& Finding) {
                    errorOrWarning = errorOrWarning || Finding.Severity != quorin::svNote;
                    output.Put(quorin::FormatFinding(name, Finding, options.Format));
                },
                typeSources);
            output.Flush();
            return errorOrWarning ? 1 : 0;
        }
        if (options.Fix) {
            const std::span<char> bytes = input.Bytes();
            int records = 0;
            quorin::GenerateCorrectedCodeTo(
                std::string_view(bytes.data(), bytes.size()), options.LoadMode, typeSources,
                [&output](std::string_view Piece) { output.Put(Piece); }, &records);
            output.Flush();
            if (records > 0) return 0;
            // A procedure without a record stores nothing: said as --check says an error.
            const std::string name = fromStdin ? "<stdin>" : quorin::EscapedFileName(options.InputPath);
            WriteAll(quorin::StandardError,
                     name + ":1:1: error: the text declares no record type the corrected code can take as a "
                            "parameter, so it stores nothing\n");
            return 1;
        }
        quorin::GenerateParamCodeInPlaceTo(input.Bytes(), options.LoadMode,
                                           [&output](std::string_view Piece) { output.Put(Piece); });
        output.Flush();
    } catch (const TWriteError&) {
        return FailWrite();
    }
    return 0;
}

} // namespace

int quorin::QuorinGenMain(int argc, char** argv) {
    Options options;
    bool fileGiven = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            return WriteAll(StandardOutput, Usage) ? 0 : FailWrite();
        } else if (!optionsEnded && arg == "--version") {
            return WriteAll(StandardOutput, "quorin-gen " QUORIN_VERSION "\n") ? 0 : FailWrite();
        } else if (!optionsEnded && (arg == "--load" || arg == "--save")) {
            options.LoadMode = arg == "--load";
        } else if (!optionsEnded && arg == "--lf") {
            options.LfOutput = true;
        } else if (!optionsEnded && arg == "--check") {
            options.Check = true;
        } else if (!optionsEnded && arg == "--fix") {
            options.Fix = true;
        } else if (!optionsEnded && (arg == "--types" || arg.starts_with("--types="))) {
            if (arg == "--types" && i + 1 == argc) return Fail("--types needs a source file (try --help)");
            options.TypeSources.emplace_back(arg == "--types" ? argv[++i] : arg.substr(8));
        } else if (!optionsEnded && (arg == "--format=gcc" || arg == "--format=fpc")) {
            options.FormatGiven = true;
            options.Format = arg == "--format=fpc" ? quorin::ffFpc : quorin::ffGcc;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option " + QuotedName(arg) + " (try --help)");
        } else if (fileGiven) {
            return Fail("more than one input file given (try --help)");
        } else {
            options.InputPath = arg;
            fileGiven = true;
        }
    }

    if (options.FormatGiven && !options.Check) return Fail("--format applies to --check only (try --help)");
    if (options.Fix && options.Check) return Fail("--fix and --check cannot go together (try --help)");
    if (!options.TypeSources.empty() && !options.Fix && !options.Check)
        return Fail("--types applies to --fix and --check only (try --help)");
    try {
        return Run(options);
    } catch (const std::bad_alloc&) {
        return Fail("out of memory (the input and the generator's work need more than is available)");
    }
}
