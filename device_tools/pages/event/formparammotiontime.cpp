#include "device_tools/pages/event/formparammotiontime.h"

FormParamMotionTime::FormParamMotionTime(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamMotionTime"), parent)
{
}

void FormParamMotionTime::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
