#!/usr/bin/env bash
# demo.sh APP [SIMCAM-OPTIONS...]: runs APP (the program) under the current display in a network
# namespace of its own, with the simulated cameras of demo_fleet.conf in a second namespace beside
# it; nothing either sends leaves the two. Needs root (asks through sudo); the program itself runs
# as the user who called sudo. Extra options go to simcam, e.g. --set password=secret.
# QVX_SIMCAM and QVX_NETNS_GUARD override where simcam and netns_guard are (default: the build
# folder that holds APP).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 APP [SIMCAM-OPTIONS...]" >&2; exit 2; }
app=$(realpath "$1")
shift
build=$(cd "$(dirname "$app")/.." && pwd)
simcam=${QVX_SIMCAM:-$build/tools/simcam/simcam}
export QVX_NETNS_GUARD=${QVX_NETNS_GUARD:-$build/tests/netns/netns_guard}

if [ "$(id -u)" -ne 0 ]; then
    exec sudo QVX_SIMCAM="$simcam" QVX_NETNS_GUARD="$QVX_NETNS_GUARD" \
        --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR,QT_QPA_PLATFORM "$0" "$app" "$@"
fi
for program in "$app" "$simcam" "$QVX_NETNS_GUARD"; do
    [ -x "$program" ] || { echo "demo: $program is missing; build first" >&2; exit 1; }
done

. "$here/lib.sh"
netns_require
netns_setup

log=$(mktemp /tmp/quorvex-demo-cameras.XXXXXX)
netns_start_cameras "$simcam" "$here/demo_fleet.conf" "$log" "$@"
grep '^simcam: camera' "$log" || true
echo "demo: camera log in $log; the program runs in namespace $QVX_NS_TOOL ($QVX_TOOL_IP)"

run_as=()
if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    run_as=(runuser -u "$SUDO_USER" --)
fi
netns_tool_exec "${run_as[@]}" "$app"
