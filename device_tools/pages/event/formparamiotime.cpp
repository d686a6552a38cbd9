#include "device_tools/pages/event/formparamiotime.h"

FormParamIOTime::FormParamIOTime(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamIOTime"), parent)
{
}

void FormParamIOTime::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
