#include "device_tools/pages/event/formparamsmarttime.h"

FormParamSmartTime::FormParamSmartTime(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamSmartTime"), parent)
{
}

void FormParamSmartTime::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
