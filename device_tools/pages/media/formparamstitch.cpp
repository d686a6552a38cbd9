#include "device_tools/pages/media/formparamstitch.h"

FormParamStitch::FormParamStitch(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Stitch"), parent)
{
}
