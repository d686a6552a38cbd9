#pragma once

#include "device_tools/pages/network/servicetestthread.h"

#include "device_protocol/paramkindtable.h"

// The FTP page's poller: the camera's FTP test status.
class CFtpTestThread : public CServiceTestThread
{
    Q_OBJECT

public:
    explicit CFtpTestThread(QObject *parent = nullptr)
        : CServiceTestThread(NSD_PARAM_FTP_TEST, parent)
    {
    }
};
