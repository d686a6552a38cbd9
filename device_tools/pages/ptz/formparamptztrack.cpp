#include "device_tools/pages/ptz/formparamptztrack.h"

FormParamPtzTrack::FormParamPtzTrack(QWidget *parent)
    : QWidget(parent)
{
}
