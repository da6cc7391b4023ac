// SPDX-License-Identifier: MIT
// A text box for plain text: takes only the text of what is pasted or dropped, hands out its text as
// typed, and keeps its syntax colouring off while the text is too large to colour quickly. Its lines
// have room for every glyph, and a focused box is ringed by the style's focus frame.
#pragma once

#include <QPlainTextEdit>
#include <functional>

class QAction;
class QMenu;
class QSyntaxHighlighter;

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* Parent = nullptr);

    // The text as typed: U+00A0, U+2028 and every other character as they are, lines joined by LF.
    // Only the box's own line breaks become LF; a U+2029 the user typed or pasted is one of them.
    QString TypedText() const;

    // Replaces the whole text as one edit that Ctrl+Z takes back.
    void ReplaceAllUndoable(const QString& Text);

    // Receives a text piece by piece, in order.
    using TAppendText = std::function<void(const QString&)>;

    // Replaces the whole text with the pieces that MakeText hands to its argument: the quickest way
    // to show a large text, which nobody need then hold whole. It is one edit that Ctrl+Z takes
    // back while both texts together stay within the undoable limit; beyond it the undo history is
    // forgotten. Length, the text's length or more, readies the box for the text first. Should
    // MakeText throw, the box is left empty.
    void ShowTextInPieces(qsizetype Length, const std::function<void(const TAppendText&)>& MakeText);

    // Colours the text with Highlighter (owned by the caller) while the text is small enough.
    void SetHighlighter(QSyntaxHighlighter* Highlighter);

    // Actions of the window that the box's context menu offers after its own.
    void AddMenuAction(QAction* Action) { MenuActions.append(Action); }
    // The context menu for a click at Position (viewport coordinates); the caller deletes it.
    QMenu* MakeContextMenu(const QPoint& Position);

protected:
    bool event(QEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* Source) const override;
    void insertFromMimeData(const QMimeData* Source) override;

private:
    // Wraps lines at word boundaries while every line is within the long-line limit, and anywhere
    // once one is longer: Qt lays a wrapped line that has no word boundary out in time that grows
    // with the square of its length. From, Removed and Added describe the change just made.
    void FitWrapping(int From, int Removed, int Added);
    // Switches the colouring on or off for a text of NewLength characters.
    void FitColouring(qsizetype NewLength);
    // Draws what the glyphs of lines holding a selection or a mark reach beyond the line's box.
    void DrawBeyondLineBoxes(const QRect& Exposed);

    QSyntaxHighlighter* Highlighter = nullptr;
    QList<QAction*> MenuActions;
};
