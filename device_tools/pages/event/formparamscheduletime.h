#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QString>

// The editor of one arming scheme's weekly schedule and linked actions (stand-in): keeps the
// calls it is given until the editor itself is built.
class FormParamScheduleTime : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamScheduleTime(QWidget *parent);

    void SetSchemeIndex(int index);
    void SetMac(const QString &mac);
};
