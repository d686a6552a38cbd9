#pragma once

// Checks for the test drivers that run the whole program in the test namespaces: each check
// prints one line and counts failures; the driver's exit status is DriverFailures() != 0.
//
//     check(waitFor([&] { return listed(); }, 12000), "the tab lists the cameras");

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <functional>

inline int &DriverFailures()
{
    static int failures = 0;
    return failures;
}

inline void check(bool ok, const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    if (!ok)
        ++DriverFailures();
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// The value of KEY for every camera line of the fleet file, empty where the line has none.
inline QStringList fleetValues(const QString &path, const QString &key)
{
    QStringList values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    const QRegularExpression setting(
        QStringLiteral("(?:^|\\s)%1=(\\S*)").arg(QRegularExpression::escape(key)));
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        values << setting.match(line).captured(1);
    }
    return values;
}
