// SPDX-License-Identifier: MIT
// quorin-gen: reads record declarations from a file or standard input and writes the
// generated load or save code to standard output, for editors and scripts.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/Diagnostics.h"
#include "cli/CheckOutput.h"
#include "cli/InputBuffer.h"
#include "cli/Platform.h"
#include "codegen/Quorin.h"
#include "corrected/CorrectedCode.h"
#include "textutil/StringList.h"

namespace {

using quorin::StandardOutput;
using quorin::WriteAll;

constexpr std::string_view Usage =
    "Usage: quorin-gen [--load | --save] [--lf] [--fix [--types SOURCE]...] [FILE]\n"
    "       quorin-gen --check [--format=gcc|fpc] [--column-unit=UNIT] [--stdin-filename NAME]\n"
    "                  [--types SOURCE]... [--load | --save] [FILE]\n"
    "Generate an INI load or save procedure for the Object Pascal records in FILE\n"
    "(standard input when FILE is absent or \"-\") and write it to standard output.\n"
    "\n"
    "  --load     generate load code (the default)\n"
    "  --save     generate save code\n"
    "  --lf       end output lines with LF instead of CR LF, the last one too\n"
    "  --fix      write the corrected code instead: a procedure that compiles as it\n"
    "             stands and brings back every field it writes, naming the others\n"
    "             on \"Not handled\" lines\n"
    "  --types SOURCE  learn the types that the Pascal source SOURCE declares (for\n"
    "             --fix and --check); may be given more than once\n"
    "  --check    write no code; list the generated statements that will not work,\n"
    "             one per line as NAME:LINE:COLUMN: SEVERITY: MESSAGE [CODE]\n"
    "  --format=fpc  with --check, write each finding as Free Pascal does:\n"
    "             NAME(LINE,COLUMN) Error: MESSAGE [CODE] (Warning:, Note:), its\n"
    "             column in bytes; --format=gcc is the default\n"
    "  --column-unit=UNIT  what a column counts in the gcc form: byte (the\n"
    "             default; Vim), char (Emacs), display (screen columns, tabs to\n"
    "             multiples of 8) or utf-16 (VS Code)\n"
    "  --stdin-filename NAME  with --check, the name of standard input in the\n"
    "             findings, for an editor that pipes an unsaved buffer\n"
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
    bool ColumnUnitGiven = false;
    quorin::TColumnUnit ColumnUnit = quorin::cuByte;
    bool StdinNameGiven = false;
    std::string StdinName = "<stdin>";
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

// An input opened for reading, with what the system tells of it.
struct TOpenInput {
    int Fd = -1;
    std::string Name; // for messages
    quorin::TFileFacts Facts;
};

// Opens the file at Path ("-" for standard input); the exit status of a failure, reported, or 0.
int OpenInput(const std::string& Path, TOpenInput& Input) {
    const bool fromStdin = Path == "-";
    Input.Name = fromStdin ? "standard input" : QuotedName(Path);
    Input.Fd = fromStdin ? quorin::StandardInput : quorin::OpenForReading(Path);
    if (Input.Fd < 0 && errno != EISDIR)
        return Fail("cannot open " + Input.Name + ": " + std::strerror(errno));
    if (Input.Fd >= 0) Input.Facts = quorin::FileFactsOf(Input.Fd);
    if (Input.Fd < 0 || Input.Facts.Directory)
        return Fail("cannot read " + Input.Name + ": it is a directory");
    return 0;
}

// Reads an opened input whole into Buffer, at most MaxBytes, and closes it (standard input stays
// open); the exit status of a failure, reported, or 0.
int ReadOpenInput(TOpenInput& Input, quorin::TInputBuffer& Buffer, std::size_t MaxBytes) {
    const quorin::TReadStatus status = Buffer.ReadAll(Input.Fd, MaxBytes);
    if (status == quorin::rsFailed) return Fail("cannot read " + Input.Name + ": " + std::strerror(errno));
    if (status == quorin::rsTooLarge)
        return Fail(Input.Name + " is too large (" + std::to_string(MaxBytes) + " bytes at most)");
    if (Input.Fd != quorin::StandardInput) quorin::CloseFile(Input.Fd);
    return 0;
}

int ReadInput(const std::string& Path, quorin::TInputBuffer& Buffer) {
    TOpenInput input;
    if (const int failed = OpenInput(Path, input)) return failed;
    return ReadOpenInput(input, Buffer, MaxInputBytes);
}

// The --types sources, each file read once however often (and by whatever path) it is named, so
// that naming one a thousand times costs one copy. Together with the input they stay within the
// input limit. A device is refused before anything is read from it: it may never end.
struct TTypeSources {
    std::vector<std::unique_ptr<quorin::TInputBuffer>> Buffers;
    std::vector<std::string_view> Texts; // one per file, in the order first named
};

int ReadTypeSources(const std::vector<std::string>& Paths, std::size_t Room, TTypeSources& Sources) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> files;
    for (const std::string& path : Paths) {
        TOpenInput input;
        if (const int failed = OpenInput(path, input)) return failed;
        if (input.Facts.Device)
            return Fail("cannot read " + input.Name + ": it is a device, not a Pascal source");
        if (input.Facts.Identified) {
            const std::pair<std::uint64_t, std::uint64_t> file{input.Facts.Volume, input.Facts.Index};
            if (std::find(files.begin(), files.end(), file) != files.end()) {
                if (input.Fd != quorin::StandardInput) quorin::CloseFile(input.Fd);
                continue;
            }
            files.push_back(file);
        }
        auto& buffer = *Sources.Buffers.emplace_back(std::make_unique<quorin::TInputBuffer>());
        if (const int failed = ReadOpenInput(input, buffer, Room)) return failed;
        Room -= buffer.Bytes().size();
        Sources.Texts.emplace_back(buffer.Bytes().data(), buffer.Bytes().size());
    }
    return 0;
}

