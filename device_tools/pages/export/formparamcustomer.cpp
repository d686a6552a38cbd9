#include "device_tools/pages/export/formparamcustomer.h"

FormParamCustomer::FormParamCustomer(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamCustomer"), parent)
{
}

void FormParamCustomer::SetMac(const QString &mac)
{
    Record(QStringLiteral("SetMac %1").arg(mac));
}
