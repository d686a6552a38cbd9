#pragma once

#include <QtGlobal>

// How many times more of a thread's processor time the same work takes now than on an idle machine
// (other processes on the same cores, a lower clock): the calling thread's parse of a built-in sheet,
// timed against its idle time. Bounds on an apply's processor time are scaled by it, so that a
// verdict does not move with the machine's load.
class LoadScale
{
public:
    // At least 1, at most kMaxScale.
    static double now();

    static constexpr double kMaxScale = 4;
    // The parse's processor time on an idle machine of this build's reference.
    static constexpr qint64 kIdleMs = 16;
};
