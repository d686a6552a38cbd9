#!/usr/bin/env bash
# demo_stop_test.sh GUARD SIMCAM APP [caller]: demo.sh (./run.sh --demo) with the program offscreen,
# stopped once by SIGTERM to the script and once by a Ctrl-C (SIGINT to its process group) after the
# program has logged in: the script ends, the program by its own shut-down (status 0), and no
# process of the program, the cameras or the RTSP servers and neither namespace is left. What is
# saved in the folder the demo names stays; the links of its settings file and log, its private
# settings folder (with the camera log) and the Export tab's working folder go. The same when
# further signals (a second TERM; a HUP and an INT to the group, as from a terminal closed) come
# while the clean-up waits for the program's shut-down.
# Run by root; with "caller", as sudo runs it for a user in that user's checkout (SUDO_USER set, the
# scripts in a copy that is the user's), so that the program runs as that user: the checkout's
# owner, or nobody when that is root. Skipped (77) when that user cannot run APP (a build in a
# folder only root can enter).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export QVX_NETNS_GUARD=$1
export QVX_SIMCAM=$2
app=$3
mode=${4:-root}
. "$here/lib.sh"
netns_require
# Job control: the demo gets a process group of its own, as in a terminal, and does not start
# with SIGINT ignored.
set -m

# Above the demo's cap on the program's shut-down (40 s) and its clean-up.
hang_s=60
work=$(mktemp -d)
# Others may pass through to what is theirs inside.
chmod 711 "$work"
demo=$here/demo.sh
unset SUDO_USER
runner=root
if [ "$mode" = caller ]; then
    runner=$(stat -c %U "$here/../..")
    [ "$runner" != root ] || runner=nobody
    top=$(cd "$here/../.." && pwd)
    tree=$work/tree
    mkdir "$tree"
    (cd "$top" && cp -r --parents tests/netns tests/media/rtsp_test_server.py tools/sudo-caller.sh \
        tools/simcam/fixtures-ai "$tree")
    chown -R "$runner" "$tree"
    demo=$tree/tests/netns/demo.sh
    export SUDO_USER=$runner
    . "$tree/tools/sudo-caller.sh"
    caller_words
    "${AS_CALLER[@]}" test -x "$app" || netns_skip "$runner cannot run $app"
fi
# The folder where the user keeps the demo's folders.
install -d -o "$runner" "$work/user"
demo_pid=
finish()
{
    local rc=$?
    # A demo that hangs is ended here, so the run leaves nothing behind.
    if [ -n "$demo_pid" ]; then
        kill -KILL -- "-$demo_pid" 2>/dev/null
        wait "$demo_pid" 2>/dev/null
        netns_remove "$QVX_NS_TOOL"
        netns_remove "$QVX_NS_CAM"
    fi
    rm -rf "$work"
    exit $rc
}
trap finish EXIT

