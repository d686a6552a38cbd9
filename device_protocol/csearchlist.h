// The discovery runners started since the last stop, one per usable local IPv4 address.
#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QString>

#include <mutex>

namespace NETSDK {

class CMultiSocket;

class CSearchList
{
public:
    CSearchList();
    ~CSearchList(); // stops every runner

    // The process-wide list behind NETSDK_StartSearch and NETSDK_StopSearch.
    static CSearchList &Instance();

    // Starts one runner per usable address ("0.0.0.0": every one; else the one with that text).
    // durationMs 0xFFFFFFFF runs until StopSearch; reserved is not used.
    // NETSDK_ERR_NO_INTERFACE for a null localIp, else 0 (also when no address qualified).
    int StartSearch(unsigned durationMs, int reserved, const char *localIp);
    // Stops, waits for and deletes every runner; 0.
    int StopSearch();

    // Runners in the list, and those whose thread is still running.
    int RunnerCount();
    int RunningCount();

    // The usable interface and address pairs for localIp, in interface and address order.
    static QList<QPair<QNetworkInterface, QString>> UsableAddresses(const QString &localIp);

private:
    std::mutex m_lock;
    QList<CMultiSocket *> m_runners;
};

} // namespace NETSDK
