// SPDX-License-Identifier: MIT
// The layout of a text box whose lines are as tall as the font's full ascent and descent, so that a
// capital umlaut's dots and a descender stay clear of the lines above and below.
#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>

class TFullLineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit TFullLineLayout(QTextDocument* Document);

    // The pixels a line keeps above and below its baseline for Font: its full ascent and descent,
    // rounded up. Qt spaces lines by the smaller metrics fonts report for text layout (Wine's
    // Tahoma at 12 px: 11 px for glyphs reaching 13 px above the baseline and 3 below).
    static QMargins LineRoom(const QFont& Font);

    // Qt lays the block's lines out; they are then moved apart to the full line room.
    QRectF blockBoundingRect(const QTextBlock& Block) const override;

private:
    mutable QFont MeasuredFont;
    mutable QMargins Room;
};
