#pragma once

#include "device_protocol/netsdk_def.h"

#include <QMap>
#include <QVector>

#include <atomic>
#include <mutex>

namespace MERZAN {
class hSocket;
}

namespace NETSDK {

// Process-wide state of the device protocol: the table of live handles, the
// request time-out, the application's event callback and the broadcast sockets.
class CSdkContext
{
public:
    static constexpr int kRequestTimeoutMs = 5000;
    static constexpr int kKeepAliveIntervalMs = 3000;

    CSdkContext() = default;
    // Releases the table and the socket list, not the objects left in them.
    ~CSdkContext() = default;
    CSdkContext(const CSdkContext &) = delete;
    CSdkContext &operator=(const CSdkContext &) = delete;

    // The one instance the protocol uses.
    static CSdkContext &Instance();

    // Handle table, guarded by the table lock; it is never held while an object works.
    void AddHandle(NSD_HANDLE handle);
    bool RemoveHandle(NSD_HANDLE handle); // true when the handle was in the table
    bool HasHandle(NSD_HANDLE handle) const;
    int HandleCount() const;

    // Connect time-out of every request connection and receive time-out of every answer; tests
    // shorten it, 0 or less restores the default.
    int RequestTimeoutMs() const { return m_requestTimeoutMs.load(std::memory_order_relaxed); }
    void SetRequestTimeoutForTest(int ms);

    // Interval between keep-alive ticks; tests shorten it, 0 or less restores the default.
    int KeepAliveIntervalMs() const { return m_keepAliveMs.load(std::memory_order_relaxed); }
    void SetKeepAliveIntervalForTest(int ms);

    // A null callback leaves the stored one.
    void SetEventCallback(NSD_EVENT_CALLBACK callback);
    NSD_EVENT_CALLBACK EventCallback() const { return m_callback.load(std::memory_order_acquire); }
    // Calls the stored callback synchronously; dropped when none is stored.
    void Dispatch(int code, void *payload) const;

    // Broadcast sockets: one UDP socket per local IPv4 address while broadcast is open.
    // Both fields are guarded by broadcastLock.
    std::mutex broadcastLock;
    QVector<MERZAN::hSocket *> broadcastSockets;
    bool broadcastOpen = false;

private:
    mutable std::mutex m_tableLock;
    QMap<NSD_HANDLE, NSD_HANDLE> m_handles;
    std::atomic<int> m_keepAliveMs { kKeepAliveIntervalMs };
    std::atomic<int> m_requestTimeoutMs { kRequestTimeoutMs };
    std::atomic<NSD_EVENT_CALLBACK> m_callback { nullptr };
};

} // namespace NETSDK

// Stores the application's event receiver unless it is null; always 0.
int NETSDK_SetEventCallback(NSD_EVENT_CALLBACK callback);
// Hands one event to the stored receiver, holding no lock; always 0.
int NETSDK_DispatchEvent(int code, void *payload);
