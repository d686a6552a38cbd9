#include "pulseaudiosession.h"
#include "testprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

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
    // The microphone is a 440 Hz tone played into a sink of its own, seen through that sink's
    // monitor: unlike PulseAudio's sine source, which hands its sound over every two seconds
    // whatever a client asks, it honours the latency that the capture asks for, as a real
    // microphone does. A loopback to the null output keeps that sink at a short latency.
    QFile script(dir + QStringLiteral("/setup.pa"));
    if (!script.open(QIODevice::WriteOnly)
        || script.write("load-module module-native-protocol-unix auth-anonymous=1\n"
                        "load-module module-null-sink\n"
                        "load-module module-null-sink sink_name=microphone rate=8000 channels=1\n"
                        "load-module module-sine sink=microphone frequency=440\n"
                        "load-module module-loopback source=microphone.monitor sink=null latency_msec=40\n"
                        "set-default-sink null\n"
                        "set-default-source microphone.monitor\n")
            < 0) {
        m_error = QStringLiteral("cannot write the PulseAudio set-up script");
        return false;
    }
    script.close();
    daemon.start(QStringLiteral("pulseaudio"),
                 { QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("-n"), QStringLiteral("--use-pid-file=yes"),
                   QStringLiteral("--disable-shm=yes"), QStringLiteral("-F"), script.fileName() });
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
    // A new sink renders its first block at its longest latency (2 s) before the loopback's short
    // one holds: until then a capture would get nothing, unlike a real microphone.
    QThread::msleep(2500);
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
