// SPDX-License-Identifier: MIT
#include "app/Memo.h"

#include "app/FullLineLayout.h"
#include "app/WaitCursor.h"
#include "form/FormActions.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace {

// Qt gives every line of a box a layout object of its own whenever the box's width changes, as
// it does when the vertical scroll bar appears. A text this large surely needs the bar, so the
// bar is shown before such a text comes in and the width stays as it is.
constexpr qsizetype BarSurelyNeeded = 64 * 1024;

class TBarShownFor {
public:
    TBarShownFor(QPlainTextEdit* Memo, qsizetype NewLength)
        : Memo(NewLength >= BarSurelyNeeded && !Memo->verticalScrollBar()->isVisible() ? Memo : nullptr) {
        if (this->Memo) this->Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    ~TBarShownFor() {
        if (Memo) Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    TBarShownFor(const TBarShownFor&) = delete;
    TBarShownFor& operator=(const TBarShownFor&) = delete;

private:
    QPlainTextEdit* const Memo;
};

} // namespace

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    auto* Text = new QTextDocument(this);
    Text->setDocumentLayout(new TFullLineLayout(Text));
    setDocument(Text);
    // Turns the colouring back on once the text has shrunk, and off if it grew by other ways
    // than a paste (typing, undo).
    connect(document(), &QTextDocument::contentsChange, this, [this](int From, int Removed, int Added) {
        if (!Removed && !Added) return;
        FitWrapping(From, Removed, Added);
        FitColouring(document()->characterCount());
    });
}

QMenu* TMemo::MakeContextMenu(const QPoint& Position) {
    QMenu* Menu = createStandardContextMenu(Position);
    if (!MenuActions.isEmpty()) {
        Menu->addSeparator();
        Menu->addActions(MenuActions);
    }
    return Menu;
}

void TMemo::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* Menu = MakeContextMenu(Event->pos());
    Menu->exec(Event->globalPos());
    delete Menu;
}

QString TMemo::TypedText() const {
    // The document keeps its text with U+2029 between blocks and converts nothing else; a U+2029
    // inside a block cannot exist, as inserting one starts a new block.
    QString Text = document()->toRawText();
    Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return Text;
}

void TMemo::ReplaceAllUndoable(const QString& Text) {
    const TWaitCursor Busy;
    const TBarShownFor Bar(this, Text.size());
    FitColouring(Text.size());
    QTextCursor Cursor(document());
    Cursor.beginEditBlock();
    Cursor.select(QTextCursor::Document);
    Cursor.insertText(Text);
    Cursor.endEditBlock();
    Cursor.movePosition(QTextCursor::Start);
    setTextCursor(Cursor);
}

void TMemo::ShowTextInPieces(qsizetype Length, const std::function<void(const TAppendText&)>& MakeText) {
    const TBarShownFor Bar(this, Length);
    FitColouring(Length);
    // Emptying the box would switch the colouring on for a moment, and switching it off again
    // walks every line; the old text goes and the pieces come in as one edit, so the box, its
    // layout and its listeners hear of the new text once, and one undo brings the old text back.
    const bool Undoable =
        static_cast<std::uint64_t>(document()->characterCount()) + static_cast<std::uint64_t>(Length) <=
        quorin::form::UndoableLimit;
    struct TShowing {
        TMemo* Memo;
        bool Undoable;
        QSyntaxHighlighter* Colouring = std::exchange(Memo->Highlighter, nullptr);
        QTextCursor Cursor;
        TShowing(TMemo* Memo, bool Undoable) : Memo(Memo), Undoable(Undoable) {
            if (!Undoable) {
                Memo->clear();
                Memo->document()->setUndoRedoEnabled(false);
            }
            Cursor = QTextCursor(Memo->document());
            Cursor.beginEditBlock();
            Cursor.select(QTextCursor::Document);
            Cursor.removeSelectedText();
        }
        ~TShowing() {
            Cursor.endEditBlock();
            if (!Undoable) Memo->document()->setUndoRedoEnabled(true);
            Memo->Highlighter = Colouring;
            Memo->setTextCursor(QTextCursor(Memo->document()));
        }
    } Showing(this, Undoable);
    try {
        MakeText([&Showing](const QString& Piece) { Showing.Cursor.insertText(Piece); });
    } catch (...) {
        // A text cut short would pass for the whole one.
        Showing.Cursor.select(QTextCursor::Document);
        Showing.Cursor.removeSelectedText();
        throw;
    }
}

void TMemo::SetHighlighter(QSyntaxHighlighter* NewHighlighter) {
    Highlighter = NewHighlighter;
    FitColouring(document()->characterCount());
}

