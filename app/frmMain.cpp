// SPDX-License-Identifier: MIT
#include "app/frmMain.h"

#include "app/AnchorLayout.h"
#include "app/FindingMarks.h"
#include "app/Memo.h"
#include "app/MemoText.h"
#include "app/PascalHighlighter.h"
#include "app/WaitCursor.h"
#include "app/WindowFont.h"
#include "checks/Diagnostics.h"
#include "codegen/Quorin.h"
#include "corrected/CorrectedCode.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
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

const QSize ClientSize(580, 598);

// Seventeen lines, each ended by CR LF: 380 bytes.
constexpr char ExampleText[] = "//This is an Example\r\n"
                               " TUIParam= record\r\n"
                               "   {Window Postion}\r\n"
                               "   Left : Integer;\r\n"
                               "   Top : Integer;\r\n"
                               "   Width : Integer;\r\n"
                               "   Height : Integer;\r\n"
                               "   //Application Caption\r\n"
                               "   Caption : string;\r\n"
                               "   Weight : Single;// Weigh is single\r\n"
                               "   Date : TDate;\r\n"
                               " end;\r\n"
                               "//........\r\n"
                               " TAppParam=record\r\n"
                               "   NeedCheckSignature : Boolean; //Check Signature\r\n"
                               "   TaskFileName : string; //....\r\n"
                               " end;\r\n";

constexpr char CreditText[] = "Quorin: INI code for Object Pascal records";

