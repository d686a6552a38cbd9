#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Whether something answers at an IPv4 address: one echo request through the system's ping with a
// short wait. Exit status 0 means it answers; a ping that cannot start means nothing answers.
// Runs without blocking the caller; the answer comes on the caller's thread.
class ReachabilityCheck
{
public:
    using Done = std::function<void(bool answers)>;
    using Override = std::function<bool(const QString &ip)>;

    // done runs once, unless context is deleted first.
    static void Start(const QString &ip, QObject *context, Done done);

    // Program and arguments for one echo request to ip on this platform.
    static QString Program();
    static QStringList Arguments(const QString &ip);

    // Tests answer in place of ping; an empty function restores it.
    static void SetOverride(Override answer);
};
