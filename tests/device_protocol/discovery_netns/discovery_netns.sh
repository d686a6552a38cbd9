#!/usr/bin/env bash
# discovery_netns.sh GUARD TEST: the discovery tests in the tool namespace; they start their
# simulated cameras themselves in the camera namespace.
set -euo pipefail
export QVX_NETNS_GUARD=$1
test=$2
. "$(dirname "$0")/../../netns/lib.sh"
netns_require
netns_setup
# A second tool address on the same veth, for the tests of several local addresses.
ip -n "$QVX_NS_TOOL" addr add 10.78.0.1/24 broadcast 10.78.0.255 dev "$QVX_TOOL_IF"
export QVX_NS_CAM QVX_TOOL_IF
netns_tool_exec "$test"
