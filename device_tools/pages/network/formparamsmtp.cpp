#include "device_tools/pages/network/formparamsmtp.h"

FormParamSmtp::FormParamSmtp(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "SMTP"), parent)
{
}
