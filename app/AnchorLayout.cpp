// SPDX-License-Identifier: MIT
#include "app/AnchorLayout.h"

#include "form/FormLayout.h"

#include <QStyle>
#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <cmath>
#include <cstdlib>

TAnchorLayout::TAnchorLayout(QSize DesignSize, QWidget* Parent) : QLayout(Parent), DesignSize(DesignSize) {
    setContentsMargins(0, 0, 0, 0);
}

TAnchorLayout::~TAnchorLayout() {
    while (QLayoutItem* Item = takeAt(0))
        delete Item;
}

void TAnchorLayout::AddAnchored(QWidget* Widget, QRect DesignRect, Qt::Edges Anchors) {
    addChildWidget(Widget);
    Items.append({new QWidgetItem(Widget), DesignRect, Anchors});
    invalidate();
}

void TAnchorLayout::SetDesignWidth(QWidget* Widget, int Width) {
    for (TAnchoredItem& Anchored : Items)
        if (Anchored.Item->widget() == Widget) Anchored.DesignRect.setWidth(Width);
    invalidate();
    activate();
}

// The shared layer's rule, in Qt's terms.
QRect TAnchorLayout::AnchoredRect(QRect DesignRect, Qt::Edges Anchors, QSize DesignSize, QSize ClientSize) {
    namespace form = quorin::form;
    const unsigned Edges =
        (Anchors & Qt::LeftEdge ? form::akLeft : 0u) | (Anchors & Qt::TopEdge ? form::akTop : 0u) |
        (Anchors & Qt::RightEdge ? form::akRight : 0u) | (Anchors & Qt::BottomEdge ? form::akBottom : 0u);
    const form::TRect Rect =
        form::AnchoredRect({DesignRect.x(), DesignRect.y(), DesignRect.width(), DesignRect.height()}, Edges,
                           DesignSize.width(), DesignSize.height(), ClientSize.width(), ClientSize.height());
    return {Rect.Left, Rect.Top, Rect.Width, Rect.Height};
}

// Items added the generic way keep their current place, anchored left and top.
void TAnchorLayout::addItem(QLayoutItem* Item) {
    Items.append({Item, Item->geometry(), Qt::LeftEdge | Qt::TopEdge});
}

QLayoutItem* TAnchorLayout::itemAt(int Index) const {
    return Index >= 0 && Index < Items.size() ? Items[Index].Item : nullptr;
}

QLayoutItem* TAnchorLayout::takeAt(int Index) {
    return Index >= 0 && Index < Items.size() ? Items.takeAt(Index).Item : nullptr;
}

int TAnchorLayout::count() const {
    return static_cast<int>(Items.size());
}

QSize TAnchorLayout::sizeHint() const {
    return DesignSize;
}

namespace {

// One control's extent along one axis of the client area, as drawn, and how its edges follow the
// window when it shrinks by k pixels: the far edge moves by -k if anchored there, the near edge
// only if the control is anchored at the far edge alone.
struct TSpan {
    int Start, End;
    bool NearMoves, FarMoves;
    int MinimumExtent;
};

// How far the client area can shrink along one axis. Pairs that share no stretch of the other axis
// never meet, so only the pairs given by Facing are checked against each other.
template <class TFacing> int LargestShrink(const QList<TSpan>& Spans, int DesignExtent, TFacing&& Facing) {
    const auto KeepGap = [](int Gap) { return Gap - std::min(Gap, TAnchorLayout::MinimumGap); };
    int Shrink = DesignExtent;
    for (qsizetype i = 0; i < Spans.size(); ++i) {
        const TSpan& A = Spans[i];
        if (A.NearMoves) Shrink = std::min(Shrink, KeepGap(A.Start));
        if (!A.FarMoves) Shrink = std::min(Shrink, KeepGap(DesignExtent - A.End));
        if (A.FarMoves && !A.NearMoves) Shrink = std::min(Shrink, A.End - A.Start - A.MinimumExtent);
        for (qsizetype j = 0; j < Spans.size(); ++j) {
            const TSpan& B = Spans[j];
            // A lies before B; the gap between them closes when B's near edge moves and A's far edge does
            // not.
            if (i == j || A.End > B.Start || !Facing(i, j) || !B.NearMoves || A.FarMoves) continue;
            Shrink = std::min(Shrink, KeepGap(B.Start - A.End));
        }
    }
    return std::max(0, Shrink);
}

} // namespace

QSize TAnchorLayout::minimumSize() const {
    QList<TSpan> Horizontal, Vertical;
    for (const TAnchoredItem& Anchored : Items) {
        const QRect& R = Anchored.DesignRect;
        const QSize Least = Anchored.Item->widget() ? Anchored.Item->widget()->minimumSizeHint().expandedTo(
                                                          Anchored.Item->widget()->minimumSize())
                                                    : Anchored.Item->minimumSize();
        const bool Left = Anchored.Anchors & Qt::LeftEdge, Right = Anchored.Anchors & Qt::RightEdge;
        const bool Top = Anchored.Anchors & Qt::TopEdge, Bottom = Anchored.Anchors & Qt::BottomEdge;
        Horizontal.append({R.x(), R.x() + R.width(), Right && !Left, Right, std::max(0, Least.width())});
        Vertical.append({R.y(), R.y() + R.height(), Bottom && !Top, Bottom, std::max(0, Least.height())});
    }
    const auto Across = [this](bool Rows) {
        return [this, Rows](qsizetype i, qsizetype j) {
            const QRect &A = Items[i].DesignRect, &B = Items[j].DesignRect;
            return Rows ? A.y() < B.y() + B.height() && B.y() < A.y() + A.height()
                        : A.x() < B.x() + B.width() && B.x() < A.x() + A.width();
        };
    };
    return {DesignSize.width() - LargestShrink(Horizontal, DesignSize.width(), Across(true)),
            DesignSize.height() - LargestShrink(Vertical, DesignSize.height(), Across(false))};
}

QRect TAnchorLayout::EdgesShown(QRect Rect, qreal Ratio) {
    if (Rect.isEmpty()) return Rect;
    // The nearest row or column from Edge outwards (Step -1 or 1) that begins less than half-way
    // into a device pixel, or Edge when none lies within MostGrowth.
    const auto Shown = [Ratio](int Edge, int Step) {
        for (int Moved = Edge; std::abs(Moved - Edge) <= MostGrowth; Moved += Step) {
            const qreal Device = Moved * Ratio;
            if (Device - std::floor(Device) < 0.5) return Moved;
        }
        return Edge;
    };
    return QRect(QPoint(Shown(Rect.left(), -1), Shown(Rect.top(), -1)),
                 QPoint(Shown(Rect.right(), 1), Shown(Rect.bottom(), 1)));
}

void TAnchorLayout::setGeometry(const QRect& Rect) {
    QLayout::setGeometry(Rect);
    // Right to left the layout is the mirror image of its design, left anchors holding to the right edge.
    const Qt::LayoutDirection Direction =
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    const qreal Ratio = parentWidget() ? parentWidget()->devicePixelRatioF() : 1.0;
    for (const TAnchoredItem& Anchored : Items) {
        const QRect Target = EdgesShown(
            QStyle::visualRect(Direction, Rect,
                               AnchoredRect(Anchored.DesignRect, Anchored.Anchors, DesignSize, Rect.size())
                                   .translated(Rect.topLeft())),
            Ratio);
        // Set widgets directly: a QWidgetItem would clamp the rectangle to the widget's size hints.
        if (QWidget* Widget = Anchored.Item->widget())
            Widget->setGeometry(Target);
        else
            Anchored.Item->setGeometry(Target);
    }
}
