#include "device_tools/pages/event/formparamlcdarea.h"

FormParamLcdArea::FormParamLcdArea(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamLcdArea"), parent)
{
}

void FormParamLcdArea::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
