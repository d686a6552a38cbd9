#pragma once

#include "device_tools/pages/platform/platformpage.h"

#include "device_protocol/parammeari.h"

namespace Ui {
class FormParamMeari;
}

// The "MEARI" page: the cameras' access to the MEARI platform, its identity authentication and port.
class FormParamMeari : public PlatformPage
{
    Q_OBJECT

public:
    explicit FormParamMeari(QWidget *parent = nullptr);
    ~FormParamMeari() override;

private:
    Ui::FormParamMeari *ui;
    NSD_MEARI_CFG_S m_record {};
};
