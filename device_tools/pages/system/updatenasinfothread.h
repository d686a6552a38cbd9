#pragma once

#include "device_tools/pages/pagepoller.h"

#include "device_protocol/paramnasinfo.h"

class FormParamNas;

// Reads the network storage's capacity of one camera every second for the "NAS" page.
class CUpdateNasInfoThread : public PagePoller
{
    Q_OBJECT

public:
    explicit CUpdateNasInfoThread(QObject *parent = nullptr);
    ~CUpdateNasInfoThread() override;

    // Ends a running poll and waits for it, then polls mac for page, the first request at once. 0.
    int Start(const QString &mac, FormParamNas *page);
    // Ends polling after the current cycle and returns at once. 0.
    int Stop();

protected:
    bool Read(DeviceObject &device) override;
    void Report(QObject *page) override;

private:
    NSD_NAS_INFO_S m_info {}; // the poll thread's last reading
};
