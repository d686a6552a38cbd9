#pragma once

#include "device_tools/pages/platform/platformpage.h"

#include "device_protocol/paramhik.h"

namespace Ui {
class FormParamHik;
}

// The "HIK" page: the cameras' access to the HIK platform, its identity authentication and port.
class FormParamHik : public PlatformPage
{
    Q_OBJECT

public:
    explicit FormParamHik(QWidget *parent = nullptr);
    ~FormParamHik() override;

private:
    Ui::FormParamHik *ui;
    NSD_HIK_CFG_S m_record {};
};
