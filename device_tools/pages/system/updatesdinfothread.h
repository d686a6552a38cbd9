#pragma once

#include "device_tools/pages/pagepoller.h"

#include "device_protocol/paramstorage.h"

class FormParamSd;

// Reads the memory card's state of one camera every second for the "TF Card" page.
class CUpdateSdInfoThread : public PagePoller
{
    Q_OBJECT

public:
    explicit CUpdateSdInfoThread(QObject *parent = nullptr);
    ~CUpdateSdInfoThread() override;

    // Starts polling mac for page; does nothing while the thread runs. 0.
    int Start(const QString &mac, FormParamSd *page);
    // Ends polling and waits until the thread has ended. 0.
    int Stop();

protected:
    bool Read(DeviceObject &device) override;
    void Report(QObject *page) override;

private:
    NSD_SD_INFO_S m_info {}; // the poll thread's last reading
};
