#pragma once

#include "device_tools/pages/event/formparamaidetector.h"

#include "device_protocol/paramperimeter.h"

namespace Ui {
class FormParamSmart;
}

// The "Human Vehicle Detection" page: human and vehicle detection of one video channel, how the
// camera marks detections in its picture and the alarm actions it triggers. Areas, sensitivity,
// score and schedule are edited in the popups and sent back by the page as loaded.
class FormParamSmart : public FormParamAiDetector
{
    Q_OBJECT

public:
    explicit FormParamSmart(QWidget *parent = nullptr);
    ~FormParamSmart() override;

public slots:
    void on_comboBox_chn_currentIndexChanged(int index);
    void on_pushButton_area_clicked();

protected:
    void PresetEvent() override;
    int ResetModule() const override;
    void OpenSchedule() override;

private:
    Ui::FormParamSmart *ui;
    NSD_PERIMETER_CFG_S m_record {};
};
