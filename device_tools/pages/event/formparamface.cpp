#include "device_tools/pages/event/formparamface.h"

FormParamFace::FormParamFace(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Face Detection"), parent)
{
}
