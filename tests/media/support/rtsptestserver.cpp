/*
 * Drives the RTSP server script as a child process, configured by its command line and controlled
 * by signals. The setters only store values, which start() turns into arguments; start() then
 * reads standard output until the script names its port, which url() puts into addresses. Signals
 * go to the process id kept from the start, and only while QProcess still counts the child as
 * running, so that they do not reach a process that reuses the id.
 */
#include "rtsptestserver.h"

#include "device_tools/video/rtspaddress.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <csignal>

RtspTestServer::RtspTestServer(const QString &ip, const QString &user, const QString &password)
    : m_ip(ip)
    , m_user(user)
    , m_password(password)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

RtspTestServer::~RtspTestServer()
{
    stop();
}

QString RtspTestServer::script()
{
    return QStringLiteral(QVX_MEDIA_SOURCE_DIR "/rtsp_test_server.py");
}

QString RtspTestServer::interpreter()
{
    return QStringLiteral("/usr/bin/python3");
}

bool RtspTestServer::writeStillPicture(const QString &file)
{
    QProcess process;
    process.start(interpreter(), { script(), QStringLiteral("--still-png"), file });
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool RtspTestServer::start(int timeout_ms)
{
    // QProcess refuses to start while its child runs, so an earlier server has to end first.
    stop();
    m_error.clear();
    // Address, port, user and password go by position. Port 0 asks for a free one; only
    // startOnSamePort() passes another number.
    QStringList arguments { script(), m_ip, QString::number(m_fixedPort), m_user, m_password };
    if (m_slices > 0)
        arguments << QStringLiteral("--slices") << QString::number(m_slices);
    if (!m_headersOnPlay)
        arguments << QStringLiteral("--no-headers-on-play");
    if (m_bFrames)
        arguments << QStringLiteral("--bframes");
    if (m_keyInterval > 0)
        arguments << QStringLiteral("--gop") << QString::number(m_keyInterval);
    // Compared with zero rather than tested for greater, since a negative step moves the clock
    // back.
    if (m_clockStep_s != 0.0)
        arguments << QStringLiteral("--step") << QString::number(m_clockStep_s);
    if (m_stepLate_s > 0.0)
        arguments << QStringLiteral("--late") << QString::number(m_stepLate_s);
    if (m_pause_s > 0.0)
        arguments << QStringLiteral("--pause") << QString::number(m_pause_s);
    if (m_lose > 0)
        arguments << QStringLiteral("--lose") << QString::number(m_lose);
    m_process.start(interpreter(), arguments);
    if (!m_process.waitForStarted(timeout_ms)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(interpreter(), m_process.errorString());
        return false;
    }
    m_pid = m_process.processId();
    QDeadlineTimer deadline(timeout_ms);
    while (!deadline.hasExpired()) {
        // A whole line may already be buffered, and waitForReadyRead() reports only new data, so
        // the buffer is asked first. The wait gets just the time left, which keeps one bound over
        // all lines.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (m_process.canReadLine()) {
            const QStringList words
                = QString::fromUtf8(m_process.readLine()).trimmed().split(QLatin1Char(' '));
            // The third word is the port; lines of another form are skipped.
            if (words.size() == 3 && words.at(0) == QLatin1String("ready")) {
                m_port = quint16(words.at(2).toUInt());
                return true;
            }
        }
    }
    m_error = QStringLiteral("no ready line from the RTSP test server: %1")
                  .arg(QString::fromUtf8(m_process.readAllStandardError()).trimmed());
    stop();
    return false;
}

bool RtspTestServer::startOnSamePort(int timeout_ms)
{
    // m_port outlives stop(), so the new server can take the old number. The reset below lets a
    // later start() get a free port again.
    m_fixedPort = m_port;
    const bool started = start(timeout_ms);
    m_fixedPort = 0;
    return started;
}

void RtspTestServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume(); // a stopped process would not act on SIGTERM before the bound
    ::kill(pid_t(m_pid), SIGTERM);
    if (!m_process.waitForFinished(5000)) {
        ::kill(pid_t(m_pid), SIGKILL);
        m_process.waitForFinished(5000);
    }
}

void RtspTestServer::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_pid), SIGKILL);
    // SIGKILL also ends a paused process, so no resume() is needed. The wait lets QProcess notice
    // the end, after which running() is false.
    m_process.waitForFinished(5000);
}

void RtspTestServer::pause()
{
    if (running())
        ::kill(pid_t(m_pid), SIGSTOP);
}

void RtspTestServer::resume()
{
    if (running())
        ::kill(pid_t(m_pid), SIGCONT);
}

void RtspTestServer::restartEncoders()
{
    if (running())
        ::kill(pid_t(m_pid), SIGUSR1);
}

void RtspTestServer::stopSending()
{
    if (running())
        ::kill(pid_t(m_pid), SIGUSR2);
}

bool RtspTestServer::running() const
{
    return m_process.state() != QProcess::NotRunning;
}

QString RtspTestServer::url(int channel, int stream) const
{
    return url(channel, stream, m_password);
}

QString RtspTestServer::url(int channel, int stream, const QString &password) const
{
    return RtspAddress(m_user, password, m_ip, m_port, channel, stream).url();
}
