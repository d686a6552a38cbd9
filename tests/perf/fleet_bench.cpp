// Fleet benchmark: the application core in the tool namespace searches the simulated cameras of
// the camera namespace once, logs in to all of them and idles; prints one key=value line per
// figure. Run through fleet_bench.sh (./test.sh --bench), which makes the namespaces.
//   fleet_bench --count N [--idle SECONDS] [--slow ADDRESS]
// The cameras' password comes from QVX_BENCH_PASSWORD.
//
// The login's plain-client bound: the program first logs in once to an in-process simulated camera
// on loopback (as the fleet's, same firmware and password) whose log gives the login's requests in
// order; after the program's login of the fleet, an event-driven client (epoll, one thread per
// core, every camera's login in flight at once) sends each camera of the fleet the same requests
// in the same order, with that camera's own session, and the time to the last camera done is the
// bound for the program's first found -> last online.
#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramtime.h"
#include "device_tools/devicetoolsapp.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tools/simcam/simcamera.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void figure(const char *key, double value, int decimals = 1)
{
    std::printf("%s=%.*f\n", key, decimals, value);
    std::fflush(stdout);
}

// Stands in for the main window: the core calls these on its own threads.
class BenchWindow : public QObject
{
    Q_OBJECT

public:
    struct Times
    {
        Clock::time_point found, online;
        QString ip;
        bool isFound = false, isOnline = false;
    };

    QMap<QString, Times> snapshot() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_times;
    }
    int count(bool online) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return int(std::count_if(m_times.cbegin(), m_times.cend(),
                                 [online](const Times &t) { return online ? t.isOnline : t.isFound; }));
    }

public slots:
    void SearchResult(QString mac)
    {
        const auto now = Clock::now();
        std::lock_guard<std::mutex> lock(m_lock);
        Times &t = m_times[mac];
        if (!t.isFound) {
            t.found = now;
            t.isFound = true;
        }
    }
    void NetResult(QString mac, int type, int state)
    {
        const auto now = Clock::now();
        std::lock_guard<std::mutex> lock(m_lock);
        Times &t = m_times[mac];
        if (type == 1 && state == 1 && !t.isOnline) {
            t.online = now;
            t.isOnline = true;
        }
    }
    void forget(const QString &mac)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_times.remove(mac);
    }
    void FactoryResult(QString, int, int, QString) { }
    void RemoveAllDevice() { }
    void RemoveDevice(QString) { }
    void StopSearch() { }
    void StartSearch() { }
    void ReInitForm() { }

private:
    mutable std::mutex m_lock;
    QMap<QString, Times> m_times;
};

// Udp RcvbufErrors of this network namespace.
long long udpReceiveBufferErrors()
{
    QFile file("/proc/net/snmp");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QStringList names;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith("Udp: "))
            continue;
        const QStringList fields = QString::fromLatin1(line.mid(5)).split(' ', Qt::SkipEmptyParts);
        if (names.isEmpty())
            names = fields;
        else
            return fields.value(names.indexOf("RcvbufErrors"), "-1").toLongLong();
    }
    return -1;
}

long residentKb()
{
    QFile file("/proc/self/statm");
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

int threadCount()
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return 0;
}

// Voluntary context switches per thread id, with the thread's name.
QMap<QString, long> threadWakeups()
{
    QMap<QString, long> wakeups;
    const QDir tasks("/proc/self/task");
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + "/status"));
        QFile comm(tasks.filePath(tid + "/comm"));
        if (!status.open(QIODevice::ReadOnly | QIODevice::Text) || !comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromLatin1(comm.readAll().trimmed()) + "/" + tid;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                wakeups[name] = line.mid(24).trimmed().toLong();
        }
    }
    return wakeups;
}

struct Usage
{
    double cpuMs = 0;
    long wakeups = 0; // voluntary context switches of every thread
};

Usage usage()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return { ms(r.ru_utime) + ms(r.ru_stime), r.ru_nvcsw };
}

