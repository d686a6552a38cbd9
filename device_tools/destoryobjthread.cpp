/*
 * Stops and deletes devices on a worker thread, so that the callers need not wait. Add and AddAll
 * queue references to be stopped, Dispose queues bare pointers to be deleted, and run passes both
 * queues to Finish. m_lock guards the queues and m_inStop, but is free while devices are stopped
 * or deleted. Stop ends the worker, then finishes the remaining work on its caller's thread.
 */
#include "device_tools/destoryobjthread.h"

#include <chrono>
#include <thread>
#include <vector>

DestoryObjThread::~DestoryObjThread()
{
    Stop();
}

void DestoryObjThread::Start()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_running)
        return;
    m_stop = false;
    m_running = true;
    start();
}

void DestoryObjThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_queued.notify_all();
    wait();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Cleared only after the worker has ended; from here on Dispose stops and deletes on the
        // calling thread instead of queueing.
        m_running = false;
    }
    // Repeats because devices can be queued again while a round is being finished.
    while (Pending() > 0) {
        QVector<DevicePtr> stopping;
        QVector<DeviceObject *> ending;
        TakeQueues(&stopping, &ending);
        Finish(std::move(stopping), std::move(ending));
    }
}

void DestoryObjThread::Add(const DevicePtr &device)
{
    if (!device)
        return;
    // Outside the queue's lock: the last report goes to the window, which may take its own locks.
    device->SetNotify(false);
    device->SetKeepSession(false);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopQueue.append(device);
    }
    m_queued.notify_all();
}

void DestoryObjThread::AddAll(const QMap<QString, DevicePtr> &devices)
{
    for (const DevicePtr &device : devices) {
        if (!device)
            continue;
        device->SetNotify(false);
        device->SetKeepSession(false);
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const DevicePtr &device : devices) {
            if (device)
                m_stopQueue.append(device);
        }
    }
    m_queued.notify_all();
}

void DestoryObjThread::Dispose(DeviceObject *device)
{
    if (!device)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_running) {
            m_deleteQueue.append(device);
            m_queued.notify_all();
            return;
        }
    }
    device->Stop();
    delete device;
}

int DestoryObjThread::Pending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stopQueue.size() + m_inStop.size() + m_deleteQueue.size();
}

QVector<DevicePtr> DestoryObjThread::Stopping() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_inStop + m_stopQueue;
}

void DestoryObjThread::TakeQueues(QVector<DevicePtr> *stopping, QVector<DeviceObject *> *ending)
{
    std::lock_guard<std::mutex> lock(m_lock);
    stopping->swap(m_stopQueue);
    ending->swap(m_deleteQueue);
    // Done under the same lock as the swap, so Pending never misses a device on its way: three
    // queued devices still count as three after it.
    m_inStop += *stopping;
}

void DestoryObjThread::run()
{
    const RunEnd end(this);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_queued.wait(lock, [this] {
                return m_stop || !m_stopQueue.isEmpty() || !m_deleteQueue.isEmpty();
            });
            if (m_stop)
                return; // Stop() finishes what is queued
        }
        QVector<DevicePtr> stopping;
        QVector<DeviceObject *> ending;
        TakeQueues(&stopping, &ending);
        Finish(std::move(stopping), std::move(ending));
    }
}

void DestoryObjThread::StopAll(const QVector<DevicePtr> &devices)
{
    // A single device needs no extra thread. Several are stopped side by side, so five stops of 2
    // s each take about 2 s, not 10.
    if (devices.size() == 1) {
        devices.first()->Stop();
        return;
    }
    std::vector<std::thread> stops;
    stops.reserve(size_t(devices.size()));
    for (const DevicePtr &device : devices)
        stops.emplace_back([device] { device->Stop(); });
    for (std::thread &stop : stops)
        stop.join();
}

void DestoryObjThread::Finish(QVector<DevicePtr> stopping, QVector<DeviceObject *> ending)
{
    StopAll(stopping);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Takes out one entry per stopped reference, so a device queued twice keeps its other
        // entry until that one is done.
        for (const DevicePtr &device : qAsConst(stopping))
            m_inStop.removeOne(device);
    }
    // Needs m_lock free: a dropped reference can lead to Dispose, which takes the lock, and
    // std::mutex cannot be locked twice by one thread.
    stopping.clear(); // references dropped here queue their devices for deletion
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Collects what the clear above has just queued, so those devices are deleted in this
        // round.
        ending += m_deleteQueue;
        m_deleteQueue.clear();
    }
    for (DeviceObject *device : qAsConst(ending))
        delete device;
}
