#include "device_tools/pages/network/formparamuart.h"

FormParamUart::FormParamUart(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "RS485"), parent)
{
}
