// SPDX-License-Identifier: MIT
#include "app/frmMain.h"

#include "app/AnchorLayout.h"
#include "app/FindingMarks.h"
#include "app/Memo.h"
#include "app/MemoText.h"
#include "app/PascalHighlighter.h"
#include "app/WaitCursor.h"
#include "app/WindowFont.h"
#include "form/FormActions.h"
#include "form/FormLayout.h"
#include "form/StatusLine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <new>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

namespace form = quorin::form;

const QSize ClientSize(form::ClientWidth, form::ClientHeight);

// The control's caption, rectangle and anchors, from its row of the form's table.
QString CaptionOf(const char* Name) {
    return FromUtf8(form::ControlRow(Name).Caption);
}

QRect ToQRect(const form::TRect& Rect) {
    return {Rect.Left, Rect.Top, Rect.Width, Rect.Height};
}

Qt::Edges ToEdges(unsigned Anchors) {
    Qt::Edges Edges;
    if (Anchors & form::akLeft) Edges |= Qt::LeftEdge;
    if (Anchors & form::akTop) Edges |= Qt::TopEdge;
    if (Anchors & form::akRight) Edges |= Qt::RightEdge;
    if (Anchors & form::akBottom) Edges |= Qt::BottomEdge;
    return Edges;
}

template <class TControl> TControl* Named(TControl* Control, const char* Name) {
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

QLabel* MakeLabel(const char* Name, QWidget* Parent) {
    auto* Label = Named(new QLabel(CaptionOf(Name), Parent), Name);
    // Caption text sits at the top of its box, as the layout's label heights assume.
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return Label;
}

// A radio button grows away from its indicator rather than clip its caption: Qt's radio indicator
// and gap are wider than the layout assumes, so "Load From INI" needs a few pixels more than its 92.
int WidthShowingCaption(const QRadioButton* Radio, int DesignWidth) {
    QStyleOptionButton Option;
    Option.initFrom(Radio);
    // The indicator and its gap, on whichever side the layout direction puts them.
    const int IndicatorWidth =
        Option.rect.width() -
        Radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Radio).width();
    return std::max(DesignWidth, IndicatorWidth + Radio->fontMetrics().horizontalAdvance(Radio->text()));
}

// A radio button is as tall as its indicator's circle reaches at the screen's scale: the circle of
// Qt's 14-pixel indicator fills all 14 rows, one more than the 13 it is laid out with.
int HeightShowingIndicator(const QRadioButton* Radio, int DesignHeight) {
    QStyleOptionButton Option;
    Option.initFrom(Radio);
    const int Size = Radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &Option, Radio);
    Option.rect = QRect(0, 0, Size, Size);
    Option.state |= QStyle::State_On;
    const qreal Ratio = Radio->devicePixelRatioF();
    QImage Drawn(QSize(Size, Size) * Ratio, QImage::Format_ARGB32_Premultiplied);
    Drawn.setDevicePixelRatio(Ratio);
    Drawn.fill(Qt::transparent);
    QPainter Painter(&Drawn);
    Radio->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &Option, &Painter, Radio);
    Painter.end();
    int Rows = Drawn.height();
    while (Rows > 0 &&
           std::all_of(reinterpret_cast<const QRgb*>(Drawn.constScanLine(Rows - 1)),
                       reinterpret_cast<const QRgb*>(Drawn.constScanLine(Rows - 1)) + Drawn.width(),
                       [](QRgb Pixel) { return qAlpha(Pixel) == 0; }))
        --Rows;
    return std::max(DesignHeight, static_cast<int>(std::ceil(Rows / Ratio)));
}

// Labels likewise: a font wider than the one the layout was drawn for must not cut a caption.
int WidthShowingCaption(const QLabel* Label, int DesignWidth) {
    return std::max(DesignWidth, Label->sizeHint().width());
}

// A small button grows to the left, keeping its right edge where it was drawn.
QRect RectShowingCaption(const QPushButton* Button, QRect DesignRect) {
    const int Needed = Button->fontMetrics().horizontalAdvance(Button->text()) +
                       2 * Button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, Button);
    if (Needed > DesignRect.width()) DesignRect.setLeft(DesignRect.x() + DesignRect.width() - Needed);
    return DesignRect;
}

void SetUpMemo(QPlainTextEdit* Memo) {
    // Lines wrap at the box's width on screen only, so the horizontal bar shows only if wrapping
    // is ever turned off; a bar that is always on would sit there disabled.
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo->setTabChangesFocus(true);
}

} // namespace

