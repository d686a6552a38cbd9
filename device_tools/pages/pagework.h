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
// disabled. The result reaches done on the window's thread only while this object lives; the page
// owns it, and its destruction waits for the thread and drops the result. The work keeps what it
// needs by value (a device by DevicePtr) and never touches the page.
class PageWork : public QObject
{
    Q_OBJECT

public:
    explicit PageWork(QObject *parent = nullptr);
    ~PageWork() override;

    // From a start until its result was handed over or dropped.
    bool Busy() const { return m_busy; }

    // Runs work() on a thread of its own, then done(result) here. With after, the thread starts
    // once after has nothing on its way or waiting. False, starting nothing, while busy.
    template<class Work, class Done>
    bool Start(QWidget *control, Work work, Done done, RecordSender *after = nullptr)
    {
        using Result = std::decay_t<std::invoke_result_t<Work &>>;
        auto result = std::make_shared<std::optional<Result>>();
        return Begin(
            control, [work = std::move(work), result]() mutable { result->emplace(work()); },
            [done = std::move(done), result]() mutable { done(std::move(**result)); }, after);
    }

    // Waits for the work under way, whose result is dropped; work still waiting to start does not
    // run. The busy state ends.
    void Drop();

private:
    class Thread;

    bool Begin(QWidget *control, std::function<void()> work, std::function<void()> done, RecordSender *after);
    void Launch();
    void Deliver(quint64 run);
    void EndBusy();

    bool m_busy = false;
    quint64 m_run = 0; // the start whose end is awaited; a report of an earlier one is stale
    QPointer<QWidget> m_control;
    QMetaObject::Connection m_gate;
    std::function<void()> m_work;
    std::function<void()> m_done;
    std::unique_ptr<Thread> m_thread;
};
