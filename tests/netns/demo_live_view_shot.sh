#!/usr/bin/env bash
# demo_live_view_shot.sh BUILD-DIR OUT-FOLDER: the demo's cameras as ./run.sh --demo serves them (one
# RTSP test server per camera of demo_fleet.conf on port 554, in the camera namespace) and the live
# view of those on the tool side, saved as OUT-FOLDER/live-view-demo.png under xvfb-run. Needs root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: demo_live_view_shot.sh BUILD-DIR OUT-FOLDER}" && pwd)
out=$(cd "${2:?usage: demo_live_view_shot.sh BUILD-DIR OUT-FOLDER}" && pwd)
export QVX_NETNS_GUARD=$build/tests/netns/netns_guard
shot=$build/tests/device_tools/video/video_view_rtsp/quorvex_live_view_shot
. "$here/lib.sh"
netns_require
netns_setup
password=$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
log=$(mktemp)
stop_servers()
{
    local rc=$?
    netns_finishing
    set +e
    netns_stop_rtsp_servers
    rm -f "$log"
    (exit $rc)
    netns_cleanup
}
trap stop_servers EXIT
# The cameras the tool's subnet reaches, as the live view lists them.
hosts=()
for ip in $(netns_fleet_ips "$here/demo_fleet.conf"); do
    if [[ "$ip" == 10.77.0.* ]]; then
        hosts+=("$ip")
    fi
done
netns_start_rtsp_servers "$log" admin "$password" "${hosts[@]}"
netns_tool_exec env QVX_SHOT_HOSTS="$(IFS=,; echo "${hosts[*]}")" QVX_SHOT_PASSWORD="$password" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$shot" "$out"
