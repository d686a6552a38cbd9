#include "device_tools/pages/event/formparamio.h"

FormParamIO::FormParamIO(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Digital I/O Alarm"), parent)
{
}
