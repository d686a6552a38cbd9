#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The weekly schedule editor of line-crossing detection (stand-in): keeps the calls it is given until the
// editor itself is built.
class FormParamLcdTime : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamLcdTime(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
