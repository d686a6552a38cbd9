#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP on POSIX systems (a terminal, a session manager): the first one marks
// the program as ending (AppStopping) in the handler, so no camera request starts after it and no
// message box opens, and runs `stop` on the thread that made this object, through its event loop;
// a second one while the first is being handled ends the process at once. One object at a time;
// elsewhere (Windows) it does nothing.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(std::function<void()> stop, QObject *parent = nullptr);
    ~StopSignals() override;

    // The handlers are in place.
    bool isActive() const { return m_notifier != nullptr; }

private:
    void onSignal();

    std::function<void()> m_stop;
    QSocketNotifier *m_notifier = nullptr;
};
