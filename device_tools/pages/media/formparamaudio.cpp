#include "device_tools/pages/media/formparamaudio.h"

FormParamAudio::FormParamAudio(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Audio Setup"), parent)
{
}
