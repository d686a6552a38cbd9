#pragma once

#include <mutex>

namespace MERZAN {

// Lock-guarded counter that never goes below zero.
class Atomic
{
public:
    Atomic();
    virtual ~Atomic();

    Atomic(const Atomic &) = delete;
    Atomic &operator=(const Atomic &) = delete;

    // Returns the value before the increment.
    int add();
    // Returns the new value, at least 0.
    int sub();
    int value() const;
    void reset();

private:
    mutable std::mutex m_lock;
    int m_value;
};

} // namespace MERZAN
