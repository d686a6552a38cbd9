// Runs in the tool namespace of tests/netns: sends the search request and commands by MAC to the
// simulated cameras of a fleet file (running in the camera namespace) and checks what comes back.
#include "tests/netns/discoverywire.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace DiscoveryWire;

namespace {

// Also the addresses replies are expected at: the first test maps a camera's disc-reply to one of
// these three, with toolIp standing for a unicast answer.
const char *const toolIp = "10.77.0.1";
const char *const group = "239.255.255.239";
const char *const broadcast = "255.255.255.255";

// One line of the fleet file. The defaults are what the tests expect of a camera whose line leaves
// the key out.
struct Camera
{
    QString ip;
    QString mac;
    int mode = 2;
    QString reply = "unicast";
    int nics = 1;
    // Empty when NIC 1 answers from the same address as NIC 0.
    QString nic1Ip;
};

// Filled by main before the tests run; expectedReplies() and both tests read it.
QList<Camera> fleet;

// An unreadable file gives an empty list, which the tests then report as a failed assertion. Keys
// not listed here are skipped without an error, so a line may carry further camera settings.
QList<Camera> readFleet(const QString &path)
{
    QList<Camera> cameras;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cameras;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        Camera c;
        for (const QString &item : line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            // Splits at the first '=' only, so "a=b=c" gives key "a" and value "b=c".
            const QString key = item.section('=', 0, 0), value = item.section('=', 1);
            if (key == "ip")
                c.ip = value;
            else if (key == "mac")
                c.mac = value;
            else if (key == "disc-mode")
                c.mode = value.toInt();
            else if (key == "disc-reply")
                c.reply = value;
            else if (key == "nics")
                c.nics = value.toInt();
            else if (key == "disc-nic1-ip")
                c.nic1Ip = value;
        }
        cameras << c;
    }
    return cameras;
}

struct Received
{
    QByteArray bytes;
    QString from;
    QString to; // destination address of the datagram
};

// The tool's socket: 0.0.0.0:60002, broadcast on, in the group on the tool's address.
class ProbeSocket
{
public:
    ProbeSocket()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        // Must be set before bind. It lets a second ProbeSocket take port 60002 while another is
        // open, as happens at the end of the command test.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Without this the kernel rejects a send to 255.255.255.255.
        setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        // Asks for the destination address with each datagram. The socket is bound to any address,
        // so this is how collect() can tell unicast, broadcast and multicast replies apart.
        setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_port = htons(60002);
        // A constructor can't return a failure, so bound and joined keep the results for the tests
        // to check.
        bound = ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0;
        ip_mreqn membership {};
        inet_pton(AF_INET, group, &membership.imr_multiaddr);
        inet_pton(AF_INET, toolIp, &membership.imr_address);
        joined = setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0;
        // Sends multicast out of the interface that has the tool's address, instead of the one the
        // routing table would pick.
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &membership.imr_address, sizeof membership.imr_address);
    }
    ~ProbeSocket() { ::close(fd); }

    // True when the kernel took the whole datagram; this says nothing about its arrival.
    bool send(const char *destination, const QByteArray &bytes)
    {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(60005);
        inet_pton(AF_INET, destination, &to.sin_addr);
        return ::sendto(fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<sockaddr *>(&to),
                        sizeof to)
            == bytes.size();
    }

    // Receives until `expected` datagrams arrived and 300 ms more passed quietly, or until maxMs.
    QList<Received> collect(int expected, int maxMs)
    {
        QList<Received> got;
        QElapsedTimer clock;
        clock.start();
        // Set once, when the expected count is reached, and not moved by later datagrams. With 6
        // expected and the sixth in at 120 ms, the loop goes on until about 420 ms, so surplus
        // replies are still caught.
        qint64 quietFrom = -1;
        while (clock.elapsed() < maxMs) {
            if (got.size() >= expected && quietFrom < 0)
                quietFrom = clock.elapsed();
            if (quietFrom >= 0 && clock.elapsed() - quietFrom > 300)
                break;
            pollfd p { fd, POLLIN, 0 };
            // The short timeout brings the loop back to its time checks even when nothing arrives.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buffer[4096];
            char control[CMSG_SPACE(sizeof(in_pktinfo))];
            sockaddr_in peer {};
            iovec iov { buffer, sizeof buffer };
            msghdr msg {};
            msg.msg_name = &peer;
            msg.msg_namelen = sizeof peer;
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            const ssize_t n = ::recvmsg(fd, &msg, 0);
            if (n < 0)
                continue;
            Received r;
            r.bytes = QByteArray(buffer, int(n));
            // inet_ntoa returns a static buffer, so the text is copied here before the call for
            // the destination overwrites it.
            r.from = QString::fromLatin1(inet_ntoa(peer.sin_addr));
            for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                    in_pktinfo info;
                    // Copied out because the control data need not be aligned for in_pktinfo.
                    memcpy(&info, CMSG_DATA(c), sizeof info);
                    // ipi_addr is the destination in the datagram's header; ipi_spec_dst would be
                    // the local address even for a broadcast.
                    r.to = QString::fromLatin1(inet_ntoa(info.ipi_addr));
                }
            }
            got << r;
        }
        return got;
    }

    int fd = -1;
    bool bound = false;
    bool joined = false;
};

