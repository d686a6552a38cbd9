#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramalarmcenter.h"

class NumberBinder;

namespace Ui {
class FormParamAlarmCenter;
}

// The "AlarmCenter" page: the ticked cameras' connection to an alarm centre, its server address
// and port. The port is checked against reserved ports and the current camera's own first.
class FormParamAlarmCenter : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamAlarmCenter(QWidget *parent = nullptr);
    ~FormParamAlarmCenter() override;

    // The checks before a save; a refusal is shown on the tip line.
    bool VerifyData();

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamAlarmCenter *ui;
    NSD_ALARM_CENTER_CFG_S m_record {};
    NumberBinder *m_port = nullptr;
};
