#pragma once

// Tells a page's change handlers that the page itself is filling its widgets, so that a fill is
// never taken for the user's change. Scopes nest.
class ShowingGuard
{
public:
    class Scope
    {
    public:
        explicit Scope(ShowingGuard &guard)
            : m_guard(guard)
        {
            ++m_guard.m_depth;
        }
        ~Scope() { --m_guard.m_depth; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ShowingGuard &m_guard;
    };

    bool active() const { return m_depth > 0; }

private:
    int m_depth = 0;
};
