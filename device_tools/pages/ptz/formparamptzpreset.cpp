#include "device_tools/pages/ptz/formparamptzpreset.h"

FormParamPtzPreset::FormParamPtzPreset(QWidget *parent)
    : QWidget(parent)
{
}
