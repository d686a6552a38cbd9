#!/usr/bin/env bash
# demo_fleet_test.sh GUARD SIMCAM PROBE: the demo's cameras and their RTSP servers as ./run.sh --demo
# starts them (netns_start_demo_fleet), with a password made as demo.sh makes it, without the
# program's window; PROBE checks them from the tool namespace.
set -euo pipefail
export QVX_NETNS_GUARD=$1
simcam=$2
probe=$3
. "$(dirname "$0")/../lib.sh"
netns_require
netns_setup
log=$(mktemp)
password=$(netns_demo_password)
finish()
{
    local rc=$?
    netns_finishing
    set +e
    netns_stop_demo_fleet
    [ $rc -eq 0 ] || cat "$log"
    rm -f "$log"
    (exit $rc)
    netns_cleanup
}
trap finish EXIT
netns_start_demo_fleet "$simcam" "$log" admin "$password"
netns_tool_exec "$probe" "$QVX_DEMO_FLEET" admin "$password"
