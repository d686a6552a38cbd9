/*
 * Turns a left press into a jump to the pressed spot before the usual press handling runs.
 */
#include "device_tools/video/slider.h"

#include <QMouseEvent>

Slider::Slider(QWidget *parent)
    : QSlider(parent)
{
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double span = maximum() - minimum();
    double value = 0;
    if (orientation() == Qt::Horizontal) {
        if (width() <= 0)
            return;
        value = minimum() + span * qRound(event->localPos().x()) / width();
    } else {
        if (height() <= 0)
            return;
        // y grows downward: with range 0 to 100 and height 200, y = 50 gives 75.
        value = maximum() - span * qRound(event->localPos().y()) / height();
    }
    setValue(int(value + 0.5));
    emit clicked();
    mouseMoveEvent(event);
    QSlider::mousePressEvent(event);
}