template <class TControl> TControl* Named(TControl* Control, const char* Name) {
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

QLabel* MakeLabel(const char* Text, QWidget* Parent) {
    auto* Label = new QLabel(QString::fromUtf8(Text), Parent);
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
      Dest_Memo(Named(new TMemo(this), "Dest_Memo")),
      Label1(Named(MakeLabel("Code Block of Records Definetion :", this), "Label1")),
      Label2(Named(MakeLabel("INI Read/Write Code Block:", this), "Label2")),
      LoadFromIni_Rbtn(Named(new QRadioButton(QStringLiteral("Load From INI"), this), "LoadFromIni_Rbtn")),
      SaveToIni_RBtn(Named(new QRadioButton(QStringLiteral("Save To INI"), this), "SaveToIni_RBtn")),
      CodeGen_Btn(Named(new QPushButton(QStringLiteral("Generate Code"), this), "CodeGen_Btn")),
      Copy_Btn(Named(new QPushButton(QStringLiteral("Copy All"), this), "Copy_Btn")),
      Paste_Btn(Named(new QPushButton(QStringLiteral("Paste"), this), "Paste_Btn")),
      Example_Btn(Named(new QPushButton(QStringLiteral("Example"), this), "Example_Btn")),
      Credit_Lab(Named(MakeLabel(CreditText, this), "Credit_Lab")),
      CorrectedCode_Act(Named(new QAction(tr("Generate Corrected Code"), this), "CorrectedCode_Act")),
      Source_Colouring(new TPascalHighlighter(Source_Memo, TPascalHighlighter::hmDeclarations)),
      Dest_Colouring(new TPascalHighlighter(Dest_Memo, TPascalHighlighter::hmGeneratedCode)),
      Marks(Named(new TFindingMarks(Source_Memo, Dest_Memo, this), "Marks")) {
    setWindowTitle(QStringLiteral("Quorin (Save/Load Records to/From an Ini File)"));
    // Task bars that show a short name show this one.
    setWindowIconText(QStringLiteral("Quorin"));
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

    constexpr Qt::Edges LeftTop = Qt::LeftEdge | Qt::TopEdge;
    constexpr Qt::Edges RightTop = Qt::RightEdge | Qt::TopEdge;
    auto* Layout = new TAnchorLayout(ClientSize, this);
    Layout->AddAnchored(Label1, {21, 13, WidthShowingCaption(Label1, 190), 14}, LeftTop);
    Layout->AddAnchored(Example_Btn, RectShowingCaption(Example_Btn, {416, 7, 61, 22}), RightTop);
    Layout->AddAnchored(Paste_Btn, RectShowingCaption(Paste_Btn, {497, 7, 61, 22}), RightTop);
    Layout->AddAnchored(Source_Memo, {21, 33, 538, 182}, LeftTop | Qt::RightEdge);
    Layout->AddAnchored(
        LoadFromIni_Rbtn,
        {159, 241, WidthShowingCaption(LoadFromIni_Rbtn, 92), HeightShowingIndicator(LoadFromIni_Rbtn, 13)},
        LeftTop);
    Layout->AddAnchored(
        SaveToIni_RBtn,
        {361, 241, WidthShowingCaption(SaveToIni_RBtn, 85), HeightShowingIndicator(SaveToIni_RBtn, 13)},
        LeftTop);
    Layout->AddAnchored(CodeGen_Btn, {159, 267, 280, 39}, LeftTop);
    Layout->AddAnchored(Label2, {23, 330, WidthShowingCaption(Label2, 150), 14}, LeftTop);
    Layout->AddAnchored(Copy_Btn, RectShowingCaption(Copy_Btn, {497, 324, 61, 22}), RightTop);
    Layout->AddAnchored(Dest_Memo, {21, 350, 538, 219}, LeftTop | Qt::RightEdge | Qt::BottomEdge);
    Layout->AddAnchored(Credit_Lab, {20, 575, WidthShowingCaption(Credit_Lab, 251), 19},
                        Qt::LeftEdge | Qt::BottomEdge);

    setTabOrder(Source_Memo, Dest_Memo);
    setTabOrder(Dest_Memo, LoadFromIni_Rbtn);
    setTabOrder(LoadFromIni_Rbtn, SaveToIni_RBtn);
    setTabOrder(SaveToIni_RBtn, CodeGen_Btn);
    setTabOrder(CodeGen_Btn, Copy_Btn);
    setTabOrder(Copy_Btn, Paste_Btn);
    setTabOrder(Paste_Btn, Example_Btn);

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
        QMessageBox::critical(this, QApplication::applicationName(),
                              tr("There is not enough memory to generate the code for this input."));
    } catch (const std::exception& Error) {
        QMessageBox::critical(this, QApplication::applicationName(), QString::fromLocal8Bit(Error.what()));
    }
#ifdef __GLIBC__
    // The C library keeps what was freed on the way (the input's copies, the box's outgrown arrays)
    // for reuse; it goes back now, so that a later copy of the output does not come on top of it.
    malloc_trim(0);
#endif
}

bool TMain_Frm::FitsOutputBox(std::uint64_t CodeSize, const QString& TooLarge) {
    if (CodeSize <= OutputLimit) return true;
    QMessageBox::critical(this, QApplication::applicationName(),
                          TooLarge.arg(QLocale().formattedDataSize(static_cast<qint64>(CodeSize)),
                                       QLocale().formattedDataSize(static_cast<qint64>(OutputLimit))));
    return false;
}

void TMain_Frm::CodeGen_BtnClick() {
    Generating([this] {
        const bool LoadMode = LoadFromIni_Rbtn->isChecked();
        const std::string Source = MemoTextToCrLf(Source_Memo->TypedText());
        // A long record name is repeated in every statement, so a small input can ask for
        // gigabytes; the generator counts them first.
        const std::uint64_t CodeSize = quorin::GetParamCodeSize(Source, LoadMode);
        if (!FitsOutputBox(CodeSize, tr("The generated code would be %1, more than the %2 the output box can "
                                        "hold, so nothing was generated.")))
            return;
        // The checks first, while the generated code does not take memory yet.
        const std::vector<quorin::TFinding> Findings = quorin::CheckParamCode(Source, LoadMode);
        // The old output goes first; the new one comes into the box as it is made, and once more
        // into the text Copy All will share with the clipboard, which then needs no copy of its
        // own. A UTF-16 text has no more characters than its UTF-8 form has bytes.
        QString Typed;
        Typed.reserve(static_cast<qsizetype>(CodeSize));
        Dest_Memo->ShowTextInPieces(static_cast<qsizetype>(CodeSize), [&](const TMemo::TAppendText& Append) {
            GenerateMemoText(Source, LoadMode, [&](const QString& Piece) {
                Append(Piece);
                AppendAsTyped(Typed, Piece);
            });
        });
        ShownCode = std::move(Typed);
        Marks->Show(Findings);
    });
}

void TMain_Frm::CorrectedCode_ActClick() {
    Generating([this] {
        const std::string Code = quorin::GenerateCorrectedCode(MemoTextToCrLf(Source_Memo->TypedText()),
                                                               LoadFromIni_Rbtn->isChecked());
        if (!FitsOutputBox(Code.size(), tr("The corrected code would be %1, more than the %2 the output box "
                                           "can hold, so nothing was generated.")))
            return;
        const QString Text = CrLfToMemoText(Code);
        Dest_Memo->ShowTextInPieces(Text.size(), [&](const TMemo::TAppendText& Append) { Append(Text); });
        QString Typed;
        AppendAsTyped(Typed, Text);
        ShownCode = std::move(Typed);
        // The marks are about the generated code's statements, which the box no longer shows.
        Marks->Clear();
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
    Source_Memo->ReplaceAllUndoable(CrLfToMemoText(ExampleText));
}
