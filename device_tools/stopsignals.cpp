#include "device_tools/stopsignals.h"

#include "device_tools/appstopping.h"
#include "device_tools/video/openrecordings.h"

#include <cstdlib>

void StopSignals::EndProcess()
{
    OpenRecordings::finishAll(kFinishRecordingsMs);
    const int signal = AppStopping::Signal();
    std::_Exit(signal > 0 ? 128 + signal : EXIT_FAILURE);
}

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kStopSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The self-pipe: the handler writes the signal number, the event loop reads it.
int s_pipe[2] = { -1, -1 };
// The end's pipe: the handler writes a second signal's number, the end thread reads it; a 0 ends
// the thread.
int s_endPipe[2] = { -1, -1 };
volatile std::sig_atomic_t s_received = 0;

void Wake(int fd, char byte)
{
    const int saved = errno; // the handler leaves errno as it found it
    const ssize_t written = ::write(fd, &byte, 1);
    (void)written;
    errno = saved;
}

void OnStopSignal(int signal)
{
    if (s_received) {
        Wake(s_endPipe[1], char(signal)); // the shut-down of the first signal is under way
        return;
    }
    s_received = signal;
    AppStopping::MarkSignal(signal); // no new request from here on, whatever holds the window's thread
    Wake(s_pipe[1], char(signal));
}

// The end thread: a second signal ends the process here, not in the handler.
void AwaitSecondSignal()
{
    char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(s_endPipe[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    if (got == 1 && byte != 0)
        StopSignals::EndProcess();
}

void ClosePipe(int (&pipe)[2])
{
    for (int &fd : pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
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
    // The end thread blocks on its read; the handler never blocks on its write.
    if (::pipe2(s_endPipe, O_CLOEXEC) != 0 || ::fcntl(s_endPipe[1], F_SETFL, O_NONBLOCK) != 0) {
        ClosePipe(s_pipe);
        ClosePipe(s_endPipe);
        return;
    }
    m_end = std::thread(&AwaitSecondSignal);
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
    Wake(s_endPipe[1], 0);
    m_end.join();
    ClosePipe(s_pipe);
    ClosePipe(s_endPipe);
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
