#pragma once

// For the test drivers that run the whole program in the test namespaces: settings of their own,
// and checks that each print one line and count failures (exit status: DriverFailures() != 0).
//
//     DriverSettings settings(cameraPassword);
//     ...
//     check(waitFor([&] { return listed(); }, 12000), "the tab lists the cameras");

#include "device_tools/appsettings.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

// True, with the reason printed, where the guard refuses this network namespace: a driver that
// starts the program (and with it discovery) then ends with status 3.
inline bool RefusedHere()
{
    const QString refusal = SimNetworkGuard::refusal();
    if (!refusal.isEmpty())
        std::fprintf(stderr, "refusing to run: %s\n", qPrintable(refusal));
    return !refusal.isEmpty();
}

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

// The program's settings for one run, made before the application object: a per-user folder in a
// temporary PUBLIC folder, the password in a credential store in memory, and the cameras' password
// as the default password the program starts with. Without a display the program runs offscreen.
class DriverSettings
{
public:
    explicit DriverSettings(const QString &cameraPassword)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("PUBLIC", m_public.path().toLocal8Bit());
        AppSettings::SetCredentialStore(&m_store);
        AppSettings::MakePrivateFolder(AppSettings::UserFolder());
        QSettings settings(AppSettings::UserFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("User/DefaultPassword"), cameraPassword);
    }
    ~DriverSettings() { AppSettings::SetCredentialStore(nullptr); }
    DriverSettings(const DriverSettings &) = delete;
    DriverSettings &operator=(const DriverSettings &) = delete;

private:
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;
};