// One plain HTTP exchange with a camera's web port, shaped like the login: connect, a request, the
// whole answer.
bool plainExchange(const QString &ip, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    inet_pton(AF_INET, qPrintable(ip), &to.sin_addr);
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
    const char request[]
        = "GET /cgi/auth.cgi?act=auth&data= HTTP/1.1\r\nHost: camera\r\nConnection: close\r\n\r\n";
    ok = ok && send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == ssize_t(sizeof request - 1);
    // The answer ends after its header and Content-Length bytes; the camera keeps the connection.
    QByteArray answer;
    char buffer[4096];
    int end = -1;
    long long length = 0;
    while (ok && (end < 0 || answer.size() < end + 4 + length)) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, int(n));
        if (end < 0 && (end = answer.indexOf("\r\n\r\n")) >= 0) {
            const int at = answer.toLower().indexOf("content-length:");
            length = at >= 0 && at < end
                ? answer.mid(at + 15, end - at - 15).split('\r').first().trimmed().toLongLong()
                : 0;
        }
    }
    close(fd);
    return ok;
}

// The same exchange with every camera: one thread per camera, then one camera after another.
void physicalBound(const QStringList &ips)
{
    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (const QString &ip : ips)
        threads.emplace_back([ip] { plainExchange(ip, 80); });
    for (std::thread &t : threads)
        t.join();
    figure("bound_parallel_ms", msSince(start));
    start = Clock::now();
    for (const QString &ip : ips)
        plainExchange(ip, 80);
    figure("bound_in_turn_ms", msSince(start));
}

