/*
 * Plays the discovery side of one camera on a UDP socket. start() opens the socket and a thread in
 * which run() receives datagrams, passes them to handleDatagram() and sends the answers it
 * returns. A search is answered from the current identity, while the other known commands go
 * through carryOut(), which may change that identity. The mutex guards identity, options, handlers
 * and warning; handlers and the hook run on copies taken under it, after it is released. stop()
 * ends the thread before it closes the socket.
 */
#include "tools/simcam/discovery/simdiscoveryresponder.h"

#include "tools/simcam/discovery/simdiscoveryframe.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <tinyxml.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

bool toAddress(const QString &text, in_addr *address)
{
    return inet_pton(AF_INET, text.toLatin1().constData(), address) == 1;
}

bool isIpv4(const QString &text)
{
    in_addr address;
    return toAddress(text, &address);
}

// Doubles as the list of commands that carryOut() knows: handleDatagram() treats nullptr as an
// unknown command.
const char *commandElement(quint32 command)
{
    switch (command) {
    case SimDiscoveryFrame::SetNetwork:
        return "eth";
    case SimDiscoveryFrame::Reboot:
        return "reboot";
    case SimDiscoveryFrame::Reset:
        return "reset";
    case SimDiscoveryFrame::AllSubnet:
        return "allsubnetonvif";
    default:
        return nullptr;
    }
}

// A null element and a missing attribute both give a null string, which flag() and isIpv4()
// refuse, so callers need no tests of their own.
QString attribute(const TiXmlElement *element, const char *name)
{
    const char *value = element ? element->Attribute(name) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

bool flag(const QString &text, int *value)
{
    if (text != "0" && text != "1")
        return false;
    *value = text.toInt();
    return true;
}

} // namespace

SimDiscoveryResponder::SimDiscoveryResponder(const SimDiscoveryIdentity &identity,
                                             const SimDiscoveryOptions &options)
    : m_identity(identity)
    , m_options(options)
{
    m_since.start();
}

SimDiscoveryResponder::~SimDiscoveryResponder()
{
    stop();
}

QString SimDiscoveryResponder::warning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_warning;
}

SimDiscoveryIdentity SimDiscoveryResponder::identity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_identity;
}

// The next search answers with the new data. m_since runs on, so replies add the time since
// construction to the new runningTime as well.
void SimDiscoveryResponder::setIdentity(const SimDiscoveryIdentity &identity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identity = identity;
}

SimDiscoveryOptions SimDiscoveryResponder::options() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_options;
}

// The port and the group joined are read by start() only, so a change to them needs stop() and
// start(). The other settings count from the next datagram on.
void SimDiscoveryResponder::setOptions(const SimDiscoveryOptions &options)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_options = options;
}

void SimDiscoveryResponder::setAddressChangedHandler(AddressChanged handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_addressChanged = std::move(handler);
}

void SimDiscoveryResponder::setCommandHandler(CommandHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commandHandler = std::move(handler);
}

void SimDiscoveryResponder::setIdentityHook(IdentityHook hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identityHook = std::move(hook);
}

// The deciphered value must look like the output of hexNonce(), four lower-case hex digits: "03af"
// passes, "03AF" does not.
bool SimDiscoveryResponder::checkValueOk(const QByteArray &checkValue,
                                         const SimDiscoveryOptions &options) const
{
    if (options.checkKey.isEmpty())
        return true;
    const QByteArray clear = SimDiscoveryFrame::rc4(options.checkKey, checkValue);
    for (char c : clear) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return clear.size() == 4;
}

