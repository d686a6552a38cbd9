#include "device_tools/pages/system/formparaminformation.h"

FormParamInformation::FormParamInformation(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamInformation"), parent)
{
}

void FormParamInformation::SetMac(const QString &mac)
{
    Record(QStringLiteral("SetMac %1").arg(mac));
}
