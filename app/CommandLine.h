// SPDX-License-Identifier: MIT
// The window's command line, answered before Qt starts so that --help and --version need no display.
#pragma once

#include <optional>

// Answers --help and --version on standard output and refuses unknown options and arguments with one
// line on standard error. Returns the exit status when the program should end here, or nothing when
// the window should start; Qt's own options (-platform, -style, ...) are left for QApplication.
std::optional<int> AnswerCommandLine(int argc, char** argv);
