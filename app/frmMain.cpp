#include "app/frmMain.h"

#include "app/AnchorLayout.h"
#include "app/MemoText.h"
#include "app/WindowFont.h"
#include "codegen/Quorin.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocumentFragment>
#include <algorithm>
#include <exception>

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

// A radio button grows to the right rather than clip its caption: Qt's radio indicator and gap
// are wider than the layout assumes, so "Load From INI" needs a few pixels more than its 92.
int WidthShowingCaption(const QRadioButton* Radio, int DesignWidth) {
    QStyleOptionButton Option;
    Option.initFrom(Radio);
    const int CaptionLeft =
        Radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Radio).left() -
        Option.rect.left();
    return std::max(DesignWidth, CaptionLeft + Radio->fontMetrics().horizontalAdvance(Radio->text()));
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
    : QWidget(Parent), Source_Memo(Named(new QPlainTextEdit(this), "Source_Memo")),
      Dest_Memo(Named(new QPlainTextEdit(this), "Dest_Memo")),
      Label1(Named(MakeLabel("Code Block of Records Definetion :", this), "Label1")),
      Label2(Named(MakeLabel("INI Read/Write Code Block:", this), "Label2")),
      LoadFromIni_Rbtn(Named(new QRadioButton(QStringLiteral("Load From INI"), this), "LoadFromIni_Rbtn")),
      SaveToIni_RBtn(Named(new QRadioButton(QStringLiteral("Save To INI"), this), "SaveToIni_RBtn")),
      CodeGen_Btn(Named(new QPushButton(QStringLiteral("Generate Code"), this), "CodeGen_Btn")),
      Copy_Btn(Named(new QPushButton(QStringLiteral("Copy All"), this), "Copy_Btn")),
      Paste_Btn(Named(new QPushButton(QStringLiteral("Paste"), this), "Paste_Btn")),
      Example_Btn(Named(new QPushButton(QStringLiteral("Example"), this), "Example_Btn")),
      Credit_Lab(Named(MakeLabel(CreditText, this), "Credit_Lab")) {
    setWindowTitle(QStringLiteral("Quorin (Save/Load Records to/From an Ini File)"));
    setFont(WindowFont());
    QPalette ButtonFace = palette();
    ButtonFace.setColor(QPalette::Window, ButtonFace.color(QPalette::Button));
    setPalette(ButtonFace);

    SetUpMemo(Source_Memo);
    SetUpMemo(Dest_Memo);
    LoadFromIni_Rbtn->setChecked(true);

    constexpr Qt::Edges LeftTop = Qt::LeftEdge | Qt::TopEdge;
    constexpr Qt::Edges RightTop = Qt::RightEdge | Qt::TopEdge;
    auto* Layout = new TAnchorLayout(ClientSize, this);
    Layout->AddAnchored(Label1, {21, 13, 190, 14}, LeftTop);
    Layout->AddAnchored(Example_Btn, {416, 7, 61, 22}, RightTop);
    Layout->AddAnchored(Paste_Btn, {497, 7, 61, 22}, RightTop);
    Layout->AddAnchored(Source_Memo, {21, 33, 538, 182}, LeftTop | Qt::RightEdge);
    Layout->AddAnchored(LoadFromIni_Rbtn, {159, 241, WidthShowingCaption(LoadFromIni_Rbtn, 92), 13}, LeftTop);
    Layout->AddAnchored(SaveToIni_RBtn, {361, 241, WidthShowingCaption(SaveToIni_RBtn, 85), 13}, LeftTop);
    Layout->AddAnchored(CodeGen_Btn, {159, 267, 280, 39}, LeftTop);
    Layout->AddAnchored(Label2, {23, 330, 150, 14}, LeftTop);
    Layout->AddAnchored(Copy_Btn, {497, 324, 61, 22}, RightTop);
    Layout->AddAnchored(Dest_Memo, {21, 350, 538, 219}, LeftTop | Qt::RightEdge | Qt::BottomEdge);
    Layout->AddAnchored(Credit_Lab, {20, 575, 251, 19}, Qt::LeftEdge | Qt::BottomEdge);

    setTabOrder(Source_Memo, Dest_Memo);
    setTabOrder(Dest_Memo, LoadFromIni_Rbtn);
    setTabOrder(LoadFromIni_Rbtn, SaveToIni_RBtn);
    setTabOrder(SaveToIni_RBtn, CodeGen_Btn);
    setTabOrder(CodeGen_Btn, Copy_Btn);
    setTabOrder(Copy_Btn, Paste_Btn);
    setTabOrder(Paste_Btn, Example_Btn);

    connect(CodeGen_Btn, &QPushButton::clicked, this, &TMain_Frm::CodeGen_BtnClick);
    connect(Copy_Btn, &QPushButton::clicked, this, &TMain_Frm::Copy_BtnClick);
    connect(Paste_Btn, &QPushButton::clicked, this, &TMain_Frm::Paste_BtnClick);
    connect(Example_Btn, &QPushButton::clicked, this, &TMain_Frm::Example_BtnClick);

    resize(ClientSize);
}

void TMain_Frm::CodeGen_BtnClick() {
    const bool LoadMode = LoadFromIni_Rbtn->isChecked();
    // An exception must not cross Qt's event loop; report it and leave both boxes as they are.
    try {
        const std::string Code =
            quorin::GenerateParamCode(MemoTextToCrLf(Source_Memo->toPlainText()), LoadMode);
        Dest_Memo->setPlainText(CrLfToMemoText(Code));
    } catch (const std::exception& Error) {
        QMessageBox::critical(this, QApplication::applicationName(), QString::fromLocal8Bit(Error.what()));
    }
}

void TMain_Frm::Copy_BtnClick() {
    Dest_Memo->selectAll();
    // QPlainTextEdit::copy() would offer HTML too; the clipboard gets plain text only.
    QApplication::clipboard()->setText(Dest_Memo->textCursor().selection().toPlainText());
}

void TMain_Frm::Paste_BtnClick() {
    Source_Memo->paste();
}

void TMain_Frm::Example_BtnClick() {
    Source_Memo->setPlainText(CrLfToMemoText(ExampleText));
}
