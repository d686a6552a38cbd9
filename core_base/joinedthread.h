#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <climits>

#include "core_base/tsanmarks.h"

#ifdef MERZAN_THREAD_SANITIZER
#include <QThreadStorage>
#endif

namespace MERZAN {

// The base of every thread class of the program. QThread ends and joins its thread inside Qt,
// whose locks ThreadSanitizer does not see, so what a run() did looked unordered with what its
// joiner does next (a delete, a restart). This class tells it: a run() opens with
//
//     const RunEnd end(this);
//
// and every wait() that returns true, and every isRunning() / isFinished() that finds the thread
// over, orders the whole thread (its run() and what Qt does on it afterwards) before the caller's
// next step. Outside a ThreadSanitizer build the marks are empty and the class is a plain QThread.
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
            MarkAtThreadEnd(thread);
        }
        ~RunEnd() { MarkHandedOver(m_thread); }
        RunEnd(const RunEnd &) = delete;
        RunEnd &operator=(const RunEnd &) = delete;

    private:
        const JoinedThread *m_thread;
    };

    // The event loop of a thread class without a run() of its own.
    void run() override
    {
        const RunEnd end(this);
        QThread::run();
    }

private:
    void Joined() const { MarkTaken(this); }

    // After run() returns, Qt still calls into the thread object from its thread (finished() and
    // its connections, deferred deletes); it clears the thread's storage after that, just before
    // the joiners wake, so a storage entry marks the true end.
    static void MarkAtThreadEnd([[maybe_unused]] const JoinedThread *thread)
    {
#ifdef MERZAN_THREAD_SANITIZER
        struct EndMark
        {
            const JoinedThread *thread;
            ~EndMark() { MarkHandedOver(thread); }
        };
        static QThreadStorage<EndMark *> marks;
        if (!marks.hasLocalData())
            marks.setLocalData(new EndMark { thread });
#endif
    }
};

} // namespace MERZAN
