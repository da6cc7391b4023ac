// SPDX-License-Identifier: MIT
#include "app/AppStartup.h"

#include "app/Accessibility.h"
#include "app/MemoText.h"
#include "app/frmMain.h"
#include "form/FormLayout.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QWindow>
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
    App.setApplicationName(FromUtf8(quorin::form::ApplicationTitle));
    App.setApplicationVersion(QStringLiteral(QUORIN_VERSION));
    App.setDesktopFileName(QStringLiteral("io.github.quorin.quorin"));
    QIcon Icon;
    for (const int Size : {16, 24, 32, 48, 64, 128, 256})
        Icon.addFile(QStringLiteral(":/icons/quorin-%1.png").arg(Size), QSize(Size, Size));
    App.setWindowIcon(Icon);
    // A right-to-left language mirrors the window, as Qt's -reverse option does.
    if (QLocale().textDirection() == Qt::RightToLeft) App.setLayoutDirection(Qt::RightToLeft);
    InstallAccessibility();
}

QRect PlacedClientArea(QSize Wanted, QMargins Frame, QRect Available) {
    const QSize Framing(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    const QSize Outer = (Wanted + Framing).boundedTo(Available.size());
    QRect Placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Outer, Available);
    Placed.moveTopLeft({std::max(Placed.left(), Available.left()), std::max(Placed.top(), Available.top())});
    return Placed.marginsRemoved(Frame);
}

namespace {

// Sizes and moves Window so that its frame, as far as it is known yet, is centred on its screen and
// fits there; the window's least size gives way where the screen is smaller.
void PlaceOnScreen(QWidget& Window) {
    const QRect Client = Window.geometry(), Outer = Window.frameGeometry();
    const QMargins Frame(Client.left() - Outer.left(), Client.top() - Outer.top(),
                         Outer.right() - Client.right(), Outer.bottom() - Client.bottom());
    const QRect Available = Window.screen()->availableGeometry();
    const QRect Placed = PlacedClientArea(Window.sizeHint(), Frame, Available);
    Window.setMinimumSize(Window.layout()->totalMinimumSize().boundedTo(Placed.size()));
    Window.resize(Placed.size());
    // A window's position is that of its frame.
    Window.move(Placed.topLeft() - QPoint(Frame.left(), Frame.top()));
}

// Places the window once more when it is first exposed, framed by the window manager.
class TPlaceWhenFramed : public QObject {
public:
    explicit TPlaceWhenFramed(QWidget* Window) : QObject(Window), Window(Window) {
        Window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Expose && Window->windowHandle()->isExposed()) {
            Watched->removeEventFilter(this);
            PlaceOnScreen(*Window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* const Window;
};

} // namespace

std::unique_ptr<TMain_Frm> ShowMainWindow() {
    auto Main_Frm = std::make_unique<TMain_Frm>();
    PlaceOnScreen(*Main_Frm);
    Main_Frm->show();
    new TPlaceWhenFramed(Main_Frm.get());
    return Main_Frm;
}
