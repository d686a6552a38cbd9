/*
 * Ties sliders to page values and mirrors each slider move in an optional label. Filling moves the
 * slider first and writes the label last, so the label ends with the loaded number rather than the
 * slider's clamped one.
 */
#include "device_tools/pages/sliderbinder.h"

#include <QLabel>
#include <QSlider>

#include <climits>

SliderBinder::SliderBinder(const ShowingGuard &showing, QSlider *slider, QLabel *valueLabel,
                           FieldAccess field)
    : FieldBinder(showing, std::move(field))
    , m_slider(slider)
    , m_label(valueLabel)
{
    Watch(QObject::connect(slider, &QSlider::valueChanged, slider, [this](int value) {
        Changed();
        if (m_label)
            m_label->setText(QString::number(value));
    }));
}

void SliderBinder::Fill(quint32 loaded)
{
    // The handler above writes the clamped value, so the label is set again afterwards: 150 on a
    // 0-100 slider leaves the handle at 100 and the label at 150.
    m_slider->setValue(int(qMin<quint32>(loaded, INT_MAX)));
    if (m_label)
        m_label->setText(QString::number(loaded));
}

quint32 SliderBinder::Value() const
{
    return quint32(qMax(m_slider->value(), 0));
}

ScoreSliderBinder::ScoreSliderBinder(const ShowingGuard &showing, QSlider *slider, QLabel *valueLabel,
                                     Score score)
    : PageBinder(showing)
    , m_slider(slider)
    , m_label(valueLabel)
    , m_score(std::move(score))
{
    Watch(QObject::connect(slider, &QSlider::valueChanged, slider, [this](int value) {
        Changed();
        if (m_label)
            m_label->setText(QString::number(value));
    }));
}

int ScoreSliderBinder::Shown(float score)
{
    // The negated test also catches NaN. Both bounds come before the cast, since converting an
    // out-of-range float to int is undefined.
    if (!(score > float(INT_MIN)))
        return score < 0 ? INT_MIN : 0; // NaN shows 0
    if (score >= float(INT_MAX))
        return INT_MAX;
    return int(score);
}

void ScoreSliderBinder::Load()
{
    m_loaded = m_score.get();
    const int shown = Shown(m_loaded);
    m_slider->setValue(shown);
    if (m_label)
        m_label->setText(QString::number(shown));
}

void ScoreSliderBinder::Save(bool touched)
{
    m_score.set(touched ? float(m_slider->value()) : m_loaded);
}
