#include "device_tools/pages/event/formparammotionarea.h"

FormParamMotionArea::FormParamMotionArea(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamMotionArea"), parent)
{
}

void FormParamMotionArea::SetMacChannel(const QString &mac, int channel)
{
    Record(QStringLiteral("SetMacChannel %1 %2").arg(mac).arg(channel));
}
