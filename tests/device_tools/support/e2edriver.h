#pragma once

// What the drivers that run the whole program in the test namespaces share: a line per check,
// the fleet file's settings, and waiting on the event loop.

#include "device_tools/appsettings.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

// Failed checks so far.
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

// True, with the reason printed, where the guard refuses this network namespace: a driver that
// starts the program (and with it discovery) then ends with status 3.
inline bool RefusedHere()
{
    const QString refusal = SimNetworkGuard::refusal();
    if (!refusal.isEmpty())
        std::fprintf(stderr, "refusing to run: %s\n", qPrintable(refusal));
    return !refusal.isEmpty();
}

// 0 when the driver may run here with a fleet file as its argument; otherwise the exit status.
inline int refusalToRun(int argc, char **argv)
{
    if (RefusedHere())
        return 3;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FLEET-FILE\n", argv[0]);
        return 2;
    }
    return 0;
}

// The program's settings for one run: a temporary public folder, the credential store in memory
// and the cameras' password as the default password setting; offscreen without a display.
class DriverSettings
{
public:
    explicit DriverSettings(const QString &password)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("PUBLIC", m_public.path().toLocal8Bit());
        AppSettings::SetCredentialStore(&m_store);
        AppSettings::MakePrivateFolder(AppSettings::UserFolder());
        QSettings settings(AppSettings::UserFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("User/DefaultPassword"), password);
    }
    ~DriverSettings() { AppSettings::SetCredentialStore(nullptr); }
    DriverSettings(const DriverSettings &) = delete;
    DriverSettings &operator=(const DriverSettings &) = delete;

private:
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;
};

// Closes the program through its title bar; its close handling must leave the event loop with 0.
inline void closeThroughTitleBar(QWidget *frame)
{
    auto *close = frame->findChild<QPushButton *>(QStringLiteral("closeButton"));
    check(close != nullptr, "the title bar has its close button");
    int status = -1;
    if (close) {
        QTimer::singleShot(0, close, &QPushButton::click);
        QTimer::singleShot(15000, qApp, [] { QCoreApplication::exit(99); });
        status = QCoreApplication::exec();
    }
    check(status == 0, QStringLiteral("the event loop ends with status %1").arg(status));
}

// The driver's exit status, after its verdict line.
inline int driverResult()
{
    std::fprintf(stderr, "%s\n", DriverFailures() ? "FAILED" : "PASSED");
    return DriverFailures() ? 1 : 0;
}
