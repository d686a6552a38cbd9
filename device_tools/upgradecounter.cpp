/*
 * Counts holders under one mutex; a caller that got true from TryEnter or WaitEnter owes one
 * Leave, or its slot stays taken.
 */
#include "device_tools/upgradecounter.h"

#include <chrono>
#include <thread>

std::mutex UpgradeCounter::s_lock;
int UpgradeCounter::s_count = 0;

bool UpgradeCounter::TryEnter(int cap)
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (cap > 0 && s_count >= cap)
        return false;
    ++s_count;
    return true;
}

bool UpgradeCounter::WaitEnter(const std::function<int()> &cap, const std::atomic<bool> &running)
{
    while (running) {
        // The cap is read before TryEnter takes the lock, so the callback may itself call Count.
        if (TryEnter(cap()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return false;
}

void UpgradeCounter::Leave()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_count > 0)
        --s_count;
}

int UpgradeCounter::Count()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return s_count;
}
