#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The weekly schedule editor of human and vehicle detection (stand-in): keeps the calls it is given until the
// editor itself is built.
class FormParamSmartTime : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamSmartTime(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