alive()
{
    [ -r "/proc/$1/stat" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# stopped PID: every thread of PID has stopped (a gone process counts as stopped).
stopped()
{
    local task state
    for task in /proc/$1/task/*/stat; do
        state=$(sed -E 's/.*\) (.).*/\1/' "$task" 2>/dev/null) || continue
        [ -z "$state" ] || [ "$state" = T ] || [ "$state" = Z ] || return 1
    done
}

# term_pending PID: PID holds a SIGTERM it has not taken yet (it is stopped).
term_pending()
{
    local mask
    mask=$(awk '/^ShdPnd:/ {print $2}' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}

# send SIGNAL-NAME HOW: HOW is "script" (the signal to the script's pid) or "group" (to its process
# group, as a terminal's Ctrl-C or hang-up).
send()
{
    if [ "$2" = group ]; then
        kill -"$1" -- "-$demo_pid"
    else
        kill -"$1" "$demo_pid"
    fi
}

# stop_demo SIGNAL-NAME HOW EXPECTED-STATUS [FURTHER-SIGNAL...]: one demo run, stopped by SIGNAL
# sent HOW. With further signals, the program is held (SIGSTOP) before SIGNAL, so that the clean-up
# waits for its shut-down; once the program holds the clean-up's SIGTERM, the further signals go
# the same way, then the program goes on.
rows=0
stop_demo()
{
    local label=$1 how=$2 expected=$3 camlog saved path pid left status elapsed_ms start held= again
    local further=("${@:4}") out
    rows=$((rows + 1))
    out=$work/demo-$rows.log
    [ ${#further[@]} -eq 0 ] || label="$label then ${further[*]}"
    QT_QPA_PLATFORM=offscreen QVX_DEMO_FOLDER="$work/user/folder-$rows" bash "$demo" "$app" --log-http \
        >"$out" 2>&1 &
    demo_pid=$!
    if ! netns_wait_for_line "$out" "demo: camera log in " 60; then
        netns_check "$label: demo started" yes no
        cat "$out"
        return
    fi
    camlog=$(sed -n 's/^demo: camera log in \([^;]*\);.*/\1/p' "$out")
    saved=$(sed -n 's/^demo: what you save goes to \(.*\) and stays there after the demo$/\1/p' "$out")
    if [ -n "$saved" ]; then
        echo "saved by the user" >"$saved/kept.txt"
        # What the Export tab leaves in its working folder: settings read from a camera.
        mkdir -p "$saved/Velmora/devConfigFile/000" && echo "[net]" >"$saved/Velmora/devConfigFile/000/net.ini"
        chown -R --reference="$saved" "$saved/kept.txt" "$saved/Velmora/devConfigFile"
    fi
    # Logged in: the keep-alive of a finished login reaches a camera.
    netns_wait_for_line "$camlog" "http /cgi/auth.cgi?set=keep_alive" 60
    local pids
    pids="$(ip netns pids "$QVX_NS_TOOL" 2>/dev/null) $(ip netns pids "$QVX_NS_CAM" 2>/dev/null)"
    netns_check "$label: the program runs in the tool namespace as $runner" "$runner" \
        "$(for pid in $(ip netns pids "$QVX_NS_TOOL" 2>/dev/null); do stat -c %U "/proc/$pid" 2>/dev/null; done | sort -u | xargs)"
    # The spare address "Config IP" offers looks free to the program's ping; a camera answers.
    netns_check "$label: pings to 10.77.0.8 and 10.77.0.2" "no yes" \
        "$(for ip in 10.77.0.8 10.77.0.2; do
               ip netns exec "$QVX_NS_TOOL" ping -c1 -W1 "$ip" >/dev/null 2>&1 && echo yes || echo no
           done | xargs)"

    if [ ${#further[@]} -gt 0 ]; then
        held=$(ip netns pids "$QVX_NS_TOOL" 2>/dev/null | xargs)
        kill -STOP $held
        # A SIGTERM queued before the stop has taken effect would be taken first (the lower number).
        for _ in $(seq 1 100); do
            left=
            for pid in $held; do stopped "$pid" || left=$pid; done
            [ -n "$left" ] || break
            sleep 0.1
        done
        netns_check "$label: the program has stopped before the signal" "" "$left"
    fi
    start=$(date +%s%N)
    send "$1" "$how"
    if [ -n "$held" ]; then
        for _ in $(seq 1 100); do
            for pid in $held; do term_pending "$pid" && break 2; done
            sleep 0.1
        done
        netns_check "$label: the clean-up has sent the program its SIGTERM" yes \
            "$(for pid in $held; do term_pending "$pid" && echo yes; done | head -n1)"
        for again in "${further[@]}"; do
            send "$again" "$how"
            sleep 0.2
        done
        netns_check "$label: the clean-up goes on" yes "$(alive "$demo_pid" && echo yes || echo no)"
        kill -CONT $held
    fi
    for _ in $(seq 1 $((hang_s * 10))); do
        alive "$demo_pid" || break
        sleep 0.1
    done
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    if alive "$demo_pid"; then
        netns_check "$label: the demo ends" ended "running after ${hang_s}s"
        cat "$out"
        return
    fi
    wait "$demo_pid"
    status=$?
    demo_pid=
    echo "info: $label ($how): the demo ended after ${elapsed_ms} ms"
    netns_check "$label: the demo's status" "$expected" "$status"
    netns_check "$label: the program ended by its own shut-down" 1 \
        "$(grep -c '^demo: the program ended with status 0$' "$out")"
    left=
    for pid in $pids; do
        alive "$pid" || continue
        # A process that has ended but is not reaped yet (or gone meanwhile) runs no more.
        state=$(sed -E 's/.*\) (.).*/\1/' "/proc/$pid/stat" 2>/dev/null)
        [ -z "$state" ] || [ "$state" = Z ] && continue
        left="$left $pid($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-60))"
    done
    netns_check "$label: no process left" "" "$left"
    netns_check "$label: both namespaces removed" no \
        "$(netns_exists "$QVX_NS_TOOL" || netns_exists "$QVX_NS_CAM" && echo yes || echo no)"
    netns_check "$label: the demo named its folder at the end" 1 \
        "$(grep -cxF "demo: what you saved is in $saved" "$out")"
    netns_check "$label: a file saved in the demo's folder stays" "saved by the user" \
        "$(cat "$saved/kept.txt" 2>/dev/null)"
    left=none
    for path in "$saved/Velmora/config.ini" "$saved/Velmora/log" "$(dirname "$camlog")" \
        "$saved/Velmora/devConfigFile"; do
        [ ! -e "$path" ] && [ ! -L "$path" ] || left=$path
    done
    netns_check "$label: the settings links, the private settings folder and the Export tab's working folder go" \
        none "$left"
    [ $QVX_CHECK_FAILURES -eq 0 ] || cat "$out"
    rm -f "$camlog"
}

stop_demo TERM script 143
stop_demo INT group 130
stop_demo TERM script 143 TERM
stop_demo INT group 130 HUP INT
exit $((QVX_CHECK_FAILURES > 0))
