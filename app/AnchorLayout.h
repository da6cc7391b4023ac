// SPDX-License-Identifier: MIT
// Places each widget at a fixed pixel rectangle laid out for one client size, and keeps the
// distance between each anchored edge and the same edge of the parent when the parent is resized.
// A right-to-left parent gets the mirror image: rectangles and anchors swap left and right. At a
// fractional scale a control may grow by a pixel or two so that its frame is drawn whole.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class TAnchorLayout : public QLayout {
public:
    // DesignSize is the client size for which the rectangles given to AddAnchored were drawn.
    explicit TAnchorLayout(QSize DesignSize, QWidget* Parent = nullptr);
    ~TAnchorLayout() override;

    // A widget without the right (bottom) anchor keeps its distance to the left (top) edge.
    void AddAnchored(QWidget* Widget, QRect DesignRect, Qt::Edges Anchors);
    // Gives Widget's rectangle as drawn a new width.
    void SetDesignWidth(QWidget* Widget, int Width);

    // Where a rectangle drawn for DesignSize goes in a client area of ClientSize.
    static QRect AnchoredRect(QRect DesignRect, Qt::Edges Anchors, QSize DesignSize, QSize ClientSize);

    // Rect grown, at Ratio device pixels per pixel, until each of its outermost rows and columns
    // begins less than half-way into a device pixel. On a row or column that begins further in, the
    // line a style draws for a frame falls outside the device pixels Qt paints the control in, or
    // under its children's: at 1.5x a text box at an odd coordinate loses a border. Integer scales
    // change nothing, scales in quarter steps (1.25, 1.5, 1.75, ...) grow an edge by at most
    // MostGrowth; at finer scales an edge stays where no such row or column lies that near.
    static QRect EdgesShown(QRect Rect, qreal Ratio);
    static constexpr int MostGrowth = 2;

    void addItem(QLayoutItem* Item) override;
    QLayoutItem* itemAt(int Index) const override;
    QLayoutItem* takeAt(int Index) override;
    int count() const override;
    QSize sizeHint() const override;
    // The smallest client size at which no two controls overlap, every control stays inside the
    // client area, every gap keeps at least MinimumGap pixels (or its drawn width, if smaller), and
    // every control that grows with the window keeps its own minimum size.
    QSize minimumSize() const override;
    static constexpr int MinimumGap = 6;
    void setGeometry(const QRect& Rect) override;

private:
    struct TAnchoredItem {
        QLayoutItem* Item;
        QRect DesignRect;
        Qt::Edges Anchors;
    };

    QSize DesignSize;
    QList<TAnchoredItem> Items;
};
