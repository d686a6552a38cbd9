#pragma once

#include <functional>

// The recorders of the process, so that an end without the shut-down (a stop that the window's
// busy thread cannot answer) first finishes every recording under way as a playable file. A
// recorder holds an Entry while it lives.
class OpenRecordings
{
public:
    class Entry
    {
    public:
        // `finish` ends the recorder's recording and closes its files; it may run on any thread
        // while the entry lives.
        explicit Entry(std::function<void()> finish);
        // Waits for a finish under way.
        ~Entry();
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

    private:
        friend class OpenRecordings;
        std::function<void()> m_finish;
    };

    // Runs every entry's finish on a thread of its own; true when all were done within bound_ms
    // (a finish held longer, by a write that hangs, goes on meanwhile).
    static bool finishAll(int bound_ms);
};
