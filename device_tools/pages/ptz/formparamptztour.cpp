#include "device_tools/pages/ptz/formparamptztour.h"

FormParamPtzTour::FormParamPtzTour(QWidget *parent)
    : QWidget(parent)
{
}
