#pragma once

#include "device_tools/pages/fieldbinder.h"

class QLabel;
class QSlider;

// A slider with the label that shows its value. A loaded value outside the slider's range is
// shown in the label as it is and stored unchanged until the user moves the slider.
class SliderBinder : public FieldBinder
{
public:
    SliderBinder(const ShowingGuard &showing, QSlider *slider, QLabel *valueLabel, FieldAccess field);

protected:
    void Fill(quint32 loaded) override;
    quint32 Value() const override;

private:
    QSlider *m_slider;
    QLabel *m_label;
};
