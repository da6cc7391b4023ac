// SPDX-License-Identifier: MIT
#include "app/AppStartup.h"
#include "app/CommandLine.h"
#include "app/frmMain.h"

#include <QApplication>

// A command line that yields an exit status ends the program before StartApplication runs;
// otherwise the window, declared after App, is destroyed before it.
int main(int argc, char* argv[]) {
    if (const std::optional<int> ExitStatus = AnswerCommandLine(argc, argv)) return *ExitStatus;
    const std::unique_ptr<QApplication> App = StartApplication(argc, argv);
    SetUpApplication(*App);
    const std::unique_ptr<TMain_Frm> Main_Frm = ShowMainWindow();
    return App->exec();
}
