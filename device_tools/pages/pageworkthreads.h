#pragma once

#include "core_base/joinedthread.h"

#include <memory>
#include <vector>

// The threads of the pages' work, each kept until it ended: a page that goes away lets go of its
// work without waiting, and the shut-down waits here for what still runs. Used on the window's
// thread only.
class PageWorkThreads
{
public:
    PageWorkThreads() = default;
    ~PageWorkThreads() { WaitAll(); }
    PageWorkThreads(const PageWorkThreads &) = delete;
    PageWorkThreads &operator=(const PageWorkThreads &) = delete;

    // Keeps thread until it ended; those that ended meanwhile go.
    void Add(std::shared_ptr<MERZAN::JoinedThread> thread);
    // Waits for every thread kept and lets them go.
    void WaitAll();

private:
    std::vector<std::shared_ptr<MERZAN::JoinedThread>> m_threads;
};
