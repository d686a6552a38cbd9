/*
 * Keeps the process-wide handle table, two adjustable intervals and the event callback behind one
 * shared instance. The table is changed and queried under a mutex, while the intervals and the
 * callback are atomics that need no lock. The two free functions at the end forward to that
 * instance.
 */
#include "device_protocol/sdkcontext.h"

namespace NETSDK {

CSdkContext &CSdkContext::Instance()
{
    static CSdkContext context;
    return context;
}

void CSdkContext::AddHandle(NSD_HANDLE handle)
{
    if (!handle)
        return;
    std::lock_guard<std::mutex> locker(m_tableLock);
    // The handle is its own key, so adding it twice leaves one entry and one RemoveHandle is
    // enough.
    m_handles.insert(handle, handle);
}

bool CSdkContext::RemoveHandle(NSD_HANDLE handle)
{
    std::lock_guard<std::mutex> locker(m_tableLock);
    return m_handles.remove(handle) > 0;
}

bool CSdkContext::HasHandle(NSD_HANDLE handle) const
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> locker(m_tableLock);
    return m_handles.contains(handle);
}

int CSdkContext::HandleCount() const
{
    std::lock_guard<std::mutex> locker(m_tableLock);
    return m_handles.size();
}

void CSdkContext::SetKeepAliveIntervalForTest(int ms)
{
    m_keepAliveMs.store(ms > 0 ? ms : kKeepAliveIntervalMs, std::memory_order_relaxed);
}

void CSdkContext::SetRequestTimeoutForTest(int ms)
{
    m_requestTimeoutMs.store(ms > 0 ? ms : kRequestTimeoutMs, std::memory_order_relaxed);
}

void CSdkContext::SetEventCallback(NSD_EVENT_CALLBACK callback)
{
    if (callback)
        m_callback.store(callback, std::memory_order_release);
}

void CSdkContext::Dispatch(int code, void *payload) const
{
    // Loaded once, so the pointer tested is the one called even if another thread stores a new one
    // meanwhile.
    if (NSD_EVENT_CALLBACK callback = EventCallback())
        callback(code, payload);
}

} // namespace NETSDK

int NETSDK_SetEventCallback(NSD_EVENT_CALLBACK callback)
{
    NETSDK::CSdkContext::Instance().SetEventCallback(callback);
    return 0;
}

int NETSDK_DispatchEvent(int code, void *payload)
{
    NETSDK::CSdkContext::Instance().Dispatch(code, payload);
    return 0;
}
