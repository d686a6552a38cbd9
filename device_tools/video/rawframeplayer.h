#pragma once

// The file, frame buffer and timer behind raw-frame playback of the YUV and NV12 picture widgets.

#include <QFile>
#include <QTimer>

#include <memory>

class RawFramePlayer
{
public:
    // Each tick of the timer is one frame to read (the widget's read()).
    QTimer *timer() { return &m_timer; }

    // Ends an earlier playback, opens the file, allocates one frame of frameBytes and starts the
    // timer at fps frames per second; the frame buffer, or null (nothing started) when the file
    // cannot be opened.
    quint8 *play(const QString &fileName, qint64 frameBytes, int fps);
    // The next frame's bytes over the buffer; 0 at the end of the file (or a failed read), which
    // stops the timer.
    qint64 readFrame();
    // Stops the timer, closes the file and releases the buffer.
    void stop();

    bool owns(const quint8 *plane) const;

private:
    QFile m_file;
    QTimer m_timer;
    std::unique_ptr<quint8[]> m_frame;
    qint64 m_frameBytes = 0;
};
