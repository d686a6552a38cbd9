/*
 * Swaps pictures through one locked slot; a flag kept apart from the picture tells put() whether
 * the last one was taken.
 */
#include "device_tools/video/newestpicture.h"

#include <utility>

bool NewestPicture::put(const QImage &picture)
{
    QImage replaced; // freed after the lock is released
    std::lock_guard<std::mutex> locker(m_lock);
    replaced = std::exchange(m_picture, picture);
    return !std::exchange(m_full, true);
}

QImage NewestPicture::take()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_full = false;
    return std::exchange(m_picture, QImage());
}
