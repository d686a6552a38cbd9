#include "device_tools/pages/ptz/formparamspecialpreset.h"

FormParamSpecialPreset::FormParamSpecialPreset(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Special Preset"), parent)
{
}