// The keep-alive's floor on this machine: the same one-exchange connection to every camera every
// interval, with plain sockets and one sleeping thread per camera, and nothing else running.
double idleBoundCpuPercent(const QStringList &ips, int idleSeconds)
{
    std::mutex lock;
    std::condition_variable stopped;
    bool stop = false;
    const Usage before = usage();
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < ips.size(); ++i) {
        const QString ip = ips[i];
        // Spread over the interval as the cameras' logins spread the keep-alives.
        const auto first = start + std::chrono::milliseconds(3000 * i / ips.size());
        threads.emplace_back([ip, first, &lock, &stopped, &stop] {
            std::unique_lock<std::mutex> held(lock);
            for (auto due = first; !stopped.wait_until(held, due, [&] { return stop; });
                 due += std::chrono::milliseconds(3000)) {
                held.unlock();
                plainExchange(ip, 80);
                held.lock();
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    {
        std::lock_guard<std::mutex> held(lock);
        stop = true;
    }
    stopped.notify_all();
    for (std::thread &t : threads)
        t.join();
    const double ms = msSince(start);
    return ms > 0 ? 100.0 * (usage().cpuMs - before.cpuMs) / ms : 0;
}

// A time setting saved to every camera by the fan-out, against the sum of single saves.
void fanOut(const QStringList &macs)
{
    const DevicePtr first = DeviceToolsApp::GetDeviceObject(macs.value(0));
    NSD_TIME_CFG_S time {};
    if (!first || first->GetParam(NSD_PARAM_TIME, &time, 0, 0) != 0) {
        std::printf("fanout=not measured (no time setting)\n");
        return;
    }
    DeviceToolsApp::SetAllChecked(true);
    auto start = Clock::now();
    const int result = DeviceToolsApp::SetParamToChecked(NSD_PARAM_TIME, &time, 0, 0);
    const double batch = msSince(start);
    double sum = 0;
    for (const QString &mac : macs) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        start = Clock::now();
        if (device)
            device->SetParam(NSD_PARAM_TIME, &time, 0, 0);
        sum += msSince(start);
    }
    DeviceToolsApp::SetAllChecked(false);
    figure("fanout_result", result, 0);
    figure("fanout_ms", batch);
    figure("single_saves_sum_ms", sum);
    figure("fanout_over_sum", sum > 0 ? batch / sum : 0, 2);
}

// The requests of one login by the program, in the order the camera received them: from the login
// through the first keep-alive, after which the camera is reported online. The session's value
// ("auth=") is replaced per camera.
struct LoginScript
{
    QList<QByteArray> targets;
    QByteArray auth; // the session value the recorded requests carry
};

LoginScript recordLogin(BenchWindow *window, const QString &password)
{
    LoginScript script;
    SimCameraConfig config = SimCameraConfig::loopback(0);
    config.password = password;
    SimCamera camera(config);
    QString error;
    if (!camera.start(&error)) {
        std::fprintf(stderr, "login recording: %s\n", qPrintable(error));
        return script;
    }
    const QByteArray firmware = config.firmware.toLatin1();
    const DeviceSearchRecord record = MakeRecord(0xfe, qPrintable(camera.ip()), camera.httpPort(), firmware);
    const QString mac = DeviceToolsApp::FormatMac(record.mac);
    DeviceToolsApp::OnSearchReply(&record, 0);
    const auto online = [&] {
        const QMap<QString, BenchWindow::Times> times = window->snapshot();
        return times.value(mac).isOnline;
    };
    if (waitFor(online, 20000)) {
        for (const SimLogEntry &entry : camera.log().http()) {
            script.targets << entry.target.toLatin1();
            if (!entry.auth.isEmpty())
                script.auth = entry.auth.toLatin1();
            if (entry.key == QLatin1String("/cgi/auth.cgi?set=keep_alive"))
                break;
        }
    }
    DeviceToolsApp::RemoveDevice(mac);
    window->forget(mac);
    return script;
}

// One camera's login replayed: one connection per request, as the program makes them.
struct PlainLogin
{
    sockaddr_in to {};
    int step = 0;
    int fd = -1;
    QByteArray out; // what is left to send of the current request
    QByteArray in; // the answer so far
    QByteArray auth; // this camera's session value
    bool failed = false;
};

// Whether the answer is complete: its header and Content-Length bytes.
bool answerComplete(const QByteArray &in)
{
    const int end = in.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const int at = in.left(end).toLower().indexOf("content-length:");
    const long long length
        = at >= 0 ? in.mid(at + 15, end - at - 15).split('\r').first().trimmed().toLongLong() : 0;
    return in.size() >= end + 4 + length;
}

class PlainLoginClient
{
public:
    PlainLoginClient(const LoginScript &script, int port)
        : m_script(script)
        , m_port(port)
    {
    }

    // Every camera's login at once; the ms until the last is done. failures: logins that failed.
    double run(const QStringList &ips, int *failures)
    {
        std::vector<PlainLogin> logins(size_t(ips.size()));
        for (int i = 0; i < ips.size(); ++i) {
            logins[size_t(i)].to.sin_family = AF_INET;
            logins[size_t(i)].to.sin_port = htons(quint16(m_port));
            inet_pton(AF_INET, qPrintable(ips[i]), &logins[size_t(i)].to.sin_addr);
        }
        const int threads = std::max(1, int(std::thread::hardware_concurrency()));
        const auto start = Clock::now();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([this, t, threads, &logins] {
                std::vector<PlainLogin *> mine;
                for (size_t i = size_t(t); i < logins.size(); i += size_t(threads))
                    mine.push_back(&logins[i]);
                serve(mine);
            });
        }
        for (std::thread &w : workers)
            w.join();
        const double ms = msSince(start);
        *failures
            = int(std::count_if(logins.begin(), logins.end(), [](const PlainLogin &l) { return l.failed; }));
        return ms;
    }

private:
    QByteArray request(const PlainLogin &login) const
    {
        QByteArray target = m_script.targets[login.step];
        if (!m_script.auth.isEmpty() && !login.auth.isEmpty())
            target.replace("auth=" + m_script.auth, "auth=" + login.auth);
        char host[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &login.to.sin_addr, host, sizeof host);
        return "GET " + target + " HTTP/1.1\r\nHost: " + QByteArray(host) + ":" + QByteArray::number(m_port)
            + "\r\nAccept: */*\r\ncache-control: no-cache\r\ncontent-type: multipart/form-data\r\n\r\n";
    }

    // Opens the connection of the login's current step; false when the login is over.
    bool open(int epoll, PlainLogin *login)
    {
        if (login->failed || login->step >= m_script.targets.size())
            return false;
        login->fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (login->fd < 0
            || (connect(login->fd, reinterpret_cast<sockaddr *>(&login->to), sizeof login->to) != 0
                && errno != EINPROGRESS)) {
            finish(epoll, login, true);
            return false;
        }
        login->out = request(*login);
        login->in.clear();
        epoll_event event {};
        event.events = EPOLLOUT | EPOLLIN;
        event.data.ptr = login;
        epoll_ctl(epoll, EPOLL_CTL_ADD, login->fd, &event);
        return true;
    }

    void finish(int epoll, PlainLogin *login, bool failed)
    {
        if (login->fd >= 0) {
            epoll_ctl(epoll, EPOLL_CTL_DEL, login->fd, nullptr);
            close(login->fd);
            login->fd = -1;
        }
        login->failed = login->failed || failed;
    }

    // Moves one login on after an event; false when that login is over.
    bool advance(int epoll, PlainLogin *login, uint32_t events)
    {
        if (!login->out.isEmpty() && (events & EPOLLOUT)) {
            const ssize_t n
                = send(login->fd, login->out.constData(), size_t(login->out.size()), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN) {
                finish(epoll, login, true);
                return false;
            }
            if (n > 0)
                login->out.remove(0, int(n));
            if (login->out.isEmpty()) {
                epoll_event event {};
                event.events = EPOLLIN;
                event.data.ptr = login;
                epoll_ctl(epoll, EPOLL_CTL_MOD, login->fd, &event);
            }
        }
        if (!(events & (EPOLLIN | EPOLLHUP | EPOLLERR)))
            return true;
        char buffer[16384];
        for (;;) {
            const ssize_t n = recv(login->fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                login->in.append(buffer, int(n));
                continue;
            }
            if (n < 0 && errno == EAGAIN && !answerComplete(login->in))
                return true;
            break;
        }
        if (!answerComplete(login->in)) {
            finish(epoll, login, true);
            return false;
        }
        if (login->auth.isEmpty()) { // the login's answer hands out the session
            const int from = login->in.indexOf("<authid>");
            const int to = login->in.indexOf("</authid>");
            if (from >= 0 && to > from)
                login->auth = login->in.mid(from + 8, to - from - 8);
        }
        finish(epoll, login, false);
        ++login->step;
        return open(epoll, login);
    }

    void serve(const std::vector<PlainLogin *> &logins)
    {
        const int epoll = epoll_create1(0);
        if (epoll < 0)
            return;
        int active = 0;
        for (PlainLogin *login : logins)
            active += open(epoll, login) ? 1 : 0;
        epoll_event events[64];
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (active > 0 && Clock::now() < deadline) {
            const int n = epoll_wait(epoll, events, 64, 1000);
            for (int i = 0; i < n; ++i) {
                auto *login = static_cast<PlainLogin *>(events[i].data.ptr);
                if (!advance(epoll, login, events[i].events))
                    --active;
            }
        }
        for (PlainLogin *login : logins) {
            if (login->fd >= 0 || login->step < m_script.targets.size())
                finish(epoll, login, true);
        }
        close(epoll);
    }

    const LoginScript &m_script;
    const int m_port;
};

} // namespace

