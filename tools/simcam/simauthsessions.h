#pragma once

#include <QByteArray>
#include <QSet>

#include <mutex>

// The authentication ids a camera has handed out.
class SimAuthSessions
{
public:
    QByteArray create();
    bool contains(const QByteArray &id) const;
    bool remove(const QByteArray &id);
    void clear();
    int count() const;

private:
    mutable std::mutex mutex_;
    QSet<QByteArray> ids_;
};
