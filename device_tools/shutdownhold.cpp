/*
 * Keeps the live holds in one list under one mutex: constructing adds, destroying removes and
 * wakes waiters, and the shut-down waits for the list to empty or runs the remaining cuts.
 */
#include "device_tools/shutdownhold.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

std::mutex s_lock;
std::condition_variable s_released;
std::vector<ShutdownHold *> s_holds;

} // namespace

ShutdownHold::ShutdownHold(std::function<void()> cut)
    : m_cut(std::move(cut))
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_holds.push_back(this);
}

ShutdownHold::~ShutdownHold()
{
    {
        std::lock_guard<std::mutex> lock(s_lock);
        s_holds.erase(std::find(s_holds.begin(), s_holds.end(), this));
    }
    s_released.notify_all();
}

bool ShutdownHold::WaitReleased(int bound_ms)
{
    std::unique_lock<std::mutex> lock(s_lock);
    return s_released.wait_for(lock, std::chrono::milliseconds(bound_ms), [] { return s_holds.empty(); });
}

void ShutdownHold::CutAll()
{
    // Under the lock: a hold cannot go while its cut runs.
    std::lock_guard<std::mutex> lock(s_lock);
    // A cut must not make or destroy a hold: that would lock s_lock again on this thread.
    for (ShutdownHold *hold : s_holds) {
        if (hold->m_cut)
            hold->m_cut();
    }
}
