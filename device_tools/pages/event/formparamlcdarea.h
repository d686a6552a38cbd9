#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The line editor of line-crossing detection (stand-in): keeps the calls it is given until the editor
// itself is built.
class FormParamLcdArea : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamLcdArea(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
