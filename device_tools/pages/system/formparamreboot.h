#pragma once

#include "device_tools/pages/parampage.h"

class QLabel;
class QPushButton;

// The "Reboot" page: restarts the ticked cameras after a question. It reads nothing.
class FormParamReboot : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kRebootCommand = 701;

    explicit FormParamReboot(QWidget *parent = nullptr);

public slots:
    void on_pushButton_reboot_clicked();
    void slot_successTip();
    void slot_failedTip();

protected:
    bool ReadParams(DeviceObject &) override { return true; }
    void ShowParams() override { }

private:
    QPushButton *m_reboot = nullptr;
    QLabel *m_tip = nullptr;
};
