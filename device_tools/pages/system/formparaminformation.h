#pragma once

#include "device_tools/widgets/standinpopup.h"

// The information popup (stand-in): keeps what it is handed.
class FormParamInformation : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamInformation(QWidget *parent);

    void SetMac(const QString &mac);
};
