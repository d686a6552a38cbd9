#!/usr/bin/env bash
# harness_test.sh GUARD: what the guard accepts and refuses, and that lib.sh removes its
# namespaces however a run ends.
set -uo pipefail
export QVX_NETNS_GUARD=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
netns_require


# Guard verdicts. Here (the namespace the test was started in) it refuses when an interface other
# than loopback is present, and always in the machine's own namespace.
foreign=$(ip -o link show 2>/dev/null | awk -F': ' '{print $2}' | grep -v '^lo$' | head -1)
own=$(stat -Lc %i /proc/self/ns/net 2>/dev/null)
if [ -n "$foreign" ] || { [ -n "$own" ] && [ "$own" = "$(stat -Lc %i /proc/1/ns/net 2>/dev/null)" ]; }; then
    "$QVX_NETNS_GUARD" -- true 2>/dev/null
    netns_check "guard refuses the namespace the test started in" 3 $?
fi
netns_setup
guard_in()
{
    ip netns exec "$1" "$QVX_NETNS_GUARD" -- sh -c 'exit 5' 2>/dev/null
    echo $?
}
netns_check "guard runs the command in the tool namespace" 5 "$(guard_in "$QVX_NS_TOOL")"
netns_check "guard runs the command in the camera namespace" 5 "$(guard_in "$QVX_NS_CAM")"
while read -r name kind; do
    ip -n "$QVX_NS_CAM" link add "$name" type $kind
    netns_check "guard refuses beside $name ($kind)" 3 "$(guard_in "$QVX_NS_CAM")"
    ip -n "$QVX_NS_CAM" link del "$name"
done <<'ROWS'
eth5 bridge
qvxbr0 bridge
eth6 veth peer name eth7
ROWS

