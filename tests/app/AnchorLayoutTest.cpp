// SPDX-License-Identifier: MIT
// The anchor layout: where a rectangle drawn for one client size goes in another, and edges kept whole at
// fractional scales.
#include "app/AnchorLayout.h"

#include <QTest>

// Both functions are static: no window is needed.
class TAnchorLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void anchoredRect_data() {
        QTest::addColumn<QRect>("DesignRect");
        QTest::addColumn<int>("Anchors");
        QTest::addColumn<QSize>("ClientSize");
        QTest::addColumn<QRect>("Expected");
        const int LeftTop = Qt::LeftEdge | Qt::TopEdge, All = LeftTop | Qt::RightEdge | Qt::BottomEdge;
        // Drawn for a 100 x 100 client area.
        QTest::newRow("left top stays")
            << QRect(10, 10, 50, 50) << LeftTop << QSize(150, 130) << QRect(10, 10, 50, 50);
        QTest::newRow("right moves") << QRect(10, 10, 50, 50) << int(Qt::RightEdge | Qt::TopEdge)
                                     << QSize(150, 130) << QRect(60, 10, 50, 50);
        QTest::newRow("bottom moves") << QRect(10, 10, 50, 50) << int(Qt::LeftEdge | Qt::BottomEdge)
                                      << QSize(150, 130) << QRect(10, 40, 50, 50);
        QTest::newRow("all grow") << QRect(10, 10, 50, 50) << All << QSize(150, 130)
                                  << QRect(10, 10, 100, 80);
        QTest::newRow("all shrink") << QRect(10, 10, 50, 50) << All << QSize(80, 70) << QRect(10, 10, 30, 20);
        QTest::newRow("shrink clamps at zero")
            << QRect(10, 10, 50, 50) << All << QSize(20, 30) << QRect(10, 10, 0, 0);
    }

    void anchoredRect() {
        QFETCH(QRect, DesignRect);
        QFETCH(int, Anchors);
        QFETCH(QSize, ClientSize);
        QFETCH(QRect, Expected);
        QCOMPARE(TAnchorLayout::AnchoredRect(DesignRect, Qt::Edges(Anchors), QSize(100, 100), ClientSize),
                 Expected);
    }

    // At a fractional scale a control grows until its outermost rows and columns begin less than
    // half-way into a device pixel, where the style's frame lines show; at whole scales it stays.
    void edgesShown_data() {
        QTest::addColumn<QRect>("Rect");
        QTest::addColumn<qreal>("Ratio");
        QTest::addColumn<QRect>("Expected");
        const QRect SourceBox(21, 33, 538, 182);
        QTest::newRow("1x") << SourceBox << 1.0 << SourceBox;
        QTest::newRow("2x") << SourceBox << 2.0 << SourceBox;
        QTest::newRow("1.5x, odd left and top") << SourceBox << 1.5 << QRect(20, 32, 539, 183);
        QTest::newRow("1.5x, odd right and bottom")
            << QRect(20, 350, 538, 204) << 1.5 << QRect(20, 350, 539, 205);
        QTest::newRow("1.5x, even edges") << QRect(20, 350, 539, 205) << 1.5 << QRect(20, 350, 539, 205);
        // The top at 1.25 device pixels stays; the left at 3.75 moves out past 2.5 to 1.25, and the
        // bottom row, at 12.5, past 13.75 to 15.
        QTest::newRow("1.25x") << QRect(3, 1, 10, 10) << 1.25 << QRect(1, 1, 12, 12);
        // At 1.1 the left edge at 9.9 device pixels would move out five pixels, to 4.4: it stays.
        QTest::newRow("1.1x, too far") << QRect(9, 0, 2, 2) << 1.1 << QRect(9, 0, 2, 2);
        QTest::newRow("empty") << QRect(21, 33, 0, 0) << 1.5 << QRect(21, 33, 0, 0);
    }

    void edgesShown() {
        QFETCH(QRect, Rect);
        QFETCH(qreal, Ratio);
        QFETCH(QRect, Expected);
        QCOMPARE(TAnchorLayout::EdgesShown(Rect, Ratio), Expected);
    }
};

QTEST_MAIN(TAnchorLayoutTest)
#include "AnchorLayoutTest.moc"
