#include "tools/simcam/simcameraconfig.h"

#include <cstdio>

int main(int argc, char **argv)
{
    std::fputs(qPrintable(SimCameraConfig::keyHelp()), stdout);
    return 0;
}
