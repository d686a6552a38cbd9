/*
 * Turns a left press into a slider value by scaling its x position over the slider's width.
 */
#include "device_tools/pages/sliderclick.h"

#include <QMouseEvent>
#include <QSlider>
#include <QStyle>

void SliderClick::Apply(QObject *watched, QEvent *event, QSlider *slider)
{
    if (watched != slider || event->type() != QEvent::MouseButtonPress)
        return;
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton)
        return;
    // On a 0-100 slider 200 pixels wide, a press at x = 50 gives 25.
    slider->setValue(QStyle::sliderValueFromPosition(slider->minimum(), slider->maximum(),
                                                     qRound(press->localPos().x()), slider->width()));
}
