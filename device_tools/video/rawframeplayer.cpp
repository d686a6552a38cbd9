/*
 * Plays raw frames by reading the file into one reused buffer, a frame per call of readFrame().
 * The pointer play() returns is into that buffer, and stop() or another play() frees it.
 */
#include "device_tools/video/rawframeplayer.h"

quint8 *RawFramePlayer::play(const QString &fileName, qint64 frameBytes, int fps)
{
    stop();
    if (frameBytes < 0 || fps < 1)
        return nullptr;
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return nullptr;
    m_frame.reset(new quint8[size_t(frameBytes)]());
    m_frameBytes = frameBytes;
    m_timer.start(1000 / fps);
    return m_frame.get();
}

qint64 RawFramePlayer::readFrame()
{
    const qint64 read
        = m_file.isOpen() ? m_file.read(reinterpret_cast<char *>(m_frame.get()), m_frameBytes) : 0;
    // A short last read still counts as a frame; the rest of the buffer keeps the previous frame's
    // bytes.
    if (read > 0)
        return read;
    m_timer.stop(); // the end, or a file that cannot be read on
    return 0;
}

void RawFramePlayer::stop()
{
    m_timer.stop();
    if (m_file.isOpen())
        m_file.close();
    m_frame.reset();
    m_frameBytes = 0;
}

bool RawFramePlayer::owns(const quint8 *plane) const
{
    return m_frame && plane >= m_frame.get() && plane < m_frame.get() + m_frameBytes;
}
