// SPDX-License-Identifier: MIT
// Marks the findings of the checks in the two text boxes the way editors mark compiler messages: a
// wavy underline under each source position and each generated statement concerned (red for errors,
// amber for warnings, a dotted grey line for notes), its message as a tooltip, and a list of the
// findings in each box's accessible description. The text itself is never changed.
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

    // The messages of the marks at a character position of a box's document, one per line.
    QString MessagesAt(const QPlainTextEdit* Memo, int Position) const;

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
        std::vector<TMark> Marks; // sorted by Block
        int FirstShown = -1, LastShown = -1;
    };

    void Describe(TBox& Box, const QString& Where) const;
    void UnderlineVisible(TBox& Box);
    // The box whose text box or viewport Object is, or nullptr.
    const TBox* BoxOf(const QObject* Object) const;

    TBox Boxes[2];
};