TMain_Frm::TMain_Frm(QWidget* Parent)
    : QWidget(Parent), Source_Memo(Named(new TMemo(this), "Source_Memo")),
      Dest_Memo(Named(new TMemo(this), "Dest_Memo")), Label1(MakeLabel("Label1", this)),
      Label2(MakeLabel("Label2", this)),
      LoadFromIni_Rbtn(Named(new QRadioButton(CaptionOf("LoadFromIni_Rbtn"), this), "LoadFromIni_Rbtn")),
      SaveToIni_RBtn(Named(new QRadioButton(CaptionOf("SaveToIni_RBtn"), this), "SaveToIni_RBtn")),
      CodeGen_Btn(Named(new QPushButton(CaptionOf("CodeGen_Btn"), this), "CodeGen_Btn")),
      Copy_Btn(Named(new QPushButton(CaptionOf("Copy_Btn"), this), "Copy_Btn")),
      Paste_Btn(Named(new QPushButton(CaptionOf("Paste_Btn"), this), "Paste_Btn")),
      Example_Btn(Named(new QPushButton(CaptionOf("Example_Btn"), this), "Example_Btn")),
      Credit_Lab(MakeLabel("Credit_Lab", this)),
      CorrectedCode_Act(Named(new QAction(tr("Generate Corrected Code"), this), "CorrectedCode_Act")),
      Source_Colouring(new TPascalHighlighter(Source_Memo, TPascalHighlighter::hmDeclarations)),
      Dest_Colouring(new TPascalHighlighter(Dest_Memo, TPascalHighlighter::hmGeneratedCode)),
      Marks(Named(new TFindingMarks(Source_Memo, Dest_Memo, this), "Marks")) {
    setWindowTitle(FromUtf8(form::FormCaption));
    // Task bars that show a short name show this one.
    setWindowIconText(FromUtf8(form::ApplicationTitle));
    setFont(WindowFont());
    UseButtonFace();

    SetUpMemo(Source_Memo);
    SetUpMemo(Dest_Memo);
    Source_Memo->SetHighlighter(Source_Colouring);
    Dest_Memo->SetHighlighter(Dest_Colouring);
    LoadFromIni_Rbtn->setChecked(true);
    // Screen readers name each box by the caption above it.
    Label1->setBuddy(Source_Memo);
    Label2->setBuddy(Dest_Memo);

    Layout = new TAnchorLayout(ClientSize, this);
    for (const form::TControlRow& Control : form::FormControls()) {
        auto* Widget = findChild<QWidget*>(FromUtf8(Control.Name), Qt::FindDirectChildrenOnly);
        QRect Rect = ToQRect(Control.Rect);
        // Captions wider in this style or font than the layout assumes grow their control.
        if (auto* Radio = qobject_cast<QRadioButton*>(Widget))
            Rect.setSize(
                {WidthShowingCaption(Radio, Rect.width()), HeightShowingIndicator(Radio, Rect.height())});
        else if (auto* Button = qobject_cast<QPushButton*>(Widget))
            Rect = RectShowingCaption(Button, Rect);
        else if (auto* Label = qobject_cast<QLabel*>(Widget))
            Rect.setWidth(WidthShowingCaption(Label, Rect.width()));
        Layout->AddAnchored(Widget, Rect, ToEdges(Control.Anchors));
    }
    QWidget* Previous = nullptr;
    for (const std::string_view Name : form::TabOrder()) {
        auto* Widget = findChild<QWidget*>(FromUtf8(Name), Qt::FindDirectChildrenOnly);
        if (Previous) setTabOrder(Previous, Widget);
        Previous = Widget;
    }

    // Edits of either text make the status line's news stale.
    for (const TMemo* Memo : {Source_Memo, Dest_Memo})
        connect(Memo->document(), &QTextDocument::contentsChange, this, [this](int, int Removed, int Added) {
            if (Removed || Added) ShowStatus(form::CreditText);
        });
    connect(Marks, &TFindingMarks::Reached, this,
            [this](const QString& Status) { ShowStatus(Status.toStdString()); });
    connect(Dest_Memo->document(), &QTextDocument::contentsChange, this, [this](int, int Removed, int Added) {
        if (Removed || Added) ShownCode = QString();
    });
    connect(CodeGen_Btn, &QPushButton::clicked, this, &TMain_Frm::CodeGen_BtnClick);
    connect(Copy_Btn, &QPushButton::clicked, this, &TMain_Frm::Copy_BtnClick);
    connect(Paste_Btn, &QPushButton::clicked, this, &TMain_Frm::Paste_BtnClick);
    connect(Example_Btn, &QPushButton::clicked, this, &TMain_Frm::Example_BtnClick);
    // Ctrl+Return generates from anywhere in the window, the text boxes included.
    for (const QKeyCombination Keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(Keys), this), &QShortcut::activated, CodeGen_Btn,
                &QPushButton::click);
    CorrectedCode_Act->setShortcuts(
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Return, Qt::CTRL | Qt::SHIFT | Qt::Key_Enter});
    CorrectedCode_Act->setShortcutContext(Qt::WindowShortcut);
    addAction(CorrectedCode_Act);
    Source_Memo->AddMenuAction(CorrectedCode_Act);
    Dest_Memo->AddMenuAction(CorrectedCode_Act);
    connect(CorrectedCode_Act, &QAction::triggered, this, &TMain_Frm::CorrectedCode_ActClick);

    resize(ClientSize);
}

void TMain_Frm::UseButtonFace() {
    // Only the window colour is set; every other colour still follows the application's palette.
    const QPalette Application = QApplication::palette(this);
    QPalette ButtonFace;
    for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        ButtonFace.setColor(Group, QPalette::Window, Application.color(Group, QPalette::Button));
    setPalette(ButtonFace);
}

