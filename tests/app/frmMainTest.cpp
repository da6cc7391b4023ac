// SPDX-License-Identifier: MIT
// The window: its form, buttons and keys, the clipboard, the status line, scaling and assistive technology.
#include "tests/app/WindowTestSupport.h"

using namespace windowtest;

namespace {

// Every accessibility event, as a screen reader's bridge would get it.
struct TTextEvent {
    // The replay in the last step of the accessibility test uses this pointer as a key, so that
    // each box gets its own rebuilt text.
    QObject* Object;
    QAccessible::Event Type;
    // An offset into the box's text as it was at the moment of the event, so it means something
    // only when the events are applied in the order they came.
    int Position;
    // What was inserted or removed; for an update, the removed text followed by the inserted one.
    QString Text;
};
// Global because Qt's update handler is a plain function pointer that carries no data of its own.
// The test that uses it clears it first.
QList<TTextEvent> TextEvents;
// Has the signature that QAccessible::installUpdateHandler asks for. The event's type decides
// which subclass it is cast to, so the check must come before each cast. Events of other types,
// such as focus changes, are dropped.
void CaptureTextEvents(QAccessibleEvent* Event) {
    if (Event->type() == QAccessible::TextInserted) {
        const auto* Insert = static_cast<QAccessibleTextInsertEvent*>(Event);
        TextEvents.append({Event->object(), Event->type(), Insert->changePosition(), Insert->textInserted()});
    } else if (Event->type() == QAccessible::TextRemoved) {
        const auto* Remove = static_cast<QAccessibleTextRemoveEvent*>(Event);
        TextEvents.append({Event->object(), Event->type(), Remove->changePosition(), Remove->textRemoved()});
    } else if (Event->type() == QAccessible::TextUpdated) {
        const auto* Update = static_cast<QAccessibleTextUpdateEvent*>(Event);
        // Both halves are kept, so the check of the longest event counts them together. The replay
        // applies only insertions and removals.
        TextEvents.append({Event->object(), Event->type(), Update->changePosition(),
                           Update->textRemoved() + Update->textInserted()});
    }
}

} // namespace

// Qt Test runs each private slot as a test, except the specially named ones, and calls init and
// cleanup around every test and every data row. A slot ending in _data fills the rows for the slot
// of the same name without the ending. Some tests also serve others as helpers: a failed QVERIFY
// in them returns only from the helper, while the test still counts as failed.
class TMain_FrmTest : public TWindowFixture {
    Q_OBJECT

private slots:
    // Runs once, before the first test, on the application object that QTEST_MAIN makes. What it
    // sets is shared by all tests, so a test that changes application-wide state has to put it
    // back.
    void initTestCase() { SetUpApplication(*qApp); }
    // OpenWindow clears the clipboard before it makes the window, so no test sees text that the
    // one before it copied. If the window does not become active, the failure here keeps the test
    // itself from running.
    void init() { OpenWindow(); }
    // Runs after a failed test too. With the window go its texts, undo history, marks and layout
    // direction, so that every data row starts from the same state.
    void cleanup() { Window.reset(); }

