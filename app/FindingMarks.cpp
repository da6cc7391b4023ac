// SPDX-License-Identifier: MIT
#include "app/FindingMarks.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace {

// Column of an output mark: the statement from its first non-blank character.
constexpr int FromIndent = -1;

// The length is passed along because a string_view need not end in a zero byte.
QString SeverityWord(quorin::TSeverity Severity) {
    const std::string_view Name = quorin::SeverityName(Severity);
    return QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size()));
}

// Sets the underline alone, so the text keeps its own colours and font. A note takes its colour
// from the palette and follows the theme; the other two are fixed.
QTextCharFormat MarkFormat(quorin::TSeverity Severity, const QPalette& Palette) {
    QTextCharFormat Format;
    switch (Severity) {
    case quorin::svError:
        Format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        Format.setUnderlineColor(QColor(0xe0, 0x1b, 0x24));
        break;
    case quorin::svWarning:
        Format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        Format.setUnderlineColor(QColor(0xe5, 0xa5, 0x0a));
        break;
    case quorin::svNote:
        Format.setUnderlineStyle(QTextCharFormat::DotLine);
        Format.setUnderlineColor(Palette.color(QPalette::PlaceholderText));
        break;
    }
    return Format;
}

// The UTF-16 offset of the code point Column (0-based) of Text, or the text's length.
int OffsetOfColumn(const QString& Text, int Column) {
    int Offset = 0;
    // Each step passes one code point: in a text of "a", an emoji and "b", column 2 gives offset
    // 3, as the emoji takes two units. A high surrogate that ends the text counts as one, which
    // keeps the offset within the text.
    for (; Column > 0 && Offset < Text.size(); --Column)
        Offset += Text[Offset].isHighSurrogate() && Offset + 1 < Text.size() ? 2 : 1;
    return Offset;
}

// The stretch a mark underlines in a line: from its column to the last non-blank character, and at
// least one character wherever the column lies.
std::pair<int, int> MarkedStretch(const QString& Line, int Column) {
    // For a line of two blanks, "x := 1;" and two more blanks, FromIndent gives {2, 9}: End drops
    // from 11 to 9, and Start moves up to the "x".
    int End = static_cast<int>(Line.size());
    while (End > 0 && Line[End - 1].isSpace())
        --End;
    int Start = 0;
    if (Column == FromIndent) {
        while (Start < End && Line[Start].isSpace())
            ++Start;
    } else {
        Start = OffsetOfColumn(Line, Column);
    }
    // A column beyond the text falls back to the last non-blank character: column 40 of "end;"
    // gives {3, 4}. An empty line gives {0, 1}, which ends past its text, so whoever sets a cursor
    // from the result must limit it to the block.
    Start = std::min(Start, std::max(0, End - 1));
    return {Start, std::max(End, Start + 1)};
}

} // namespace

