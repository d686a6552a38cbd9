#include "device_tools/pages/ptz/formparamdigitalzoom.h"

FormParamDigitalZoom::FormParamDigitalZoom(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Digital Zoom"), parent)
{
}
