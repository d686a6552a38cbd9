#pragma once

#include <QObject>

#include <functional>
#include <thread>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP on POSIX systems (a terminal, a session manager): the first one marks
// the program as ending (AppStopping) in the handler, so no camera request starts after it and no
// message box opens, and runs `stop` on the thread that made this object, through its event loop.
// A thread of this object ends the process (EndProcess) at a second signal, or when the shut-down
// has not ended deadline_ms after the first, whatever holds the window's thread; the shut-down has
// ended when this object goes. One object at a time; elsewhere (Windows) it does nothing.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    // Above the shut-down's longest wait: a password answer (2 request time-outs, 10 s) and the
    // recordings' finish (kFinishRecordingsMs).
    static const int kStopDeadlineMs = 20000;

    explicit StopSignals(std::function<void()> stop, QObject *parent = nullptr,
                         int deadline_ms = kStopDeadlineMs);
    ~StopSignals() override;

    // The handlers are in place.
    bool isActive() const { return m_notifier != nullptr; }

    // The longest wait for the recordings to be finished before the process ends.
    static const int kFinishRecordingsMs = 3000;

    // Ends the process without the shut-down, from any thread but a signal handler: what the stop
    // would save (the settings, the cameras' sessions) is saved already or times out on its own,
    // but a recording left open is no playable file and a password change in flight may be taken
    // by its camera. So, together and within one request's deadline (CNetBase::ExchangeDeadline,
    // 10 s), no request starts any more, the recordings under way are finished (OpenRecordings, at
    // most kFinishRecordingsMs) and the change in flight is awaited (ShutdownHold); what still holds
    // then leaves its record (ShutdownHold::CutAll). The status is 128 plus the first stop signal's
    // number, 1 without one.
    [[noreturn]] static void EndProcess();

private:
    void onSignal();

    std::function<void()> m_stop;
    int m_deadlineMs = kStopDeadlineMs;
    QSocketNotifier *m_notifier = nullptr;
    std::thread m_end;
};
