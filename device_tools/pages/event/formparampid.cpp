#include "device_tools/pages/event/formparampid.h"

FormParamPid::FormParamPid(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Perimeter Protection"), parent)
{
}
