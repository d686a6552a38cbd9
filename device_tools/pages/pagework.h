#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;
class RecordSender;

// A page's exchange with cameras on a thread of its own, so that the window keeps answering. From
// the start until the result is handed over the cursor is busy and the control that started it is
// disabled. The result reaches done on the window's thread only while this object lives. The work
// keeps what it needs by value (a device by DevicePtr) and never touches the page, so that the page
// can go without waiting for it: its destruction lets the work end on its own, its result dropped,
// and touches nothing of the page. The shut-down waits for work still under way.
class PageWork : public QObject
{
    Q_OBJECT

public:
    explicit PageWork(QObject *parent = nullptr);
    ~PageWork() override;

    // From a start until its result was handed over or dropped.
    bool Busy() const { return m_busy; }

    // Runs work() on a thread of its own, then done(result) here. With after, the thread starts
    // once after has nothing on its way or waiting. With dropped, a work whose result is dropped
    // runs dropped() on its thread once it ended (what it left behind is cleared there). False,
    // starting nothing, while busy.
    template<class Work, class Done>
    bool Start(QWidget *control, Work work, Done done, RecordSender *after = nullptr,
               std::function<void()> dropped = {})
    {
        using Result = std::decay_t<std::invoke_result_t<Work &>>;
        auto result = std::make_shared<std::optional<Result>>();
        return Begin(
            control, [work = std::move(work), result]() mutable { result->emplace(work()); },
            [done = std::move(done), result]() mutable { done(std::move(**result)); }, after,
            std::move(dropped));
    }

    // Waits for the work under way, whose result is dropped; work still waiting to start does not
    // run. The busy state ends.
    void Drop();
    // Lets go of the work without waiting and without touching the control or the page: it ends
    // on its own, its result dropped; work still waiting to start does not run.
    void Abandon();

private:
    class Thread;

    bool Begin(QWidget *control, std::function<void()> work, std::function<void()> done, RecordSender *after,
               std::function<void()> dropped);
    void Launch();
    void Deliver(quint64 run);
    // Forgets the work and its result; the busy cursor ends.
    void Forget();
    void EndBusy();

    bool m_busy = false;
    quint64 m_run = 0; // the start whose end is awaited; a report of an earlier one is stale
    QPointer<QWidget> m_control;
    QMetaObject::Connection m_gate;
    std::function<void()> m_work;
    std::function<void()> m_done;
    std::function<void()> m_dropped;
    std::shared_ptr<Thread> m_thread;
};
