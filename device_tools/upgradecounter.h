#pragma once

#include <atomic>
#include <functional>
#include <mutex>

// The number of firmware uploads in progress, process-wide, and the slots under
// the configured cap. Taking a slot checks the cap and counts in one step.
class UpgradeCounter
{
public:
    static constexpr int kPollMs = 20;

    // Counts one upload when cap is 0 (no cap) or fewer than cap are counted.
    static bool TryEnter(int cap);
    // Waits for a slot, reading the cap again at each try; false when running
    // went off before a slot was free.
    static bool WaitEnter(const std::function<int()> &cap, const std::atomic<bool> &running);
    static void Leave();
    static int Count();

private:
    static std::mutex s_lock;
    static int s_count;
};
