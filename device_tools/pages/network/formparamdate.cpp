#include "device_tools/pages/network/formparamdate.h"

FormParamDate::FormParamDate(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Date and Time"), parent)
{
}
