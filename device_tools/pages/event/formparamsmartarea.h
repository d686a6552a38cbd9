#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The area editor of human and vehicle detection (stand-in): keeps the calls it is given until the editor
// itself is built.
class FormParamSmartArea : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamSmartArea(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
