#include "device_tools/stopsignals.h"

#include "device_tools/appstopping.h"
#include "device_tools/shutdownhold.h"
#include "device_tools/video/openrecordings.h"

#include "device_protocol/netbase.h"

#include <algorithm>
#include <cstdlib>

void StopSignals::EndProcess()
{
    AppStopping::Set(true); // a batch sends no other camera its change
    std::thread recordings([] { OpenRecordings::finishAll(kFinishRecordingsMs); });
    if (!ShutdownHold::WaitReleased(NETSDK::CNetBase::ExchangeDeadline()))
        ShutdownHold::CutAll();
    recordings.join();
    const int signal = AppStopping::Signal();
    std::_Exit(signal > 0 ? 128 + signal : EXIT_FAILURE);
}

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const int kStopSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The self-pipe: the handler writes the signal number, the event loop reads it.
int s_pipe[2] = { -1, -1 };
// The end's pipe: the handler writes every signal's number, the end thread reads them; a 0 ends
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
    Wake(s_endPipe[1], char(signal));
    if (s_received)
        return; // the shut-down of the first signal is under way
    s_received = signal;
    AppStopping::MarkSignal(signal); // no new request from here on, whatever holds the window's thread
    Wake(s_pipe[1], char(signal));
}

// One byte of the end's pipe within timeout_ms (-1: no limit); false when none came. A pipe that
// fails reads as the 0 that ends the thread.
bool ReadEndByte(int timeout_ms, char *byte)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait_ms = int(std::max<long long>(left.count(), 0));
        }
        pollfd end = { s_endPipe[0], POLLIN, 0 };
        const int ready = ::poll(&end, 1, wait_ms);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return false;
        ssize_t got = 0;
        if (ready > 0) {
            do
                got = ::read(s_endPipe[0], byte, 1);
            while (got < 0 && errno == EINTR);
        }
        if (got != 1)
            *byte = 0;
        return true;
    }
}

// The end thread: after the first signal, a second one or the deadline ends the process here, not
// in the handler.
void AwaitEnd(int deadline_ms)
{
    char byte = 0;
    ReadEndByte(-1, &byte);
    if (byte == 0)
        return;
    if (ReadEndByte(deadline_ms, &byte) && byte == 0)
        return;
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

StopSignals::StopSignals(std::function<void()> stop, QObject *parent, int deadline_ms)
    : QObject(parent)
    , m_stop(std::move(stop))
    , m_deadlineMs(deadline_ms)
{
    if (s_pipe[0] >= 0 || ::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The end thread blocks on its read; the handler never blocks on its write.
    if (::pipe2(s_endPipe, O_CLOEXEC) != 0 || ::fcntl(s_endPipe[1], F_SETFL, O_NONBLOCK) != 0) {
        ClosePipe(s_pipe);
        ClosePipe(s_endPipe);
        return;
    }
    m_end = std::thread(&AwaitEnd, m_deadlineMs);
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

StopSignals::StopSignals(std::function<void()> stop, QObject *parent, int deadline_ms)
    : QObject(parent)
    , m_stop(std::move(stop))
    , m_deadlineMs(deadline_ms)
{
}

StopSignals::~StopSignals() = default;

void StopSignals::onSignal() { }

#endif
