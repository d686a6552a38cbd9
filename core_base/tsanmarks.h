#pragma once

// Marks that tell ThreadSanitizer about an order it cannot see: a hand-over through Qt's own,
// uninstrumented locks (a thread's join, a posted event). Outside a ThreadSanitizer build they
// are empty.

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

// Everything this thread did so far comes before what a thread does after MarkTaken(same).
inline void MarkHandedOver([[maybe_unused]] const void *what)
{
#ifdef MERZAN_THREAD_SANITIZER
    __tsan_release(const_cast<void *>(what));
#endif
}

inline void MarkTaken([[maybe_unused]] const void *what)
{
#ifdef MERZAN_THREAD_SANITIZER
    __tsan_acquire(const_cast<void *>(what));
#endif
}

} // namespace MERZAN
