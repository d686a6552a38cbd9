#include "device_tools/video/formparamtalk.h"

FormParamTalk::FormParamTalk(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamTalk"), parent)
{
}
