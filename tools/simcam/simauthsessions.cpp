/*
 * Issues random authentication ids and remembers them until they are removed or cleared, with a
 * mutex around the set so that several threads can use it.
 */
#include "tools/simcam/simauthsessions.h"

#include <QRandomGenerator>

QByteArray SimAuthSessions::create()
{
    QByteArray raw(16, '\0');
    // The 16 bytes are filled as four 32-bit words and become 32 hex characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    const QByteArray id = raw.toHex();
    std::lock_guard<std::mutex> lock(mutex_);
    ids_.insert(id);
    return id;
}

bool SimAuthSessions::contains(const QByteArray &id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !id.isEmpty() && ids_.contains(id);
}

bool SimAuthSessions::remove(const QByteArray &id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ids_.remove(id);
}

void SimAuthSessions::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ids_.clear();
}

int SimAuthSessions::count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ids_.size();
}
