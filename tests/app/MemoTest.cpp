// SPDX-License-Identifier: MIT
// The text box: text shown in pieces, and colouring and wrapping that follow the text's size.
#include "tests/app/WindowTestSupport.h"

using namespace windowtest;

class TMemoTest : public TWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void init() { OpenWindow(); }
    void cleanup() { Window.reset(); }

    // A text that fails partway through coming in is not shown in part, as if it were whole.
    void textCutShortByAnErrorLeavesTheBoxEmpty() {
        TMemo Memo;
        Memo.setPlainText(QStringLiteral("old output"));
        bool Thrown = false;
        try {
            Memo.ShowTextInPieces(1 << 20, [](const TMemo::TAppendText& Append) {
                Append(QStringLiteral("first piece\r\n"));
                throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            Thrown = true;
        }
        QVERIFY(Thrown);
        QVERIFY(Memo.toPlainText().isEmpty());
        // The old text is not lost: Ctrl+Z brings it back.
        Memo.undo();
        QCOMPARE(Memo.toPlainText(), QStringLiteral("old output"));
    }

    void colouringIsOffForLargeText() {
        const QString Large =
            QStringLiteral("record\n").repeated(qsizetype(quorin::form::ColouringLimit) / 7 + 1);
        PasteIntoSource(Large);
        QVERIFY(LineFormats(Source(), 0).isEmpty());
        QTest::keyClick(Source(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Source(), Qt::Key_Delete);
        QTest::keyClicks(Source(), "record");
        QTRY_VERIFY(!LineFormats(Source(), 0).isEmpty());
    }

    // A line past the long-line limit makes its box wrap anywhere (a line without a word boundary
    // would otherwise be laid out in time growing with the square of its length); the text still
    // wraps at the box's width, and once the long line is gone, words wrap whole again.
    void longLineWrapsAnywhere() {
        const QString Long =
            QStringLiteral("a,").repeated(static_cast<qsizetype>(quorin::form::LongLineLimit));
        QCOMPARE(Source()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        PasteIntoSource(QStringLiteral("TA = record\n  ") + Long + QStringLiteral("a: Integer;\nend;\n"));
        QCOMPARE(Source()->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(Source()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(Source()->document()->findBlockByNumber(1).layout()->lineCount() > 10);
        QCOMPARE(Dest()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        Click("CodeGen_Btn");
        QVERIFY(!Source()->extraSelections().isEmpty()); // the marks stay on
        QCOMPARE(Source()->wordWrapMode(), QTextOption::WrapAnywhere);
        Source()->undo();
        QVERIFY(Source()->toPlainText().isEmpty());
        QCOMPARE(Source()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
};

QTEST_MAIN(TMemoTest)
#include "MemoTest.moc"
