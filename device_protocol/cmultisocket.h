// One discovery runner: one local IPv4 address, its send and receive threads and its deadline.
#pragma once

#include "core_base/joinedthread.h"
#include "core_base/timeouttimer.h"
#include "device_protocol/csendthread.h"

#include <QNetworkInterface>
#include <QString>

#include <atomic>

namespace NETSDK {

class CMultiSocket : public MERZAN::JoinedThread
{
public:
    CMultiSocket();
    ~CMultiSocket() override;

    // Runs for max(500, durationMs) ms; 0xFFFFFFFF runs until Stop.
    // 0, or NETSDK_ERR_FAILED when the runner is already running.
    int Start(const QNetworkInterface &iface, const QString &ip, unsigned durationMs);
    // Clears the run flag; the runner ends within its 100 ms poll and its threads' waits.
    void Stop();

    const QString &Ip() const { return m_ip; }

    // The deadline interval for a search duration (-1 for no end).
    static int DeadlineMs(unsigned durationMs);

protected:
    void run() override;

private:
    QNetworkInterface m_iface;
    QString m_ip;
    MERZAN::TimeoutTimer m_deadline;
    std::atomic<bool> m_run { false };
    CSendThread m_send;
};

} // namespace NETSDK
