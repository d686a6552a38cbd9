/*
 * Runs a cycle of read, report and pause on the poll thread, steered from outside by a run flag.
 * The page pointer is shared under m_lock, and Halt cuts a pause short through m_wake. Halt only
 * asks for the end, so Finish and Restart wait after it.
 */
#include "device_tools/pages/pagepoller.h"

#include "device_tools/devicetoolsapp.h"

#include <QDeadlineTimer>

#include <chrono>

PagePoller::PagePoller(QObject *parent)
    : MERZAN::JoinedThread(parent)
{
}

PagePoller::~PagePoller()
{
    Finish();
}

void PagePoller::Finish()
{
    Halt(true);
    wait();
}

bool PagePoller::Begin(const QString &mac, QObject *page)
{
    if (isRunning())
        return false;
    m_mac = mac;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_page = page;
        m_run = true;
    }
    start(QThread::InheritPriority);
    return true;
}

void PagePoller::Restart(const QString &mac, QObject *page)
{
    Halt(false);
    wait();
    Begin(mac, page);
}

void PagePoller::Halt(bool dropPage)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Cleared under the lock that Pause holds while testing the flag; otherwise the notify
        // could fall between test and wait and be lost.
        m_run = false;
        if (dropPage)
            m_page = nullptr;
    }
    m_wake.notify_all();
}

void PagePoller::run()
{
    const RunEnd end(this);
    while (m_run) {
        {
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_mac);
            const bool ready = device && device->IsLogin();
            if (!ready && !m_waitForDevice)
                break;
            if (ready && Read(*device)) {
                std::lock_guard<std::mutex> lock(m_lock);
                // Report runs with m_lock held, so an override must not call Halt, which takes the
                // same non-recursive mutex; EndRun takes no lock.
                if (m_page)
                    Report(m_page);
            }
        } // the device is let go before the pause
        if (!Pause())
            break;
    }
    // A stopped run forgets its page; one that ended by itself keeps it until the next start.
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_run)
        m_page = nullptr;
}

bool PagePoller::Pause()
{
    std::unique_lock<std::mutex> lock(m_lock);
    // One deadline for the whole pause: woken early at 300 of 1000 ms, the loop waits only the
    // other 700.
    const QDeadlineTimer end(m_intervalMs.load());
    while (m_run && !end.hasExpired())
        m_wake.wait_for(lock, std::chrono::milliseconds(end.remainingTime()));
    return m_run;
}
