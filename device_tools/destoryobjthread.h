#pragma once

#include "device_tools/deviceobject.h"

#include <QMap>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>

// The one place where devices end. Dropped devices are handed over with their
// reports and session keeping switched off; every 50 ms the thread takes the
// whole queue and stops each device (worker, sessions). A device is deleted here
// once the last reference to it is gone, so batch threads and pollers that still
// hold one keep a stopped but valid object.
class DestoryObjThread : public QThread
{
public:
    static constexpr int kPollMs = 50;
    static constexpr int kStopPauseMs = 200;

    DestoryObjThread() = default;
    ~DestoryObjThread() override;

    void Start();
    // Pauses 200 ms (the poll takes a batch queued just before), then ends the
    // thread once its batch is done; what is still queued is finished here.
    void Stop();

    void Add(const DevicePtr &device);
    void AddAll(const QMap<QString, DevicePtr> &devices);

    // The last reference to a device is gone: deleted on this thread, or at once
    // (after its Stop) when the thread does not run.
    void Dispose(DeviceObject *device);

    // Devices handed over and not yet deleted.
    int Pending() const;

protected:
    void run() override;

private:
    void Finish(QVector<DevicePtr> stopping, QVector<DeviceObject *> ending);

    mutable std::mutex m_lock;
    QVector<DevicePtr> m_stopQueue;
    QVector<DeviceObject *> m_deleteQueue;
    bool m_running = false;
    std::atomic<bool> m_stop { false };
};
