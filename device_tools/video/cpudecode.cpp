#include "device_tools/video/cpudecode.h"

#include "device_tools/video/videoffmpeg.h"

#include <mutex>

CPUDecode::CPUDecode(VideoFFmpeg *manager)
    : MERZAN::JoinedThread(manager)
    , m_manager(manager)
{
}

CPUDecode::~CPUDecode()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_requests = 0;
    }
    wait();
}

void CPUDecode::request()
{
    std::lock_guard<std::mutex> locker(m_lock);
    ++m_requests;
    if (m_active)
        return;
    m_active = true;
    // A run that has just given up its turn may still be returning.
    wait();
    start(QThread::InheritPriority);
}

void CPUDecode::run()
{
    const RunEnd end(this);
    // Closing a frame waits for its stream thread, the asking one among them: the pass runs on the
    // GUI thread, which owns the frames, never on the stream thread that asked.
    for (;;) {
        {
            std::lock_guard<std::mutex> locker(m_lock);
            if (m_requests == 0) {
                m_active = false;
                return;
            }
            m_requests = 0;
        }
        QMetaObject::invokeMethod(m_manager, "serveDecoderChanges", Qt::QueuedConnection);
    }
}
