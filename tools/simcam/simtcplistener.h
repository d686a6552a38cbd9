#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class SimConnection;
class SimRequestLog;

// A TCP listener on one address and port. Each accepted connection runs the handler on a
// thread of its own; the listener logs its connect and close.
class SimTcpListener
{
public:
    using Handler = std::function<void(SimConnection &)>;

    SimTcpListener(const QString &service, Handler handler, SimRequestLog *log,
                   std::atomic<int> *connectionIds);
    ~SimTcpListener();
    SimTcpListener(const SimTcpListener &) = delete;
    SimTcpListener &operator=(const SimTcpListener &) = delete;

    // Binds the address; port 0 picks a free port. False with a reason when it cannot be bound.
    bool bind(const QString &ip, quint16 port, QString *error);
    // Starts accepting connections on the bound address.
    void start();
    quint16 port() const { return port_; }
    const QString &ip() const { return ip_; }
    // Tells the accept loop and every connection to end, without waiting.
    void requestStop() { stopping_ = true; }
    // Stops accepting, ends every connection's waits and joins all threads.
    void close();

private:
    struct Worker
    {
        std::thread thread;
        std::atomic<bool> done { false };
    };

    void acceptLoop();
    void reapFinished(bool all);

    const QString service_;
    const Handler handler_;
    SimRequestLog *const log_;
    std::atomic<int> *const connectionIds_;
    QString ip_;
    quint16 port_ = 0;
    int fd_ = -1;
    std::atomic<bool> stopping_ { false };
    std::thread acceptThread_;
    std::mutex workersMutex_;
    std::list<std::unique_ptr<Worker>> workers_;
};
