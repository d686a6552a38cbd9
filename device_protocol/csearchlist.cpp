/*
 * Creates one runner for each usable IPv4 address and owns them until StopSearch takes them all. A
 * runner whose deadline has passed stays in the list, so RunnerCount can be higher than
 * RunningCount. Another StartSearch adds runners to those already there. The mutex guards the list
 * itself, not the work of the runners.
 */
#include "device_protocol/csearchlist.h"

#include "device_protocol/cmultisocket.h"
#include "device_protocol/netsdk_def.h"

namespace NETSDK {

CSearchList::CSearchList() = default;

CSearchList::~CSearchList()
{
    StopSearch();
}

CSearchList &CSearchList::Instance()
{
    static CSearchList list;
    return list;
}

QList<QPair<QNetworkInterface, QString>> CSearchList::UsableAddresses(const QString &localIp)
{
    const QNetworkInterface::InterfaceFlags needed = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    QList<QPair<QNetworkInterface, QString>> result;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = iface.flags();
        // Both flags must be set, so an interface that is up but not running is skipped, as is one
        // without a hardware address.
        if (iface.hardwareAddress().isEmpty() || (flags & needed) != needed
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QString text = address.toString();
            if (text == QLatin1String("127.0.0.1"))
                continue;
            // The comparison is by text, so localIp has to be written just as QHostAddress prints
            // it.
            if (localIp != QLatin1String("0.0.0.0") && text != localIp)
                continue;
            result.append(qMakePair(iface, text));
        }
    }
    return result;
}

int CSearchList::StartSearch(unsigned durationMs, int reserved, const char *localIp)
{
    Q_UNUSED(reserved);
    if (!localIp)
        return NETSDK_ERR_NO_INTERFACE;
    for (const auto &usable : UsableAddresses(QString::fromLatin1(localIp))) {
        auto *runner = new CMultiSocket;
        runner->Start(usable.first, usable.second, durationMs);
        std::lock_guard<std::mutex> locker(m_lock);
        m_runners.append(runner);
    }
    return 0;
}

int CSearchList::StopSearch()
{
    // The runners leave the list under the lock and are waited for outside it, so an event
    // callback on a receive thread may call back into the list without a deadlock.
    QList<CMultiSocket *> runners;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        // The swap leaves the member list empty, so a second StopSearch finds nothing and no
        // runner is deleted twice.
        runners.swap(m_runners);
    }
    // All flags are cleared before the first wait, so the runners wind down side by side; stopping
    // and waiting one by one would add up their delays.
    for (CMultiSocket *runner : qAsConst(runners))
        runner->Stop();
    for (CMultiSocket *runner : qAsConst(runners)) {
        runner->wait();
        delete runner;
    }
    return 0;
}

int CSearchList::RunnerCount()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_runners.size();
}

int CSearchList::RunningCount()
{
    std::lock_guard<std::mutex> locker(m_lock);
    int running = 0;
    for (CMultiSocket *runner : qAsConst(m_runners))
        running += runner->isRunning() ? 1 : 0;
    return running;
}

} // namespace NETSDK
