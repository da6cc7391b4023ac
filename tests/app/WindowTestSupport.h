// SPDX-License-Identifier: MIT
// What the window tests share: the window shown as at start, its controls found by object name,
// clicks, and helpers that read a box's marks, colours and pixels. Each test program includes it
// from its one source file.
#pragma once

#include "app/Accessibility.h"
#include "app/AnchorLayout.h"
#include "app/AppStartup.h"
#include "app/FindingMarks.h"
#include "app/FullLineLayout.h"
#include "app/Memo.h"
#include "app/MemoText.h"
#include "app/PascalHighlighter.h"
#include "app/frmMain.h"
#include "codegen/Quorin.h"
#include "corrected/CorrectedCode.h"
#include "form/FormActions.h"
#include "form/FormLayout.h"
#include "form/StatusLine.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace windowtest {

// How a control follows one dimension of the window when it grows.
enum class TFollow { Stays, Moves, Grows };

inline QByteArray GoldenBytes(const char* FileName) {
    QFile File(QStringLiteral(QUORIN_GOLDEN_DIR "/") + QLatin1String(FileName));
    if (!File.open(QIODevice::ReadOnly)) qFatal("cannot read golden file %s", FileName);
    return File.readAll();
}

// A golden CR LF file as a text box shows it: lines joined with LF.
inline QString GoldenMemoText(const char* FileName) {
    return QString::fromUtf8(GoldenBytes(FileName)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

inline QString Caption(const QWidget* Control) {
    if (auto* Label = qobject_cast<const QLabel*>(Control)) return Label->text();
    if (auto* Button = qobject_cast<const QAbstractButton*>(Control)) return Button->text();
    return qobject_cast<const QPlainTextEdit*>(Control)->toPlainText();
}

// The width a control's style leaves for its caption's text.
inline int CaptionRoom(const QWidget* Control) {
    if (auto* Radio = qobject_cast<const QRadioButton*>(Control)) {
        QStyleOptionButton Option;
        Option.initFrom(Radio);
        return Radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Radio).width();
    }
    if (qobject_cast<const QAbstractButton*>(Control))
        return Control->width() -
               2 * Control->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, Control);
    return qobject_cast<const QLabel*>(Control)->contentsRect().width();
}

// The format ranges the syntax colouring gave one line of a box.
inline QList<QTextLayout::FormatRange> LineFormats(const QPlainTextEdit* Memo, int Line) {
    return Memo->document()->findBlockByNumber(Line).layout()->formats();
}

// Whether the colouring gave the text From..From+Length of a line the foreground Colour.
inline bool IsColoured(const QPlainTextEdit* Memo, int Line, int From, int Length, const QColor& Colour) {
    for (const QTextLayout::FormatRange& Range : LineFormats(Memo, Line))
        if (Range.start <= From && From + Length <= Range.start + Range.length &&
            Range.format.foreground().color() == Colour)
            return true;
    return false;
}

// A new application palette, told to every widget as a running event loop does (QApplication
// tells them only once exec() has started, which a test never calls).
inline void SwitchPalette(const QPalette& Palette) {
    QApplication::setPalette(Palette);
    for (QWidget* Widget : QApplication::allWidgets()) {
        QEvent Change(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(Widget, &Change);
    }
}

// The underlines in a box: the text each one covers, and its underline.
struct TUnderline {
    QString Text;
    QTextCharFormat::UnderlineStyle Style;
    QColor Colour;
};

inline QList<TUnderline> Underlines(const QPlainTextEdit* Memo) {
    QList<TUnderline> Found;
    for (const QTextEdit::ExtraSelection& Selection : Memo->extraSelections())
        Found.append({Selection.cursor.selectedText(), Selection.format.underlineStyle(),
                      Selection.format.underlineColor()});
    return Found;
}

// The lines of a box that carry an underline, 0-based.
inline QList<int> MarkedLines(const QPlainTextEdit* Memo) {
    QList<int> Lines;
    for (const QTextEdit::ExtraSelection& Selection : Memo->extraSelections())
        Lines.append(Selection.cursor.blockNumber());
    return Lines;
}

inline quorin::TFinding Finding(int Line, int Column, quorin::TSeverity Severity, const char* Message,
                                int OutputLine) {
    quorin::TFinding Made;
    Made.Line = Line;
    Made.Column = Column;
    Made.Severity = Severity;
    Made.Message = Message;
    Made.OutputLine = OutputLine;
    Made.StatementIndex = OutputLine > 0 ? 0 : -1;
    return Made;
}

inline void ShowFindings(TFindingMarks* Marks, const std::vector<quorin::TFinding>& Findings) {
    Marks->Show(quorin::form::MarksOfFindings(Findings));
}

// Whether a pixel is glyph ink: dark and grey, so that coloured underlines and highlights are not.
inline bool IsInk(QRgb Pixel) {
    return QColor(Pixel).lightness() < 160 && QColor(Pixel).hsvSaturation() < 80;
}

// The box around the pixels of Image that Counts as ink, in device pixels (empty for none).
template <class TCounts> inline QRect InkBounds(const QImage& Image, TCounts&& Counts) {
    QRect Ink;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Counts(Image.pixel(X, Y))) Ink |= QRect(X, Y, 1, 1);
    return Ink;
}

