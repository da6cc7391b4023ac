// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Ends in its own newline because WriteOut adds nothing to what it prints, unlike Fail, which
// supplies both the program name and the line end.
constexpr std::string_view Usage =
    "Usage: quorin [QT-OPTION...]\n"
    "Open the Quorin window: paste Object Pascal record declarations, choose load or save,\n"
    "and press Generate Code to get a procedure that reads or writes them in an INI file.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Qt's own options are accepted as well, for example -platform offscreen, -style NAME\n"
    "or -reverse. quorin-gen does the same work on the command line.\n";

// Qt's documented options (QGuiApplication, QApplication and the X11 ones); Qt also reads them
// with two leading dashes.
constexpr std::array QtOptionsWithValue = {std::string_view("platform"),
                                           std::string_view("platformpluginpath"),
                                           std::string_view("platformtheme"),
                                           std::string_view("plugin"),
                                           std::string_view("qwindowgeometry"),
                                           std::string_view("geometry"),
                                           std::string_view("qwindowicon"),
                                           std::string_view("icon"),
                                           std::string_view("qwindowtitle"),
                                           std::string_view("title"),
                                           std::string_view("session"),
                                           std::string_view("display"),
                                           std::string_view("name"),
                                           std::string_view("style"),
                                           std::string_view("stylesheet"),
                                           std::string_view("qmljsdebugger")};
// These take no value. One attached, as in -reverse=1, is refused as an unknown option, and the
// argument after a flag is read as an option of its own.
constexpr std::array QtFlags = {std::string_view("reverse"), std::string_view("widgetcount"),
                                std::string_view("nograb"), std::string_view("dograb")};

// Compares whole names, case included, so an abbreviated Qt option is not recognised. N is deduced
// because the two tables differ in length.
template <std::size_t N> bool Contains(const std::array<std::string_view, N>& Names, std::string_view Name) {
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// Returns the exit status, so that a caller can report and end in one statement.
int Fail(const std::string& Message) {
    std::fprintf(stderr, "quorin: %s\n", Message.c_str());
    return 2;
}

int WriteOut(std::string_view Text) {
    // Output may still sit in stdio's buffer after fwrite succeeds. Flushing here brings out a
    // full disk or a closed pipe while the exit status can still report it.
    if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() || std::fflush(stdout) != 0)
        return Fail("cannot write output");
    return 0;
}

} // namespace

// Reads from left to right, and the first argument that settles the outcome ends the loop:
// "--version --bogus" prints the version and gives 0, "--bogus --version" gives 2.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view Arg = argv[i];
        if (Arg == "--help" || Arg == "-h") return WriteOut(Usage);
        if (Arg == "--version") return WriteOut("quorin " QUORIN_VERSION "\n");
        // The size test comes first, so Arg[0] is not read from an empty argument. A lone "-" is
        // refused here as well.
        if (Arg.size() < 2 || Arg[0] != '-')
            return Fail("unexpected argument '" + std::string(Arg) +
                        "': the window opens no files (try --help)");
        // Both "-style" and "--style" become "style". A bare "--" leaves an empty name, which is
        // in neither table and is refused below.
        std::string_view Name = Arg.substr(Arg.starts_with("--") ? 2 : 1);
        const bool ValueAttached = Name.find('=') != std::string_view::npos;
        // Without an equals sign find returns npos and substr keeps the whole name;
        // "-style=fusion" is cut to "style".
        Name = Name.substr(0, Name.find('='));
        if (Contains(QtOptionsWithValue, Name)) {
            if (ValueAttached) continue;
            // The increment also steps over the value, which is therefore not examined: in "-title
            // --help" the second word is the title.
            if (++i == argc) return Fail("option '" + std::string(Arg) + "' needs a value (try --help)");
        } else if (!Contains(QtFlags, Name) || ValueAttached) {
            return Fail("unknown option '" + std::string(Arg) + "' (try --help)");
        }
    }
    return std::nullopt;
}
