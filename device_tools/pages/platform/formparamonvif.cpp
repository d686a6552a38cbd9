#include "device_tools/pages/platform/formparamonvif.h"

FormParamOnvif::FormParamOnvif(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "ONVIF"), parent)
{
}
