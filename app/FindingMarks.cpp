// SPDX-License-Identifier: MIT
#include "app/FindingMarks.h"
#include "app/MemoText.h"
#include "form/StatusLine.h"

#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using quorin::form::FromIndent;

// The view borrows Text's buffer and owns nothing, so it is valid only while that string lives
// unchanged. Passing a temporary such as Block.text() works within a single call expression, but
// storing the result would leave it dangling.
std::u16string_view Utf16(const QString& Text) {
    return {reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())};
}

// Errors and warnings have fixed colours, while a note takes its colour from the palette given, as
// it is when the underlines are built.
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

std::pair<int, int> MarkedStretch(const QString& Line, int Column) {
    return quorin::form::MarkedStretch(Utf16(Line), Column);
}

QString TipText(const QString& Messages) {
    return FromUtf8(quorin::form::TipText(Messages.toStdString()));
}

} // namespace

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
        Box.Memo->viewport()->installEventFilter(this);
        // The keys of the next and the previous message in IDEs, for the box that has the focus.
        for (const bool Forward : {true, false}) {
            // The shortcut belongs to its box and acts only while the focus is in it, so the same
            // keys on both boxes do not compete.
            auto* Keys = new QShortcut(QKeySequence(Forward ? Qt::Key_F8 : Qt::SHIFT | Qt::Key_F8), Box.Memo,
                                       nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
            connect(Keys, &QShortcut::activated, this, [this, &Box, Forward] { Step(Box.Memo, Forward); });
        }
    }
}

void TFindingMarks::Show(quorin::form::TBoxMarks Marks) {
    // Clearing first also resets the remembered line range, without which UnderlineVisible would
    // return early when the same lines are still on screen. It also empties a box that gets no new
    // marks, since Describe and UnderlineVisible both skip such a box. The texts must be in place
    // before Show is called, because changing them afterwards removes the marks.
    Clear();
    Boxes[0].Marks = std::move(Marks.Source);
    Boxes[1].Marks = std::move(Marks.Output);
    for (TBox& Box : Boxes) {
        Describe(Box);
        UnderlineVisible(Box);
    }
}

void TFindingMarks::Clear() {
    for (TBox& Box : Boxes) {
        // Each edit of either text ends up here, so a box that is already bare is left untouched.
        if (Box.Marks.empty() && Box.FirstShown < 0) continue;
        Box.Marks.clear();
        Box.FirstShown = Box.LastShown = -1;
        Box.Listing.clear();
        Box.Memo->setExtraSelections({});
        Box.Memo->setAccessibleDescription(QString());
    }
}

void TFindingMarks::Describe(TBox& Box) const {
    if (Box.Marks.empty()) return;
    // The listing is kept as well as set, because Step later puts the reached place in front of
    // it.
    Box.Listing = FromUtf8(quorin::form::FindingsListing(Box.Marks));
    Box.Memo->setAccessibleDescription(Box.Listing);
}

// Underlines the marks of the lines on screen and no others, so that painting stays as fast as
// without marks however many there are.
void TFindingMarks::UnderlineVisible(TBox& Box) {
    if (Box.Marks.empty()) return;
    QPlainTextEdit* const Memo = Box.Memo;
    const int First = Memo->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int Last = Memo->cursorForPosition(QPoint(0, Memo->viewport()->height() - 1)).blockNumber();
    // updateRequest comes for plain repaints too, so nothing is rebuilt while the same lines show.
    // The range is stored before the selections are set, so an update request caused by setting
    // them stops here instead of looping.
    if (First == Box.FirstShown && Last == Box.LastShown) return;
    Box.FirstShown = First;
    Box.LastShown = Last;
    const std::span<const TMark> Shown = quorin::form::MarksOfLines(Box.Marks, First, Last);
    const auto End = Shown.end();
    QList<QTextEdit::ExtraSelection> Underlines;
    for (auto LineStart = Shown.begin(); LineStart != End;) {
        const auto LineEnd =
            std::find_if(LineStart, End, [&](const TMark& Mark) { return Mark.Line != LineStart->Line; });
        const QTextBlock Block = Memo->document()->findBlockByNumber(LineStart->Line);
        // Later underlines are drawn over earlier ones: the most severe mark of a line comes last.
        for (auto Mark = LineEnd; Block.isValid() && Mark != LineStart;) {
            --Mark;
            const auto [Start, Stop] = MarkedStretch(Block.text(), Mark->Column);
            QTextCursor Cursor(Block);
            // A block's length counts its closing separator, so length - 1 is the end of its text.
            // For "abc" at position 10 the length is 4, and a Stop of 7 is cut to 3, giving
            // position 13 rather than one beyond the line.
            Cursor.setPosition(Block.position() + std::min(Start, Block.length() - 1));
            Cursor.setPosition(Block.position() + std::min(Stop, Block.length() - 1),
                               QTextCursor::KeepAnchor);
            Underlines.append({Cursor, MarkFormat(Mark->Severity, Memo->palette())});
        }
        LineStart = LineEnd;
    }
    // This replaces the box's whole list of extra selections, so selections set on it by other
    // code would be lost here.
    Memo->setExtraSelections(Underlines);
}

