#include "device_tools/pages/event/formparamtrigger.h"

FormParamTrigger::FormParamTrigger(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Trigger"), parent)
{
}
