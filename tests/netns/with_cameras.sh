#!/usr/bin/env bash
# with_cameras.sh GUARD SIMCAM FLEET COMMAND [ARGS...]: the simulated cameras of FLEET (one per
# line, simcam key=value settings; "-" for none) in the camera namespace, then COMMAND in the tool
# namespace. Exits with COMMAND's status and shows the cameras' output.
set -euo pipefail
export QVX_NETNS_GUARD=$1
simcam=$2
fleet=$3
shift 3
. "$(dirname "$0")/lib.sh"
netns_require
netns_setup

out=$(mktemp)
if [ "$fleet" != - ] && ! netns_start_cameras "$simcam" "$fleet" "$out"; then
    rm -f "$out"
    exit 1
fi
status=0
netns_tool_exec "$@" || status=$?
if [ -s "$out" ]; then
    echo "--- cameras"
    cat "$out"
fi
rm -f "$out"
exit $status
