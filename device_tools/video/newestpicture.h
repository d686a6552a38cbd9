#pragma once

// The newest picture a stream thread hands to the window's thread: one slot that a newer picture
// replaces while it is not taken, so a busy window skips pictures instead of queueing them.

#include <QImage>

#include <mutex>

class NewestPicture
{
public:
    // Puts the picture in place of one not yet taken; true when the slot was empty, the one time the
    // caller posts a wake-up until the next take().
    bool put(const QImage &picture);
    // The newest picture, leaving the slot empty; null when none came since the last take.
    QImage take();

private:
    std::mutex m_lock;
    QImage m_picture;
    bool m_full = false;
};