    void startsCentredAndEmptyWithLoadChecked() {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quorin"));
        QCOMPARE(Window->windowTitle(), QStringLiteral("Quorin (Save/Load Records to/From an Ini File)"));
        QVERIFY(!Window->windowIcon().isNull());
        QCOMPARE(Window->windowIconText(), QStringLiteral("Quorin"));
        QCOMPARE(Window->size(), QSize(580, 598));
        const QRect Screen = Window->screen()->availableGeometry();
        // QRect::center rounds to whole pixels, so an odd and an even size can differ by one. The
        // Manhattan length adds both axes: being off by (1, 0) passes, by (1, 1) does not.
        QVERIFY((Window->geometry().center() - Screen.center()).manhattanLength() <= 1);
        // Tahoma when installed, else the first narrow face the window asks for that is there.
        const QStringList Families = Window->font().families();
        // The families are in order of preference, so the first one the font database has must be
        // the one in use. If none is installed the family is not checked.
        const auto Installed = std::find_if(Families.begin(), Families.end(), [](const QString& Family) {
            return QFontDatabase::hasFamily(Family);
        });
        if (Installed != Families.end()) QCOMPARE(QFontInfo(Window->font()).family(), *Installed);
        // QFontInfo tells the font that is really used, while the QFont itself only tells what was
        // asked for. The size is in pixels, so it does not depend on the screen's resolution.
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
            // The row's name is the control's object name. The tests that share these rows read it
            // back with currentDataTag to find the control, so it must match exactly.
            QTest::newRow(Name) << QString::fromUtf8(Text) << Rect << Horizontal << Vertical;
        };
        // Rows of the form's table; an edge anchored right or bottom moves, or grows the control
        // when the opposite edge is anchored too.
        for (const quorin::form::TControlRow& Control : quorin::form::FormControls()) {
            // Near is the left or top anchor, Far the right or bottom one. Right alone gives
            // Moves, left and right together give Grows, and left alone or no anchor at all gives
            // Stays.
            const auto Follow = [&](unsigned Near, unsigned Far) {
                if (!(Control.Anchors & Far)) return TFollow::Stays;
                return Control.Anchors & Near ? TFollow::Grows : TFollow::Moves;
            };
            const quorin::form::TRect& R = Control.Rect;
            // Name and caption are read as C strings here, so the table's texts must end in a null
            // character.
            Row(Control.Name.data(), Control.Caption.data(), {R.Left, R.Top, R.Width, R.Height},
                Follow(quorin::form::akLeft, quorin::form::akRight),
                Follow(quorin::form::akTop, quorin::form::akBottom));
        }
    }

    // Compares the control with its row in the form's table. The allowances below change the
    // expected rectangle, and only where the control is larger than drawn; one that is smaller or
    // out of place fails.
    void controlsAtStart() {
        QFETCH(QString, Text);
        QFETCH(QRect, Rect);
        // The local variable hides the fixture's function template of the same name, so the call
        // needs this->.
        const QWidget* Control = this->Control<QWidget>(QTest::currentDataTag());
        QCOMPARE(Caption(Control), Text);
        // A radio button may be taller than drawn, to show its whole indicator.
        if (qobject_cast<const QRadioButton*>(Control) && Control->height() > Rect.height())
            Rect.setHeight(Control->height());
        // A radio button or a label may be wider than drawn, to show its whole caption; a push
        // button then keeps its right edge.
        if (Control->width() > Rect.width() && !qobject_cast<const QPlainTextEdit*>(Control)) {
            // Drawn at x 100 and 75 wide, a button that is really 85 wide is expected at 100 + 75
            // - 85 = 90, so its right edge stays where it was drawn. Other controls keep their
            // left edge and extend to the right.
            if (qobject_cast<const QPushButton*>(Control))
                Rect.setLeft(Rect.x() + Rect.width() - Control->width());
            else
                Rect.setWidth(Control->width());
        }
        QCOMPARE(Control->geometry(), Rect);
    }

    // Uses the same rows, of which this test fetches only the two columns that say how the control
    // follows the window.
    void resizeMovesAnchoredControls_data() { controlsAtStart_data(); }

    void resizeMovesAnchoredControls() {
        QFETCH(TFollow, Horizontal);
        QFETCH(TFollow, Vertical);
        const QWidget* Control = this->Control<QWidget>(QTest::currentDataTag());
        // Starts from the control's real geometry and not the table's, so that a control widened
        // for its caption needs no allowance here.
        QRect Expected = Control->geometry();
        constexpr int Wider = 100, Taller = 50;
        // The two dimensions are independent: a control can move with the width and grow with the
        // height.
        if (Horizontal == TFollow::Moves) Expected.translate(Wider, 0);
        if (Horizontal == TFollow::Grows) Expected.setWidth(Expected.width() + Wider);
        if (Vertical == TFollow::Moves) Expected.translate(0, Taller);
        if (Vertical == TFollow::Grows) Expected.setHeight(Expected.height() + Taller);
        Window->resize(Window->width() + Wider, Window->height() + Taller);
        // The layout may follow the resize only once events have been processed, so the comparison
        // is repeated until it holds or times out.
        QTRY_COMPARE(Control->geometry(), Expected);
    }

    // Also called by the tests that shrink or mirror the window, to check the captions in that
    // state.
    void noCaptionIsClipped() {
        for (const QWidget* Control : Window->findChildren<QWidget*>()) {
            // CaptionRoom takes whatever is not a button to be a label, so other widgets, such as
            // the text boxes, must not get that far.
            if (!qobject_cast<const QLabel*>(Control) && !qobject_cast<const QAbstractButton*>(Control))
                continue;
            // Measured with the control's own font, since the window's font can differ from it.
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
        // Without declarations only the fixed frame of the procedure is left, with an empty INI
        // part and an empty var section. The blank after "begin" belongs to the expected text.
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
        // A known text on the clipboard shows at the end that generating does not copy anything by
        // itself.
        const QString Clipboard = QStringLiteral("on the clipboard before");
        QApplication::clipboard()->setText(Clipboard);
        if (UseExample) Click("Example_Btn");
        // Load is chosen when the window opens, so only the save rows need a click.
        if (SaveMode) Click("SaveToIni_RBtn");
        // Read after the example has been loaded, because this is the input that generating must
        // leave as it is.
        const QString Input = Source()->toPlainText();

        Click("CodeGen_Btn");

        QCOMPARE(Dest()->toPlainText(), Expected);
        QCOMPARE(Source()->toPlainText(), Input);
        // The load button's state shows the mode for both kinds of row, as exactly one of the two
        // radio buttons is checked.
        QCOMPARE(Control<QRadioButton>("LoadFromIni_Rbtn")->isChecked(), !SaveMode);
        QCOMPARE(QApplication::clipboard()->text(), Clipboard);
    }

    // A large output comes into the box in many pieces, decoded as it is made: the box still holds
    // the generator's bytes exactly, and its scroll bar is shown as needed again afterwards.
    void largeOutputIsTheGeneratorsText() {
        QString Declarations = QStringLiteral("TSize = record\n");
        // In UTF-8 the umlaut and the sharp s take two bytes each, the euro sign three and the
        // emoji four. With 8000 such names, a piece that ended inside a character and was decoded
        // on its own would show up as a wrong character.
        for (int i = 0; i < 8000; ++i)
            Declarations += QStringLiteral("  Gr\u00f6\u00dfe%1\u20ac\U0001F600 : Integer;\n").arg(i);
        Declarations += QStringLiteral("end;\n");
        PasteIntoSource(Declarations);

        Click("CodeGen_Btn");

        // The generator is called directly with the text that was pasted, converted to CR LF, so
        // that the comparison has nothing of the window in it.
        const std::string Expected =
            quorin::GenerateParamCode(MemoTextToCrLf(Declarations), /*LoadMode=*/true);
        // 1 << 19 is 524288 bytes, about 66 for each of the 8000 fields. The check makes sure that
        // the output is large enough for the test to mean something.
        QVERIFY(Expected.size() > 1u << 19);
        // The box holds LF line ends and the generator writes CR LF, so the box's text is
        // converted before the bytes are compared.
        QCOMPARE(QByteArray::fromStdString(MemoTextToCrLf(Dest()->toPlainText())),
                 QByteArray::fromStdString(Expected));
        // A policy left at always off would hide the scroll bar of this and every later output.
        QCOMPARE(Dest()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(Dest()->verticalScrollBar()->isVisible());
    }

    // Each part of the window that Example could touch is first given a state other than its
    // start: both boxes hold typed text and the save mode is chosen. Only the input may change.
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

    // Shift+Left five times selects "World". The first paste replaces it, giving "Hello abc" and a
    // line break with the caret after it, and the second paste inserts at that caret.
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
        // Moving the cursor to 5 and then to 40 with the anchor kept selects 35 characters, so a
        // copy of just the selection would differ from the whole text.
        Part.setPosition(5);
        Part.setPosition(40, QTextCursor::KeepAnchor);
        Dest()->setTextCursor(Part);

        Click("Copy_Btn");

        QCOMPARE(QApplication::clipboard()->text(), Dest()->toPlainText());
        // Only plain text may be on the clipboard, or another program could paste the syntax
        // colours along with the code.
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
        const QTextCursor Selection = Dest()->textCursor();
        QCOMPARE(Selection.selectionStart(), 0);
        // characterCount includes the paragraph separator that ends every document. The last
        // position a cursor can have is therefore one less.
        QCOMPARE(Selection.selectionEnd(), Dest()->document()->characterCount() - 1);
    }

    // Copy All copies the box as it stands, also once it has been changed after Generate Code.
    void copyAllCopiesTheOutputAsItStands_data() {
        QTest::addColumn<QString>("Edit");
        // An empty string stands for no edit at all; the other rows all begin by typing.
        QTest::newRow("as generated") << QString();
        QTest::newRow("typed into") << QStringLiteral("typed");
        QTest::newRow("typed into, then undone") << QStringLiteral("undone");
        QTest::newRow("emptied") << QStringLiteral("emptied");
    }

    void copyAllCopiesTheOutputAsItStands() {
        QFETCH(QString, Edit);
        Click("Example_Btn");
        Click("CodeGen_Btn");
        // Every edited row types the word first. The next two lines then undo it or empty the box.
        if (!Edit.isEmpty()) QTest::keyClicks(Dest(), "typed");
        if (Edit == QLatin1String("undone")) QTest::keyClick(Dest(), Qt::Key_Z, Qt::ControlModifier);
        if (Edit == QLatin1String("emptied")) Dest()->clear();

        Click("Copy_Btn");

        QCOMPARE(QApplication::clipboard()->text(), Dest()->toPlainText());
        // Makes sure that each row reached the state its name promises: the typed word is still
        // there in one row only, and gone after the undo and after clear.
        QCOMPARE(Dest()->toPlainText().contains(QLatin1String("typed")), Edit == QLatin1String("typed"));
    }

    void generatingAgainDiscardsOutputEdits() {
        Click("Example_Btn");
        Click("CodeGen_Btn");
        const QString Generated = Dest()->toPlainText();
        QTest::keyClicks(Dest(), "edited");
        // Without this check the test would also pass if the keys had never reached the box.
        QVERIFY(Dest()->toPlainText() != Generated);

        Click("CodeGen_Btn");

        QCOMPARE(Dest()->toPlainText(), Generated);
    }

    // Checks the order twice: as the focus chain stores it, with both radio buttons, and as the
    // Tab key walks it, where the group counts as one stop.
    void tabOrderFollowsTheLayout() {
        QStringList Chain;
        // The chain is a ring through all the window's widgets, so the walk ends when it is back
        // at the input box. Widgets that Tab does not stop at are left out.
        for (QWidget* Next = Source()->nextInFocusChain(); Next != Source(); Next = Next->nextInFocusChain())
            if (Next->focusPolicy() & Qt::TabFocus) Chain << Next->objectName();
        QCOMPARE(Chain, QStringList({"Dest_Memo", "LoadFromIni_Rbtn", "SaveToIni_RBtn", "CodeGen_Btn",
                                     "Copy_Btn", "Paste_Btn", "Example_Btn"}));

        // The Tab key enters the radio group at its checked button; the arrow keys move within the group.
        QCOMPARE(QApplication::focusWidget(), Source());
        QStringList Visited;
        // Six presses reach the other stops and the seventh has to come back to the input box.
        for (int i = 0; i < 7; ++i) {
            // The key goes to whichever widget has the focus now, since each press moves it on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(Visited, QStringList({"Dest_Memo", "LoadFromIni_Rbtn", "CodeGen_Btn", "Copy_Btn",
                                       "Paste_Btn", "Example_Btn", "Source_Memo"}));
        // Tab has to move the focus in both boxes and not be typed as a character, so both must
        // still be empty.
        QVERIFY(Source()->toPlainText().isEmpty());
        QVERIFY(Dest()->toPlainText().isEmpty());
    }

    // With nothing to paste (no owner of the X clipboard or primary selection: Qt sees data without
    // any format; offscreen, the same data is put there), every way of pasting does nothing.
    void pasteWithNothingToPasteDoesNothing_data() {
        QTest::addColumn<QString>("Memo");
        QTest::addColumn<QString>("How");
        for (const char* Memo : {"Source_Memo", "Dest_Memo"})
            for (const char* How : {"button", "Ctrl+V", "Shift+Insert", "middle click"}) {
                // The Paste button puts text into the input box, so there is no such row for the
                // output box. That leaves seven rows.
                if (QByteArray(How) == "button" && QByteArray(Memo) == "Dest_Memo") continue;
                QTest::addRow("%s, %s", Memo, How) << QString::fromLatin1(Memo) << QString::fromLatin1(How);
            }
    }

    void pasteWithNothingToPasteDoesNothing() {
        QFETCH(QString, Memo);
        QFETCH(QString, How);
        QClipboard* Clipboard = QApplication::clipboard();
        const bool MiddleClick = How == QLatin1String("middle click");
        if (MiddleClick && !Clipboard->supportsSelection()) QSKIP("no primary selection on this platform");
        auto* Box = Control<QPlainTextEdit>(Memo.toLatin1().constData());
        QTest::keyClicks(Box, "typed");
        // The middle button pastes the primary selection; the other ways use the ordinary
        // clipboard.
        const QClipboard::Mode Mode = MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            Clipboard->clear(Mode);
            // Ownership is given up through the X server, so the test waits until it is really
            // gone. Otherwise the paste could still meet data of this program.
            QTRY_VERIFY(!(MiddleClick ? Clipboard->ownsSelection() : Clipboard->ownsClipboard()));
        } else {
            // The clipboard takes ownership of the new object, so it is not deleted here.
            Clipboard->setMimeData(new QMimeData, Mode);
        }
        // Makes sure that there is truly nothing to paste, in either form Qt may report it: no
        // data object, or one without formats.
        QVERIFY(Clipboard->mimeData(Mode) == nullptr || Clipboard->mimeData(Mode)->formats().isEmpty());

        if (How == QLatin1String("button")) Click("Paste_Btn");
        if (How == QLatin1String("Ctrl+V")) QTest::keyClick(Box, Qt::Key_V, Qt::ControlModifier);
        if (How == QLatin1String("Shift+Insert")) QTest::keyClick(Box, Qt::Key_Insert, Qt::ShiftModifier);
        // The mouse event goes to the viewport, the child widget that covers the text area and
        // gets the box's mouse events.
        if (MiddleClick) QTest::mouseClick(Box->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
        // Gives a paste that comes only with later events the chance to show before the text is
        // compared.
        QCoreApplication::processEvents();

        QCOMPARE(Box->toPlainText(), QStringLiteral("typed"));
    }

    // A single Ctrl+Z has to bring the typed text back, which works only if Example replaces the
    // input as one edit and not as a removal followed by an insertion.
    void exampleCanBeUndone() {
        QTest::keyClicks(Source(), "typed before");
        Click("Example_Btn");
        QCOMPARE(QByteArray::fromStdString(MemoTextToCrLf(Source()->toPlainText())),
                 GoldenBytes("example.pas"));

        QTest::keyClick(Source(), Qt::Key_Z, Qt::ControlModifier);

        QCOMPARE(Source()->toPlainText(), QStringLiteral("typed before"));
    }

    // The generator sees the characters as pasted (no-break spaces, line separators, any script),
    // so the window's output is the filter's output for the same bytes, and Copy All copies it.
    void textAsTypedGivesTheFiltersOutput_data() {
        QTest::addColumn<QString>("Pasted");
        QTest::addColumn<bool>("SaveMode");
        // A no-break space inside a name and one before a colon, a line separator, Latin and
        // Cyrillic letters, a carriage return alone and one before a line feed: characters that a
        // text box or the clipboard might normalise on the way to the generator.
        const QString Declarations =
            QString::fromUtf8("TR = record\n"
                              "  Left\u00a0Pos : Integer;\n"
                              "  Two\u2028Lines : string;\n"
                              "  Gr\u00f6\u00dfe : Double; \u0428\u0438\u0440\u0438\u043d\u0430 : Boolean;\n"
                              "  Cr\rLf\r\nEnd\u00a0: TDate;\n"
                              "end;\n");
        QTest::newRow("load") << Declarations << false;
        QTest::newRow("save") << Declarations << true;
    }

    // Runs the command line program on the pasted bytes first, then takes the same text through
    // the window and the clipboard. The two results must agree byte for byte.
    void textAsTypedGivesTheFiltersOutput() {
        QFETCH(QString, Pasted);
        QFETCH(bool, SaveMode);
        QProcess Filter;
        Filter.start(QStringLiteral(QUORIN_GEN_PATH),
                     {SaveMode ? QStringLiteral("--save") : QStringLiteral("--load")});
        Filter.write(Pasted.toUtf8());
        // Closing the channel tells the filter that its input has ended, without which a program
        // that reads to the end would wait on.
        Filter.closeWriteChannel();
        QVERIFY(Filter.waitForFinished());
        const QByteArray Expected = Filter.readAllStandardOutput();
        // The bytes are the no-break space and the line separator in UTF-8. Finding them in the
        // expected output shows that the filter kept them, so the comparison at the end really
        // covers them.
        QVERIFY(Expected.contains("Left\xc2\xa0Pos") && Expected.contains("Two\xe2\x80\xa8Lines"));

        PasteIntoSource(Pasted);
        if (SaveMode) Click("SaveToIni_RBtn");
        Click("CodeGen_Btn");
        Click("Copy_Btn");

        // The clipboard holds LF line ends, while the filter's output is compared with CR LF.
        QCOMPARE(QByteArray::fromStdString(MemoTextToCrLf(QApplication::clipboard()->text())), Expected);
    }

    // A long record name without a leading T is repeated whole in every statement.
    void tooLargeOutputIsRefusedWithItsSize() {
        // With 2000 characters in each of 20000 statements the output comes to at least 40 million
        // bytes, from an input of only about 350 thousand.
        const std::string Name(2000, 'X');
        std::string Declarations = Name + " = record\r\n";
        for (int Field = 0; Field < 20000; ++Field)
            Declarations.append("F").append(std::to_string(Field)).append(": Integer;\r\n");
        const std::uint64_t Size = quorin::GetParamCodeSize(Declarations, true);
        // Makes sure that the input really goes over the limit. If the limit is raised past this
        // size, the test stops here and not at a missing message.
        QVERIFY(Size > quorin::form::OutputLimit);
        PasteIntoSource(QString::fromStdString(Declarations));
        QTest::keyClicks(Dest(), "kept");
        const QString Input = Source()->toPlainText();

        // The message box runs its own event loop inside the click, so it has to be read and
        // closed by a timer that was started before. ClickForMessage does this and gives an empty
        // text if no box came.
        const QString Message = ClickForMessage("CodeGen_Btn");

        // The size is formatted with the same function as the expected text, so the test does not
        // depend on the wording of units or digits.
        QVERIFY2(Message.contains(QString::fromStdString(quorin::form::DataSizeText(Size))),
                 qPrintable(Message));
        // A refusal must leave the earlier output in place, and not an empty or half filled box.
        QCOMPARE(Dest()->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(Source()->toPlainText(), Input);
    }

    void minimumSizeKeepsControlsApartAndWhole() {
        // Asks for less than the window allows, so that it stops at its own minimum size.
        Window->resize(1, 1);
        QTRY_COMPARE(Window->size(), Window->minimumSize());
        QVERIFY(Window->width() > 400 && Window->height() > 400);
        // Runs the checks of two other tests at this size, where the controls are closest
        // together.
        noControlIsClipped();
        noCaptionIsClipped();
    }

    // The frame is centred in the free area and as large as fits, whatever the scale makes of it.
    void placedClientArea_data() {
        QTest::addColumn<QSize>("Wanted");
        QTest::addColumn<QRect>("Available");
        QTest::addColumn<QRect>("Expected");
        // Frame: 1 left and right, 20 above (the title bar), 5 below.
        QTest::newRow("fits") << QSize(580, 598) << QRect(0, 0, 1280, 900) << QRect(350, 159, 580, 598);
        // The place of the row before, shifted by the screen's corner: 350 + 100 and 159 + 30.
        QTest::newRow("fits, screen not at 0,0")
            << QSize(580, 598) << QRect(100, 30, 1280, 900) << QRect(450, 189, 580, 598);
        // A 1280x900 screen at 1.5x has about 853x600 logical pixels. The frame takes 20 + 5 rows,
        // which leaves 575 for the client area, starting at 20. The width fits: 853 - 582 leaves
        // 271, so the left is 135 + 1.
        QTest::newRow("too tall (1.5x)")
            << QSize(580, 598) << QRect(0, 0, 853, 600) << QRect(136, 20, 580, 575);
        // At 2x the screen is 640x450. The height left is 450 - 25 = 425, and the left is (640 -
        // 582) / 2 + 1 = 30.
        QTest::newRow("too tall (2x)") << QSize(580, 598) << QRect(0, 0, 640, 450) << QRect(30, 20, 580, 425);
        // Neither dimension fits, so the frame fills the free area: 400 - 2 wide and 300 - 25
        // high, with the client area 1 right of and 20 below the corner at 10,10.
        QTest::newRow("too wide and tall")
            << QSize(580, 598) << QRect(10, 10, 400, 300) << QRect(11, 30, 398, 275);
    }

    void placedClientArea() {
        QFETCH(QSize, Wanted);
        QFETCH(QRect, Available);
        QFETCH(QRect, Expected);
        // QMargins takes left, top, right and bottom, in that order.
        QCOMPARE(PlacedClientArea(Wanted, QMargins(1, 20, 1, 5), Available), Expected);
    }

    // On a real X server the window manager's frame, title bar included, lies inside the screen's free
    // area, centred, and the window is as large as fits (run at 1x, 1.5x and 2x on a 1280x900 screen).
    void frameIsOnScreenAndCentred() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager");
        const QRect Available = Window->screen()->availableGeometry();
        // Framed by the window manager, which a loaded machine may keep waiting for seconds.
        QTRY_VERIFY_WITH_TIMEOUT(Window->frameGeometry() != Window->geometry(), 30000);
        // The window may be moved or resized once more after it got its frame, so this is tried
        // again until the whole frame lies inside.
        QTRY_VERIFY2(Available.contains(Window->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                    .arg(Window->frameGeometry().x())
                                    .arg(Window->frameGeometry().y())
                                    .arg(Window->frameGeometry().width())
                                    .arg(Window->frameGeometry().height())
                                    .arg(Available.width())
                                    .arg(Available.height())));
        const QRect Frame = Window->frameGeometry();
        // One pixel is allowed on each axis for the rounding of odd sizes.
        QVERIFY(std::abs(Frame.center().x() - Available.center().x()) <= 1);
        QVERIFY(std::abs(Frame.center().y() - Available.center().y()) <= 1);
        // The size the layout was drawn for where it fits, else all the height there is.
        QCOMPARE(Window->width(), 580);
        // A frame that leaves more than a pixel of the height free was not limited by the screen,
        // so the client area must have the height it was drawn with. Otherwise its height depends
        // on the frame and is not compared.
        if (Frame.height() < Available.height() - 1) QCOMPARE(Window->height(), 598);
        // A minimum above the present height would push the window off a small screen at the next
        // layout.
        QVERIFY(Window->minimumHeight() <= Window->height());
    }

    // The keypad's Enter, sent through the X server, presses a focused button; with Ctrl it generates.
    void keypadOnX11() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        // Takes key names as xdotool spells them and needs its exit code to be 0. The key goes to
        // the X server, which delivers it to the focused window, so the test window has to be
        // active. A failed comparison leaves only this lambda, but the test is still counted as
        // failed.
        const auto Press = [](const char* Keys) {
            QCOMPARE(
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(Keys)}),
                0);
        };
        auto* Example = Control<QAbstractButton>("Example_Btn");
        Example->setFocus();
        QSignalSpy Clicks(Example, &QAbstractButton::clicked);
        Press("KP_Enter");
        // The key comes back from the server as an event some time later, so the count is polled.
        QTRY_COMPARE(Clicks.count(), 1);
        Source()->setFocus();
        // Relies on the step before: the click on Example has filled the input that is generated
        // from here.
        Press("ctrl+KP_Enter");
        QTRY_COMPARE(Dest()->toPlainText(), GoldenMemoText("example.load.txt"));
    }

    // Right to left (Qt's -reverse, or a right-to-left language) the layout is the mirror image of
    // the one drawn, and the anchors hold to the opposite edges.
    void rightToLeftMirrorsTheLayout_data() { controlsAtStart_data(); }

    void rightToLeftMirrorsTheLayout() {
        QFETCH(TFollow, Horizontal);
        QFETCH(TFollow, Vertical);
        const QWidget* Control = this->Control<QWidget>(QTest::currentDataTag());
        const QRect LeftToRight = Control->geometry();
        // Keeps the distance to the opposite edge: in a window 580 wide, a control at x 10 that is
        // 100 wide goes to 580 - 10 - 100 = 470. The window's width is read at each call, so after
        // a resize the same lambda mirrors in the wider window.
        const auto Mirrored = [this](QRect Rect) {
            Rect.moveLeft(Window->width() - Rect.x() - Rect.width());
            return Rect;
        };
        const QRect Expected = Mirrored(LeftToRight);
        Window->setLayoutDirection(Qt::RightToLeft);
        QTRY_COMPARE(Control->geometry(), Expected);
        noCaptionIsClipped();

        constexpr int Wider = 100, Taller = 50;
        // The growth is worked out left to right, from the geometry before mirroring, and mirrored
        // only in the comparison. A control that stays at the left then keeps its distance to the
        // right edge.
        QRect Grown = LeftToRight;
        if (Horizontal == TFollow::Moves) Grown.translate(Wider, 0);
        if (Horizontal == TFollow::Grows) Grown.setWidth(Grown.width() + Wider);
        if (Vertical == TFollow::Moves) Grown.translate(0, Taller);
        if (Vertical == TFollow::Grows) Grown.setHeight(Grown.height() + Taller);
        Window->resize(Window->width() + Wider, Window->height() + Taller);
        QTRY_COMPARE(Control->geometry(), Mirrored(Grown));
    }

    void rightToLeftLanguageMirrorsTheWindow() {
        // A QLocale made without arguments is a copy of the current default, kept here to be put
        // back.
        const QLocale Before;
        QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
        // Run a second time because the application takes its direction from the default locale
        // during this set-up.
        SetUpApplication(*qApp);
        const Qt::LayoutDirection Direction = QGuiApplication::layoutDirection();
        // The locale and the direction belong to the whole program. They are restored before the
        // comparison, since a failing one returns at once and would leave the later tests
        // mirrored.
        QLocale::setDefault(Before);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(Direction, Qt::RightToLeft);
    }

    // At the window's scale no control is cut: each lies inside the client area apart from the
    // others, the text boxes and buttons show their frame on all four sides, and the radio buttons
    // and labels draw the same as with room to spare all round (a whole indicator, whole captions).
    void noControlIsClipped() {
        // Direct children only: viewports and scroll bars lie inside their text boxes and would be
        // reported as overlapping them.
        const QList<QWidget*> Controls = Window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* A : Controls) {
            QVERIFY2(Window->rect().contains(A->geometry()), qPrintable(A->objectName()));
            for (const QWidget* B : Controls)
                QVERIFY2(A == B || !A->geometry().intersects(B->geometry()),
                         qPrintable(A->objectName() + QLatin1String(" overlaps ") + B->objectName()));
        }
        Window->setFocus(); // no focus frame over a text box's own frame
        // The picture is in device pixels while the geometries are in logical ones; FrameShown
        // converts between them by the picture's ratio.
        const QImage Shot = Window->grab().toImage();
        const QColor Face = Window->palette().color(QPalette::Window);
        for (QWidget* Control : Controls) {
            const QString Name = Control->objectName();
            if (qobject_cast<QPlainTextEdit*>(Control) || qobject_cast<QPushButton*>(Control)) {
                for (const auto& [Side, SideName] :
                     {std::pair{Qt::TopEdge, "top"}, std::pair{Qt::BottomEdge, "bottom"},
                      std::pair{Qt::LeftEdge, "left"}, std::pair{Qt::RightEdge, "right"}}) {
                    // The share of the side, from 0 to 1, that is drawn darker than the window's
                    // face. One tenth may be missing, but a side that is cut off scores close to
                    // 0.
                    const double Shown = FrameShown(Shot, Control->geometry(), Side, Face);
                    QVERIFY2(Shown > 0.9, qPrintable(QStringLiteral("%1, %2 side: %3 of its frame line")
                                                         .arg(Name, QLatin1String(SideName))
                                                         .arg(Shown)));
                }
            } else {
                const QRect Place = Control->geometry();
                // Gives only the size of the drawn area and not its place, because in a larger
                // control the same drawing may sit at another position.
                const auto Drawn = [Control, &Face] {
                    return InkBounds(Control->grab().toImage(),
                                     [&Face](QRgb Pixel) { return StandsOut(Pixel, Face); })
                        .size();
                };
                const QSize Ink = Drawn();
                // Two more pixels on every side. If the drawing gets larger with that room, part
                // of it was cut at the real size.
                Control->setGeometry(Place.adjusted(-2, -2, 2, 2));
                const QSize WithRoom = Drawn();
                // Put back before the check, which may return, and before the next control is
                // looked at.
                Control->setGeometry(Place);
                QVERIFY2(Ink == WithRoom, qPrintable(QStringLiteral("%1: ink %2x%3, with room %4x%5")
                                                         .arg(Name)
                                                         .arg(Ink.width())
                                                         .arg(Ink.height())
                                                         .arg(WithRoom.width())
                                                         .arg(WithRoom.height())));
            }
        }
    }

    // The keypad's Enter comes with the keypad modifier; a real X server sends it so (see keypadOnX11).
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("Button");
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        const struct {
            const char* Name;
            int Key, Modifiers;
        } Keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                    {"Enter", Qt::Key_Enter, Qt::NoModifier},
                    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
        for (const char* Button : {"CodeGen_Btn", "Copy_Btn", "Paste_Btn", "Example_Btn"})
            for (const auto& Key : Keys)
                QTest::newRow(QByteArray(Button).append(", ").append(Key.Name).constData())
                    << QString::fromLatin1(Button) << Key.Key << Key.Modifiers;
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, Button);
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        auto* Pressed = Control<QAbstractButton>(Button.toLatin1().constData());
        Pressed->setFocus();
        // Counting the clicks, and not just looking for one, also finds a key that is handled
        // twice, for example by the button and by the window.
        QSignalSpy Clicks(Pressed, &QAbstractButton::clicked);
        QTest::keyClick(Pressed, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
        QCOMPARE(Clicks.count(), 1);
    }

    // Up and Down step through the radio group as Left and Right do, checking the button reached,
    // in either layout direction.
    void arrowsMoveBetweenRadioButtons_data() {
        QTest::addColumn<bool>("RightToLeft");
        QTest::addColumn<QString>("From");
        QTest::addColumn<int>("Key");
        QTest::addColumn<QString>("To");
        for (const bool Mirrored : {false, true}) {
            // In a mirrored window the second radio button lies to the left of the first, so Left
            // becomes the key that goes forward.
            const int Forward = Mirrored ? Qt::Key_Left : Qt::Key_Right,
                      Back = Mirrored ? Qt::Key_Right : Qt::Key_Left;
            // Up and Down mean the same in both directions. At either end of the group they stay
            // where they are and do not wrap round to the other button.
            const struct {
                const char* Name;
                const char* From;
                int Key;
                const char* To;
            } Moves[] = {{"Down", "LoadFromIni_Rbtn", Qt::Key_Down, "SaveToIni_RBtn"},
                         {"Up", "SaveToIni_RBtn", Qt::Key_Up, "LoadFromIni_Rbtn"},
                         {"Up at the first", "LoadFromIni_Rbtn", Qt::Key_Up, "LoadFromIni_Rbtn"},
                         {"Down at the last", "SaveToIni_RBtn", Qt::Key_Down, "SaveToIni_RBtn"},
                         {"forward arrow", "LoadFromIni_Rbtn", Forward, "SaveToIni_RBtn"},
                         {"back arrow", "SaveToIni_RBtn", Back, "LoadFromIni_Rbtn"}};
            for (const auto& Move : Moves)
                QTest::addRow("%s, %s", Mirrored ? "right to left" : "left to right", Move.Name)
                    << Mirrored << QString::fromLatin1(Move.From) << Move.Key << QString::fromLatin1(Move.To);
        }
    }

    void arrowsMoveBetweenRadioButtons() {
        QFETCH(bool, RightToLeft);
        QFETCH(QString, From);
        QFETCH(int, Key);
        QFETCH(QString, To);
        if (RightToLeft) {
            Window->setLayoutDirection(Qt::RightToLeft);
            // Waits until the layout is really mirrored, with the first button to the right of the
            // second, before a key is sent.
            QTRY_VERIFY(Control<QWidget>("LoadFromIni_Rbtn")->x() > Control<QWidget>("SaveToIni_RBtn")->x());
        }
        auto* Start = Control<QRadioButton>(From.toLatin1().constData());
        // The window opens with the load button checked, so rows that start from the other one
        // have to check it first.
        Start->click();
        Start->setFocus();

        QTest::keyClick(Start, Qt::Key(Key));

        auto* Reached = Control<QRadioButton>(To.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget(), Reached);
        QVERIFY(Reached->isChecked());
        // Shows that the button left behind was unchecked: the load button may be checked only if
        // it is the one reached.
        QCOMPARE(Control<QRadioButton>("LoadFromIni_Rbtn")->isChecked(),
                 To == QLatin1String("LoadFromIni_Rbtn"));
    }

    void ctrlReturnGeneratesFromAnywhere_data() {
        QTest::addColumn<QString>("Focus");
        for (const char* Focus : {"Source_Memo", "Dest_Memo", "LoadFromIni_Rbtn", "Copy_Btn"})
            QTest::newRow(Focus) << QString::fromLatin1(Focus);
    }

    void ctrlReturnGeneratesFromAnywhere() {
        QFETCH(QString, Focus);
        Click("Example_Btn");
        const QString Input = Source()->toPlainText();
        auto* Focused = Control<QWidget>(Focus.toLatin1().constData());
        Focused->setFocus();

        // Sent to the focused widget, which may be a text box or a button with uses of its own for
        // Return. The window has to act on the key in each case.
        QTest::keyClick(Focused, Qt::Key_Return, Qt::ControlModifier);

        QCOMPARE(Dest()->toPlainText(), GoldenMemoText("example.load.txt"));
        // In the input box the key must not also act as a line break, so the text has to be
        // unchanged.
        QCOMPARE(Source()->toPlainText(), Input);
    }

    void textBoxesAreNamedByTheirLabels() {
        for (const auto& [Memo, Label] :
             {std::pair{"Source_Memo", "Label1"}, std::pair{"Dest_Memo", "Label2"}}) {
            // Qt keeps the interface and owns it, so it is not deleted here.
            QAccessibleInterface* Box = QAccessible::queryAccessibleInterface(Control<QWidget>(Memo));
            QVERIFY(Box);
            QCOMPARE(Box->role(), QAccessible::EditableText);
            QCOMPARE(Box->text(QAccessible::Name), Control<QLabel>(Label)->text());
        }
    }

    void boxesAreColouredFromThePalette() {
        Click("Example_Btn");
        Click("CodeGen_Btn");
        // Reads the box's palette at each call, so after a change of palette it gives the new
        // colour for the same role.
        const auto Colour = [this](TPascalHighlighter::TRole Role) {
            return TPascalHighlighter::RoleFormat(Role, Source()->palette()).foreground().color();
        };
        // " TUIParam= record", "   {Window Postion}", "   Weight : Single;// Weigh is single"
        QVERIFY(IsColoured(Source(), 1, 11, 6, Colour(TPascalHighlighter::hrKeyword)));
        // Three blanks come first, then the 16 characters of the comment, braces included. Lines
        // and columns count from 0.
        QVERIFY(IsColoured(Source(), 2, 3, 16, Colour(TPascalHighlighter::hrComment)));
        // The blanks, "Weight", " : " and "Single;" take 3 + 6 + 3 + 7 = 19 characters, so the
        // comment starts at column 19. It is 18 characters long.
        QVERIFY(IsColoured(Source(), 9, 19, 18, Colour(TPascalHighlighter::hrComment)));
        // "[UIParam]", "Left=0", "procedure LoadParamFromFile(...)", "Ini.ReadString('UIParam', ..."
        const QStringList Output = Dest()->toPlainText().split(QLatin1Char('\n'));
        const int Section = static_cast<int>(Output.indexOf(QStringLiteral("[UIParam]")));
        QVERIFY(IsColoured(Dest(), Section, 0, 9, Colour(TPascalHighlighter::hrIniSection)));
        // The first key stands directly below the section line. Only its four letters are checked,
        // without the equals sign and the value.
        QVERIFY(IsColoured(Dest(), Section + 1, 0, 4, Colour(TPascalHighlighter::hrIniKey)));
        // Gives the 0-based number of the first output line that holds the text. A missing line
        // ends the program with a message, so callers need not check the result.
        const auto LineWith = [&Output](const char* Part) {
            const auto Found = std::find_if(Output.begin(), Output.end(), [Part](const QString& Line) {
                return Line.contains(QLatin1String(Part));
            });
            if (Found == Output.end()) qFatal("the output has no line with %s", Part);
            return static_cast<int>(Found - Output.begin());
        };
        const int Procedure = LineWith("procedure ");
        QVERIFY(IsColoured(Dest(), Procedure, 0, 9, Colour(TPascalHighlighter::hrKeyword)));
        // The string is coloured with its quotes: 7 letters and 2 quotes make the 9 characters
        // checked below, starting from the line's first quote.
        const int Caption = LineWith("ReadString('UIParam'");
        QVERIFY(IsColoured(Dest(), Caption, static_cast<int>(Output[Caption].indexOf(QLatin1Char('\''))), 9,
                           Colour(TPascalHighlighter::hrString)));

        // A dark theme: new colours that stand out from the dark base, and a new button face.
        const QPalette Light = QApplication::palette();
        // This constructor takes the button colour first and the window colour second, and derives
        // the other roles. Text and base are then set by hand, as the boxes use those.
        QPalette Dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
        Dark.setColor(QPalette::Text, Qt::white);
        Dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        SwitchPalette(Dark);
        // Everything that depends on the dark palette is read now and checked only after the light
        // one is back. A check that fails returns at once and would otherwise leave the
        // application dark for the later tests.
        const QColor Keyword = Colour(TPascalHighlighter::hrKeyword);
        const bool DarkColoured = IsColoured(Source(), 1, 11, 6, Keyword);
        const QColor DarkFace = Window->palette().color(QPalette::Window);
        SwitchPalette(Light);
        // The window's face has to follow the application's button colour, not its window colour;
        // the last check asks the same of the dark palette.
        QCOMPARE(Window->palette().color(QPalette::Window), Light.color(QPalette::Button));
        QVERIFY(DarkColoured);
        // The dark base has a lightness of 32 out of 255, so the keyword colour must be above 132
        // to stand out from it.
        QVERIFY(Keyword.lightness() - QColor(0x20, 0x20, 0x20).lightness() > 100);
        QCOMPARE(DarkFace, Dark.color(QPalette::Button));
    }

    // A focused text box is ringed by the style's focus frame; the box without focus is not.
    void focusedTextBoxShowsAFrame() {
        for (QPlainTextEdit* Box : {Source(), Dest()}) {
            QPlainTextEdit* Other = Box == Source() ? Dest() : Source();
            // Takes the focus away from the box for the first picture. The two pictures then
            // differ only by what focus draws.
            Other->setFocus();
            const QImage Without = Box->grab().toImage();
            Box->setFocus();
            const QImage With = Box->grab().toImage();
            // The frame: the outermost two pixels all round, outside the text area and scroll bar.
            int Changed = 0, Ring = 0;
            // Two logical pixels in device pixels: 2 at normal scale, 3 at 1.5x, 4 at 2x.
            const int Edge = static_cast<int>(2 * With.devicePixelRatio());
            for (int Y = 0; Y < With.height(); ++Y)
                for (int X = 0; X < With.width(); ++X) {
                    // Leaves out the inside of the box, where a blinking caret could also make the
                    // two pictures differ.
                    if (X >= Edge && Y >= Edge && X < With.width() - Edge && Y < With.height() - Edge)
                        continue;
                    ++Ring;
                    Changed += With.pixel(X, Y) != Without.pixel(X, Y);
                }
            // More than half of the ring has to change, so a few differing pixels at the corners
            // are not taken for a frame.
            QVERIFY2(Changed * 2 > Ring,
                     qPrintable(Box->objectName() + QStringLiteral(": %1 of %2").arg(Changed).arg(Ring)));
        }
    }

    // Capital umlauts and descenders on lines 1 to 3 of each box, bare, under marks and selected: the
    // ink of each line reaches as far above and below its baseline as the same text drawn alone, and
    // no two lines' ink touch.
    void everyGlyphIsWhole_data() {
        QTest::addColumn<QString>("Memo");
        QTest::addColumn<QString>("Decoration");
        for (const char* Memo : {"Source_Memo", "Dest_Memo"})
            for (const char* Decoration : {"bare", "marked", "selected"})
                QTest::newRow(QByteArray(Memo).append(", ").append(Decoration).constData())
                    << QString::fromLatin1(Memo) << QString::fromLatin1(Decoration);
    }

    void everyGlyphIsWhole() {
        QFETCH(QString, Memo);
        QFETCH(QString, Decoration);
        // Fetched as TMemo because ReplaceAllUndoable and the line layout checked here belong to
        // that class.
        auto* Box = Control<TMemo>(Memo.toLatin1().constData());
        // Accents on capitals reach highest and the tails of the small letters lowest, so both
        // ends of a line's room are tested.
        const QString Line = QString::fromUtf8("\u00dc\u00c4\u00d6\u00c5\u00c9 gjpqy|");
        // Every line ends with a break, so an empty fourth line follows the three that are looked
        // at.
        Box->ReplaceAllUndoable((Line + QLatin1Char('\n')).repeated(3));
        if (Decoration == QLatin1String("marked")) {
            const bool InSource = Box == Source();
            // Made by hand and shown directly, without running the checks, so that each of the
            // three lines has exactly one mark. A 0 in place of a line number leaves the finding
            // without a mark in that box.
            std::vector<quorin::TFinding> Findings;
            for (int Number = 1; Number <= 3; ++Number)
                Findings.push_back(
                    Finding(InSource ? Number : 0, 1, quorin::svError, "marked", InSource ? 0 : Number));
            ShowFindings(Window->findChild<TFindingMarks*>(QStringLiteral("Marks")), Findings);
            QCOMPARE(Box->extraSelections().size(), 3);
        }
        if (Decoration == QLatin1String("selected")) {
            // Black on light grey, so that the selected glyphs count as ink and their background does not.
            QPalette Grey = Box->palette();
            // A grey of 0xd0 has a lightness of 208, well above the 160 below which IsInk counts a
            // pixel.
            Grey.setColor(QPalette::Highlight, QColor(0xd0, 0xd0, 0xd0));
            Grey.setColor(QPalette::HighlightedText, Qt::black);
            Box->setPalette(Grey);
            Box->selectAll();
        }
        Window->setFocus(); // no caret in the picture
        const QImage Shot = Box->viewport()->grab().toImage();
        const qreal Ratio = Shot.devicePixelRatio();
        // The top and bottom margins are used below as the distances from the baseline to the
        // upper and lower end of a line's room.
        const QMargins Room = TFullLineLayout::LineRoom(Box->font());
        for (int Number = 0; Number < 3; ++Number) {
            const QTextBlock Block = Box->document()->findBlockByNumber(Number);
            const qreal Baseline =
                Box->cursorRect(QTextCursor(Block)).top() + Block.layout()->lineAt(0).ascent();
            // The line's room in the picture, and the same text alone at the same place on an empty one.
            const QRect Slot(0, qRound((Baseline - Room.top()) * Ratio), Shot.width(),
                             qRound((Room.top() + Room.bottom()) * Ratio));
            // Has the same size and pixel ratio as the picture of the box, so that row numbers in
            // the two can be compared directly.
            QImage Alone(Shot.size(), QImage::Format_ARGB32);
            // With the ratio set, the painter takes logical coordinates, as the box does, and
            // scales the glyphs in the same way.
            Alone.setDevicePixelRatio(Ratio);
            Alone.fill(Qt::white);
            QPainter Painter(&Alone);
            Painter.setFont(Box->font());
            Painter.setPen(Qt::black);
            Painter.drawText(
                QPointF(Box->document()->documentMargin() + Block.layout()->lineAt(0).x(), Baseline), Line);
            Painter.end();
            const QRect Ink = InkBounds(Alone, IsInk);
            // The text drawn alone must itself fit the room. Otherwise the crop below would cut
            // both the glyphs and any proof of it.
            QVERIFY2(!Ink.isEmpty() && Slot.top() <= Ink.top() && Ink.bottom() <= Slot.bottom(),
                     qPrintable(QStringLiteral("line %1: ink rows %2 to %3 outside its room, rows %4 to %5")
                                    .arg(Number + 1)
                                    .arg(Ink.top())
                                    .arg(Ink.bottom())
                                    .arg(Slot.top())
                                    .arg(Slot.bottom())));
            // Cropping to the slot, then shifting back, gives rows of the whole picture again. Ink
            // of a neighbouring line that reaches into the slot makes the bounds larger, and a cut
            // glyph makes them smaller, so both show in the comparison of the rows.
            const QRect Shown = InkBounds(Shot.copy(Slot), IsInk).translated(0, Slot.top());
            QCOMPARE(std::make_pair(Shown.top(), Shown.bottom()), std::make_pair(Ink.top(), Ink.bottom()));
        }
    }

    void windowIsAnAccessibleWindowNamedByItsCaption() {
        QAccessibleInterface* Main = QAccessible::queryAccessibleInterface(Window.get());
        QVERIFY(Main);
        QCOMPARE(Main->role(), QAccessible::Window);
        QCOMPARE(Main->text(QAccessible::Name),
                 QStringLiteral("Quorin (Save/Load Records to/From an Ini File)"));
    }

    // Paste, Generate Code and Example tell assistive technology of their megabytes in pieces: with
    // Qt's accessibility bridge on (see with-accessibility-bus.sh), no event Qt makes for a box
    // carries more than AccessibleTextPiece characters or ends inside a surrogate pair, and the
    // events applied in order give the box's text.
    void largeTextChangesReachAssistiveTechnologyInPieces() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with an accessibility bus");
        // The bridge is switched on by messages from the accessibility bus, which may arrive only
        // after the window is up.
        QTRY_VERIFY(QAccessible::isActive());
        QString Large = QStringLiteral("TR = record\n");
        // Each line holds an emoji, which is a surrogate pair in a QString, so that cuts made at a
        // fixed length would be likely to fall inside one.
        for (int i = 0; i < 30000; ++i)
            Large += QStringLiteral("  Gr\u00f6\u00dfe%1\U0001F600 : Integer;\n").arg(i);
        QVERIFY(Large.size() > 8 * AccessibleTextPiece);
        QAccessible::installUpdateHandler(&CaptureTextEvents);
        InstallAccessibility();
        // Starts the record while both boxes are still empty, as the replay below starts from
        // empty texts.
        TextEvents.clear();
        PasteIntoSource(QStringLiteral("{ small }"));
        // A small change must still come as one event and not be split.
        QCOMPARE(TextEvents.size(), 1);
        PasteIntoSource(Large);
        // Takes off the event of the small paste. The division rounds down: a text of 8.5 pieces
        // needs at least 9 events, which is more than 8.
        QVERIFY(TextEvents.size() - 1 > Large.size() / AccessibleTextPiece);
        Click("CodeGen_Btn");
        QVERIFY(Dest()->document()->characterCount() > 8 * AccessibleTextPiece);
        // Replaces the large input by the short example, so that a large removal is recorded as
        // well.
        Click("Example_Btn");
        // Recording ends before the checks, which may return early, so that the handler does not
        // stay installed for the later tests.
        QAccessible::installUpdateHandler(nullptr);
        InstallAccessibility();

        QHash<QObject*, QString> Told;
        qsizetype Longest = 0;
        bool PairCut = false;
        for (const TTextEvent& Event : std::as_const(TextEvents)) {
            Longest = std::max(Longest, Event.Text.size());
            // A high surrogate at the end means that the second half of the character went into
            // the next event.
            PairCut = PairCut || (!Event.Text.isEmpty() && Event.Text.back().isHighSurrogate());
            // Made empty at a box's first event, then changed in place by each event that follows.
            QString& Text = Told[Event.Object];
            if (Event.Type == QAccessible::TextInserted) Text.insert(Event.Position, Event.Text);
            if (Event.Type == QAccessible::TextRemoved) Text.remove(Event.Position, Event.Text.size());
        }
        QVERIFY2(Longest <= AccessibleTextPiece, qPrintable(QString::number(Longest)));
        QVERIFY(!PairCut);
        // Qt's events break lines with U+2029, its text interface with LF.
        for (QPlainTextEdit* Box : {Source(), Dest()}) {
            const QAccessibleTextInterface* Shown =
                QAccessible::queryAccessibleInterface(Box)->textInterface();
            // Equal only if no event was lost, doubled or out of order, since each position counts
            // from the text left by the events before it.
            QCOMPARE(Told.value(Box).replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
                     Shown->text(0, Shown->characterCount()));
        }
    }

    // Generate Code runs the checks: a Word field is read with ReadString, which does not compile.
    void generateCodeMarksWhatTheChecksFind() {
        PasteIntoSource(QStringLiteral("TFoo = record\n  Port: Word;\nend;\n"));
        Click("CodeGen_Btn");

        const QList<TUnderline> InInput = Underlines(Source());
        QCOMPARE(InInput.size(), 1);
        // The mark begins at the field's name, not at the blanks in front of it.
        QVERIFY2(InInput[0].Text.startsWith(QStringLiteral("Port")), qPrintable(InInput[0].Text));
        QCOMPARE(InInput[0].Style, QTextCharFormat::WaveUnderline);
        QCOMPARE(Source()->extraSelections().first().cursor.blockNumber(), 1);
        // F8 brings the statement into view.
        Dest()->setFocus();
        QTest::keyClick(Dest(), Qt::Key_F8);
        const QList<TUnderline> InOutput = Underlines(Dest());
        QCOMPARE(InOutput.size(), 1);
        QVERIFY2(InOutput[0].Text.contains(QStringLiteral("Foo.Port := Ini.ReadString(")),
                 qPrintable(InOutput[0].Text));
        // Both marks come from one finding, so they must look alike in the two boxes.
        QCOMPARE(InOutput[0].Colour, InInput[0].Colour);
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));
        // The line begins with two blanks, so the offset 3 lies just behind the P, inside the
        // marked name.
        const int OnPort = Source()->document()->findBlockByNumber(1).position() + 3;
        QVERIFY2(Marks->MessagesAt(Source(), OnPort).startsWith(QStringLiteral("error: Port is a Word")),
                 qPrintable(Marks->MessagesAt(Source(), OnPort)));

        // Fixed and generated again: no marks.
        QTextCursor Word = Source()->document()->find(QStringLiteral("Word"));
        // The cursor that find returns has the word selected, so inserting replaces it.
        Word.insertText(QStringLiteral("string"));
        Click("CodeGen_Btn");
        QVERIFY(Source()->extraSelections().isEmpty() && Dest()->extraSelections().isEmpty());
    }

    // Ctrl+Shift+Return, from either text box or a button, shows the corrected code; Copy All
    // copies it, the input stays as it is, and the marks of the generated code go.
    void ctrlShiftReturnGivesTheCorrectedCode() {
        QFETCH(QString, Focus);
        QFETCH(bool, Save);
        PasteIntoSource(QStringLiteral("TConn = record\n  Port: Word;\n  Size: Int64;\nend;\n"));
        if (Save) Click("SaveToIni_RBtn");
        Click("CodeGen_Btn");
        // Makes sure that there are marks at first, or the check that they are gone afterwards
        // would prove nothing.
        QVERIFY(!Source()->extraSelections().isEmpty());
        const QString Input = Source()->toPlainText();
        auto* Focused = Control<QWidget>(Focus.toLatin1().constData());
        Focused->setFocus();

        QTest::keyClick(Focused, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);

        // Made straight from the corrected code generator for the same input and mode, then
        // brought to the LF line ends that the box uses.
        const QString Expected =
            QString::fromStdString(quorin::GenerateCorrectedCode(MemoTextToCrLf(Input), !Save))
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Looks into the expected text itself: the Int64 field must have its own read or write
        // call there. Comparing the box with the generator alone would not notice if both lacked
        // it.
        QVERIFY(Expected.contains(
            Save ? QStringLiteral("Ini.WriteInt64('Conn', 'Size', Conn.Size);")
                 : QStringLiteral("Conn.Size := Ini.ReadInt64('Conn', 'Size', Conn.Size);")));
        QCOMPARE(Dest()->toPlainText(), Expected);
        QCOMPARE(Source()->toPlainText(), Input);
        QVERIFY(Source()->extraSelections().isEmpty() && Dest()->extraSelections().isEmpty());
        Click("Copy_Btn");
        QCOMPARE(QApplication::clipboard()->text(), Expected);
    }
    // Qt Test finds this function by its name, so it may stand after the test. The rows cover both
    // text boxes, a button, and both modes.
    void ctrlShiftReturnGivesTheCorrectedCode_data() {
        QTest::addColumn<QString>("Focus");
        QTest::addColumn<bool>("Save");
        QTest::newRow("input box, load") << "Source_Memo" << false;
        QTest::newRow("output box, save") << "Dest_Memo" << true;
        QTest::newRow("Generate Code, load") << "CodeGen_Btn" << false;
    }

    // Both text boxes offer the action in their context menus, after their own entries; the
    // marks' tooltips name its key.
    void contextMenusOfferTheCorrectedCode() {
        for (TMemo* Memo : {Control<TMemo>("Source_Memo"), Control<TMemo>("Dest_Memo")}) {
            // The caller owns the menu, and the pointer frees it at the end of each turn.
            const std::unique_ptr<QMenu> Menu(Memo->MakeContextMenu(QPoint(5, 5)));
            const QList<QAction*> Actions = Menu->actions();
            // More than two means that the box's own entries are there besides the separator and
            // the added action.
            QVERIFY(Actions.size() > 2);
            QCOMPARE(Actions.last()->text(), QStringLiteral("Generate Corrected Code"));
            QVERIFY(Actions[Actions.size() - 2]->isSeparator());
            Click("Example_Btn");
            // Triggers the action without opening the menu, which would wait in an event loop of
            // its own.
            Actions.last()->trigger();
            QVERIFY(Dest()->toPlainText().contains(QStringLiteral("//Note:Corrected code:")));
        }
        QVERIFY(
            TFindingMarks::KeysHint().contains(QStringLiteral("Ctrl+Shift+Return: Generate Corrected Code")));
    }

    // Text without a record gives a procedure whose var section is empty: the finding marks the
    // start of the text and the output's "var" line.
    void textWithoutARecordMarksTheEmptyVarSection() {
        PasteIntoSource(QStringLiteral("just some notes\n"));
        Click("CodeGen_Btn");
        auto* Marks = Window->findChild<TFindingMarks*>(QStringLiteral("Marks"));
        // Counting from 0, the INI comment and the blank lines take 0 to 3, the note is 4, the
        // procedure heading 5 and "var" 6.
        const QTextBlock Var = Dest()->document()->findBlockByNumber(6);
        QCOMPARE(Var.text(), QStringLiteral("var"));
        const QString Message = Marks->MessagesAt(Dest(), Var.position());
        QVERIFY2(Message.startsWith(QStringLiteral("error: no line holds both")), qPrintable(Message));
        // One finding is shown in both boxes, so the start of the input must give the very same
        // message.
        QCOMPARE(Marks->MessagesAt(Source(), 0), Message);
    }

    // The credit label is the status line: after Generate Code with findings, how many and the keys
    // that lead on; after the corrected code, that it is shown and how many fields it leaves; after
    // an edit, the credit again. The label shows the whole text.
    void statusLineSaysWhatTheOutputBoxHolds() {
        auto* Status = Control<QLabel>("Credit_Lab");
        // Checks the wording and that it fits the label's width, so a longer text that would be
        // cut off fails even when it is correct.
        const auto Says = [Status](const std::string& Expected) {
            QCOMPARE(Status->text(), QString::fromStdString(Expected));
            QVERIFY2(Status->fontMetrics().horizontalAdvance(Status->text()) <=
                         Status->contentsRect().width(),
                     qPrintable(Status->text()));
        };
        Says(std::string(quorin::form::CreditText));
        PasteIntoSource(QStringLiteral("TFoo = record\n  Port: Word;\n  P: Pointer;\nend;\n"));
        Click("CodeGen_Btn");
        // Each finding underlines one place in the input here, so the number of underlines is the
        // number the status line has to give.
        const qsizetype Findings = Source()->extraSelections().size();
        QVERIFY(Findings > 0);
        Says(quorin::form::StatusAfterCode(static_cast<std::size_t>(Findings)));
        QVERIFY(Status->text().contains(QLatin1String("F8")) &&
                Status->text().contains(QLatin1String("Ctrl+Shift+Return")));

        QTest::keyClick(Source(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        // The 1 is the number of fields that the corrected code leaves, out of the two in the
        // record.
        Says(quorin::form::StatusAfterCorrectedCode(1));
        // The label's geometry is relative to the window, so this finds a label that the longer
        // text pushed past the lower edge.
        QVERIFY(Status->geometry().bottom() < Window->height());

        // One typed character is enough: the box no longer holds what the status line spoke of, so
        // the credit must return.
        QTest::keyClicks(Dest(), "x");
        Says(std::string(quorin::form::CreditText));
        Click("Example_Btn");
        Click("CodeGen_Btn");
        Says(std::string(quorin::form::CreditText));
    }

    // Generate Code replaces the output box's text as one edit: Ctrl+Z brings back the hand edits.
    void replacingTheOutputCanBeUndone() {
        Click("Example_Btn");
        Click("CodeGen_Btn");
        Dest()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Dest(), "// mine");
        const QString Edited = Dest()->toPlainText();
        // Switches the mode so that the new output differs from the old one, and undoing cannot be
        // mistaken for doing nothing.
        Click("SaveToIni_RBtn");
        Click("CodeGen_Btn");
        QCOMPARE(Dest()->toPlainText(), GoldenMemoText("example.save.txt"));
        Dest()->setFocus();
        // One undo has to restore the whole earlier text together with the typed comment, so the
        // replacement must be a single step in the box's history.
        QTest::keyClick(Dest(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Dest()->toPlainText(), Edited);
        // Redo brings the replacement back, which shows that undoing did not drop it from the
        // history.
        QTest::keyClick(Dest(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Dest()->toPlainText(), GoldenMemoText("example.save.txt"));
    }
};

// Makes the main function with a QApplication, which widgets need, and runs the slots of the
// class. The moc file is included below because a class with Q_OBJECT that is defined in a source
// file needs its generated code in the same file.
QTEST_MAIN(TMain_FrmTest)
#include "frmMainTest.moc"
