/*
 * Keeps the shut-down flag and the stop signal's number in two separate atomics; IsSet answers for
 * either, so Set(false) cannot wipe out a signal marked before it.
 */
#include "device_tools/appstopping.h"

#include <atomic>

namespace {

std::atomic<bool> g_stopping { false };
std::atomic<int> g_signal { 0 }; // the number of the stop signal marked, 0 for none
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler's mark must be lock-free");

} // namespace

void AppStopping::Set(bool stopping)
{
    g_stopping = stopping;
}

bool AppStopping::IsSet()
{
    return g_stopping || g_signal != 0;
}

void AppStopping::MarkSignal(int signal)
{
    g_signal = signal;
}

int AppStopping::Signal()
{
    return g_signal;
}

void AppStopping::ClearSignal()
{
    g_signal = 0;
}
