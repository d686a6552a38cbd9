#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <climits>

#if defined(__SANITIZE_THREAD__)
#define MERZAN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MERZAN_THREAD_SANITIZER 1
#endif
#endif

#ifdef MERZAN_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace MERZAN {

// The base of every thread class of the program. QThread ends and joins its thread inside Qt,
// whose locks ThreadSanitizer does not see, so what a run() did looked unordered with what its
// joiner does next (a delete, a restart). This class tells it: a run() opens with
//
//     const RunEnd end(this);
//
// and every wait() that returns true, and every isRunning() / isFinished() that finds the thread
// over, orders the whole run() before the caller's next step. Outside a ThreadSanitizer build the
// marks are empty and the class is a plain QThread.
class JoinedThread : public QThread
{
public:
    using QThread::QThread;

    bool wait(unsigned long ms = ULONG_MAX)
    {
        const bool over = QThread::wait(ms);
        if (over)
            Joined();
        return over;
    }
    bool wait(QDeadlineTimer deadline)
    {
        const bool over = QThread::wait(deadline);
        if (over)
            Joined();
        return over;
    }
    bool isRunning() const
    {
        const bool running = QThread::isRunning();
        if (!running)
            Joined();
        return running;
    }
    bool isFinished() const
    {
        const bool finished = QThread::isFinished();
        if (finished)
            Joined();
        return finished;
    }

protected:
    // Marks the end of a run() as it goes out of scope, whichever way the run() returns.
    class RunEnd
    {
    public:
        explicit RunEnd(const JoinedThread *thread)
            : m_thread(thread)
        {
        }
        ~RunEnd()
        {
#ifdef MERZAN_THREAD_SANITIZER
            __tsan_release(const_cast<JoinedThread *>(m_thread));
#endif
        }
        RunEnd(const RunEnd &) = delete;
        RunEnd &operator=(const RunEnd &) = delete;

    private:
        [[maybe_unused]] const JoinedThread *m_thread; // read only by ThreadSanitizer builds
    };

    // The event loop of a thread class without a run() of its own.
    void run() override
    {
        const RunEnd end(this);
        QThread::run();
    }

private:
    void Joined() const
    {
#ifdef MERZAN_THREAD_SANITIZER
        __tsan_acquire(const_cast<JoinedThread *>(this));
#endif
    }
};

} // namespace MERZAN
