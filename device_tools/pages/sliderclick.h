#pragma once

class QEvent;
class QObject;
class QSlider;

// Click-to-position for the pages' horizontal sliders: a left press moves the handle straight to
// the pressed point instead of stepping a page towards it.
class SliderClick
{
public:
    // When watched is slider and event a left-button press, sets the slider's value from the
    // press position. The event still goes on to the slider.
    static void Apply(QObject *watched, QEvent *event, QSlider *slider);
};
