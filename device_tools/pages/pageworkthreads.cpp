/*
 * Shares ownership of work threads so they outlive their pages; ended ones are swept out at each
 * addition, the rest waited for in WaitAll.
 */
#include "device_tools/pages/pageworkthreads.h"

#include <algorithm>

void PageWorkThreads::Add(std::shared_ptr<MERZAN::JoinedThread> thread)
{
    m_threads.erase(std::remove_if(m_threads.begin(), m_threads.end(),
                                   [](const auto &kept) { return kept->isFinished(); }),
                    m_threads.end());
    m_threads.push_back(std::move(thread));
}

void PageWorkThreads::WaitAll()
{
    for (const auto &thread : m_threads)
        thread->wait();
    m_threads.clear();
}
