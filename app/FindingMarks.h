// SPDX-License-Identifier: MIT
// Marks the findings of the checks in the two text boxes the way editors mark compiler messages: a
// wavy underline under each source position and each generated statement concerned (red for errors,
// amber for warnings, a dotted grey line for notes; the most severe on top where they overlap), the
// messages of the place as a tooltip, and a list of the findings in each box's accessible
// description. F8 and Shift+F8 step the caret through a box's findings. The text itself is never
// changed.
#pragma once

#include "checks/Diagnostics.h"

#include <QObject>
#include <QString>
#include <vector>

class QPlainTextEdit;

class TFindingMarks : public QObject {
    Q_OBJECT

public:
    // How many findings an accessible description lists before it says how many more there are.
    static constexpr int DescribedFindings = 20;

    // Marks findings about SourceMemo's text and the generated text that OutputMemo shows; the
    // marks go as soon as either text is edited.
    TFindingMarks(QPlainTextEdit* SourceMemo, QPlainTextEdit* OutputMemo, QObject* Parent = nullptr);

    // Replaces the marks with these findings (line and column in the source text, output line of the
    // statement). Only the lines on screen carry underlines, so any number of findings stays cheap.
    void Show(const std::vector<quorin::TFinding>& Findings);
    void Clear();

    // The messages of the marks at a character position of a box's document, one per line, the
    // most severe first.
    QString MessagesAt(const QPlainTextEdit* Memo, int Position) const;

    // Moves Memo's caret to the start of the next mark after it (Forward) or the last one before it,
    // round the end of the text, scrolls it into view and shows its messages as a tooltip at the
    // caret and at the head of the box's accessible description. F8 and Shift+F8 in a box.
    void Step(QPlainTextEdit* Memo, bool Forward);

    // How a tooltip names the keys that step through the findings, and the one that gives code
    // with the findings corrected.
    static QString KeysHint();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TMark {
        int Block;  // 0-based line of the box
        int Column; // 0-based, in characters (code points); the underline runs to the line's end
        quorin::TSeverity Severity;
        QString Message;
    };
    struct TBox {
        QPlainTextEdit* Memo;
        std::vector<TMark> Marks; // sorted by Block, then the most severe first
        int FirstShown = -1, LastShown = -1;
        QString Listing; // the list of findings the accessible description ends with
    };

    void Describe(TBox& Box) const;
    // The place of a mark as the accessible description names it.
    static QString Place(const TMark& Mark);
    // Where a mark's underline starts in its box's document.
    static int StartOf(const TBox& Box, const TMark& Mark);
    void UnderlineVisible(TBox& Box);
    // The box whose text box or viewport Object is, or nullptr.
    const TBox* BoxOf(const QObject* Object) const;
    TBox* BoxOf(const QObject* Object);

    TBox Boxes[2];
};
