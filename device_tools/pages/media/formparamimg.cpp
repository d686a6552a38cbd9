#include "device_tools/pages/media/formparamimg.h"

FormParamImg::FormParamImg(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Image Setup"), parent)
{
}