// Whether something listens on ip:port (the camera's HTTP listener).
bool listens(const QString &ip, quint16 port)
{
    // The connect blocks, so an address that no host answers for takes the kernel's own timeout
    // before this returns false.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, ip.toLatin1().constData(), &to.sin_addr);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
    ::close(fd);
    return connected;
}

// Waits until the cameras' output (QVX_CAMERAS_LOG) holds a line with text.
bool camerasReported(const QString &text, int maxMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        // Reopened and read from the start on each pass, so text written before the call counts
        // too. The do loop makes maxMs 0 a single look.
        QFile log(qEnvironmentVariable("QVX_CAMERAS_LOG"));
        if (log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text))
            return true;
        QThread::msleep(50);
    } while (clock.elapsed() < maxMs);
    return false;
}

// One reply per NIC: cameras with 1, 1 and 2 NICs give 4.
int expectedReplies()
{
    int n = 0;
    for (const Camera &c : fleet)
        n += c.nics;
    return n;
}

// Replies by "MAC/Nic".
QMap<QString, QList<QPair<Received, Reply>>> search(const char *destination)
{
    // A fresh socket for each search, so that datagrams queued on an earlier one aren't counted.
    ProbeSocket probe;
    EXPECT_TRUE(probe.bound && probe.joined);
    EXPECT_TRUE(probe.send(destination, searchRequest()));
    QMap<QString, QList<QPair<Received, Reply>>> byCamera;
    for (const Received &r : probe.collect(expectedReplies(), 3000)) {
        const Reply reply = readReply(r.bytes);
        // The MAC is lowered to match the keys the tests build. A list per key keeps duplicates
        // visible instead of letting the last reply win.
        byCamera[reply.attributes["MacAddress"].toLower() + "/" + reply.attributes["Nic"]]
            << qMakePair(r, reply);
    }
    return byCamera;
}

} // namespace

// The size of the map exposes replies from unknown cameras or NICs, while the lookup by key
// exposes missing and doubled ones.
TEST(NetnsDiscoveryProbe, EveryCameraAnswersOncePerNicWhereverTheRequestGoes)
{
    ASSERT_FALSE(fleet.isEmpty());
    for (const char *destination : { group, broadcast }) {
        SCOPED_TRACE(destination);
        const auto byCamera = search(destination);
        EXPECT_EQ(byCamera.size(), expectedReplies());
        for (const Camera &c : fleet) {
            for (int nic = 0; nic < c.nics; ++nic) {
                const QString key = c.mac.toLower() + "/" + QString::number(nic);
                SCOPED_TRACE(key.toStdString());
                const auto replies = byCamera.value(key);
                ASSERT_EQ(replies.size(), 1);
                const Received &r = replies[0].first;
                const Reply &reply = replies[0].second;
                const QString ip = nic == 1 && !c.nic1Ip.isEmpty() ? c.nic1Ip : c.ip;
                EXPECT_EQ(r.bytes.size(), 108 + int(be32(r.bytes, 104)));
                EXPECT_EQ(reply.mode, c.mode);
                // The request carries 24 in this field, the reply 23.
                EXPECT_EQ(reply.command, 23u);
                EXPECT_EQ(reply.attributes["DeviceIp"], ip);
                EXPECT_EQ(r.from, ip);
                const QString to = c.reply == "broadcast" ? broadcast
                    : c.reply == "multicast"              ? group
                                                          : toolIp;
                EXPECT_EQ(r.to, to);
            }
        }
    }
}

