#include "device_tools/pages/system/formparamautomaintain.h"

FormParamAutoMaintain::FormParamAutoMaintain(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Scheduled Restart"), parent)
{
}
