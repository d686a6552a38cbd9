#!/usr/bin/env bash
# discovery_probe.sh GUARD SIMCAM PROBE FLEET: the fleet's cameras in the camera namespace, the
# probe in the tool namespace.
set -euo pipefail
export QVX_NETNS_GUARD=$1
simcam=$2
probe=$3
fleet=$4
. "$(dirname "$0")/../lib.sh"
netns_require
netns_setup

cameras=()
while read -r line; do
    [[ -z "${line// /}" || "$line" == \#* ]] && continue
    cameras+=(--camera "$(echo $line | tr ' ' ',')")
done <"$fleet"

out=$(mktemp)
netns_cam_exec "$simcam" --discovery "${cameras[@]}" >"$out" 2>&1 &
if ! netns_wait_for_line "$out" "simcam: ready" 10; then
    cat "$out" >&2
    exit 1
fi
status=0
netns_tool_exec "$probe" "$fleet" || status=$?
echo "--- cameras"
cat "$out"
rm -f "$out"
exit $status
