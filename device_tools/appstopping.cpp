#include "device_tools/appstopping.h"

#include <atomic>

namespace {

std::atomic<bool> g_stopping { false };
std::atomic<bool> g_signalled { false };
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler's mark must be lock-free");

} // namespace

void AppStopping::Set(bool stopping)
{
    g_stopping = stopping;
}

bool AppStopping::IsSet()
{
    return g_stopping || g_signalled;
}

void AppStopping::MarkSignal()
{
    g_signalled = true;
}

void AppStopping::ClearSignal()
{
    g_signalled = false;
}
