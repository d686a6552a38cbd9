#pragma once

#include "device_tools/pages/network/servicetestthread.h"

#include "device_protocol/paramkindtable.h"

// The e-mail page's poller: the camera's e-mail test status.
class CSmtpTestThread : public CServiceTestThread
{
    Q_OBJECT

public:
    explicit CSmtpTestThread(QObject *parent = nullptr)
        : CServiceTestThread(NSD_PARAM_SMTP_TEST, parent)
    {
    }
};
