#pragma once

// Whether the program is ending: set at the start of the shut-down, cleared by the start-up.
// Workers read it to end at their next step and register nothing more.
class AppStopping
{
public:
    static void Set(bool stopping);
    static bool IsSet();
};
