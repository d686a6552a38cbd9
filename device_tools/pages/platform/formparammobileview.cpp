#include "device_tools/pages/platform/formparammobileview.h"

FormParamMobileView::FormParamMobileView(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "P2P Mobile View"), parent)
{
}
