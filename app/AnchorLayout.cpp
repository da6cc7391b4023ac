#include "app/AnchorLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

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

QRect TAnchorLayout::AnchoredRect(QRect DesignRect, Qt::Edges Anchors, QSize DesignSize, QSize ClientSize) {
    const int Dx = ClientSize.width() - DesignSize.width();
    const int Dy = ClientSize.height() - DesignSize.height();
    QRect Rect = DesignRect;
    if (Anchors & Qt::RightEdge) {
        if (Anchors & Qt::LeftEdge)
            Rect.setWidth(std::max(0, DesignRect.width() + Dx));
        else
            Rect.moveLeft(DesignRect.x() + Dx);
    }
    if (Anchors & Qt::BottomEdge) {
        if (Anchors & Qt::TopEdge)
            Rect.setHeight(std::max(0, DesignRect.height() + Dy));
        else
            Rect.moveTop(DesignRect.y() + Dy);
    }
    return Rect;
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

void TAnchorLayout::setGeometry(const QRect& Rect) {
    QLayout::setGeometry(Rect);
    for (const TAnchoredItem& Anchored : Items) {
        const QRect Target = AnchoredRect(Anchored.DesignRect, Anchored.Anchors, DesignSize, Rect.size())
                                 .translated(Rect.topLeft());
        // Set widgets directly: a QWidgetItem would clamp the rectangle to the widget's size hints.
        if (QWidget* Widget = Anchored.Item->widget())
            Widget->setGeometry(Target);
        else
            Anchored.Item->setGeometry(Target);
    }
}