// Reads the input and writes the generated code, or with --check the findings; returns the exit status.
int Run(const Options& options) {
    const bool fromStdin = options.InputPath == "-";
    quorin::TInputBuffer input;
    if (const int failed = ReadInput(options.InputPath, input)) return failed;
    // The sources to learn types from stay in memory while the types they declare are used.
    TTypeSources sources;
    if (const int failed =
            ReadTypeSources(options.TypeSources, MaxInputBytes - input.Bytes().size(), sources))
        return failed;
    const std::span<const std::string_view> typeSources = sources.Texts;

    // The findings, or the code, go out as they are made; --lf drops the CR of every CR LF.
    TOutput output(options.LfOutput);
    // How findings and the corrected code's message name the input.
    const std::string name = quorin::EscapedFileName(fromStdin ? options.StdinName : options.InputPath);
    try {
        if (options.Check) {
            bool errorOrWarning = false;
            // The findings' offsets are into the checked text, which is the input's own buffer.
            const std::span<char> text = input.Bytes();
            quorin::CheckParamCodeInPlaceTo(
                text, options.LoadMode,
                [&](const quorin::TFinding& Finding) {
                    errorOrWarning = errorOrWarning || Finding.Severity != quorin::svNote;
                    const std::string_view before(text.data() + Finding.LineStart,
                                                  Finding.Offset - Finding.LineStart);
                    output.Put(
                        quorin::FormatFinding(name, Finding, options.Format, options.ColumnUnit, before));
                },
                typeSources);
            output.Flush();
            return errorOrWarning ? 1 : 0;
        }
        int records = 0;
        if (options.Fix) {
            // The corrected code reads the text with CR LF line breaks: a text with others is
            // converted here, and the input let go, so that one copy of the text is kept.
            const std::span<char> bytes = input.Bytes();
            std::string crLf;
            std::string_view text(bytes.data(), bytes.size());
            if (!quorin::HasCrLfLineBreaksOnly(text)) {
                text = crLf = quorin::ToCrLfLineBreaks(text);
                input.Release();
            }
            quorin::GenerateCorrectedCodeTo(
                text, options.LoadMode, typeSources, [&output](std::string_view Piece) { output.Put(Piece); },
                &records);
        } else {
            quorin::GenerateParamCodeInPlaceTo(input.Bytes(), options.LoadMode,
                                               [&output](std::string_view Piece) { output.Put(Piece); });
        }
        // With LF line ends the output is a text file, whose last line ends too: an editor's filter
        // then keeps the line after the selection apart. CR LF output stays the generator's exact text.
        if (options.LfOutput) output.Put("\n");
        output.Flush();
        if (options.Fix && records == 0) {
            // A procedure without a record stores nothing: said as --check says an error.
            WriteAll(quorin::StandardError,
                     name + ":1:1: error: the text declares no record type the corrected code can take as a "
                            "parameter, so it stores nothing\n");
            return 1;
        }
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
        } else if (!optionsEnded && arg.starts_with("--column-unit=")) {
            const auto unit = quorin::ColumnUnitNamed(arg.substr(14));
            if (!unit) return Fail("unknown column unit " + QuotedName(arg.substr(14)) + " (try --help)");
            options.ColumnUnitGiven = true;
            options.ColumnUnit = *unit;
        } else if (!optionsEnded && (arg == "--stdin-filename" || arg.starts_with("--stdin-filename="))) {
            if (arg == "--stdin-filename" && i + 1 == argc)
                return Fail("--stdin-filename needs a name (try --help)");
            options.StdinNameGiven = true;
            options.StdinName = arg == "--stdin-filename" ? argv[++i] : arg.substr(17);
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
    if (options.ColumnUnitGiven && (!options.Check || options.Format == quorin::ffFpc))
        return Fail("--column-unit applies to --check in the gcc form only (try --help)");
    if (options.StdinNameGiven && (!options.Check || options.InputPath != "-"))
        return Fail("--stdin-filename applies to --check reading standard input only (try --help)");
    if (options.Fix && options.Check) return Fail("--fix and --check cannot go together (try --help)");
    if (!options.TypeSources.empty() && !options.Fix && !options.Check)
        return Fail("--types applies to --fix and --check only (try --help)");
    try {
        return Run(options);
    } catch (const std::bad_alloc&) {
        return Fail("out of memory (the input and the generator's work need more than is available)");
    }
}
