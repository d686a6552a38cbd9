#include "pulseaudiosession.h"
#include "testprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

PulseAudioSession::~PulseAudioSession()
{
    stop();
}

bool PulseAudioSession::start()
{
    if (!m_runtime.isValid()) {
        m_error = QStringLiteral("no temporary folder for PulseAudio");
        return false;
    }
    const QString dir = m_runtime.path();
    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    daemon.setProcessEnvironment(env);
    // Anonymous access is safe here: the socket lies in a folder only this user can enter.
    daemon.start(QStringLiteral("pulseaudio"),
                 { QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("-n"), QStringLiteral("--use-pid-file=yes"),
                   QStringLiteral("--disable-shm=yes"), QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix auth-anonymous=1"), QStringLiteral("-L"),
                   QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                   QStringLiteral("module-sine-source frequency=440 rate=8000") });
    if (!daemon.waitForFinished(20000) || daemon.exitStatus() != QProcess::NormalExit
        || daemon.exitCode() != 0) {
        m_error
            = QStringLiteral("PulseAudio did not start: %1 %2")
                  .arg(daemon.errorString(), QString::fromLocal8Bit(daemon.readAllStandardError()).trimmed());
        daemon.kill();
        daemon.waitForFinished(1000);
        stop();
        return false;
    }
    QFile pidFile(dir + QStringLiteral("/pulse/pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("PulseAudio left no pid file");
        return false;
    }
    m_pid = pidFile.readAll().trimmed().toLongLong();
    qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    qputenv("PULSE_SERVER", QStringLiteral("unix:%1/pulse/native").arg(dir).toLocal8Bit());
    return m_pid > 0;
}

void PulseAudioSession::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    if (!WaitUntilGone(m_pid, 5000)) {
        ::kill(pid_t(m_pid), SIGKILL);
        WaitUntilGone(m_pid, 5000);
    }
    m_pid = 0;
}
