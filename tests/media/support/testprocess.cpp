/*
 * Tells whether a process has ended, and polls for that every 20 ms up to a bound.
 */
#include "testprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>

bool ProcessAlive(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name in parentheses may itself hold ')', so the state letter is taken after the last
    // one: "7 (a) b) Z" gives Z.
    const int end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

bool WaitUntilGone(qint64 pid, int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    while (ProcessAlive(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
