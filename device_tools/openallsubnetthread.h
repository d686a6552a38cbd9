#pragma once

#include "device_tools/batchcommandthread.h"

// Turns the ticked cameras' all-subnet ONVIF mode on.
class COpenAllSubnetThread : public CBatchCommandThread
{
    Q_OBJECT
public:
    COpenAllSubnetThread();
};
