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
    m_slider->setValue(int(qMin<quint32>(loaded, INT_MAX)));
    if (m_label)
        m_label->setText(QString::number(loaded));
}

quint32 SliderBinder::Value() const
{
    return quint32(qMax(m_slider->value(), 0));
}
