#pragma once

#include <QString>

// Discovery and broadcast datagrams may only be sent inside the test harness's network namespaces:
// one whose interfaces are loopback and the harness's own veths (named "qvx...").
class SimNetworkGuard
{
public:
    // Empty when the calling thread's network namespace is such a one; otherwise why it is not.
    static QString refusal();
};
