#pragma once

#include "core_base/joinedthread.h"
#include "device_tools/deviceobject.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The one place where devices end. Dropped devices are handed over with their
// reports and session keeping switched off; the thread takes the whole queue as
// soon as something is queued and stops the devices
// of one batch side by side (worker, sessions), so a slow camera delays no other.
// Between batches it sleeps until something is queued or it is stopped.
// A device is deleted here once the last reference to it is gone, so batch
// threads and pollers that still hold one keep a stopped but valid object.
class DestoryObjThread : public MERZAN::JoinedThread
{
public:
    DestoryObjThread() = default;
    ~DestoryObjThread() override;

    void Start();
    // Ends the thread once its batch is done; what is still queued is finished here.
    void Stop();

    void Add(const DevicePtr &device);
    void AddAll(const QMap<QString, DevicePtr> &devices);

    // The last reference to a device is gone: deleted on this thread, or at once
    // (after its Stop) when the thread does not run.
    void Dispose(DeviceObject *device);

    // Devices handed over and not yet deleted.
    int Pending() const;
    // The devices handed over and not yet stopped, the batch being stopped included.
    QVector<DevicePtr> Stopping() const;

protected:
    void run() override;

private:
    // Stops the devices side by side, then drops the references and deletes what ended.
    void Finish(QVector<DevicePtr> stopping, QVector<DeviceObject *> ending);
    static void StopAll(const QVector<DevicePtr> &devices);
    // Takes the queues under the lock; the stop queue's devices count as being stopped.
    void TakeQueues(QVector<DevicePtr> *stopping, QVector<DeviceObject *> *ending);

    mutable std::mutex m_lock;
    std::condition_variable m_queued;
    QVector<DevicePtr> m_stopQueue;
    QVector<DevicePtr> m_inStop;
    QVector<DeviceObject *> m_deleteQueue;
    bool m_running = false;
    std::atomic<bool> m_stop { false };
};
