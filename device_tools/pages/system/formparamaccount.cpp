#include "device_tools/pages/system/formparamaccount.h"

FormParamAccount::FormParamAccount(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Account"), parent)
{
}
