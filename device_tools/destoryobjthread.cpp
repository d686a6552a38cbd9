#include "device_tools/destoryobjthread.h"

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
    QThread::msleep(kStopPauseMs);
    m_stop = true;
    wait();
    QVector<DevicePtr> stopping;
    QVector<DeviceObject *> ending;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_running = false;
        stopping.swap(m_stopQueue);
        ending.swap(m_deleteQueue);
    }
    Finish(std::move(stopping), std::move(ending));
}

void DestoryObjThread::Add(const DevicePtr &device)
{
    if (!device)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    device->SetNotify(false);
    device->SetKeepSession(false);
    m_stopQueue.append(device);
}

void DestoryObjThread::AddAll(const QMap<QString, DevicePtr> &devices)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const DevicePtr &device : devices) {
        if (!device)
            continue;
        device->SetNotify(false);
        device->SetKeepSession(false);
        m_stopQueue.append(device);
    }
}

void DestoryObjThread::Dispose(DeviceObject *device)
{
    if (!device)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_running) {
            m_deleteQueue.append(device);
            return;
        }
    }
    device->Stop();
    delete device;
}

int DestoryObjThread::Pending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stopQueue.size() + m_deleteQueue.size();
}

void DestoryObjThread::run()
{
    while (!m_stop) {
        QVector<DevicePtr> stopping;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            stopping.swap(m_stopQueue);
        }
        for (const DevicePtr &device : stopping)
            device->Stop();
        stopping.clear(); // references dropped here queue their devices for deletion

        QVector<DeviceObject *> ending;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            ending.swap(m_deleteQueue);
        }
        for (DeviceObject *device : ending)
            delete device;
        if (ending.isEmpty())
            QThread::msleep(kPollMs);
    }
}

void DestoryObjThread::Finish(QVector<DevicePtr> stopping, QVector<DeviceObject *> ending)
{
    for (const DevicePtr &device : stopping)
        device->Stop();
    stopping.clear();
    for (DeviceObject *device : ending)
        delete device;
}
