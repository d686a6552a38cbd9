#pragma once

#include "device_tools/batchcommandthread.h"

// Reboot of the ticked cameras.
class CRebootThread : public CBatchCommandThread
{
    Q_OBJECT
public:
    CRebootThread();
};
