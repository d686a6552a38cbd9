#include "device_tools/pages/event/formparamschedule.h"

FormParamSchedule::FormParamSchedule(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Schedule Setup"), parent)
{
}