bool TMain_Frm::event(QEvent* Event) {
    const bool Handled = QWidget::event(Event);
    // A new theme brings a new button face; the window took the old one's colour.
    if (Event->type() == QEvent::ApplicationPaletteChange) UseButtonFace();
    return Handled;
}

void TMain_Frm::keyPressEvent(QKeyEvent* Event) {
    // The keypad's keys carry the keypad modifier; Enter there is still Enter.
    const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int Key = Event->key();
    // Enter on a focused button presses it, as on Windows; buttons that are not in a dialog ignore it.
    if (auto* Button = qobject_cast<QPushButton*>(focusWidget());
        Button && Plain && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        Button->click();
        return;
    }
    // Qt moves between radio buttons only towards the arrow, and the two share a row: Up and Down
    // come here unused. They step back and forth as Left and Right do, checking the button reached.
    if (auto* Radio = qobject_cast<QRadioButton*>(focusWidget());
        Radio && Plain && (Key == Qt::Key_Up || Key == Qt::Key_Down)) {
        QRadioButton* const Target = Key == Qt::Key_Up ? LoadFromIni_Rbtn : SaveToIni_RBtn;
        if (Target != Radio) {
            Target->click();
            Target->setFocus(Key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TMain_Frm::Generating(const std::function<void()>& Work) {
    const TWaitCursor Busy;
    // An exception must not cross Qt's event loop; report it. The input stays as it is, and the
    // output box shows either the whole code or, once the code has begun to come in, nothing.
    try {
        Work();
    } catch (const std::bad_alloc&) {
        QMessageBox::critical(this, QApplication::applicationName(), FromUtf8(form::NotEnoughMemoryText));
    } catch (const std::exception& Error) {
        QMessageBox::critical(this, QApplication::applicationName(), QString::fromLocal8Bit(Error.what()));
    }
#ifdef __GLIBC__
    // The C library keeps what was freed on the way (the input's copies, the box's outgrown arrays)
    // for reuse; it goes back now, so that a later copy of the output does not come on top of it.
    malloc_trim(0);
#endif
}

void TMain_Frm::ShowOutput(const form::TOutput& Output) {
    if (!Output.Refusal.empty()) {
        QMessageBox::critical(this, QApplication::applicationName(), FromUtf8(Output.Refusal));
        return;
    }
    // The new text comes into the box as it is made, and once more into the text Copy All will
    // share with the clipboard, which then needs no copy of its own. A UTF-16 text has no more
    // characters than its UTF-8 form has bytes.
    QString Typed;
    Typed.reserve(static_cast<qsizetype>(Output.Size));
    Dest_Memo->ShowTextInPieces(static_cast<qsizetype>(Output.Size), [&](const TMemo::TAppendText& Append) {
        DecodeMemoText(Output.Write, [&](const QString& Piece) {
            Append(Piece);
            AppendAsTyped(Typed, Piece);
        });
    });
    ShownCode = std::move(Typed);
    Marks->Show(Output.Marks);
    ShowStatus(Output.Status);
}

void TMain_Frm::ShowStatus(std::string_view Status) {
    const QString Text = FromUtf8(Status);
    if (Credit_Lab->text() == Text) return;
    // As wide as the text, from the drawn width to the window's right margin; cut short beyond it.
    const QRect Drawn = ToQRect(form::ControlRow("Credit_Lab").Rect);
    const int Room = std::max(Drawn.width(), width() - Drawn.x() - Drawn.x());
    Credit_Lab->setText(Credit_Lab->fontMetrics().elidedText(Text, Qt::ElideRight, Room));
    Credit_Lab->setAccessibleName(Text);
    const int Needed = std::min(Room, std::max(Drawn.width(), Credit_Lab->sizeHint().width()));
    Layout->SetDesignWidth(Credit_Lab, Needed);
}

void TMain_Frm::CodeGen_BtnClick() {
    Generating([this] {
        const std::string Source = MemoTextToCrLf(Source_Memo->TypedText());
        ShowOutput(form::CodeGenClick(Source, LoadFromIni_Rbtn->isChecked()));
    });
}

void TMain_Frm::CorrectedCode_ActClick() {
    Generating([this] {
        const std::string Source = MemoTextToCrLf(Source_Memo->TypedText());
        ShowOutput(form::CorrectedCodeClick(Source, LoadFromIni_Rbtn->isChecked()));
    });
}

void TMain_Frm::Copy_BtnClick() {
    const TWaitCursor Busy;
    Dest_Memo->selectAll();
    // The clipboard gets plain text only, the text as it stands in the box.
    QApplication::clipboard()->setText(ShownCode.isNull() ? Dest_Memo->TypedText() : ShownCode);
}

void TMain_Frm::Paste_BtnClick() {
    // With nothing on the clipboard, or no text, Paste does nothing.
    const QMimeData* Data = QApplication::clipboard()->mimeData();
    if (Data && Data->hasText()) Source_Memo->paste();
}

void TMain_Frm::Example_BtnClick() {
    Source_Memo->ReplaceAllUndoable(CrLfToMemoText(form::ExampleText));
}
