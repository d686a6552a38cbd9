/*
 * Checks how FramelessHelper turns mouse and hover events on a frameless window into cursor
 * shapes, moves and resizes. Before a test or data row runs, init() builds a Probe at kStart,
 * attaches a new helper and shows the window; cleanup() deletes it, so changed settings do not
 * carry over. The tests send screen positions through drag() and hover(), then compare the cursor
 * or frameGeometry() with worked-out values. Those positions are absolute and hold only if the
 * window really starts at kStart, which init() checks last.
 */
#include "device_tools/framelesshelper.h"

#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QtTest>

#include "tests/device_tools/support/sendmouse.h"

namespace {

// Covers x 100 to 499 and y 100 to 399, because QRect's right() and bottom() are the last pixels
// inside. The data tables are worked out from these limits, so changing this rectangle means
// recalculating them.
const QRect kStart(100, 100, 400, 300);

// A top-level window that counts the mouse presses it receives itself.
class Probe : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

// The move names no changed button but lists the left one as held, as Qt does for real input. A
// test that must look between move and release sends the three events itself, as
// resizeBandAppliesOnRelease() does.
void drag(QWidget *target, QPoint from, QPoint to)
{
    sendMouse(target, QEvent::MouseButtonPress, from);
    sendMouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void hover(QWidget *target, QPoint global)
{
    sendMouse(target, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
}

// A top-level window whose cursor is unset reports Qt::ArrowCursor, so the tests read the arrow as
// "no resize cursor".
Qt::CursorShape shapeOf(QWidget *window)
{
    return window->cursor().shape();
}

} // namespace

class FramelessHelperTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Probe> window;
    FramelessHelper *helper = nullptr;

private slots:
    void init()
    {
        window.reset(new Probe);
        window->setWindowFlags(Qt::FramelessWindowHint);
        window->setMinimumSize(200, 150);
        window->setGeometry(kStart);
        helper = new FramelessHelper(window.get());
        helper->attach(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->frameGeometry(), kStart);
    }

    void cleanup() { window.reset(); }

    void cursorFollowsEdges_data()
    {
        QTest::addColumn<QPoint>("global");
        QTest::addColumn<int>("shape");
        // Bands are 6 pixels wide; the right and bottom ones include the pixel just outside.
        QTest::newRow("top-left corner") << QPoint(100, 100) << int(Qt::SizeFDiagCursor);
        // The window's last pixel is (499, 399), so this point lies one step outside on both axes
        // and still counts: the right band is x 495 to 500, the bottom one y 395 to 400.
        QTest::newRow("bottom-right corner outside") << QPoint(500, 400) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right corner") << QPoint(499, 103) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left corner") << QPoint(104, 396) << int(Qt::SizeBDiagCursor);
        QTest::newRow("left band last pixel") << QPoint(105, 250) << int(Qt::SizeHorCursor);
        QTest::newRow("just inside left band") << QPoint(106, 250) << int(Qt::ArrowCursor);
        QTest::newRow("right band first pixel") << QPoint(495, 250) << int(Qt::SizeHorCursor);
        QTest::newRow("top band") << QPoint(300, 105) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom band") << QPoint(300, 395) << int(Qt::SizeVerCursor);
        QTest::newRow("middle") << QPoint(300, 250) << int(Qt::ArrowCursor);
    }

    void cursorFollowsEdges()
    {
        QFETCH(QPoint, global);
        QFETCH(int, shape);
        // Start from a resize cursor so that leaving the bands must unset it.
        hover(window.get(), QPoint(100, 250));
        QCOMPARE(shapeOf(window.get()), Qt::SizeHorCursor);
        hover(window.get(), global);
        QCOMPARE(int(shapeOf(window.get())), shape);

        // Hover events reach the same decision.
        hover(window.get(), QPoint(300, 250));
        // The first position is relative to the window: global (105, 250) becomes (5, 150). The
        // move to the middle just before cleared the cursor, so a resize shape can only come from
        // this event.
        QHoverEvent event(QEvent::HoverMove, global - kStart.topLeft(), QPoint(200, 150));
        QApplication::sendEvent(window.get(), &event);
        QCOMPARE(int(shapeOf(window.get())), shape);
    }

    void leaveUnsetsCursor()
    {
        hover(window.get(), QPoint(100, 250));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(window.get(), &leave);
        QCOMPARE(shapeOf(window.get()), Qt::ArrowCursor);
    }

