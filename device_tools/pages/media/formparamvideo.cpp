#include "device_tools/pages/media/formparamvideo.h"

FormParamVideo::FormParamVideo(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Video Setup"), parent)
{
}
