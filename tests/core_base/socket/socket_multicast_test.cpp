// Multicast membership, sending interface and broadcast option, run in a
// private network namespace so that no datagram reaches a real network.

#include "core_base/hsocket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using MERZAN::hSocket;
using MERZAN::SocketAddr;

namespace {

// Must differ from the 0 and 1 that the body returns, or a real result would be taken for a skip.
const int kSkip = 77;

// Runs body in a child process inside a new network namespace whose
// loopback carries multicast. Returns the child's exit code.
int inPrivateNetwork(int (*body)())
{
    // Empties the output buffers before the fork, so that the child does not inherit unwritten
    // text that could be printed twice.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return kSkip;
    if (pid == 0) {
        // Done in the child only, so the test process keeps its own network. A new namespace
        // starts with its loopback down, hence the commands that follow.
        if (unshare(CLONE_NEWNET) != 0)
            _exit(kSkip);
        if (system("ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo") != 0)
            _exit(kSkip);
        // Leaves without returning into the test runner, which would otherwise go on running tests
        // in the child as well.
        _exit(body());
    }
    int status = 0;
    // A child ended by a signal has no exit code; -1 is neither success nor skip, so the test
    // fails.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Expectations failing in the child would not be counted by the parent, so a failure travels as
// exit code 1 with its reason on stderr.
int fail(const char *what)
{
    fprintf(stderr, "failed: %s\n", what);
    return 1;
}

int joinAndReceive()
{
    hSocket receiver(hSocket::kIPv4, hSocket::kDatagram);
    SocketAddr any;
    any.setIp("0.0.0.0");
    any.setPort(0);
    SocketAddr bound;
    if (!receiver.create() || !receiver.bindAddr(any) || !receiver.localAddress(bound))
        return fail("receiver bind");

    SocketAddr group;
    group.setIp("127.0.0.1");
    group.setGroupIp("239.255.255.239");
    // The receiver was bound to port 0, so the group must use the port the system picked.
    group.setPort(bound.port());
    if (!receiver.joinMulticast(group, true))
        return fail("join with interface");
    SocketAddr wrongGroup = group;
    wrongGroup.setGroupIp("10.0.0.1");
    if (receiver.joinMulticast(wrongGroup, false))
        return fail("a unicast address was accepted as group");

    hSocket sender(hSocket::kIPv4, hSocket::kDatagram);
    if (!sender.create() || !sender.bindAny("127.0.0.1") || !sender.setBroadcast(true))
        return fail("sender set-up");
    if (!sender.joinMulticast(group, true))
        return fail("sender interface");
    SocketAddr to;
    // For sending, the group address goes into the plain address field, not into the group field
    // that joinMulticast uses.
    to.setIp("239.255.255.239");
    to.setPort(bound.port());
    if (sender.sendTo("probe", 5, to) != 5)
        return fail("send to group");
    char buf[64];
    SocketAddr from;
    if (receiver.timedRecvFrom(buf, sizeof(buf), from, 5000) != 5 || memcmp(buf, "probe", 5) != 0)
        return fail("receive from group");
    if (strcmp(from.ip(), "127.0.0.1") != 0)
        return fail("sender address");
    return 0;
}

} // namespace

TEST(SocketMulticast, JoinSendAndReceiveOnPrivateLoopback)
{
    const int code = inPrivateNetwork(joinAndReceive);
    if (code == kSkip)
        GTEST_SKIP() << "needs root for a private network namespace";
    EXPECT_EQ(code, 0);
}
