#pragma once

#include "core_base/joinedthread.h"
#include "device_tools/adddevicerecord.h"

#include <atomic>

// Adds one camera by address: logs in over HTTP with the record's account, reads its device and
// system information and registers it as discovery would. A failed add leaves one log line and
// reports its code with Failed().
class CAddThread : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    CAddThread() = default;
    // Stops between the login and the reads, and waits; so does the program's shut-down, from its
    // start.
    ~CAddThread() override;

    // Ignored while running; otherwise copies the record and starts. 0.
    int Start(const AddDeviceRecord *record);

signals:
    // From the thread: the login's or the reads' result code.
    void Failed(int code);

protected:
    void run() override;

private:
    bool Stopping() const;

    AddDeviceRecord m_record {};
    std::atomic<bool> m_stop { false };
};
