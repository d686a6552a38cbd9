#pragma once

#include "device_tools/pages/fieldbinder.h"

#include <functional>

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

// A float score (a camera's decimal score times 100) on a slider with its value label: shown
// truncated to a whole number; stored as read until the user moves the slider, then as the
// number shown.
class ScoreSliderBinder : public PageBinder
{
public:
    struct Score
    {
        std::function<float()> get;
        std::function<void(float)> set;
    };

    ScoreSliderBinder(const ShowingGuard &showing, QSlider *slider, QLabel *valueLabel, Score score);

    // The whole number a score shows: truncated toward zero, bounded to what an int holds.
    static int Shown(float score);

protected:
    void Load() override;
    void Save(bool touched) override;

private:
    QSlider *m_slider;
    QLabel *m_label;
    Score m_score;
    float m_loaded = 0;
};
