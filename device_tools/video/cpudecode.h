#pragma once

#include "core_base/joinedthread.h"

#include <mutex>

class VideoFFmpeg;

// The software-decoding worker of the channel manager. Each request makes it ask the manager for
// one pass, on the GUI thread, over every frame with a pending decoder change; requests that come
// while it runs get a pass of their own, none is dropped.
class CPUDecode : public MERZAN::JoinedThread
{
public:
    explicit CPUDecode(VideoFFmpeg *manager);
    ~CPUDecode() override;

    // Any thread.
    void request();

protected:
    void run() override;

private:
    VideoFFmpeg *m_manager;
    std::mutex m_lock;
    int m_requests = 0;
    bool m_active = false;
};
