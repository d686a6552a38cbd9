#pragma once

#include "core_base/tsanmarks.h"

#include <QMetaObject>
#include <QObject>

#include <type_traits>
#include <utility>

namespace MERZAN {

// A functor that carries its captures from the posting thread to the thread that runs it. Qt
// copies it into a posted event and hands that over under its own lock; the marks let
// ThreadSanitizer see the hand-over, so the captures do not read as written and read unordered.
template<typename F>
class HandedOver
{
public:
    explicit HandedOver(F call)
        : m_call(std::move(call))
    {
        MarkHandedOver(this);
    }
    HandedOver(HandedOver &&other) noexcept(std::is_nothrow_move_constructible_v<F>)
        : m_call(std::move(other.m_call))
    {
        MarkHandedOver(this);
    }
    HandedOver(const HandedOver &) = delete;
    HandedOver &operator=(const HandedOver &) = delete;
    HandedOver &operator=(HandedOver &&) = delete;
    ~HandedOver() { MarkTaken(this); }

    // The marks order the call after the post, and the call before a destruction on another
    // thread (the poster's, for a blocking call).
    void operator()()
    {
        MarkTaken(this);
        m_call();
        MarkHandedOver(this);
    }

private:
    F m_call;
};

// Runs call on context's thread from its event loop, as QMetaObject::invokeMethod with a functor
// and Qt::QueuedConnection does; nothing runs if context is gone by then.
template<typename F>
void PostCall(QObject *context, F call)
{
    QMetaObject::invokeMethod(context, HandedOver<F>(std::move(call)), Qt::QueuedConnection);
}

// Runs call on context's thread and returns once it has run (Qt::BlockingQueuedConnection): what
// the call did comes before the caller's next step. context must live on another thread.
template<typename F>
void CallAndWait(QObject *context, F call)
{
    const char ran = 0; // the address of the mark
    QMetaObject::invokeMethod(
        context,
        HandedOver([&call, &ran] {
            call();
            MarkHandedOver(&ran);
        }),
        Qt::BlockingQueuedConnection);
    MarkTaken(&ran);
}

} // namespace MERZAN
