/*
 * Holds the main window size and raises it on wide screens: 1439 keeps 1200 x 750, while 1920
 * gives 1200 x 800.
 */
#include "device_tools/widgets/appsizes.h"

#include "device_tools/uihelper.h"

#include <QtGlobal>

int AppSizes::mainWidth = 1200;
int AppSizes::mainHeight = 750;

void AppSizes::adjustForScreen()
{
    adjustForWidth(UiHelper::screenWidth());
}

void AppSizes::adjustForWidth(int availableWidth)
{
    if (availableWidth < 1440)
        return;
    mainWidth = qMax(mainWidth, 1200);
    mainHeight = qMax(mainHeight, 800);
}