// How many pixels of Image are near Colour in hue, and strongly coloured.
inline int PixelsOfHue(const QImage& Image, const QColor& Colour) {
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QColor Pixel(Image.pixel(X, Y));
            const int Distance = std::abs(Pixel.hsvHue() - Colour.hsvHue());
            if (Pixel.hsvSaturation() > 40 && std::min(Distance, 360 - Distance) < 15) ++Count;
        }
    return Count;
}

// Whether Pixel stands out from the window's Face: ink, a frame line, a box's base.
inline bool StandsOut(QRgb Pixel, const QColor& Face) {
    return qAlpha(Pixel) > 0 && std::abs(QColor(Pixel).lightness() - Face.lightness()) > 12;
}

// The share of one side of Area (in pixels of the window Shot shows) along which a frame line is
// drawn: a pixel darker than Face in the device pixels of the side's outermost row or column. The
// last 3 pixels at either end, which styles round, are left out.
inline double FrameShown(const QImage& Shot, QRect Area, Qt::Edge Side, const QColor& Face) {
    const qreal Ratio = Shot.devicePixelRatio();
    const bool Across = Side == Qt::TopEdge || Side == Qt::BottomEdge;
    const int Edge = Side == Qt::TopEdge      ? Area.top()
                     : Side == Qt::BottomEdge ? Area.bottom()
                     : Side == Qt::LeftEdge   ? Area.left()
                                              : Area.right();
    const int First = static_cast<int>(std::floor(Edge * Ratio)),
              End = static_cast<int>(std::ceil((Edge + 1) * Ratio));
    const int From = static_cast<int>(std::ceil(((Across ? Area.left() : Area.top()) + 3) * Ratio)),
              To = static_cast<int>(std::floor(((Across ? Area.right() : Area.bottom()) - 2) * Ratio));
    int Drawn = 0;
    for (int Along = From; Along < To; ++Along) {
        bool Line = false;
        for (int Depth = First; Depth < End && !Line; ++Depth) {
            const QPoint At = Across ? QPoint(Along, Depth) : QPoint(Depth, Along);
            Line = Shot.rect().contains(At) && QColor(Shot.pixel(At)).lightness() < Face.lightness() - 12;
        }
        Drawn += Line;
    }
    return To > From ? static_cast<double>(Drawn) / (To - From) : 0;
}

} // namespace windowtest

// The window, shown and active, with handles on its controls.
class TWindowFixture : public QObject {
protected:
    std::unique_ptr<TMain_Frm> Window;

    template <class TControl> TControl* Control(const char* Name) const {
        auto* Found = Window->findChild<TControl*>(QLatin1String(Name));
        if (!Found) qFatal("the window has no %s", Name);
        return Found;
    }
    QPlainTextEdit* Source() const { return Control<QPlainTextEdit>("Source_Memo"); }
    QPlainTextEdit* Dest() const { return Control<QPlainTextEdit>("Dest_Memo"); }
    void Click(const char* ButtonName) const {
        QTest::mouseClick(Control<QAbstractButton>(ButtonName), Qt::LeftButton);
    }
    // Clicks a button and returns the text of the message box it showed (closed at once), or
    // nothing if it showed none.
    QString ClickForMessage(const char* ButtonName) const {
        QString Text;
        QTimer::singleShot(0, [&Text] {
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Text = Box->text();
                Box->close();
            }
        });
        Click(ButtonName);
        QCoreApplication::processEvents();
        return Text;
    }
    // Puts text on the clipboard and pastes it into the input box.
    void PasteIntoSource(const QString& Text) const {
        QApplication::clipboard()->setText(Text);
        Click("Paste_Btn");
    }

    void OpenWindow() {
        QApplication::clipboard()->clear();
        Window = ShowMainWindow();
        // Needed on an X server without a window manager; elsewhere the window is active already.
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
    }
};
