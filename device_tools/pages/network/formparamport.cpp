#include "device_tools/pages/network/formparamport.h"

FormParamPort::FormParamPort(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Ports"), parent)
{
}
