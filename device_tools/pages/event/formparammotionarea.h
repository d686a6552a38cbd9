#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The motion grid, sensitivity and threshold editor (stand-in): keeps the calls it is given until the editor
// itself is built.
class FormParamMotionArea : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamMotionArea(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
