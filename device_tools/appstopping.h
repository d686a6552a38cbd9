#pragma once

// Whether the program is ending: set at the start of the shut-down, cleared by the start-up.
// Workers read it to end at their next step and register nothing more.
class AppStopping
{
public:
    static void Set(bool stopping);
    static bool IsSet();

    // A stop signal's mark, async-signal-safe: counts as set from the signal on, so the request in
    // flight is the last one, also while the window's thread is busy. The start-up's Set(false)
    // keeps it; only ClearSignal() (a new set of stop-signal handlers) takes it back.
    static void MarkSignal(int signal);
    static void ClearSignal();
    // The number of the signal marked; 0 when none is.
    static int Signal();
};
