#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The weekly schedule editor of an alarm input (stand-in): keeps the calls it is given until the editor
// itself is built.
class FormParamIOTime : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamIOTime(QWidget *parent);

    void SetMacChannel(const QString &mac, int channel);
};
