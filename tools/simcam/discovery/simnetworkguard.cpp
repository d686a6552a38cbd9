/*
 * Decides whether the calling thread may send discovery datagrams, by comparing its network
 * namespace with that of process 1 and then looking at the interfaces it can see. The answer is a
 * reason for refusal, or an empty string.
 */
#include "tools/simcam/discovery/simnetworkguard.h"

#include <QStringList>

#include <cstring>
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Asks the kernel for the interface's driver; the socket serves only as a handle for the ioctl. A
// failed query gives an empty string, which does not equal "veth", so the interface counts as
// foreign.
QString driverOf(int fd, const char *name)
{
    ethtool_drvinfo info {};
    info.cmd = ETHTOOL_GDRVINFO;
    ifreq request {};
    strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    request.ifr_data = reinterpret_cast<char *>(&info);
    if (ioctl(fd, SIOCETHTOOL, &request) != 0)
        return QString();
    return QString::fromLatin1(info.driver, int(strnlen(info.driver, sizeof info.driver)));
}

} // namespace

QString SimNetworkGuard::refusal()
{
    struct stat own
    {
    }, init {};
    // Two namespace files denote the same namespace when inode and device both agree. The thread's
    // own entry is used because a thread can enter another namespace separately from its process.
    if (stat("/proc/thread-self/ns/net", &own) == 0 && stat("/proc/1/ns/net", &init) == 0
        && own.st_ino == init.st_ino && own.st_dev == init.st_dev)
        return "this thread runs in the machine's own network namespace; discovery and broadcast "
               "datagrams may only be sent inside the namespaces of tests/netns";

    struct if_nameindex *names = if_nameindex();
    if (!names)
        return "cannot list the network interfaces";
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    QStringList foreign;
    for (struct if_nameindex *i = names; i->if_index != 0 && i->if_name; ++i) {
        const QString name = QString::fromLatin1(i->if_name);
        if (name == "lo")
            continue;
        // The driver is checked besides the name, since any interface can be given a name with
        // this prefix.
        if (name.startsWith("qvx") && fd >= 0 && driverOf(fd, i->if_name) == "veth")
            continue;
        foreign << name;
    }
    if (fd >= 0)
        ::close(fd);
    if_freenameindex(names);
    if (!foreign.isEmpty())
        return QString("interface(s) %1 in this network namespace are not the test harness's own veths; "
                       "discovery and broadcast datagrams could leave the machine")
            .arg(foreign.join(", "));
    return QString();
}
