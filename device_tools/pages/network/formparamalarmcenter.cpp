#include "device_tools/pages/system/formparamalarmcenter.h"

FormParamAlarmCenter::FormParamAlarmCenter(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "AlarmCenter"), parent)
{
}
