#include "device_tools/pages/system/formparamnas.h"

FormParamNas::FormParamNas(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "NAS"), parent)
{
}
