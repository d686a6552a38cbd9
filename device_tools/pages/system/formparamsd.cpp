#include "device_tools/pages/system/formparamsd.h"

FormParamSd::FormParamSd(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "TF Card"), parent)
{
}
