// netns_guard [-- COMMAND ARGS...]: refuses (exit 3) unless this network namespace holds only
// loopback and the test harness's veths; otherwise runs COMMAND in its place.
#include "tools/simcam/discovery/simnetworkguard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    const QString refusal = SimNetworkGuard::refusal();
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "netns_guard: refusing: %s\n", qPrintable(refusal));
        return 3;
    }
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc)
        return 0;
    execvp(argv[first], argv + first);
    std::fprintf(stderr, "netns_guard: cannot run %s: %s\n", argv[first], std::strerror(errno));
    return 127;
}