// The order matters: Show puts source marks in Boxes[0] and output marks in Boxes[1]. The
// connections below hold references to these elements, so they must stay where they are as long as
// this object lives.
TFindingMarks::TFindingMarks(QPlainTextEdit* SourceMemo, QPlainTextEdit* OutputMemo, QObject* Parent)
    : QObject(Parent), Boxes{{SourceMemo, {}, -1, -1, {}}, {OutputMemo, {}, -1, -1, {}}} {
    for (TBox& Box : Boxes) {
        // Any edit of either text makes the marks stale; colouring changes no character and keeps them.
        connect(Box.Memo->document(), &QTextDocument::contentsChange, this,
                [this](int, int Removed, int Added) {
                    if (Removed || Added) Clear();
                });
        // Sent after every scroll and resize, once the box knows its new first line on screen.
        connect(Box.Memo, &QPlainTextEdit::updateRequest, this, [this, &Box] { UnderlineVisible(Box); });
        // Tool tip events arrive at the viewport, the widget under the pointer, and not at the
        // text box around it.
        Box.Memo->viewport()->installEventFilter(this);
        // The keys of the next and the previous message in IDEs, for the box that has the focus.
        for (const bool Forward : {true, false}) {
            // The context limits each shortcut to the box holding the focus. With a window-wide
            // one, the same keys registered for both boxes would be ambiguous and neither would
            // fire.
            auto* Keys = new QShortcut(QKeySequence(Forward ? Qt::Key_F8 : Qt::SHIFT | Qt::Key_F8), Box.Memo,
                                       nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
            connect(Keys, &QShortcut::activated, this, [this, &Box, Forward] { Step(Box.Memo, Forward); });
        }
    }
}

void TFindingMarks::Show(const std::vector<quorin::TFinding>& Findings) {
    Clear();
    for (const quorin::TFinding& Finding : Findings) {
        const QString Message = QString::fromStdString(Finding.Message);
        if (Finding.Line > 0)
            Boxes[0].Marks.push_back(
                {Finding.Line - 1, std::max(0, Finding.Column - 1), Finding.Severity, Message});
        if (Finding.OutputLine > 0)
            Boxes[1].Marks.push_back({Finding.OutputLine - 1, FromIndent, Finding.Severity, Message});
    }
    // The searches in UnderlineVisible and MessagesAt rely on the order by block. Within a line
    // the most severe mark comes first, and equal ones keep the order of Findings.
    for (TBox& Box : Boxes) {
        // svError < svWarning < svNote
        std::stable_sort(Box.Marks.begin(), Box.Marks.end(), [](const TMark& A, const TMark& B) {
            return A.Block != B.Block ? A.Block < B.Block : A.Severity < B.Severity;
        });
        Describe(Box);
        // Clear has set FirstShown to -1, so this draws even when the same lines are on screen as
        // before.
        UnderlineVisible(Box);
    }
}

void TFindingMarks::Clear() {
    for (TBox& Box : Boxes) {
        // Runs on every edit, so a box that has nothing to clear is left alone and costs next to
        // nothing while typing.
        if (Box.Marks.empty() && Box.FirstShown < 0) continue;
        Box.Marks.clear();
        // Forgets the drawn range; otherwise UnderlineVisible would take the next marks as already
        // drawn if the view had not moved.
        Box.FirstShown = Box.LastShown = -1;
        Box.Listing.clear();
        Box.Memo->setExtraSelections({});
        Box.Memo->setAccessibleDescription(QString());
    }
}

QString TFindingMarks::Place(const TMark& Mark) {
    if (Mark.Column == FromIndent) return tr("Line %1").arg(Mark.Block + 1);
    return tr("Line %1, column %2").arg(Mark.Block + 1).arg(Mark.Column + 1);
}

// Counts on Clear having emptied Listing and the description, since a box without marks is left as
// it is.
void TFindingMarks::Describe(TBox& Box) const {
    if (Box.Marks.empty()) return;
    QStringList Lines;
    // English plurals: the window carries no translations.
    Lines << (Box.Marks.size() == 1 ? tr("1 finding:") : tr("%1 findings:").arg(Box.Marks.size()));
    // Marks are sorted by line, so the ones listed are those nearest the top of the text; the rest
    // are only counted.
    const auto Listed = std::min<std::size_t>(Box.Marks.size(), DescribedFindings);
    for (std::size_t i = 0; i < Listed; ++i) {
        const TMark& Mark = Box.Marks[i];
        Lines << Place(Mark) + QLatin1String(": ") + SeverityWord(Mark.Severity) + QLatin1String(": ") +
                     Mark.Message;
    }
    if (Box.Marks.size() > Listed) Lines << tr("and %1 more.").arg(Box.Marks.size() - Listed);
    // Kept apart from the description because Step puts the current finding in front of it.
    Box.Listing = Lines.join(QLatin1Char('\n'));
    Box.Memo->setAccessibleDescription(Box.Listing);
}

// Underlines the marks of the lines on screen and no others, so that painting stays as fast as
// without marks however many there are.
void TFindingMarks::UnderlineVisible(TBox& Box) {
    if (Box.Marks.empty()) return;
    QPlainTextEdit* const Memo = Box.Memo;
    // The blocks at the top and bottom edges of the viewport. When the text ends above the bottom
    // edge, the lower point gives the last block.
    const int First = Memo->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int Last = Memo->cursorForPosition(QPoint(0, Memo->viewport()->height() - 1)).blockNumber();
    // Update requests also come without scrolling, for instance when the caret blinks. The range
    // is stored before the selections are set, so a request they cause in turn ends here.
    if (First == Box.FirstShown && Last == Box.LastShown) return;
    Box.FirstShown = First;
    Box.LastShown = Last;
    const auto Begin = std::lower_bound(Box.Marks.begin(), Box.Marks.end(), First,
                                        [](const TMark& Mark, int Block) { return Mark.Block < Block; });
    const auto End =
        std::find_if(Begin, Box.Marks.end(), [Last](const TMark& Mark) { return Mark.Block > Last; });
    QList<QTextEdit::ExtraSelection> Underlines;
    for (auto LineStart = Begin; LineStart != End;) {
        // LineStart to LineEnd holds the marks of one line, the most severe first, which is why
        // the loop below walks it backwards.
        const auto LineEnd =
            std::find_if(LineStart, End, [&](const TMark& Mark) { return Mark.Block != LineStart->Block; });
        const QTextBlock Block = Memo->document()->findBlockByNumber(LineStart->Block);
        // Later underlines are drawn over earlier ones: the most severe mark of a line comes last.
        for (auto Mark = LineEnd; Block.isValid() && Mark != LineStart;) {
            --Mark;
            const auto [Start, Stop] = MarkedStretch(Block.text(), Mark->Column);
            QTextCursor Cursor(Block);
            // A block's length includes its paragraph separator, so length - 1 is the end of the
            // line's text. The limit keeps the selection of an empty line, {0, 1}, from reaching
            // into the next line.
            Cursor.setPosition(Block.position() + std::min(Start, Block.length() - 1));
            Cursor.setPosition(Block.position() + std::min(Stop, Block.length() - 1),
                               QTextCursor::KeepAnchor);
            Underlines.append({Cursor, MarkFormat(Mark->Severity, Memo->palette())});
        }
        LineStart = LineEnd;
    }
    // Replaces the whole list, so underlines of lines that have scrolled away do not pile up.
    Memo->setExtraSelections(Underlines);
}

// Position counts from the start of the document. The result has one line for each mark covering
// it, the most severe first, and is empty when there is none or Memo is neither box.
QString TFindingMarks::MessagesAt(const QPlainTextEdit* Memo, int Position) const {
    const TBox* Box = BoxOf(Memo);
    if (!Box) return {};
    const QTextBlock Block = Memo->document()->findBlock(Position);
    const auto Begin = std::lower_bound(Box->Marks.begin(), Box->Marks.end(), Block.blockNumber(),
                                        [](const TMark& Mark, int Number) { return Mark.Block < Number; });
    QStringList Messages;
    for (auto Mark = Begin; Mark != Box->Marks.end() && Mark->Block == Block.blockNumber(); ++Mark) {
        const auto [Start, End] = MarkedStretch(Block.text(), Mark->Column);
        const int InBlock = Position - Block.position();
        // The end is exclusive: a stretch of {2, 9} covers offsets 2 to 8.
        if (InBlock >= Start && InBlock < End)
            Messages << SeverityWord(Mark->Severity) + QLatin1String(": ") + Mark->Message;
    }
    return Messages.join(QLatin1Char('\n'));
}

QString TFindingMarks::KeysHint() {
    return tr("F8: next finding, Shift+F8: previous finding\n"
              "Ctrl+Shift+Return: Generate Corrected Code, a procedure that compiles as it stands");
}

// Gives a document position, or -1 when the text has no such line, which Step skips.
int TFindingMarks::StartOf(const TBox& Box, const TMark& Mark) {
    const QTextBlock Block = Box.Memo->document()->findBlockByNumber(Mark.Block);
    if (!Block.isValid()) return -1;
    return Block.position() + std::min(MarkedStretch(Block.text(), Mark.Column).first, Block.length() - 1);
}

// Looks at every mark, because marks sharing a line are ordered by severity and not by column.
// With starts 5, 20 and 40, going forward from 20 reaches 40, and from 40, where nothing lies
// beyond, it returns to 5; going back from 5 leads to 40.
void TFindingMarks::Step(QPlainTextEdit* Memo, bool Forward) {
    TBox* const Box = BoxOf(Memo);
    if (!Box) return;
    const int Caret = Memo->textCursor().position();
    // The nearest start beyond the caret, else the farthest start on the other side: round the end.
    const auto Beyond = [Forward](int A, int B) { return Forward ? A > B : A < B; };
    const TMark *Nearest = nullptr, *Farthest = nullptr;
    int NearestStart = 0, FarthestStart = 0;
    for (const TMark& Mark : Box->Marks) {
        const int Start = StartOf(*Box, Mark);
        if (Start < 0) continue;
        // Both comparisons are strict: a mark starting at the caret is passed over, so repeated
        // presses move on, and of several with the same start the first, most severe one is kept.
        if (Beyond(Start, Caret) && (!Nearest || Beyond(NearestStart, Start))) {
            Nearest = &Mark;
            NearestStart = Start;
        }
        if (!Farthest || Beyond(FarthestStart, Start)) {
            Farthest = &Mark;
            FarthestStart = Start;
        }
    }
    const TMark* const Target = Nearest ? Nearest : Farthest;
    if (!Target) return;
    QTextCursor Cursor = Memo->textCursor();
    // Moves the anchor along with the caret, so an existing selection is dropped.
    Cursor.setPosition(Nearest ? NearestStart : FarthestStart);
    Memo->setTextCursor(Cursor);
    Memo->ensureCursorVisible();
    UnderlineVisible(*Box);
    // Gathers every mark covering the new position, so marks passed over for sharing a start are
    // still shown.
    const QString Messages = MessagesAt(Memo, Cursor.position());
    // Built anew from Listing each time, so the description does not grow from step to step.
    Memo->setAccessibleDescription(Place(*Target) + QLatin1String(": ") + Messages + QLatin1Char('\n') +
                                   Box->Listing);
    // The caret's rectangle is read after scrolling and is relative to the viewport, hence the
    // mapping through it.
    QToolTip::showText(Memo->viewport()->mapToGlobal(Memo->cursorRect().bottomLeft()),
                       Messages + QLatin1Char('\n') + KeysHint(), Memo->viewport());
}

// Accepts the text box, as Step and MessagesAt pass it, or its viewport, as eventFilter does.
const TFindingMarks::TBox* TFindingMarks::BoxOf(const QObject* Object) const {
    for (const TBox& Box : Boxes)
        if (Box.Memo == Object || Box.Memo->viewport() == Object) return &Box;
    return nullptr;
}

TFindingMarks::TBox* TFindingMarks::BoxOf(const QObject* Object) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting const away is valid because this object is not const here.
    return const_cast<TBox*>(std::as_const(*this).BoxOf(Object));
}

bool TFindingMarks::eventFilter(QObject* Watched, QEvent* Event) {
    // The type first: a viewport still has events while its box is being destroyed, when the box
    // can no longer be asked for its viewport.
    if (Event->type() != QEvent::ToolTip) return QObject::eventFilter(Watched, Event);
    const TBox* Box = BoxOf(Watched);
    if (Box && !Box->Marks.empty()) {
        const auto* Help = static_cast<QHelpEvent*>(Event);
        // The event was sent to the viewport, so its position is already in the coordinates
        // cursorForPosition expects.
        const QTextCursor At = Box->Memo->cursorForPosition(Help->pos());
        const QString Messages = MessagesAt(Box->Memo, At.position());
        if (Messages.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(Help->globalPos(), Messages + QLatin1Char('\n') + KeysHint(),
                               Box->Memo->viewport());
        // Ends the event here even when no mark is under the pointer, so the box's own tool tip
        // does not appear while it has marks. Without marks the event goes on as usual.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
