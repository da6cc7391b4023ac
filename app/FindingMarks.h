// SPDX-License-Identifier: MIT
// Marks the findings of the checks in the two text boxes the way editors mark compiler messages: a
// wavy underline under each source position and each generated statement concerned (red for errors,
// amber for warnings, a dotted grey line for notes; the most severe on top where they overlap), the
// messages of the place as a tooltip, and a list of the findings in each box's accessible
// description. F8 and Shift+F8 step the caret through a box's findings. The text itself is never
// changed.
#pragma once

#include "form/FindingPlaces.h"

#include <QObject>
#include <QString>
#include <vector>

class QPlainTextEdit;

class TFindingMarks : public QObject {
    Q_OBJECT

public:
    // Marks findings about SourceMemo's text and the generated text that OutputMemo shows; the
    // marks go as soon as either text is edited.
    TFindingMarks(QPlainTextEdit* SourceMemo, QPlainTextEdit* OutputMemo, QObject* Parent = nullptr);

    // Replaces the marks with these. Only the lines on screen carry underlines, so any number of
    // findings stays cheap.
    void Show(quorin::form::TBoxMarks Marks);
    void Clear();

    // The messages of the marks at a character position of a box's document, one per line, the
    // most severe first.
    QString MessagesAt(const QPlainTextEdit* Memo, int Position) const;

    // Moves Memo's caret to the start of the next mark after it (Forward) or the last one before it,
    // round the end of the text, scrolls it into view and shows its messages as a tooltip at the
    // caret and at the head of the box's accessible description, and tells Reached. F8 and Shift+F8
    // in a box.
    void Step(QPlainTextEdit* Memo, bool Forward);

    static QString KeysHint();

signals:
    // A step reached a mark; Status names its place and first message, for the status line, which
    // stays readable where the pointer hides the tooltip.
    void Reached(const QString& Status);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    using TMark = quorin::form::TMark;
    struct TBox {
        QPlainTextEdit* Memo;
        std::vector<TMark> Marks; // sorted by line, then the most severe first
        int FirstShown = -1, LastShown = -1;
        QString Listing; // the list of findings the accessible description ends with
    };

    void Describe(TBox& Box) const;
    // Where a mark's underline starts in its box's document.
    static int StartOf(const TBox& Box, const TMark& Mark);
    void UnderlineVisible(TBox& Box);
    // The box whose text box or viewport Object is, or nullptr.
    const TBox* BoxOf(const QObject* Object) const;
    TBox* BoxOf(const QObject* Object);

    TBox Boxes[2];
};
