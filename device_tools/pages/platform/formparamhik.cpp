#include "device_tools/pages/platform/formparamhik.h"

FormParamHik::FormParamHik(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "HIK"), parent)
{
}
