// SPDX-License-Identifier: MIT
#include "app/AppStartup.h"

#include "app/frmMain.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

void RestartWithHugePages(char** argv) {
#ifdef __GLIBC__
    constexpr char Variable[] = "GLIBC_TUNABLES";
    constexpr char Setting[] = "glibc.malloc.hugetlb";
    const char* const Tunables = std::getenv(Variable);
    if (Tunables && std::strstr(Tunables, Setting)) return;
    const std::string Before = Tunables ? Tunables : "";
    const std::string After = (Before.empty() ? "" : Before + ":") + Setting + "=1";
    if (setenv(Variable, After.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // The restart failed: run on as started, with the environment as it was.
    if (Tunables)
        setenv(Variable, Before.c_str(), 1);
    else
        unsetenv(Variable);
#else
    (void)argv;
#endif
}

void SetUpApplication(QApplication& App) {
    // The plain application name, not a display name: Qt appends a display name to every window caption.
    App.setApplicationName(QStringLiteral("Quorin"));
    App.setApplicationVersion(QStringLiteral(QUORIN_VERSION));
    App.setDesktopFileName(QStringLiteral("io.github.quorin.quorin"));
    QIcon Icon;
    for (const int Size : {16, 24, 32, 48, 64, 128, 256})
        Icon.addFile(QStringLiteral(":/icons/quorin-%1.png").arg(Size), QSize(Size, Size));
    App.setWindowIcon(Icon);
}

std::unique_ptr<TMain_Frm> ShowMainWindow() {
    auto Main_Frm = std::make_unique<TMain_Frm>();
    const QRect Screen = Main_Frm->screen()->availableGeometry();
    QRect Centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Main_Frm->size(), Screen);
    // On a screen smaller than the window keep its top-left corner, and so its title bar, on the screen.
    Centred.moveTopLeft({std::max(Centred.left(), Screen.left()), std::max(Centred.top(), Screen.top())});
    Main_Frm->setGeometry(Centred);
    Main_Frm->show();
    return Main_Frm;
}