# A fleet beyond one /24: every address on the camera veth, the farthest reachable from the tool side.
fleet=$(mktemp)
netns_fleet_file 300 "$fleet"
while read -r line; do netns_add_camera_ip "${line#ip=}"; done <"$fleet" >"$fleet.batch"
ip -n "$QVX_NS_CAM" -batch "$fleet.batch"
netns_check "fleet: 300 lines" 300 "$(wc -l <"$fleet")"
netns_check "fleet: addresses on the camera veth" $((300 + ${#QVX_CAM_IPS[@]})) \
    "$(ip -n "$QVX_NS_CAM" -4 -o addr show dev "$QVX_CAM_IF" | wc -l)"
netns_check "fleet: last camera routed through the tool veth" "$QVX_TOOL_IF" \
    "$(ip -n "$QVX_NS_TOOL" -o route get "$(tail -1 "$fleet" | sed 's/^ip=//')" | sed -n 's/.* dev \([^ ]*\).*/\1/p')"
rm -f "$fleet" "$fleet.batch"

# Clean-up, however the run ends.
names_of()
{
    ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^qvx_(tool|cam|cam2)_$1\$" | wc -l
}
inner()
{
    # inner TAG BODY: BODY runs after netns_setup in a shell of its own; TAG "" = that shell's pid.
    exec env QVX_NETNS_TAG="$1" bash -c ". '$here/lib.sh'; netns_setup; $2" >/dev/null 2>&1
}
alive()
{
    local pid
    for pid in $1; do
        [ -r "/proc/$pid/stat" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] && echo yes && return
    done
    echo no
}
# Waits are bounded by the clock, not by a count of polls, and sized for a busy machine, where a
# killed process can take a while to be reaped and a namespace's setup waits on the kernel.
alive_after_30s()
{
    local end=$((SECONDS + 30))
    while [ $SECONDS -lt $end ]; do
        [ "$(alive "$1")" = no ] && echo no && return
        sleep 0.1
    done
    alive "$1"
}
wait_for_camera_process()
{
    local end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        [ "$(names_of "$1")" = 2 ] && [ -n "$(ip netns pids "qvx_cam_$1" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}
sleeper='ip netns exec $QVX_NS_CAM sleep 300 & wait'

while read -r name expected body; do
    tag="${QVX_NETNS_TAG}_$name"
    (inner "$tag" "$body")
    netns_check "$name: exit status kept" "$expected" $?
    netns_check "$name: namespaces removed" 0 "$(names_of "$tag")"
done <<'ROWS'
success 0 true
failure 3 exit 3
errexit 1 set -e; false; true
ROWS

# The second segment: both namespaces pass the guard, the second card holds two addresses, and it
# goes with the others.
tag="${QVX_NETNS_TAG}_seg2"
(QVX_NETNS_SEGMENTS=2 inner "$tag" 'ip netns exec "$QVX_NS_TOOL" "$QVX_NETNS_GUARD" -- true || exit 9
    ip netns exec "$QVX_NS_CAM2" "$QVX_NETNS_GUARD" -- true || exit 10
    [ "$(ip -n "$QVX_NS_TOOL" -4 -o addr show dev "$QVX_TOOL2_IF" | wc -l)" = 2 ] || exit 11')
netns_check "second segment: guard accepts the namespaces, two addresses on the second card" 0 $?
netns_check "second segment: namespaces removed" 0 "$(names_of "$tag")"

# Signals 1 s apart. A camera process that ignores TERM holds the clean-up for 3 s, until it is
# killed; signals that come meanwhile do not cut the clean-up short.
stubborn='ip netns exec $QVX_NS_CAM sh -c "trap \"\" TERM; exec sleep 300" & wait'
while IFS='|' read -r name signals body; do
    tag="${QVX_NETNS_TAG}_$name"
    (inner "$tag" "${!body}") &
    runner=$!
    if wait_for_camera_process "$tag"; then
        camera=$(ip netns pids "qvx_cam_$tag")
        for signal in $signals; do
            kill -"$signal" $runner
            sleep 1
        done
        wait $runner
        netns_check "$signals: namespaces removed" 0 "$(names_of "$tag")"
        netns_check "$signals: camera process ended" no "$(alive_after_30s "$camera")"
    else
        netns_check "$signals: namespaces made" yes no
        kill $runner
    fi
done <<'ROWS'
term|TERM|sleeper
term2|TERM TERM|stubborn
hup|HUP HUP TERM|stubborn
ROWS

# A run killed outright leaves its namespaces; the next setup removes them (its owner is gone).
(inner "" "$sleeper") &
runner=$!
if wait_for_camera_process "$runner"; then
    camera=$(ip netns pids "qvx_cam_$runner")
    kill -KILL $runner
    wait $runner 2>/dev/null
    netns_check "KILL: namespaces left" 2 "$(names_of "$runner")"
    (inner "${QVX_NETNS_TAG}_next" true)
    netns_check "KILL: next setup removed them" 0 "$(names_of "$runner")"
    netns_check "KILL: camera process ended" no "$(alive_after_30s "$camera")"
else
    netns_check "KILL: namespaces made" yes no
    kill $runner
fi

# Stopping processes: TERM first, KILL past the deadline, and the status tells which it took. Each
# is stopped once it runs sleep: a signal that comes between the fork and the exec may be lost. The
# deadline of the one that takes TERM is sized for a busy machine, where a process dies slowly.
running_sleep()
{
    local _
    for _ in $(seq 1 100); do
        [ "$(cat "/proc/$1/comm" 2>/dev/null)" = sleep ] && return 0
        sleep 0.1
    done
    return 1
}
sleep 30 &
plain=$!
sh -c "trap '' TERM; exec sleep 30" &
stubborn=$!
running_sleep "$plain" && running_sleep "$stubborn"
netns_check "stop: both processes started" 0 $?
netns_stop_pids 10 "$plain"
netns_check "stop: a process that takes TERM, status" 0 $?
netns_stop_pids 1 "$plain" "$stubborn"
netns_check "stop: one that ignores TERM, status" 1 $?
wait "$stubborn" 2>/dev/null
netns_check "stop: it was killed" 137 $?

[ $QVX_CHECK_FAILURES -eq 0 ]
