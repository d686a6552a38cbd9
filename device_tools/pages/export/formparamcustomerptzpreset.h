#pragma once

#include "device_tools/pages/export/customerfilepage.h"

// The Customization popup's "PtzPreset" page: the camera's fixed PTZ preset file
// ("/customer/fixed/ptz_preset.xml").
class FormParamCustomerPtzPreset : public CustomerFilePage
{
    Q_OBJECT
public:
    explicit FormParamCustomerPtzPreset(QWidget *parent);

public slots:
    void Load() override;
};
