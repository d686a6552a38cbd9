#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramdeviceinfo.h"

namespace Ui {
class FormParamDeviceInfo;
}

// The "Information" page: the current camera's name, ID, firmware version and serial number,
// and a new name for every ticked camera. A save is refused until a load for the current
// camera succeeded, so a name is never written over values the page did not read.
class FormParamDeviceInfo : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamDeviceInfo(QWidget *parent = nullptr);
    ~FormParamDeviceInfo() override;

    // False, with a red tip, when the name takes more than 32 bytes in UTF-8.
    bool CheckDeviceName();

public slots:
    void on_pushButton_save_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamDeviceInfo *ui;
    NSD_DEVICE_INFO_CFG_S m_record {};
};
