/*
 * Sends hand-built mouse events to a Slider and checks how a press turns into a value. A left
 * press makes the value jump to the pressed point, announces it through clicked() and leaves the
 * handle held, so a following move drags it. Right and middle presses, and a press on a slider of
 * zero length, must leave the value alone. The tests share press() and build their own slider, so
 * no state passes between them.
 */
#include "device_tools/video/slider.h"

#include <QSignalSpy>
#include <QtTest>

class SliderTest : public QObject
{
    Q_OBJECT

private:
    // Delivers the press with sendEvent(), which returns after the widget has handled it, so
    // callers can check the result on the next line.
    static void press(QWidget *widget, Qt::MouseButton button, const QPoint &at)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    void leftPressJumps_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("value");
        // Pixel 50 of 200 is a quarter of the way, so 25 of 0 to 100.
        QTest::newRow("horizontal, a quarter") << int(Qt::Horizontal) << 0 << 100 << 200 << 50 << 25;
        // 199 / 200 * 100 = 99.5, which must round to 100; truncation would leave the maximum out
        // of reach.
        QTest::newRow("horizontal, last pixel rounds up")
            << int(Qt::Horizontal) << 0 << 100 << 200 << 199 << 100;
        QTest::newRow("horizontal, first pixel") << int(Qt::Horizontal) << 0 << 100 << 200 << 0 << 0;
        QTest::newRow("vertical, top row is the maximum") << int(Qt::Vertical) << 0 << 100 << 101 << 0 << 100;
        // Vertical values grow upwards. The bottom row, 100 of 101, still has one pixel below its
        // top edge: 1 / 101 * 100 = 0.99, rounded to 1.
        QTest::newRow("vertical, bottom row") << int(Qt::Vertical) << 0 << 100 << 101 << 100 << 1;
        QTest::newRow("vertical 10-20, top") << int(Qt::Vertical) << 10 << 20 << 100 << 0 << 20;
        QTest::newRow("vertical 10-20, bottom") << int(Qt::Vertical) << 10 << 20 << 100 << 99 << 10;
    }

    void leftPressJumps()
    {
        QFETCH(int, orientation);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, length);
        QFETCH(int, at);
        QFETCH(int, value);
        Slider slider;
        slider.setOrientation(Qt::Orientation(orientation));
        slider.setRange(minimum, maximum);
        // Starts at the middle, 50 or 15, which no row expects, so a press that does nothing
        // cannot pass.
        slider.setValue((minimum + maximum) / 2);
        const bool horizontal = orientation == Qt::Horizontal;
        slider.resize(horizontal ? length : 20, horizontal ? 20 : length);
        slider.show();
        // The jump is what clicked() sees; QSlider's own press handling follows it and, where the
        // style's handle does not reach the pressed pixel, may page once more.
        QList<int> valuesAtClick;
        connect(&slider, &Slider::clicked, this, [&] { valuesAtClick << slider.value(); });

        press(&slider, Qt::LeftButton, horizontal ? QPoint(at, 10) : QPoint(10, at));
        QCOMPARE(valuesAtClick, QList<int>({ value }));
    }

    void pressedHandleDragsAtOnce()
    {
        Slider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(200, 20);
        slider.show();
        press(&slider, Qt::LeftButton, QPoint(50, 10));
        QCOMPARE(slider.value(), 25);
        QVERIFY(slider.isSliderDown());
        // A move carries no button of its own; the held left button is in the second argument, and
        // that makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPoint(150, 10), slider.mapToGlobal(QPoint(150, 10)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
        // The pointer is at 75 percent, but the exact value depends on the style's handle size,
        // hence the loose bound.
        QVERIFY2(slider.value() > 60, qPrintable(QString::number(slider.value())));
    }

    void otherButtonsChangeNothing()
    {
        for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
            Slider slider;
            slider.setOrientation(Qt::Horizontal);
            slider.setRange(0, 100);
            slider.setValue(40);
            slider.resize(200, 20);
            slider.show();
            // The spies start after setValue(40), so that change is not counted.
            QSignalSpy clicked(&slider, &Slider::clicked);
            QSignalSpy changed(&slider, &QSlider::valueChanged);
            press(&slider, button, QPoint(190, 10));
            QCOMPARE(slider.value(), 40);
            QCOMPARE(clicked.count(), 0);
            QCOMPARE(changed.count(), 0);
            QVERIFY(!slider.isSliderDown());
        }
    }

    void zeroLengthIgnoresThePress()
    {
        for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
            Slider slider;
            slider.setOrientation(orientation);
            slider.setRange(0, 100);
            slider.setValue(40);
            // With no length along its axis, a position has no proportion to turn into a value.
            slider.resize(orientation == Qt::Horizontal ? QSize(0, 20) : QSize(20, 0));
            QSignalSpy clicked(&slider, &Slider::clicked);
            press(&slider, Qt::LeftButton, QPoint(0, 0));
            QCOMPARE(slider.value(), 40);
            QCOMPARE(clicked.count(), 0);
        }
    }
};

QTEST_MAIN(SliderTest)
#include "slider_test.moc"
