#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The weekly schedule editor of motion detection (stand-in): keeps the calls it is given until the editor
// itself is built.
class FormParamMotionTime : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamMotionTime(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
