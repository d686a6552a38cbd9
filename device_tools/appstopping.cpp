#include "device_tools/appstopping.h"

#include <atomic>

namespace {

std::atomic<bool> g_stopping { false };

} // namespace

void AppStopping::Set(bool stopping)
{
    g_stopping = stopping;
}

bool AppStopping::IsSet()
{
    return g_stopping;
}