QString TFindingMarks::MessagesAt(const QPlainTextEdit* Memo, int Position) const {
    const TBox* Box = BoxOf(Memo);
    if (!Box) return {};
    const QTextBlock Block = Memo->document()->findBlock(Position);
    // Position counts from the start of the document, while the shared function takes a line
    // number and an offset within that line.
    return FromUtf8(quorin::form::MessagesAt(Box->Marks, Block.blockNumber(), Utf16(Block.text()),
                                             Position - Block.position()));
}

QString TFindingMarks::KeysHint() {
    return FromUtf8(quorin::form::KeysHint());
}

int TFindingMarks::StartOf(const TBox& Box, const TMark& Mark) {
    const QTextBlock Block = Box.Memo->document()->findBlockByNumber(Mark.Line);
    // The text may have no such line; -1 is then returned in place of a position.
    if (!Block.isValid()) return -1;
    return Block.position() + std::min(MarkedStretch(Block.text(), Mark.Column).first, Block.length() - 1);
}

void TFindingMarks::Step(QPlainTextEdit* Memo, bool Forward) {
    TBox* const Box = BoxOf(Memo);
    if (!Box) return;
    // One start is stored per mark, including -1 for a missing line, so that Target indexes Starts
    // and Box->Marks alike.
    std::vector<int> Starts;
    Starts.reserve(Box->Marks.size());
    for (const TMark& Mark : Box->Marks)
        Starts.push_back(StartOf(*Box, Mark));
    const int Target = quorin::form::StepTarget(Starts, Memo->textCursor().position(), Forward);
    if (Target < 0) return;
    QTextCursor Cursor = Memo->textCursor();
    Cursor.setPosition(Starts[Target]);
    Memo->setTextCursor(Cursor);
    Memo->ensureCursorVisible();
    // Underlines the lines scrolled into view straight away; if the range on screen is unchanged,
    // this returns at once.
    UnderlineVisible(*Box);
    const QString Messages = MessagesAt(Memo, Cursor.position());
    const TMark& Mark = Box->Marks[Target];
    // Built from the stored listing rather than from the current description, so repeated steps
    // replace the heading instead of piling up.
    Memo->setAccessibleDescription(FromUtf8(quorin::form::PlaceText(Mark)) + QLatin1String(": ") + Messages +
                                   QLatin1Char('\n') + Box->Listing);
    // Below the caret's line, or above it when the pointer rests there: a tooltip that opens under
    // the pointer closes at once.
    const QRect Caret = Memo->cursorRect();
    QPoint At = Memo->viewport()->mapToGlobal(Caret.bottomLeft());
    const QPoint Pointer = QCursor::pos();
    // With a caret 16 pixels high whose bottom is at y 500, a pointer from y 453 to 547, and no
    // more than 8 pixels left of the caret, counts as in the way. The tooltip then opens 64 pixels
    // above the caret's top.
    if (std::abs(Pointer.y() - At.y()) < 3 * Caret.height() && Pointer.x() >= At.x() - 8)
        At = Memo->viewport()->mapToGlobal(Caret.topLeft()) - QPoint(0, 4 * Caret.height());
    QToolTip::showText(At, TipText(Messages), Memo->viewport());
    emit Reached(FromUtf8(quorin::form::StatusAtMark(Mark, Messages.toStdString())));
}

const TFindingMarks::TBox* TFindingMarks::BoxOf(const QObject* Object) const {
    // Both are compared because Step passes the box itself, while the event filter sees its
    // viewport.
    for (const TBox& Box : Boxes)
        if (Box.Memo == Object || Box.Memo->viewport() == Object) return &Box;
    return nullptr;
}

TFindingMarks::TBox* TFindingMarks::BoxOf(const QObject* Object) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is sound because this object is not const here.
    return const_cast<TBox*>(std::as_const(*this).BoxOf(Object));
}

bool TFindingMarks::eventFilter(QObject* Watched, QEvent* Event) {
    // The type first: a viewport still has events while its box is being destroyed, when the box
    // can no longer be asked for its viewport.
    if (Event->type() != QEvent::ToolTip) return QObject::eventFilter(Watched, Event);
    const TBox* Box = BoxOf(Watched);
    if (Box && !Box->Marks.empty()) {
        const auto* Help = static_cast<QHelpEvent*>(Event);
        // The filter sits on the viewport, so the event's position is already in the coordinates
        // cursorForPosition expects.
        const QTextCursor At = Box->Memo->cursorForPosition(Help->pos());
        const QString Messages = MessagesAt(Box->Memo, At.position());
        if (Messages.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(Help->globalPos(), TipText(Messages), Box->Memo->viewport());
        // Reporting the event as handled keeps the box's own tooltip handling from running; a box
        // without marks still gets that handling.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
