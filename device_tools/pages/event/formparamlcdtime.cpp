#include "device_tools/pages/event/formparamlcdtime.h"

FormParamLcdTime::FormParamLcdTime(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamLcdTime"), parent)
{
}

void FormParamLcdTime::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
