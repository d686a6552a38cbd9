#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <optional>

// Writes a page's record to the ticked cameras off the window's thread, one fan-out at a time:
// a record queued while one is on its way waits and is replaced by any later one, so each camera
// has at most one such request in flight and the last record queued always goes.
class RecordSender : public QObject
{
    Q_OBJECT

public:
    explicit RecordSender(QObject *parent = nullptr);
    // Waits for the fan-out on its way; a waiting record is dropped.
    ~RecordSender() override;

    void Queue(int kind, const QByteArray &record, int ch, int sub);
    // A fan-out on its way or a record waiting.
    bool Busy() const { return m_running || m_waiting.has_value(); }
    // Waits for the fan-out on its way and for a waiting record's, so that a write that follows
    // lands after both.
    void Drain();

signals:
    // Nothing is on its way or waiting any more.
    void Idle();

private:
    struct Job
    {
        int kind = 0;
        QByteArray record;
        int ch = 0;
        int sub = 0;
    };

    void Start(const Job &job);
    void Finished();

    QPointer<QThread> m_thread;
    bool m_running = false;
    std::optional<Job> m_waiting;
};
