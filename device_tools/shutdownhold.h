#pragma once

#include <functional>

// Work whose camera request the shut-down lets end before it stops the devices (a password change
// the camera may take whatever the program does next): while a hold lives, the shut-down waits for
// it, at most one request's time-out. Work that takes a hold reads AppStopping after it, so a stop
// either waits for it or is seen by it before its next request.
class ShutdownHold
{
public:
    // cut: what the work leaves on record when the process ends while the hold lives (CutAll).
    explicit ShutdownHold(std::function<void()> cut = {});
    ~ShutdownHold();
    ShutdownHold(const ShutdownHold &) = delete;
    ShutdownHold &operator=(const ShutdownHold &) = delete;

    // Waits until no hold lives or bound_ms passed; true when none lives.
    static bool WaitReleased(int bound_ms);
    // Runs the cut of every hold that lives, for an end of the process that waits no longer.
    static void CutAll();

private:
    std::function<void()> m_cut;
};
