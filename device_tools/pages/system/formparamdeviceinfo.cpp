#include "device_tools/pages/system/formparamdeviceinfo.h"

FormParamDeviceInfo::FormParamDeviceInfo(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Information"), parent)
{
}
