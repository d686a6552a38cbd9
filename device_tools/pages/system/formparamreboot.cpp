#include "device_tools/pages/system/formparamreboot.h"

FormParamReboot::FormParamReboot(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Reboot"), parent)
{
}
