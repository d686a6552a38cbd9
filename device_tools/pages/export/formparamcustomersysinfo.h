#pragma once

#include "device_tools/pages/export/customerfilepage.h"

// The Customization popup's "Sysinfo" page: the camera's fixed system-information file
// ("/customer/fixed/sysinfo.ini").
class FormParamCustomerSysinfo : public CustomerFilePage
{
    Q_OBJECT
public:
    explicit FormParamCustomerSysinfo(QWidget *parent);

public slots:
    void Load() override;
};
