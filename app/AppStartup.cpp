// SPDX-License-Identifier: MIT
#include "app/AppStartup.h"

#include "app/Accessibility.h"
#include "app/frmMain.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct THeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

QList<THeldMessage>* HeldMessages = nullptr;

void HoldOrEnd(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    // Qt's one fatal error while starting is that no platform plugin could start: no display.
    if (Type == QtFatalMsg) {
        std::fputs("quorin: cannot open the window: no usable display; start it from a desktop session, "
                   "over 'ssh -X', or on a virtual X server with 'xvfb-run -a quorin'\n",
                   stderr);
        std::_Exit(2);
    }
    HeldMessages->append({Type, Context.category, Text});
}

} // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    QList<THeldMessage> Held;
    HeldMessages = &Held;
    const QtMessageHandler Before = qInstallMessageHandler(&HoldOrEnd);
    auto App = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(Before);
    HeldMessages = nullptr;
    for (const THeldMessage& Message : Held)
        Before(Message.Type, QMessageLogContext(nullptr, 0, nullptr, Message.Category.constData()),
               Message.Text);
    return App;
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
    InstallAccessibility();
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
