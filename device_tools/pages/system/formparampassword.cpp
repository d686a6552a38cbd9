#include "device_tools/pages/system/formparampassword.h"

FormParamPassword::FormParamPassword(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamPassword"), parent)
{
}

void FormParamPassword::SetDeviceList(const QStringList &macs)
{
    Record(QStringLiteral("SetDeviceList %1").arg(macs.join(QLatin1Char(','))));
}