int main(int argc, char **argv)
{
    if (RefusedHere())
        return 3;
    int count = 0, idleSeconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        if (option == "--count")
            count = atoi(argv[i + 1]);
        else if (option == "--idle")
            idleSeconds = atoi(argv[i + 1]);
    }
    if (count < 1 || idleSeconds < 0) {
        std::fprintf(stderr, "usage: %s --count N [--idle SECONDS]\n", argv[0]);
        return 2;
    }
    QTemporaryDir publicFolder;
    qputenv("PUBLIC", publicFolder.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    BenchWindow window;
    DeviceToolsApp::Init();
    DeviceToolsApp::SetMainWindow(&window);
    DeviceToolsApp::SetAccount("admin", qEnvironmentVariable("QVX_BENCH_PASSWORD"));
    const LoginScript script = recordLogin(&window, qEnvironmentVariable("QVX_BENCH_PASSWORD"));
    const long rssBefore = residentKb();
    const long long droppedBefore = udpReceiveBufferErrors();

    const auto start = Clock::now();
    DeviceToolsApp::StartSearch(false);
    waitFor([&] { return window.count(true) >= count; }, DeviceToolsApp::kTimedSearchMs + 5000);
    const long long dropped = udpReceiveBufferErrors() - droppedBefore;

    const QMap<QString, BenchWindow::Times> times = window.snapshot();
    int round1 = 0, within10s = 0;
    double lastFound = 0, lastOnline = 0, firstFound = 1e9;
    std::vector<double> online;
    for (const BenchWindow::Times &t : times) {
        if (!t.isFound)
            continue;
        const double found = msSince(start, t.found);
        round1 += found < 2000 ? 1 : 0;
        within10s += found < DeviceToolsApp::kTimedSearchMs ? 1 : 0;
        lastFound = std::max(lastFound, found);
        firstFound = std::min(firstFound, found);
        if (t.isOnline)
            online.push_back(msSince(start, t.online));
    }
    std::printf("cameras=%d\n", count);
    std::printf("found_round1=%d/%d\n", round1, count);
    std::printf("found_within_10s=%d/%d\n", within10s, count);
    std::printf("online=%d/%d\n", window.count(true), count);
    std::printf("datagrams_dropped=%lld\n", dropped);
    figure("search_to_all_found_ms", lastFound);
    std::sort(online.begin(), online.end());
    lastOnline = online.empty() ? 0 : online.back();
    figure("search_to_all_online_ms", window.count(true) >= count ? lastOnline : -1);
    // With one slow camera: when the others are done.
    if (count > 1 && online.size() >= size_t(count))
        figure("search_to_all_but_one_online_ms", online[online.size() - 2]);
    figure("login_ms", lastOnline - firstFound);
    figure("threads", threadCount(), 0);
    const long rssOnline = residentKb();
    figure("rss_per_camera_kb", double(rssOnline - rssBefore) / count);

    QStringList macs = times.keys();
    QStringList ips;
    for (const QString &mac : macs) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (device)
            ips << device->GetIp();
    }
    physicalBound(ips);
    if (script.targets.isEmpty()) {
        std::printf("login_bound=not measured (the login could not be recorded)\n");
    } else {
        int failures = 0;
        const double bound = PlainLoginClient(script, 80).run(ips, &failures);
        figure("login_requests_per_camera", script.targets.size(), 0);
        figure("login_bound_ms", bound);
        figure("login_bound_failures", failures, 0);
        figure("login_over_bound", bound > 0 ? (lastOnline - firstFound) / bound : 0, 2);
    }
    fanOut(macs);

    // Idle once the timed search is over: only the keep-alive runs.
    waitFor([&] { return msSince(start) > DeviceToolsApp::kTimedSearchMs + 500; },
            DeviceToolsApp::kTimedSearchMs + 1000);
    const long rssIdleStart = residentKb();
    const Usage before = usage();
    const QMap<QString, long> threadsBefore = threadWakeups();
    const auto idleStart = Clock::now();
    {
        // The main thread sleeps in its event loop, so that the wake-ups counted are the core's.
        QEventLoop loop;
        QTimer::singleShot(idleSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double idleMs = msSince(idleStart);
    const Usage after = usage();
    // The thread that woke most in the window, for a figure that is not the keep-alive's.
    QString busiest;
    long most = 0;
    const QMap<QString, long> threadsAfter = threadWakeups();
    for (auto it = threadsAfter.cbegin(); it != threadsAfter.cend(); ++it) {
        const long woke = it.value() - threadsBefore.value(it.key(), 0);
        if (woke > most) {
            most = woke;
            busiest = it.key();
        }
    }
    std::printf("busiest_idle_thread=%s:%ld\n", qPrintable(busiest), most);
    const double cpuPercent = 100.0 * (after.cpuMs - before.cpuMs) / idleMs;
    const double keepAlives = double(window.count(true)) * idleMs / 3000.0;
    figure("idle_seconds", idleMs / 1000.0);
    figure("idle_cpu_percent", cpuPercent, 2);
    figure("idle_cpu_percent_per_camera", cpuPercent / count, 3);
    figure("wakeups_per_keepalive", keepAlives > 0 ? (after.wakeups - before.wakeups) / keepAlives : 0, 2);
    figure("wakeups_per_keepalive_without_busiest",
           keepAlives > 0 ? (after.wakeups - before.wakeups - most) / keepAlives : 0, 2);
    figure("rss_idle_change_kb", residentKb() - rssIdleStart, 0);

    DeviceToolsApp::Shutdown();
    DeviceToolsApp::SetMainWindow(nullptr);
    if (idleSeconds > 0) {
        const double bound = idleBoundCpuPercent(ips, idleSeconds);
        figure("idle_bound_cpu_percent", bound, 2);
        figure("idle_cpu_over_bound", bound > 0 ? cpuPercent / bound : 0, 2);
    }
    return 0;
}

#include "fleet_bench.moc"
