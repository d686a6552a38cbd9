#include "device_tools/stopsignals.h"

#include "device_tools/appstopping.h"

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kStopSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The self-pipe: the handler writes the signal number, the event loop reads it.
int s_pipe[2] = { -1, -1 };
volatile std::sig_atomic_t s_received = 0;

void OnStopSignal(int signal)
{
    if (s_received)
        _exit(128 + signal); // the shut-down of the first signal is under way
    s_received = signal;
    AppStopping::MarkSignal(signal); // no new request from here on, whatever holds the window's thread
    const char byte = char(signal);
    const ssize_t written = ::write(s_pipe[1], &byte, 1);
    (void)written;
}

void SetHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kStopSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

StopSignals::StopSignals(std::function<void()> stop, QObject *parent)
    : QObject(parent)
    , m_stop(std::move(stop))
{
    if (s_pipe[0] >= 0 || ::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    s_received = 0;
    AppStopping::ClearSignal();
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::onSignal);
    SetHandler(&OnStopSignal);
}

StopSignals::~StopSignals()
{
    if (!m_notifier)
        return;
    SetHandler(SIG_DFL);
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
    AppStopping::ClearSignal();
}

void StopSignals::onSignal()
{
    char byte = 0;
    while (::read(s_pipe[0], &byte, 1) == 1) { }
    if (m_stop)
        m_stop();
}

#else

StopSignals::StopSignals(std::function<void()> stop, QObject *parent)
    : QObject(parent)
    , m_stop(std::move(stop))
{
}

StopSignals::~StopSignals() = default;

void StopSignals::onSignal() { }

#endif
