#pragma once

#include "device_tools/batchcommandthread.h"

// Factory reset of the ticked cameras.
class CResetThread : public CBatchCommandThread
{
    Q_OBJECT
public:
    CResetThread();
};
