// SPDX-License-Identifier: MIT
#include "app/FullLineLayout.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <cmath>

TFullLineLayout::TFullLineLayout(QTextDocument* Document) : QPlainTextDocumentLayout(Document) {}

QMargins TFullLineLayout::LineRoom(const QFont& Font) {
    const QFontMetricsF Metrics(Font);
    qreal Ascent = Metrics.ascent(), Descent = Metrics.descent();
    // The OS/2 table's win ascent and descent bound every glyph of the font: Windows clips to them.
    // Fonts may report smaller ones to Qt, from their typographic metrics or a bitmap strike's.
    const QRawFont Raw = QRawFont::fromFont(Font);
    const QByteArray Os2 = Raw.fontTable("OS/2");
    constexpr int WinAscentAt = 74, WinDescentAt = 76;
    if (Os2.size() >= WinDescentAt + 2 && Raw.unitsPerEm() > 0) {
        const qreal Scale = Raw.pixelSize() / Raw.unitsPerEm();
        Ascent = std::max(Ascent, qFromBigEndian<quint16>(Os2.constData() + WinAscentAt) * Scale);
        Descent = std::max(Descent, qFromBigEndian<quint16>(Os2.constData() + WinDescentAt) * Scale);
    }
    return QMargins(0, static_cast<int>(std::ceil(Ascent)), 0, static_cast<int>(std::ceil(Descent)));
}

QRectF TFullLineLayout::blockBoundingRect(const QTextBlock& Block) const {
    // Lays the block out first when it is not yet.
    QRectF Rect = QPlainTextDocumentLayout::blockBoundingRect(Block);
    QTextLayout* const Layout = Block.layout();
    if (!Block.isVisible() || !Layout || Layout->lineCount() == 0) return Rect;
    if (document()->defaultFont() != MeasuredFont) {
        MeasuredFont = document()->defaultFont();
        Room = LineRoom(MeasuredFont);
    }
    // Each line's baseline lies its room's ascent below the line's top; a line with a taller
    // fallback font keeps that font's own ascent and descent.
    qreal Top = 0;
    for (int i = 0; i < Layout->lineCount(); ++i) {
        QTextLine Line = Layout->lineAt(i);
        const qreal Above = std::max<qreal>(Room.top(), Line.ascent());
        const qreal Below = std::max<qreal>(Room.bottom(), Line.descent());
        Line.setPosition({Line.position().x(), Top + Above - Line.ascent()});
        Top += std::ceil(Above + Below);
    }
    Rect.setHeight(Top + (Block.next().isValid() ? 0 : document()->documentMargin()));
    return Rect;
}
