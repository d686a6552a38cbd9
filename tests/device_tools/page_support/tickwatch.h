#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Whether the window's thread keeps answering: a 20 ms timer on it from construction on, and the
// longest pause between two of its ticks.
class TickWatch
{
public:
    TickWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_clock.start();
        m_timer.start();
    }

    qint64 ElapsedMs() const { return m_clock.elapsed(); }
    // The longest pause so far, the one still running included.
    qint64 LongestMs()
    {
        Tick();
        return m_longestMs;
    }

private:
    void Tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longestMs = qMax(m_longestMs, now - m_lastMs);
        m_lastMs = now;
    }

    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_lastMs = 0;
    qint64 m_longestMs = 0;
};
