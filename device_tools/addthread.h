#pragma once

#include "core_base/joinedthread.h"
#include "device_tools/adddevicerecord.h"

#include <atomic>

// Adds one camera by address: logs in over HTTP with the record's account, reads its device and
// system information and registers it as discovery would. A failed add leaves one log line.
class CAddThread : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    CAddThread() = default;
    // Stops between the login and the reads, and waits.
    ~CAddThread() override;

    // Ignored while running; otherwise copies the record and starts. 0.
    int Start(const AddDeviceRecord *record);

protected:
    void run() override;

private:
    AddDeviceRecord m_record {};
    std::atomic<bool> m_stop { false };
};
