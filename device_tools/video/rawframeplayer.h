#pragma once

// The file and frame buffer behind raw-frame playback of the YUV and NV12 picture widgets.

#include <QFile>

#include <memory>

class RawFramePlayer
{
public:
    // Opens the file and allocates one frame of frameBytes; false (nothing open) when the file
    // cannot be opened or the frame is empty.
    bool open(const QString &fileName, qint64 frameBytes);
    // The next frame's bytes over the buffer; 0 at the end of the file.
    qint64 readFrame();
    // Closes the file and releases the buffer.
    void close();

    quint8 *frame() const { return m_frame.get(); }
    bool owns(const quint8 *plane) const;

private:
    QFile m_file;
    std::unique_ptr<quint8[]> m_frame;
    qint64 m_frameBytes = 0;
};
