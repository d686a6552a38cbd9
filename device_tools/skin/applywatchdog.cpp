/*
 * Watches one apply from a second thread, which every 100 ms compares processor time and memory
 * growth with their bounds and ends the process if one is passed while armed and a stop is marked.
 * Destruction wakes and joins that thread.
 */
#include "device_tools/skin/applywatchdog.h"

#include "device_tools/appstopping.h"
#include "device_tools/skin/residentmemory.h"
#include "device_tools/stopsignals.h"

#include <chrono>

namespace {

const std::chrono::milliseconds kLookEvery(100);

} // namespace

// m_thread is declared last, so the members watch() reads are initialised before it starts.
ApplyWatchdog::ApplyWatchdog(qint64 boundMs, qint64 memoryBoundBytes,
                             std::function<void(bool grew)> beforeEnd)
    : m_startMs(m_clock.ms())
    , m_boundMs(boundMs)
    , m_startBytes(ResidentMemory::bytes())
    , m_memoryBoundBytes(memoryBoundBytes)
    , m_beforeEnd(std::move(beforeEnd))
    , m_thread(&ApplyWatchdog::watch, this)
{
}

ApplyWatchdog::~ApplyWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

qint64 ApplyWatchdog::spentMs() const
{
    return m_clock.ms() - m_startMs;
}

void ApplyWatchdog::disarm()
{
    m_armed = false;
}

bool ApplyWatchdog::grewPastBound()
{
    if (!m_grew && ResidentMemory::bytes() - m_startBytes > m_memoryBoundBytes)
        m_grew = true;
    return m_grew;
}

bool ApplyWatchdog::pastBound()
{
    // Growth is tested first, so memory is still sampled once the time bound has passed.
    return grewPastBound() || spentMs() > m_boundMs;
}

void ApplyWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, kLookEvery, [this] { return m_done; })) {
        // Sampled whether or not a stop comes, so the apply's end knows of a growth since gone.
        if (pastBound() && m_armed && AppStopping::IsSet()) {
            // Runs with m_mutex held, so the destructor waits meanwhile.
            if (m_beforeEnd)
                m_beforeEnd(m_grew);
            endProcess();
        }
    }
}

void ApplyWatchdog::endProcess()
{
    // The window's thread is busy and the shut-down does not run.
    StopSignals::EndProcess();
}