QList<SimOutgoingDatagram> SimDiscoveryResponder::handleDatagram(const QByteArray &datagram,
                                                                 const QString &from, quint16 fromPort,
                                                                 const QString &to, const QDateTime &received)
{
    SimDiscoveryLogEntry entry;
    entry.time = received.isValid() ? received.toUTC() : QDateTime::currentDateTimeUtc();
    entry.from = from;
    entry.fromPort = fromPort;
    entry.to = to;
    // One copy for parsing and checking, so that a setOptions() in between cannot mix two sets of
    // keys.
    const SimDiscoveryOptions options = this->options();

    SimDiscoveryFrame::Parsed frame;
    // On failure parse() writes its reason straight into the note, so refused datagrams are logged
    // too.
    if (!SimDiscoveryFrame::parse(datagram, options.discoveryKey, &frame, &entry.note)) {
        m_log.append(entry);
        return {};
    }
    entry.command = frame.command;
    entry.mode = frame.mode;
    entry.macTail = frame.macTail;
    entry.xml = frame.xml;

    QList<SimOutgoingDatagram> answers;
    QString oldIp, newIp;
    std::array<quint8, 6> mac {};
    if (!checkValueOk(frame.checkValue, options)) {
        entry.note = "bad check value";
    } else if (frame.command == SimDiscoveryFrame::SearchRequest) {
        answers = answerSearch(from, fromPort);
        entry.accepted = true;
        entry.note = QString("answered %1 time(s)").arg(answers.size());
    } else if (!commandElement(frame.command)) {
        entry.note = QString("unknown command %1").arg(frame.command);
    } else if (!SimDiscoveryFrame::parseMac(identity().mac, &mac)) {
        // The header carries only the last three MAC bytes: 33 44 02 for 00:11:22:33:44:02.
        // Cameras that differ only in the first three are told apart in carryOut().
        entry.note = "this camera has no valid MAC";
    } else if (frame.macTail != QByteArray(reinterpret_cast<const char *>(mac.data()) + 3, 3)) {
        entry.note = "header names another camera";
    } else {
        entry.accepted = carryOut(frame.command, frame.xml, &entry.note, &oldIp, &newIp);
    }
    // Logged before the handlers run, so a thread woken by waitForAccepted() may get ahead of
    // them.
    m_log.append(entry);

    if (entry.accepted && frame.command != SimDiscoveryFrame::SearchRequest) {
        CommandHandler onCommand;
        AddressChanged onAddress;
        {
            // Copied so that the handlers run without the mutex. They may then call identity() or
            // setIdentity(), which would otherwise lock it a second time on this thread.
            std::lock_guard<std::mutex> lock(m_mutex);
            onCommand = m_commandHandler;
            onAddress = m_addressChanged;
        }
        if (onCommand)
            onCommand(entry);
        // newIp is set only when a network command really changed the address, and the identity
        // already holds it by now.
        if (onAddress && !newIp.isEmpty())
            onAddress(oldIp, newIp);
    }
    return answers;
}

QList<SimOutgoingDatagram> SimDiscoveryResponder::answerSearch(const QString &from, quint16 fromPort)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    SimDiscoveryIdentity id = m_identity;
    const SimDiscoveryOptions options = m_options;
    const IdentityHook hook = m_identityHook;
    // An identity that starts at 100 seconds reports 165 when 65.4 seconds have passed. Worked out
    // before the hook, so a change the hook makes to id.runningTime does not reach the reply.
    const quint32 runningTime = id.runningTime + quint32(m_since.elapsed() / 1000);
    lock.unlock();
    // Works on the local copy, so m_identity keeps its values, and runs unlocked like the
    // handlers.
    if (hook)
        hook(id);

    QList<SimOutgoingDatagram> answers;
    // A count of 0 still gives one answer, and 5 gives two.
    const int nics = qBound(1, id.nicCount, 2);
    for (int nic = 0; nic < nics; ++nic) {
        SimOutgoingDatagram out;
        out.source = (nic == 1 && !id.nic1Ip.isEmpty()) ? id.nic1Ip : id.ip;
        // Without a configured key each NIC's answer gets a fresh one; the check value is fresh in
        // either case.
        const QByteArray key
            = options.sessionKey.isEmpty() ? SimDiscoveryFrame::hexNonce() : options.sessionKey;
        out.bytes = SimDiscoveryFrame::reply(SimDiscoveryFrame::replyXml(id, nic, runningTime), options, key,
                                             SimDiscoveryFrame::hexNonce());
        switch (options.route) {
        case SimReplyRoute::Unicast:
            out.destination = from;
            out.port = fromPort;
            break;
        case SimReplyRoute::Broadcast:
            out.destination = "255.255.255.255";
            out.port = options.replyPort;
            break;
        case SimReplyRoute::Multicast:
            out.destination = options.group;
            out.port = options.replyPort;
            break;
        }
        answers.append(out);
    }
    return answers;
}

