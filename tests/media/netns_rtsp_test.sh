#!/usr/bin/env bash
# netns_rtsp_test.sh GUARD: the RTSP test peer in the camera namespace (how the demo runs one per
# simulated camera), reached from the tool namespace; and its refusals outside such a namespace.
set -uo pipefail
export QVX_NETNS_GUARD=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../netns/lib.sh"
netns_require

server=(/usr/bin/python3 "$here/rtsp_test_server.py")

if ip -o link show 2>/dev/null | awk -F': ' '{print $2}' | grep -qv '^lo$'; then
    "${server[@]}" 10.77.0.2 0 admin secret --netns >/dev/null 2>&1
    netns_check "--netns refused where other interfaces are" 3 $?
fi

netns_setup
"${server[@]}" 10.77.0.2 0 admin secret >/dev/null 2>&1
netns_check "a namespace address needs --netns" 3 $?

password=$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
log=$(mktemp)
ip netns exec "$QVX_NS_CAM" "$QVX_NETNS_GUARD" -- "${server[@]}" 10.77.0.2 0 admin "$password" --netns >"$log" 2>&1 &
server_pid=$!
if netns_wait_for_line "$log" "ready 10.77.0.2" 30; then
    port=$(awk '/^ready/ {print $3}' "$log")
    codecs=$(netns_tool_exec timeout 30 ffprobe -v error -rtsp_transport tcp -probesize 50000 -analyzeduration 100000 \
        -show_entries stream=codec_name -of csv=p=0 "rtsp://admin:$password@10.77.0.2:$port/media/live/1/1" | tr '\n' ' ')
    netns_check "the tool namespace opens the camera's stream" "h264 pcm_alaw " "$codecs"
else
    cat "$log"
    QVX_CHECK_FAILURES=$((QVX_CHECK_FAILURES + 1))
fi
kill -TERM "$server_pid" 2>/dev/null
wait "$server_pid" 2>/dev/null
netns_check "the server ends on SIGTERM" 1 "$(kill -0 "$server_pid" 2>/dev/null && echo 0 || echo 1)"
rm -f "$log"
[ "$QVX_CHECK_FAILURES" -eq 0 ]
