/*
 * Keeps one port per MAC in a table shared by the whole process, with a mutex held for each
 * access. Storing a MAC again replaces its port.
 */
#include "device_tools/rtspreadback.h"

#include <QHash>

#include <mutex>

namespace {

std::mutex g_lock;
QHash<QString, int> g_ports;

} // namespace

void RtspReadBack::Store(const QString &mac, int port)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_ports.insert(mac, port);
}

void RtspReadBack::Forget(const QString &mac)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_ports.remove(mac);
}

int RtspReadBack::PortOr(const QString &mac, int fallback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_ports.value(mac, fallback);
}
