/*
 * Keeps a count between 0 and INT_MAX; add, sub, value and reset take the same mutex, so each sees
 * a finished update.
 */
#include "core_base/atomic.h"

#include <mutex>

#include <climits>

namespace MERZAN {

Atomic::Atomic()
    : m_value(0)
{
}

Atomic::~Atomic() = default;

int Atomic::add()
{
    std::lock_guard<std::mutex> locker(m_lock);
    const int before = m_value;
    // At INT_MAX the count stays put, because a further increment would overflow.
    if (m_value < INT_MAX)
        ++m_value;
    return before;
}

int Atomic::sub()
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (m_value > 0)
        --m_value;
    return m_value;
}

int Atomic::value() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_value;
}

void Atomic::reset()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_value = 0;
}

} // namespace MERZAN
