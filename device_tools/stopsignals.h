#pragma once

#include <QObject>

#include <functional>
#include <thread>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP on POSIX systems (a terminal, a session manager): the first one marks
// the program as ending (AppStopping) in the handler, so no camera request starts after it and no
// message box opens, and runs `stop` on the thread that made this object, through its event loop;
// a second one while the first is being handled wakes a thread of this object that ends the
// process (EndProcess). One object at a time; elsewhere (Windows) it does nothing.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(std::function<void()> stop, QObject *parent = nullptr);
    ~StopSignals() override;

    // The handlers are in place.
    bool isActive() const { return m_notifier != nullptr; }

    // The longest wait for the recordings to be finished before the process ends.
    static const int kFinishRecordingsMs = 3000;

    // Ends the process without the shut-down, from any thread but a signal handler: what the stop
    // would save (the settings, the cameras' sessions) is saved already or times out on its own,
    // but a recording left open is no playable file, so the recordings under way are finished
    // first (OpenRecordings, at most kFinishRecordingsMs). The status is 128 plus the stop
    // signal's number, 1 without one.
    [[noreturn]] static void EndProcess();

private:
    void onSignal();

    std::function<void()> m_stop;
    QSocketNotifier *m_notifier = nullptr;
    std::thread m_end;
};
