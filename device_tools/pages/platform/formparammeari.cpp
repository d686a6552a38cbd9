#include "device_tools/pages/platform/formparammeari.h"

FormParamMeari::FormParamMeari(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "MEARI"), parent)
{
}
