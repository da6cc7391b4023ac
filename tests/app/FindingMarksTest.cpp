// SPDX-License-Identifier: MIT
// The finding marks: underlines, tooltips, accessible descriptions and F8 in both text boxes.
#include "tests/app/WindowTestSupport.h"

using namespace windowtest;

class TFindingMarksTest : public TWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void init() { OpenWindow(); }
    void cleanup() { Window.reset(); }

    // An error and a warning at the same place, the warning given first: the error's red is drawn
    // over the warning's amber, and the tooltip lists both, the error first.
    void theMostSevereMarkIsOnTop() {
        PasteIntoSource(QStringLiteral("TR = record\n  Left, Top, Width, Height: Integer;\nend;\n"));
        Click("CodeGen_Btn");
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));
        ShowFindings(Marks,
                     {Finding(2, 3, quorin::svWarning, "Top gets no statement", 0),
                      Finding(2, 3, quorin::svError, "Left, Top: one statement that will not compile", 0)});
        const int OnLeft = Source()->document()->findBlockByNumber(1).position() + 2;
        const QStringList Messages = Marks->MessagesAt(Source(), OnLeft).split(QLatin1Char('\n'));
        QCOMPARE(Messages.size(), 2);
        QVERIFY2(Messages[0].startsWith(QLatin1String("error: ")) &&
                     Messages[1].startsWith(QLatin1String("warning: ")),
                 qPrintable(Messages.join(QLatin1Char('|'))));
        const QList<TUnderline> Drawn = Underlines(Source());
        QCOMPARE(Drawn.size(), 2);
        QCOMPARE(Drawn[0].Text, Drawn[1].Text);

        Window->setFocus(); // no caret in the picture
        const QRect Line = Source()->cursorRect(QTextCursor(Source()->document()->findBlockByNumber(1)));
        const QImage Shot = Source()
                                ->viewport()
                                ->grab(QRect(0, Line.top(), Source()->viewport()->width(), Line.height() + 6))
                                .toImage();
        const int Red = PixelsOfHue(Shot, Drawn[1].Colour), Amber = PixelsOfHue(Shot, Drawn[0].Colour);
        QVERIFY2(Red > 20 && Amber * 4 < Red,
                 qPrintable(QStringLiteral("red %1, amber %2").arg(Red).arg(Amber)));
    }

    // F8 and Shift+F8 move the caret from finding to finding, round the end of the text, and say what
    // is there in a tooltip and the accessible description; a finding far down is scrolled into view.
    void f8StepsThroughTheFindings() {
        QString Text = GoldenMemoText("example.pas");
        Text += QStringLiteral("\n").repeated(200) + QStringLiteral("   Far : Word;\n");
        PasteIntoSource(Text);
        Source()->setFocus();
        Source()->moveCursor(QTextCursor::Start);
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));
        ShowFindings(Marks, {Finding(4, 4, quorin::svError, "Left will not load", 0),
                             Finding(10, 13, quorin::svWarning, "Weight loses digits", 0),
                             Finding(10, 4, quorin::svNote, "Weight is a note", 0),
                             Finding(218, 4, quorin::svError, "Far is a Word", 0)});
        const auto Caret = [this] {
            const QTextCursor At = Source()->textCursor();
            return QStringLiteral("%1:%2").arg(At.blockNumber() + 1).arg(At.positionInBlock() + 1);
        };
        const struct {
            Qt::KeyboardModifiers Modifiers;
            const char* Expected;
            const char* Message;
        } Steps[] = {
            {Qt::NoModifier, "4:4", "Left will not load"},      {Qt::NoModifier, "10:4", "Weight is a note"},
            {Qt::NoModifier, "10:13", "Weight loses digits"},   {Qt::NoModifier, "218:4", "Far is a Word"},
            {Qt::NoModifier, "4:4", "Left will not load"},      {Qt::ShiftModifier, "218:4", "Far is a Word"},
            {Qt::ShiftModifier, "10:13", "Weight loses digits"}};
        for (const auto& Step : Steps) {
            QTest::keyClick(Source(), Qt::Key_F8, Step.Modifiers);
            QCOMPARE(Caret(), QLatin1String(Step.Expected));
            QVERIFY2(QToolTip::text().contains(QLatin1String(Step.Message)) &&
                         QToolTip::text().endsWith(TFindingMarks::KeysHint()),
                     qPrintable(QToolTip::text()));
            const QString Description = Source()->accessibleDescription();
            QVERIFY2(Description.startsWith(
                         QStringLiteral("Line %1, column ")
                             .arg(QString::fromLatin1(Step.Expected).section(QLatin1Char(':'), 0, 0))) &&
                         Description.section(QLatin1Char('\n'), 0, 0).contains(QLatin1String(Step.Message)),
                     qPrintable(Description));
            QVERIFY(Source()->viewport()->rect().contains(Source()->cursorRect()));
            QVERIFY2(MarkedLines(Source()).contains(Source()->textCursor().blockNumber()), Step.Expected);
        }
        QToolTip::hideText();
        QCOMPARE(Source()->toPlainText(), Text);

        // Only the box with the focus steps; one without findings stays put.
        Dest()->setFocus();
        QTest::keyClick(Dest(), Qt::Key_F8);
        QCOMPARE(Dest()->textCursor().position(), 0);
        QCOMPARE(Caret(), QStringLiteral("10:13"));
    }

    // Findings made here: the marking does not depend on what the checks find.
    void findingsAreMarkedWithoutChangingTheText() {
        Click("Example_Btn");
        Click("CodeGen_Btn");
        const QString Input = Source()->toPlainText(), Output = Dest()->toPlainText();
        const QStringList OutputLines = Output.split(QLatin1Char('\n'));
        const int Statement = static_cast<int>(
            OutputLines.indexOf(QStringLiteral("  UIParam.Left := Ini.ReadInteger('UIParam','Left',0);")));
        QVERIFY2(Statement >= 0, qPrintable(Output));
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));
        QVERIFY(Marks);

        ShowFindings(Marks, {Finding(4, 4, quorin::svError, "Left will not load", Statement + 1),
                             Finding(10, 13, quorin::svWarning, "Weight loses digits", 0),
                             Finding(11, 4, quorin::svNote, "Date cannot be told", 0)});
        QCoreApplication::processEvents(); // the colouring runs and must leave the marks

        const QList<TUnderline> InInput = Underlines(Source());
        QCOMPARE(InInput.size(), 3);
        QCOMPARE(InInput[0].Text, QStringLiteral("Left : Integer;"));
        QCOMPARE(InInput[0].Style, QTextCharFormat::WaveUnderline);
        QCOMPARE(InInput[1].Text, QStringLiteral("Single;// Weigh is single"));
        QCOMPARE(InInput[1].Style, QTextCharFormat::WaveUnderline);
        QVERIFY(InInput[0].Colour != InInput[1].Colour);
        QCOMPARE(InInput[2].Style, QTextCharFormat::DotLine);
        QVERIFY(Underlines(Dest()).isEmpty()); // the statement is below the part on screen
        QTextCursor ToStatement(Dest()->document()->findBlockByNumber(Statement));
        Dest()->setTextCursor(ToStatement);
        Dest()->ensureCursorVisible();
        const QList<TUnderline> InOutput = Underlines(Dest());
        QCOMPARE(InOutput.size(), 1);
        QCOMPARE(InOutput[0].Text, OutputLines[Statement].trimmed());
        QCOMPARE(Source()->toPlainText(), Input);
        QCOMPARE(Dest()->toPlainText(), Output);
        Click("Copy_Btn");
        QCOMPARE(QApplication::clipboard()->text(), Output);

        // Hovering a mark shows its message.
        const QTextBlock Line4 = Source()->document()->findBlockByNumber(3);
        QTextCursor OnLeft(Line4);
        OnLeft.setPosition(Line4.position() + 4);
        const QPoint At = Source()->cursorRect(OnLeft).center();
        QHelpEvent Hover(QEvent::ToolTip, At, Source()->viewport()->mapToGlobal(At));
        QApplication::sendEvent(Source()->viewport(), &Hover);
        QTRY_COMPARE(QToolTip::text(),
                     QStringLiteral("error: Left will not load\n") + TFindingMarks::KeysHint());
        QToolTip::hideText();

        // Screen readers get the list through the accessible description.
        const QString Description =
            QAccessible::queryAccessibleInterface(Source())->text(QAccessible::Description);
        QVERIFY2(Description.contains(QStringLiteral("Line 4, column 4: error: Left will not load")),
                 qPrintable(Description));
        QVERIFY(QAccessible::queryAccessibleInterface(Dest())
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("Line %1: error: Left will not load").arg(Statement + 1)));
    }

    void marksGoWhenEitherTextIsEdited_data() {
        QTest::addColumn<QString>("Edited");
        QTest::newRow("input") << QStringLiteral("Source_Memo");
        QTest::newRow("output") << QStringLiteral("Dest_Memo");
    }

    void marksGoWhenEitherTextIsEdited() {
        QFETCH(QString, Edited);
        Click("Example_Btn");
        Click("CodeGen_Btn");
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));
        ShowFindings(Marks, {Finding(4, 4, quorin::svError, "Left will not load", 5)});
        QVERIFY(!Source()->extraSelections().isEmpty() && !Dest()->extraSelections().isEmpty());

        QTest::keyClicks(Control<QPlainTextEdit>(Edited.toLatin1().constData()), "x");

        QVERIFY(Source()->extraSelections().isEmpty() && Dest()->extraSelections().isEmpty());
        QVERIFY(Source()->accessibleDescription().isEmpty() && Dest()->accessibleDescription().isEmpty());
    }

    // Tens of thousands of findings: only the lines on screen are underlined.
    void manyFindingsMarkOnlyWhatIsOnScreen() {
        constexpr int Lines = 50000;
        PasteIntoSource(QStringLiteral("  Field : Word;\n").repeated(Lines));
        std::vector<quorin::TFinding> Findings;
        for (int Line = 1; Line <= Lines; ++Line)
            Findings.push_back(Finding(Line, 3, quorin::svError, "Field is a Word", 0));
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));

        ShowFindings(Marks, Findings);

        const qsizetype OnScreen = Source()->extraSelections().size();
        QVERIFY(OnScreen > 0 && OnScreen < 100);
        QCOMPARE(Source()->extraSelections().last().cursor.blockNumber(),
                 Lines - 1); // the caret is at the end
        Source()->verticalScrollBar()->setValue(0);
        QCOMPARE(Source()->extraSelections().first().cursor.blockNumber(), 0);
        QVERIFY(Source()->extraSelections().size() < 100);
    }

    // The description counts the findings in words and lists the first ones.
    void descriptionCountsTheFindings_data() {
        QTest::addColumn<int>("Count");
        QTest::addColumn<QString>("Head");
        QTest::addColumn<QString>("Tail");
        const int Listed = static_cast<int>(quorin::form::ListedFindings);
        QTest::newRow("one") << 1 << QStringLiteral("1 finding:")
                             << QStringLiteral("Line 1, column 3: error: 1");
        QTest::newRow("two") << 2 << QStringLiteral("2 findings:")
                             << QStringLiteral("Line 2, column 3: error: 2");
        QTest::newRow("all listed") << Listed << QStringLiteral("%1 findings:").arg(Listed)
                                    << QStringLiteral("Line %1, column 3: error: %1").arg(Listed);
        QTest::newRow("one more") << Listed + 1 << QStringLiteral("%1 findings:").arg(Listed + 1)
                                  << QStringLiteral("and 1 more.");
        QTest::newRow("two more") << Listed + 2 << QStringLiteral("%1 findings:").arg(Listed + 2)
                                  << QStringLiteral("and 2 more.");
    }

    void descriptionCountsTheFindings() {
        QFETCH(int, Count);
        QFETCH(QString, Head);
        QFETCH(QString, Tail);
        PasteIntoSource(QStringLiteral("  Field : Word;\n").repeated(Count));
        std::vector<quorin::TFinding> Findings;
        for (int Line = 1; Line <= Count; ++Line)
            Findings.push_back(Finding(Line, 3, quorin::svError, std::to_string(Line).c_str(), 0));
        ShowFindings(Window->findChild<TFindingMarks*>(QStringLiteral("Marks")), Findings);

        const QStringList Description = Source()->accessibleDescription().split(QLatin1Char('\n'));
        QCOMPARE(Description.first(), Head);
        QCOMPARE(Description.last(), Tail);
        QCOMPARE(Description.size(), 1 + std::min(Count, static_cast<int>(quorin::form::ListedFindings)) +
                                         (Count > static_cast<int>(quorin::form::ListedFindings) ? 1 : 0));
    }

    // The corrected code's "Not handled" lines carry a note's mark, which F8 reaches; the status
    // line then shows the mark's message, readable where the pointer may hide a tooltip.
    void notHandledLinesAreMarkedAndReachedByF8() {
        PasteIntoSource(QStringLiteral("TA = record\n  P: Pointer;\n  N: Integer;\n  Q: ^Integer;\nend;\n"));
        QTest::keyClick(Source(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Source()->extraSelections().isEmpty());
        // Below the fold at first: F8 brings them into view.
        Dest()->setFocus();
        Dest()->moveCursor(QTextCursor::Start);
        QTest::keyClick(Dest(), Qt::Key_F8);
        QVERIFY(Dest()->textCursor().block().text().contains(QLatin1String("// Not handled: A.P")));
        const QList<TUnderline> Marked = Underlines(Dest());
        QVERIFY(!Marked.isEmpty());
        for (const TUnderline& Mark : Marked) {
            QVERIFY2(Mark.Text.startsWith(QLatin1String("// Not handled: A.")), qPrintable(Mark.Text));
            QCOMPARE(Mark.Style, QTextCharFormat::DotLine);
        }
        const QString Status = Control<QLabel>("Credit_Lab")->text();
        QVERIFY2(
            Status.startsWith(
                QStringLiteral("Line %1: note: not handled").arg(Dest()->textCursor().blockNumber() + 1)),
            qPrintable(Status));
        QTest::keyClick(Dest(), Qt::Key_F8);
        QVERIFY(Dest()->textCursor().block().text().contains(QLatin1String("// Not handled: A.Q")));
        QToolTip::hideText();
    }
};

QTEST_MAIN(TFindingMarksTest)
#include "FindingMarksTest.moc"