// Returns true only if the command was carried out, and sets the note either way. oldIp and newIp
// stay untouched unless the address changes.
bool SimDiscoveryResponder::carryOut(quint32 command, const QByteArray &xml, QString *note, QString *oldIp,
                                     QString *newIp)
{
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    if (!root) {
        *note = "XML does not parse";
        return false;
    }
    // Not null here, as handleDatagram() has turned away commands without an element.
    const char *name = commandElement(command);
    const TiXmlElement *element = root->FirstChildElement(name);
    if (!element) {
        *note = QString("no <%1> element").arg(name);
        return false;
    }
    std::array<quint8, 6> target {}, own {};
    // Held from the MAC comparison to the last assignment, so setIdentity() cannot swap the camera
    // in between. identity() must not be called below, since it takes the same lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compared as bytes, so "0:11:22:33:44:2" matches 00:11:22:33:44:02.
    if (!SimDiscoveryFrame::parseMac(attribute(element, "mac"), &target)
        || !SimDiscoveryFrame::parseMac(m_identity.mac, &own) || target != own) {
        *note = "mac attribute names another camera";
        return false;
    }

    switch (command) {
    case SimDiscoveryFrame::Reboot:
        *note = "reboot";
        return true;
    case SimDiscoveryFrame::Reset:
        *note = "reset";
        return true;
    case SimDiscoveryFrame::AllSubnet: {
        int mode = 0;
        if (!flag(attribute(element, "mode"), &mode)) {
            *note = "bad all-subnet mode";
            return false;
        }
        m_identity.allSubNetOnvif = mode;
        *note = QString("all-subnet mode %1").arg(mode);
        return true;
    }
    // Set network is the one command left, and its longer handling follows the switch.
    default:
        break;
    }

    // Set network: <eth mac ondhcp ip submask gateway><dns ondhcp dns1 dns2/></eth>
    const TiXmlElement *dns = element->FirstChildElement("dns");
    const QString ip = attribute(element, "ip");
    const QString mask = attribute(element, "submask");
    const QString gateway = attribute(element, "gateway");
    const QString dns1 = attribute(dns, "dns1");
    const QString dns2 = attribute(dns, "dns2");
    int dhcp = 0, dnsDhcp = 0;
    // Everything is checked before the first assignment, so a refused command changes nothing. The
    // addresses must be valid even with DHCP on, and a missing dns element fails here through its
    // null attributes.
    if (!flag(attribute(element, "ondhcp"), &dhcp) || !flag(attribute(dns, "ondhcp"), &dnsDhcp) || !isIpv4(ip)
        || !isIpv4(mask) || !isIpv4(gateway) || !isIpv4(dns1) || !isIpv4(dns2)) {
        *note = "bad network settings";
        return false;
    }
    m_identity.dhcp1 = dhcp;
    m_identity.dhcp2 = dnsDhcp;
    m_identity.dns1 = dns1;
    m_identity.dns2 = dns2;
    if (dhcp) {
        // No DHCP server here: the camera keeps its address.
        *note = "network: DHCP on, address kept";
        return true;
    }
    // Must come before the assignment below, which overwrites the old address.
    if (ip != m_identity.ip) {
        *oldIp = m_identity.ip;
        *newIp = ip;
    }
    m_identity.ip = ip;
    m_identity.mask = mask;
    m_identity.gateway = gateway;
    *note = QString("network: %1/%2 via %3").arg(ip, mask, gateway);
    return true;
}