    void resizeByEdges_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("bottom-right corner")
            << QPoint(499, 399) << QPoint(549, 449) << QRect(100, 100, 450, 350);
        QTest::newRow("top-left corner wins over both sides")
            << QPoint(100, 100) << QPoint(80, 90) << QRect(80, 90, 420, 310);
        // The edge goes to the pointer itself and is not shifted by the distance dragged: right
        // edge 520 gives width 520 - 100 + 1 = 421, where adding the 22 pixels moved would give
        // 422. The bottom stays at 399, so top 120 leaves height 280.
        QTest::newRow("top-right corner")
            << QPoint(498, 102) << QPoint(520, 120) << QRect(100, 120, 421, 280);
        QTest::newRow("left side keeps the height")
            << QPoint(102, 250) << QPoint(150, 300) << QRect(150, 100, 350, 300);
        QTest::newRow("bottom side keeps the width")
            << QPoint(300, 398) << QPoint(10, 350) << QRect(100, 100, 400, 251);
        // Width and height are limited separately: x 250 would leave 151 pixels, under the minimum
        // of 200, so the width stays 400 instead of shrinking to 200, while y 449 gives height
        // 350.
        QTest::newRow("below minimum width: width stays, height follows")
            << QPoint(499, 399) << QPoint(250, 449) << QRect(100, 100, 400, 350);
        QTest::newRow("below minimum from the left: left stays")
            << QPoint(100, 250) << QPoint(450, 250) << kStart;
        QTest::newRow("top dragged below bottom: nothing") << QPoint(300, 100) << QPoint(300, 450) << kStart;
    }

    void resizeByEdges()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        drag(window.get(), from, to);
        QCOMPARE(window->frameGeometry(), expected);
    }

    void moveWithinFortyPixels_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("title area") << QPoint(300, 120) << QPoint(330, 150) << QPoint(130, 130);
        // x 140 is exactly 40 from the left edge and still moves; the pointer travels (-20, +10),
        // so the corner goes to (80, 110).
        QTest::newRow("40 pixels from the left") << QPoint(140, 250) << QPoint(120, 260) << QPoint(80, 110);
        QTest::newRow("41 pixels inside every edge: no move")
            << QPoint(141, 141) << QPoint(200, 200) << kStart.topLeft();
        QTest::newRow("centre: no move") << QPoint(300, 250) << QPoint(350, 300) << kStart.topLeft();
    }

    void moveWithinFortyPixels()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, expected);
        drag(window.get(), from, to);
        QCOMPARE(window->frameGeometry().topLeft(), expected);
        QCOMPARE(window->frameGeometry().size(), kStart.size());
    }

    void pressesOnChildren()
    {
        // A label passes its press on to the window; a button keeps it.
        auto *label = new QLabel(QStringLiteral("title"), window.get());
        label->setGeometry(50, 5, 100, 20);
        auto *button = new QPushButton(QStringLiteral("b"), window.get());
        button->setGeometry(200, 5, 60, 20);
        label->show();
        button->show();

        drag(label, QPoint(170, 115), QPoint(190, 125));
        QCOMPARE(window->pos(), QPoint(120, 110));

        // Taken after the first drag because the button has moved with the window. The point is 15
        // pixels below the window's top, where a press reaching the window would move it.
        const QPoint buttonPoint = button->mapToGlobal(QPoint(10, 10));
        drag(button, buttonPoint, buttonPoint + QPoint(40, 40));
        QCOMPARE(window->pos(), QPoint(120, 110));
    }

    // The press lands in the move area, so only the button differs from a drag that moves. A count
    // of 0 means the press was taken before Probe's handler saw it.
    void rightButtonIsConsumed()
    {
        QVERIFY(sendMouse(window.get(), QEvent::MouseButtonPress, QPoint(300, 110), Qt::RightButton,
                          Qt::RightButton));
        sendMouse(window.get(), QEvent::MouseMove, QPoint(350, 150), Qt::NoButton, Qt::RightButton);
        sendMouse(window.get(), QEvent::MouseButtonRelease, QPoint(350, 150), Qt::RightButton, Qt::NoButton);
        QCOMPARE(window->frameGeometry(), kStart);
        QCOMPARE(window->presses, 0);
    }

    void notResizableMovesFromTheEdge()
    {
        // With resizing off, the 6-pixel band counts as part of the move area, so the drag shifts
        // the window by (20, 10) at its old size.
        helper->setResizable(false);
        hover(window.get(), QPoint(100, 250));
        QCOMPARE(shapeOf(window.get()), Qt::ArrowCursor);
        drag(window.get(), QPoint(102, 250), QPoint(122, 260));
        QCOMPARE(window->frameGeometry(), kStart.translated(20, 10));
    }

    void maximizedNeitherMovesNorResizes()
    {
        hover(window.get(), QPoint(100, 250));
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
        const QRect maximized = window->frameGeometry();
        const QPoint edge = maximized.topLeft() + QPoint(2, maximized.height() / 2);
        hover(window.get(), edge);
        QCOMPARE(shapeOf(window.get()), Qt::ArrowCursor);
        drag(window.get(), edge, edge + QPoint(30, 0));
        drag(window.get(), maximized.topLeft() + QPoint(200, 10), maximized.topLeft() + QPoint(260, 40));
        QCOMPARE(window->frameGeometry(), maximized);
    }

    void resizeBandAppliesOnRelease()
    {
        // In this mode the move leaves the geometry alone and the release applies the new one; the
        // check between the two tells it apart from direct resizing.
        helper->setResizeBand(true);
        sendMouse(window.get(), QEvent::MouseButtonPress, QPoint(499, 399));
        sendMouse(window.get(), QEvent::MouseMove, QPoint(549, 449), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->frameGeometry(), kStart);
        sendMouse(window.get(), QEvent::MouseButtonRelease, QPoint(549, 449), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window->frameGeometry(), QRect(100, 100, 450, 350));
    }

    void detachRestoresTheWindow()
    {
        helper->detach(window.get());
        QVERIFY(!window->testAttribute(Qt::WA_Hover));
        QVERIFY(!window->hasMouseTracking());
        drag(window.get(), QPoint(300, 120), QPoint(330, 150));
        QCOMPARE(window->frameGeometry(), kStart);
        QCOMPARE(window->presses, 1);
    }
};

QTEST_MAIN(FramelessHelperTest)
#include "frameless_helper_test.moc"
