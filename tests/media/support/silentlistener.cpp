/*
 * Runs a TCP server on a thread of its own that takes connections, counts them and leaves them
 * unanswered. The server is created here, moved to that thread and from then on used through
 * CallAndWait().
 */
#include "silentlistener.h"

#include "core_base/postedcall.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

SilentListener::SilentListener(const QString &ip)
{
    m_thread.start();
    m_server = new QTcpServer;
    m_server->moveToThread(&m_thread);
    MERZAN::CallAndWait(m_server, [this, ip] {
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
            // The sockets stay open as children of the server; nothing is read or written.
            while (m_server->nextPendingConnection())
                ++m_accepted;
        });
        // When listen() fails, the port stays 0.
        if (m_server->listen(QHostAddress(ip), 0))
            m_port = m_server->serverPort();
    });
}

SilentListener::~SilentListener()
{
    // The server has to go before quit(), while its thread's loop still runs.
    MERZAN::CallAndWait(m_server, [this] { delete m_server; });
    m_thread.quit();
    m_thread.wait();
}

quint16 ClosedPort(const QString &ip)
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress(ip), 0))
        return 0;
    // The probe closes on return, which frees the port.
    return probe.serverPort();
}
