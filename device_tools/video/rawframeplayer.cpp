#include "device_tools/video/rawframeplayer.h"

bool RawFramePlayer::open(const QString &fileName, qint64 frameBytes)
{
    close();
    if (frameBytes < 0)
        return false;
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_frame.reset(new quint8[size_t(frameBytes)]());
    m_frameBytes = frameBytes;
    return true;
}

qint64 RawFramePlayer::readFrame()
{
    if (!m_file.isOpen() || !m_frame)
        return 0;
    return m_file.read(reinterpret_cast<char *>(m_frame.get()), m_frameBytes);
}

void RawFramePlayer::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_frame.reset();
    m_frameBytes = 0;
}

bool RawFramePlayer::owns(const quint8 *plane) const
{
    return m_frame && plane >= m_frame.get() && plane < m_frame.get() + m_frameBytes;
}