// The first four cameras of the fleet file take fixed roles, so their order matters. Since
// commands get no answer, their effect is read from the cameras' output, a new search and the HTTP
// port.
TEST(NetnsDiscoveryProbe, CommandsByMacReachOnlyTheirCameraAndAreNotAnswered)
{
    ASSERT_GE(fleet.size(), 4);
    const Camera subnet = fleet[0], moved = fleet[1], bystander = fleet[2], rebooted = fleet[3];
    // Has to be an address no camera of the fleet uses, or another camera could satisfy the checks
    // on it.
    const QString newIp = "10.77.0.8";
    // Same last three bytes, other first three: 00:11:22:33:44:55 becomes aa:bb:cc:33:44:55. The
    // header then matches the bystander but the XML does not, so a camera that compares only the
    // tail would wrongly obey.
    const QString sameTail = "aa:bb:cc:" + bystander.mac.section(':', 3);
    {
        ProbeSocket probe;
        ASSERT_TRUE(probe.bound);
        auto command = [&](quint32 number, const Camera &to, const QByteArray &xml, bool encrypt) {
            return probe.send(broadcast, macCommand(number, macTail(to.mac), xml, encrypt));
        };
        ASSERT_TRUE(command(32, subnet, subnetXml(subnet.mac, 1), false));
        ASSERT_TRUE(command(25, moved, ethXml(moved.mac, 0, newIp), true));
        ASSERT_TRUE(command(32, bystander, subnetXml(sameTail, 1), false));
        ASSERT_TRUE(command(26, rebooted, rebootXml(rebooted.mac), false));
        ASSERT_TRUE(command(27, rebooted, resetXml(rebooted.mac), true));
        // Silence takes the full 500 ms; a first answer would end the wait about 300 ms later.
        EXPECT_TRUE(probe.collect(1, 500).isEmpty());
    }
    EXPECT_TRUE(camerasReported("camera " + rebooted.mac + ": command 26: reboot", 2000));
    EXPECT_TRUE(camerasReported("camera " + rebooted.mac + ": command 27: reset", 2000));
    EXPECT_FALSE(camerasReported("camera " + bystander.mac + ": command", 0));
    auto attribute = [](const auto &byCamera, const Camera &c, const QString &name) {
        const auto replies = byCamera.value(c.mac.toLower() + "/0");
        // A camera that didn't answer yields an empty string, so the comparison fails instead of
        // indexing an empty list.
        return replies.isEmpty() ? QString() : replies[0].second.attributes.value(name);
    };
    auto byCamera = search(group);
    EXPECT_EQ(attribute(byCamera, subnet, "AllSubNetOnvif"), "1");
    // Shows that the command with the matching tail but foreign MAC was not applied.
    EXPECT_EQ(attribute(byCamera, bystander, "AllSubNetOnvif"), "0");
    EXPECT_EQ(attribute(byCamera, moved, "DeviceIp"), newIp);
    const auto movedReplies = byCamera.value(moved.mac.toLower() + "/0");
    ASSERT_EQ(movedReplies.size(), 1);
    EXPECT_EQ(movedReplies[0].first.from, newIp);
    EXPECT_TRUE(listens(newIp, 80));
    EXPECT_FALSE(listens(moved.ip, 80));

    // Back as it was, for whatever runs next.
    ProbeSocket probe;
    probe.send(broadcast, macCommand(32, macTail(subnet.mac), subnetXml(subnet.mac, 0), false));
    probe.send(broadcast, macCommand(25, macTail(moved.mac), ethXml(moved.mac, 0, moved.ip), false));
    // The commands are not answered, so there is nothing to wait on but time before searching
    // again.
    QThread::msleep(200);
    byCamera = search(group);
    EXPECT_EQ(attribute(byCamera, moved, "DeviceIp"), moved.ip);
    EXPECT_TRUE(listens(moved.ip, 80));
    EXPECT_EQ(attribute(byCamera, subnet, "AllSubNetOnvif"), "0");
}

int main(int argc, char **argv)
{
    // Comes first because it removes the gtest options from argv; the argc check below then counts
    // only the fleet file.
    testing::InitGoogleTest(&argc, argv);
    const QString refusal = SimNetworkGuard::refusal();
    if (!refusal.isEmpty()) {
        fprintf(stderr, "refusing to run: %s\n", qPrintable(refusal));
        return 3;
    }
    if (argc != 2) {
        fprintf(stderr, "usage: %s FLEET-FILE\n", argv[0]);
        return 2;
    }
    fleet = readFleet(QString::fromLocal8Bit(argv[1]));
    return RUN_ALL_TESTS();
}
