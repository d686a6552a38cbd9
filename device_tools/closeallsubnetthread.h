#pragma once

#include "device_tools/batchcommandthread.h"

// Turns the ticked cameras' all-subnet ONVIF mode off.
class CCloseAllSubnetThread : public CBatchCommandThread
{
    Q_OBJECT
public:
    CCloseAllSubnetThread();
};
