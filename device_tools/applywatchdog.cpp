#include "device_tools/applywatchdog.h"

#include "device_tools/appstopping.h"

#include <chrono>
#include <cstdlib>

namespace {

const std::chrono::milliseconds kLookEvery(100);

} // namespace

ApplyWatchdog::ApplyWatchdog(qint64 boundMs)
    : m_startMs(m_clock.ms())
    , m_boundMs(boundMs)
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

void ApplyWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, kLookEvery, [this] { return m_done; })) {
        // Nothing is shut down: the window's thread is busy, and what the stop would save (the
        // settings, the cameras' sessions) is saved already or times out on its own.
        if (AppStopping::IsSet() && spentMs() > m_boundMs)
            std::_Exit(0);
    }
}
