#include "device_tools/pages/media/formparammask.h"

FormParamMask::FormParamMask(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Privacy Mask"), parent)
{
}
