#pragma once

#include "device_tools/widgets/standinpopup.h"

// The batch password popup (stand-in): keeps what it is handed.
class FormParamPassword : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamPassword(QWidget *parent);

    void SetDeviceList(const QStringList &macs);
};
