#pragma once

#include "device_tools/widgets/standinpopup.h"

// The customisation popup (stand-in): keeps what it is handed.
class FormParamCustomer : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamCustomer(QWidget *parent);

    void SetMac(const QString &mac);
};
