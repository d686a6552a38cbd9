#include "device_tools/shutdownhold.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex s_lock;
std::condition_variable s_released;
int s_holds = 0;

} // namespace

ShutdownHold::ShutdownHold()
{
    std::lock_guard<std::mutex> lock(s_lock);
    ++s_holds;
}

ShutdownHold::~ShutdownHold()
{
    {
        std::lock_guard<std::mutex> lock(s_lock);
        --s_holds;
    }
    s_released.notify_all();
}

bool ShutdownHold::WaitReleased(int bound_ms)
{
    std::unique_lock<std::mutex> lock(s_lock);
    return s_released.wait_for(lock, std::chrono::milliseconds(bound_ms), [] { return s_holds == 0; });
}
