// Drives the real window: clicks, keys and the offscreen platform's clipboard.
#include "app/frmMain.h"
#include "app/AppStartup.h"
#include "app/MemoText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

namespace {

// How a control follows one dimension of the window when it grows.
enum class TFollow { Stays, Moves, Grows };

QByteArray GoldenBytes(const char* FileName) {
    QFile File(QStringLiteral(QUORIN_GOLDEN_DIR "/") + QLatin1String(FileName));
    if (!File.open(QIODevice::ReadOnly)) qFatal("cannot read golden file %s", FileName);
    return File.readAll();
}

// A golden CR LF file as a text box shows it: lines joined with LF.
QString GoldenMemoText(const char* FileName) {
    return QString::fromUtf8(GoldenBytes(FileName)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString Caption(const QWidget* Control) {
    if (auto* Label = qobject_cast<const QLabel*>(Control)) return Label->text();
    if (auto* Button = qobject_cast<const QAbstractButton*>(Control)) return Button->text();
    return qobject_cast<const QPlainTextEdit*>(Control)->toPlainText();
}

// The width a control's style leaves for its caption's text.
int CaptionRoom(const QWidget* Control) {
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

} // namespace

Q_DECLARE_METATYPE(TFollow)

class TMain_FrmTest : public QObject {
    Q_OBJECT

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

private slots:
    void initTestCase() { SetUpApplication(*qApp); }

    void init() {
        QApplication::clipboard()->clear();
        Window = ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
    }

    void cleanup() { Window.reset(); }

    void startsCentredAndEmptyWithLoadChecked() {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quorin"));
        QCOMPARE(Window->windowTitle(), QStringLiteral("Quorin (Save/Load Records to/From an Ini File)"));
        QVERIFY(!Window->windowIcon().isNull());
        QCOMPARE(Window->size(), QSize(580, 598));
        const QRect Screen = Window->screen()->availableGeometry();
        QVERIFY((Window->geometry().center() - Screen.center()).manhattanLength() <= 1);
        QCOMPARE(QFontInfo(Window->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(Window->font()).pixelSize(), 12);
        QVERIFY(Source()->toPlainText().isEmpty());
        QVERIFY(Dest()->toPlainText().isEmpty());
        QVERIFY(Control<QRadioButton>("LoadFromIni_Rbtn")->isChecked());
        QVERIFY(!Control<QRadioButton>("SaveToIni_RBtn")->isChecked());
    }

    void controlsAtStart_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QRect>("Rect");
        QTest::addColumn<TFollow>("Horizontal");
        QTest::addColumn<TFollow>("Vertical");
        // Rows: name, caption, left, top, width, height, then how the control follows a wider and a taller
        // window.
        const auto Row = [](const char* Name, const char* Text, QRect Rect, TFollow Horizontal,
                            TFollow Vertical) {
            QTest::newRow(Name) << QString::fromUtf8(Text) << Rect << Horizontal << Vertical;
        };
        using enum TFollow;
        Row("Label1", "Code Block of Records Definetion :", {21, 13, 190, 14}, Stays, Stays);
        Row("Example_Btn", "Example", {416, 7, 61, 22}, Moves, Stays);
        Row("Paste_Btn", "Paste", {497, 7, 61, 22}, Moves, Stays);
        Row("Source_Memo", "", {21, 33, 538, 182}, Grows, Stays);
        Row("LoadFromIni_Rbtn", "Load From INI", {159, 241, 92, 13}, Stays, Stays);
        Row("SaveToIni_RBtn", "Save To INI", {361, 241, 85, 13}, Stays, Stays);
        Row("CodeGen_Btn", "Generate Code", {159, 267, 280, 39}, Stays, Stays);
        Row("Label2", "INI Read/Write Code Block:", {23, 330, 150, 14}, Stays, Stays);
        Row("Copy_Btn", "Copy All", {497, 324, 61, 22}, Moves, Stays);
        Row("Dest_Memo", "", {21, 350, 538, 219}, Grows, Grows);
        Row("Credit_Lab", "Quorin: INI code for Object Pascal records", {20, 575, 251, 19}, Stays, Moves);
    }

    void controlsAtStart() {
        QFETCH(QString, Text);
        QFETCH(QRect, Rect);
        const QWidget* Control = this->Control<QWidget>(QTest::currentDataTag());
        QCOMPARE(Caption(Control), Text);
        // A radio button may be wider than drawn, to show its whole caption.
        if (qobject_cast<const QRadioButton*>(Control) && Control->width() > Rect.width())
            Rect.setWidth(Control->width());
        QCOMPARE(Control->geometry(), Rect);
    }

    void resizeMovesAnchoredControls_data() { controlsAtStart_data(); }

    void resizeMovesAnchoredControls() {
        QFETCH(TFollow, Horizontal);
        QFETCH(TFollow, Vertical);
        const QWidget* Control = this->Control<QWidget>(QTest::currentDataTag());
        QRect Expected = Control->geometry();
        constexpr int Wider = 100, Taller = 50;
        if (Horizontal == TFollow::Moves) Expected.translate(Wider, 0);
        if (Horizontal == TFollow::Grows) Expected.setWidth(Expected.width() + Wider);
        if (Vertical == TFollow::Moves) Expected.translate(0, Taller);
        if (Vertical == TFollow::Grows) Expected.setHeight(Expected.height() + Taller);
        Window->resize(Window->width() + Wider, Window->height() + Taller);
        QTRY_COMPARE(Control->geometry(), Expected);
    }

    void noCaptionIsClipped() {
        for (const QWidget* Control : Window->findChildren<QWidget*>()) {
            if (!qobject_cast<const QLabel*>(Control) && !qobject_cast<const QAbstractButton*>(Control))
                continue;
            const int TextWidth = Control->fontMetrics().horizontalAdvance(Caption(Control));
            QVERIFY2(TextWidth <= CaptionRoom(Control), qPrintable(Control->objectName()));
        }
    }

    void generateCode_data() {
        QTest::addColumn<bool>("UseExample");
        QTest::addColumn<bool>("SaveMode");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("example, load") << true << false << GoldenMemoText("example.load.txt");
        QTest::newRow("example, save") << true << true << GoldenMemoText("example.save.txt");
        QTest::newRow("empty input") << false << false
                                     << QStringLiteral(
                                            "{  --INI Lines--\n\n}\n\n"
                                            "//Note:You need modify the code to fit your need.\n"
                                            "procedure LoadParamFromFile(const AFileName:TFileName);\n"
                                            "var\n\nbegin \n  Ini := TIniFile.Create(AFileName);\n\n"
                                            "  Ini.Free;\nend;");
    }

    void generateCode() {
        QFETCH(bool, UseExample);
        QFETCH(bool, SaveMode);
        QFETCH(QString, Expected);
        const QString Clipboard = QStringLiteral("on the clipboard before");
        QApplication::clipboard()->setText(Clipboard);
        if (UseExample) Click("Example_Btn");
        if (SaveMode) Click("SaveToIni_RBtn");
        const QString Input = Source()->toPlainText();

        Click("CodeGen_Btn");

        QCOMPARE(Dest()->toPlainText(), Expected);
        QCOMPARE(Source()->toPlainText(), Input);
        QCOMPARE(Control<QRadioButton>("LoadFromIni_Rbtn")->isChecked(), !SaveMode);
        QCOMPARE(QApplication::clipboard()->text(), Clipboard);
    }

    void exampleReplacesOnlyTheInput() {
        QTest::keyClicks(Source(), "typed before");
        QTest::keyClicks(Dest(), "kept");
        Click("SaveToIni_RBtn");

        Click("Example_Btn");

        QCOMPARE(QByteArray::fromStdString(MemoTextToCrLf(Source()->toPlainText())),
                 GoldenBytes("example.pas"));
        QCOMPARE(Dest()->toPlainText(), QStringLiteral("kept"));
        QVERIFY(Control<QRadioButton>("SaveToIni_RBtn")->isChecked());
    }

    void pasteInsertsAtCaretReplacingSelection() {
        QApplication::clipboard()->setText(QStringLiteral("abc\n"));
        QTest::keyClicks(Source(), "Hello World");
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(Source(), Qt::Key_Left, Qt::ShiftModifier);

        Click("Paste_Btn");
        Click("Paste_Btn");

        QCOMPARE(Source()->toPlainText(), QStringLiteral("Hello abc\nabc\n"));
    }

    void copyAllCopiesWholeOutputAfterPartialSelection() {
        Click("Example_Btn");
        Click("CodeGen_Btn");
        QTextCursor Part = Dest()->textCursor();
        Part.setPosition(5);
        Part.setPosition(40, QTextCursor::KeepAnchor);
        Dest()->setTextCursor(Part);

        Click("Copy_Btn");

        QCOMPARE(QApplication::clipboard()->text(), Dest()->toPlainText());
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
        const QTextCursor Selection = Dest()->textCursor();
        QCOMPARE(Selection.selectionStart(), 0);
        QCOMPARE(Selection.selectionEnd(), Dest()->document()->characterCount() - 1);
    }

    void generatingAgainDiscardsOutputEdits() {
        Click("Example_Btn");
        Click("CodeGen_Btn");
        const QString Generated = Dest()->toPlainText();
        QTest::keyClicks(Dest(), "edited");
        QVERIFY(Dest()->toPlainText() != Generated);

        Click("CodeGen_Btn");

        QCOMPARE(Dest()->toPlainText(), Generated);
    }

    void tabOrderFollowsTheLayout() {
        QStringList Chain;
        for (QWidget* Next = Source()->nextInFocusChain(); Next != Source(); Next = Next->nextInFocusChain())
            if (Next->focusPolicy() & Qt::TabFocus) Chain << Next->objectName();
        QCOMPARE(Chain, QStringList({"Dest_Memo", "LoadFromIni_Rbtn", "SaveToIni_RBtn", "CodeGen_Btn",
                                     "Copy_Btn", "Paste_Btn", "Example_Btn"}));

        // The Tab key enters the radio group at its checked button; the arrow keys move within the group.
        QCOMPARE(QApplication::focusWidget(), Source());
        QStringList Visited;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(Visited, QStringList({"Dest_Memo", "LoadFromIni_Rbtn", "CodeGen_Btn", "Copy_Btn",
                                       "Paste_Btn", "Example_Btn", "Source_Memo"}));
        QVERIFY(Source()->toPlainText().isEmpty());
        QVERIFY(Dest()->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TMain_FrmTest)
#include "frmMainTest.moc"
