#pragma once

#include "core_base/joinedthread.h"
#include "device_protocol/netsdk_def.h"

#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class DeviceObject;

// Uploads one firmware package to the camera of its device over an upload
// session, waiting first for a slot under the configured cap. Every stage is
// posted as a firmware-upgrade result (kind 1) under the device's key:
// 4 preparing, 1 upload starts, 1/2 with progress bytes, 0 finished, the upload's
// result at the end, 101 stopped before it began, 102 device no longer registered.
class DeviceUpgradeThread : public MERZAN::JoinedThread
{
public:
    static constexpr int kStopped = 101;
    static constexpr int kUnregistered = 102;

    // owner: the device this thread belongs to; a look-up that finds another object is "unregistered".
    explicit DeviceUpgradeThread(const DeviceObject *owner = nullptr);
    ~DeviceUpgradeThread() override;

    // Ignored (still 0) while an upgrade runs; a thread whose upgrade is over is joined first, so
    // that a start right after the last upgrade ended is not lost.
    int SetTarget(const QString &mac, const char *ip, int port);
    int Start(const QString &file);
    // Ends a wait for a slot; an upload in progress is waited for. Destroys a remaining session.
    int Stop();
    // Ends a wait for a slot without waiting for the thread.
    void RequestStop() { m_run = false; }
    // Cuts an upload in progress short (it ends with its failure code); for a bounded shut-down.
    void AbortUpload();

    // A progress event of the upload session (stage 1 sending, 2 camera, 0 finished).
    void OnProgress(int stage, int value);

protected:
    void run() override;

private:
    // Opens the session and uploads; the device's keep-alive pauses during the upload. Returns the
    // device it marked upgrading (run() clears the mark), or null.
    QSharedPointer<DeviceObject> Upload(const QString &mac, const std::string &ip, uint16_t port,
                                        const QString &file);
    void Post(const QString &mac, int result, const void *data = nullptr, int len = 0);
    QString Mac() const;
    void DestroySession();
    // False while an upgrade runs; joins a thread whose run is over. Under m_lock.
    bool ReadyToStart();

    const DeviceObject *const m_owner;
    mutable std::mutex m_lock; // target, file and the start decision
    QString m_mac;
    std::string m_ip;
    uint16_t m_port = 0;
    QString m_file;
    std::atomic<bool> m_run { false };
    std::atomic<bool> m_runOver { true }; // run() has nothing left to do
    std::atomic<bool> m_aborted { false };
    std::mutex m_sessionLock;
    NSD_HANDLE m_upload = nullptr;
};
