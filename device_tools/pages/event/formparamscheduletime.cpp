#include "device_tools/pages/event/formparamscheduletime.h"

FormParamScheduleTime::FormParamScheduleTime(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamScheduleTime"), parent)
{
}

void FormParamScheduleTime::SetSchemeIndex(int index)
{
    Record(QStringLiteral("SetSchemeIndex %1").arg(index));
}

void FormParamScheduleTime::SetMac(const QString &mac)
{
    Record(QStringLiteral("SetMac %1").arg(mac));
}
