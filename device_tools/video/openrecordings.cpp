/*
 * Keeps a process-wide list of live entries and runs their finish functions on a detached thread,
 * while the caller waits for a limited time. One registry lock covers adding, removing and the
 * whole finishing round, so an entry cannot go while its function may still be called.
 */
#include "device_tools/video/openrecordings.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct Registry
{
    std::mutex lock; // held while a finish runs
    std::vector<OpenRecordings::Entry *> entries;
};

Registry &registry()
{
    static Registry entries;
    return entries;
}

struct Finished
{
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
};

} // namespace

OpenRecordings::Entry::Entry(std::function<void()> finish)
    : m_finish(std::move(finish))
{
    std::lock_guard<std::mutex> lock(registry().lock);
    registry().entries.push_back(this);
}

OpenRecordings::Entry::~Entry()
{
    std::lock_guard<std::mutex> lock(registry().lock);
    std::vector<Entry *> &entries = registry().entries;
    for (auto at = entries.begin(); at != entries.end(); ++at) {
        if (*at == this) {
            entries.erase(at);
            break;
        }
    }
}

bool OpenRecordings::finishAll(int bound_ms)
{
    // Shared with the thread, which may outlive this call.
    const auto finished = std::make_shared<Finished>();
    try {
        std::thread([finished] {
            {
                std::lock_guard<std::mutex> lock(registry().lock);
                // The registry lock is held throughout, so a finish function must not create or
                // destroy an Entry: it would wait for its own thread.
                for (Entry *entry : registry().entries)
                    entry->m_finish();
            }
            std::lock_guard<std::mutex> lock(finished->lock);
            finished->done = true;
            finished->changed.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return false;
    }
    std::unique_lock<std::mutex> lock(finished->lock);
    // The predicate covers a thread that is done before the wait begins, and spurious wake-ups.
    return finished->changed.wait_for(lock, std::chrono::milliseconds(bound_ms),
                                      [&finished] { return finished->done; });
}
