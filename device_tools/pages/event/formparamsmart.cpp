#include "device_tools/pages/event/formparamsmart.h"

FormParamSmart::FormParamSmart(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Human Vehicle"), parent)
{
}
