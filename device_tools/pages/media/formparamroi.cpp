#include "device_tools/pages/media/formparamroi.h"

FormParamRoi::FormParamRoi(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "ROI"), parent)
{
}