// A call while running returns true and changes nothing. A failed multicast join is only a
// warning, because datagrams sent to the camera directly or by broadcast can still arrive.
bool SimDiscoveryResponder::start(QString *error)
{
    if (m_running)
        return true;
    auto fail = [this, error](const char *what) {
        // errno is read before close(), which may change it; for the same reason fail() has to
        // follow the failed call directly.
        if (error)
            *error = QString("%1: %2").arg(what, strerror(errno));
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
        return false;
    };
    // Comes first, so a refusal leaves no socket behind.
    const QString refusal = SimNetworkGuard::refusal();
    if (!refusal.isEmpty()) {
        if (error)
            *error = "refusing to answer discovery: " + refusal;
        return false;
    }
    const SimDiscoveryOptions options = this->options();
    const QString ip = identity().ip;

    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return fail("socket");
    const int on = 1;
    // The two reuse options have to be set before bind() and let several cameras share the port on
    // one host. IP_PKTINFO supplies the destination address that run() reads.
    if (setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || setsockopt(m_socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0
        || setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || setsockopt(m_socket, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0)
        return fail("setsockopt");
    // Arrival times from the kernel, so that a late wake-up of this thread does not move them.
    setsockopt(m_socket, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(options.port);
    // On Linux a socket bound to one unicast address would not get broadcast or multicast
    // datagrams.
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0)
        return fail("bind");

    // Join on the camera's own interface; without one, where the route to the group leads.
    ip_mreqn membership {};
    in_addr own {};
    const bool haveOwn = toAddress(ip, &own);
    QString warning;
    if (!toAddress(options.group, &membership.imr_multiaddr)) {
        warning = "bad multicast group " + options.group;
    } else {
        membership.imr_address = haveOwn ? own : in_addr { htonl(INADDR_ANY) };
        bool joined
            = setsockopt(m_socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0;
        // The configured address may not exist on this host, so a second try leaves the interface
        // to the system.
        if (!joined && haveOwn) {
            membership.imr_address.s_addr = htonl(INADDR_ANY);
            joined = setsockopt(m_socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0;
        }
        if (!joined)
            warning = QString("cannot join %1: %2").arg(options.group, strerror(errno));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored even when empty, which clears the warning of an earlier start.
        m_warning = warning;
    }
    // Reset before the thread starts, or run() would leave at once after an earlier stop().
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

// May be called repeatedly, and the destructor does so. It must not be called from a handler:
// those run on the receiving thread, which would then join itself.
void SimDiscoveryResponder::stop()
{
    m_stop = true;
    // Joined before the socket is closed, so that run() never polls a closed descriptor or one
    // reused for something else.
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_running = false;
}

void SimDiscoveryResponder::run()
{
    // Room for the 108 fixed bytes and 3988 of XML. If longer XML arrives cut, parse() finds its
    // stated length beyond the received bytes and refuses it.
    QByteArray buffer(4096, '\0');
    while (!m_stop) {
        pollfd p { m_socket, POLLIN, 0 };
        // The timeout bounds how long stop() waits for the loop to see m_stop, about 100 ms when
        // idle.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        sockaddr_in peer {};
        // Sized for both control messages; with less room the kernel would cut the data short.
        char control[CMSG_SPACE(sizeof(in_pktinfo)) + CMSG_SPACE(sizeof(timeval))];
        iovec iov { buffer.data(), size_t(buffer.size()) };
        msghdr msg {};
        msg.msg_name = &peer;
        msg.msg_namelen = sizeof peer;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        // poll() can report a datagram that is then discarded, for instance for a bad checksum. A
        // blocking read would hang here and stop() with it.
        const ssize_t n = ::recvmsg(m_socket, &msg, MSG_DONTWAIT);
        if (n < 0)
            continue;
        QString to;
        QDateTime received;
        for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                memcpy(&info, CMSG_DATA(c), sizeof info);
                to = QString::fromLatin1(inet_ntoa(info.ipi_addr));
            } else if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMP) {
                timeval stamp;
                memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                // Microseconds are cut to milliseconds: 678912 becomes 678. Without a timestamp
                // received stays invalid, and handleDatagram() takes the current time.
                received = QDateTime::fromMSecsSinceEpoch(qint64(stamp.tv_sec) * 1000 + stamp.tv_usec / 1000,
                                                          Qt::UTC);
            }
        }
        // A datagram larger than the buffer arrives cut (MSG_TRUNC); it is handled as received.
        const QByteArray datagram(buffer.constData(), int(n));
        const auto answers = handleDatagram(datagram, QString::fromLatin1(inet_ntoa(peer.sin_addr)),
                                            ntohs(peer.sin_port), to, received);
        for (const auto &answer : answers)
            send(answer);
    }
}

void SimDiscoveryResponder::send(const SimOutgoingDatagram &datagram)
{
    sockaddr_in destination {};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(datagram.port);
    // A destination that is not an IPv4 address, such as a mistyped group, drops the answer
    // silently.
    if (!toAddress(datagram.destination, &destination.sin_addr))
        return;
    in_addr source {};
    const bool haveSource = toAddress(datagram.source, &source);
    // Set for each multicast answer, because the two NICs may have different source addresses.
    // IN_MULTICAST() expects host byte order, hence ntohl().
    if (haveSource && IN_MULTICAST(ntohl(destination.sin_addr.s_addr)))
        setsockopt(m_socket, IPPROTO_IP, IP_MULTICAST_IF, &source, sizeof source);

    iovec iov { const_cast<char *>(datagram.bytes.constData()), size_t(datagram.bytes.size()) };
    msghdr msg {};
    msg.msg_name = &destination;
    msg.msg_namelen = sizeof destination;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (haveSource) {
        // Answer from the camera's own address, not the interface's first one.
        msg.msg_control = control;
        // Needed before CMSG_FIRSTHDR(), which returns null if the length has no room for a
        // header.
        msg.msg_controllen = sizeof control;
        cmsghdr *c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info {};
        info.ipi_spec_dst = source;
        memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    // With a source set, any failure leads to one more try without it; a second failure is
    // ignored.
    if (::sendmsg(m_socket, &msg, 0) < 0 && haveSource) {
        // The address is not (or no longer) local: let the route choose.
        msg.msg_control = nullptr;
        msg.msg_controllen = 0;
        ::sendmsg(m_socket, &msg, 0);
    }
}
