#!/usr/bin/env bash
# with_cameras.sh GUARD SIMCAM FLEET COMMAND [ARGS...]: the simulated cameras of FLEET (one per
# line, simcam key=value settings; "-" for none) in the camera namespace, then COMMAND in the tool
# namespace. Exits with COMMAND's status and shows the cameras' output; fails too when the cameras
# do not end cleanly on TERM (a crash, a sanitizer report). COMMAND finds the cameras' output, one
# line per command by MAC carried out ("simcam: camera MAC: command N: NOTE | mode=M received=TIME
# header=HEX xml=XML"), in the file that
# QVX_CAMERAS_LOG names.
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
    rm -f "$out" "$out.2"
    exit 1
fi
status=0
QVX_CAMERAS_LOG=$out netns_tool_exec "$@" || status=$?
if [ "$fleet" != - ]; then
    for pid in "${QVX_CAMERAS_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        cameras=0
        wait "$pid" || cameras=$?
        if [ $cameras -ne 0 ]; then
            echo "FAILED: the cameras ended with status $cameras" >&2
            [ $status -eq 0 ] && status=1
        fi
    done
fi
for log in "$out" "$out.2"; do
    if [ -s "$log" ]; then
        echo "--- cameras"
        cat "$log"
    fi
done
rm -f "$out" "$out.2"
exit $status
