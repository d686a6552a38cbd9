#include "device_tools/pages/network/formparamftp.h"

FormParamFtp::FormParamFtp(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "FTP"), parent)
{
}