bool TMemo::event(QEvent* Event) {
    // The box's own paint event draws its frame (the text is the viewport's); a focused box gets the
    // style's focus frame over it. Fusion draws one only after keyboard navigation, so it is asked to
    // draw it always.
    const bool Handled = QPlainTextEdit::event(Event);
    if (Event->type() == QEvent::Paint && hasFocus()) {
        QPainter Painter(this);
        QStyleOptionFocusRect Option;
        Option.initFrom(this);
        Option.state |= QStyle::State_KeyboardFocusChange;
        Option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Option, &Painter, this);
    }
    return Handled;
}

void TMemo::focusInEvent(QFocusEvent* Event) {
    QPlainTextEdit::focusInEvent(Event);
    update();
}

void TMemo::focusOutEvent(QFocusEvent* Event) {
    QPlainTextEdit::focusOutEvent(Event);
    update();
}

void TMemo::paintEvent(QPaintEvent* Event) {
    QPlainTextEdit::paintEvent(Event);
    DrawBeyondLineBoxes(Event->rect());
}

// Qt clips the text of a line that holds a selection or a mark to the line's box, which covers only
// the ascent and descent the font reports; the rest of the line's room is drawn here, outside that box.
void TMemo::DrawBeyondLineBoxes(const QRect& Exposed) {
    QList<std::pair<int, int>> Ranges;
    for (const QTextEdit::ExtraSelection& Selection : extraSelections())
        Ranges.append({Selection.cursor.selectionStart(), Selection.cursor.selectionEnd()});
    if (textCursor().hasSelection())
        Ranges.append({textCursor().selectionStart(), textCursor().selectionEnd()});
    if (Ranges.isEmpty()) return;
    QPainter Painter(viewport());
    Painter.setClipRect(Exposed);
    Painter.setPen(palette().color(QPalette::Text));
    const QPointF Offset = contentOffset();
    for (QTextBlock Block = firstVisibleBlock(); Block.isValid(); Block = Block.next()) {
        const QRectF Room = blockBoundingGeometry(Block).translated(Offset);
        if (Room.top() > Exposed.bottom()) break;
        const int Start = Block.position(), End = Start + Block.length();
        if (!Block.isVisible() || Room.bottom() < Exposed.top() ||
            std::none_of(Ranges.begin(), Ranges.end(),
                         [&](const auto& Range) { return Range.first < End && Range.second >= Start; }))
            continue;
        const QRectF Boxes = Block.layout()->boundingRect().translated(Room.topLeft());
        QPainterPath Beyond;
        Beyond.addRect(Room.left(), Room.top(), Room.width(), Boxes.top() - Room.top());
        Beyond.addRect(Room.left(), Boxes.bottom(), Room.width(), Room.bottom() - Boxes.bottom());
        Painter.save();
        Painter.setClipPath(Beyond, Qt::IntersectClip);
        Block.layout()->draw(&Painter, Room.topLeft());
        Painter.restore();
    }
}

// Copies, drags and the X11 primary selection carry plain text as it stands in the box.
QMimeData* TMemo::createMimeDataFromSelection() const {
    QString Text = textCursor().selectedText();
    Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    auto* Data = new QMimeData;
    Data->setText(Text);
    return Data;
}

// Only text is taken: rich text would be flattened anyway, and Qt 6.4 crashes on data without any
// format (a clipboard that nobody owns) when left to its own handling.
bool TMemo::canInsertFromMimeData(const QMimeData* Source) const {
    return Source && Source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData* Source) {
    if (isReadOnly() || !canInsertFromMimeData(Source)) return;
    const TWaitCursor Busy;
    const QString Text = Source->text();
    if (Text.isEmpty()) return;
    QTextCursor Cursor = textCursor();
    const qsizetype NewLength =
        document()->characterCount() - (Cursor.selectionEnd() - Cursor.selectionStart()) + Text.size();
    const TBarShownFor Bar(this, NewLength);
    FitColouring(NewLength);
    Cursor.insertText(Text);
    setTextCursor(Cursor);
}

// Heard before the box lays the changed lines out, so a long line is never laid out word by word.
void TMemo::FitWrapping(int From, int Removed, int Added) {
    const auto IsLong = [](const QTextBlock& Block) {
        return static_cast<std::uint64_t>(Block.length()) > quorin::form::LongLineLimit;
    };
    const bool Anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    bool Long = false;
    if (!Anywhere) {
        for (QTextBlock Block = document()->findBlock(From);
             Block.isValid() && Block.position() <= From + Added && !Long; Block = Block.next())
            Long = IsLong(Block);
    } else if (Removed) {
        for (QTextBlock Block = document()->begin(); Block.isValid() && !Long; Block = Block.next())
            Long = IsLong(Block);
    } else {
        return;
    }
    if (Long != Anywhere)
        setWordWrapMode(Long ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::FitColouring(qsizetype NewLength) {
    if (!Highlighter) return;
    QTextDocument* const Wanted =
        static_cast<std::uint64_t>(NewLength) <= quorin::form::ColouringLimit ? document() : nullptr;
    if (Highlighter->document() != Wanted) Highlighter->setDocument(Wanted);
}
