#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramdigitptz.h"

namespace Ui {
class FormParamDigitalZoom;
}

class ChoiceBinder;

// The "Digital Zoom" page: digital zoom on or off and its maximum multiple, 1 to the camera's
// level count, saved to every ticked camera.
class FormParamDigitalZoom : public ParamPage
{
    Q_OBJECT

public:
    // multiple is one byte: a larger level count offers no more items.
    static constexpr int kMaxLevels = 255;

    explicit FormParamDigitalZoom(QWidget *parent = nullptr);
    ~FormParamDigitalZoom() override;

    // The multiples offered for a level count: 1 to the count, at most kMaxLevels; none below 1.
    static QVector<quint32> Multiples(qint32 levels);

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamDigitalZoom *ui;
    NSD_DIGIT_PTZ_CFG_S m_record {};
    qint32 m_levels = 0;
    ChoiceBinder *m_multiple = nullptr;
};
