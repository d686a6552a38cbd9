#include "device_tools/pages/event/formparamsmartarea.h"

FormParamSmartArea::FormParamSmartArea(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamSmartArea"), parent)
{
}

void FormParamSmartArea::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
