# Network namespaces for everything that sends discovery or broadcast datagrams.
# Source it, call netns_require and netns_setup; both namespaces are removed when the shell exits,
# whatever the exit status, and on INT, TERM and HUP. A script's own EXIT trap calls
# netns_finishing first and netns_cleanup last.
#
#   tool namespace   $QVX_NS_TOOL, veth $QVX_TOOL_IF with 10.77.0.1/24
#   camera namespace $QVX_NS_CAM,  veth $QVX_CAM_IF with 10.77.0.2 ... 10.77.0.9/24
#
# With QVX_NETNS_SEGMENTS=2 a second camera segment stands behind a second tool-side card:
#   tool namespace   veth $QVX_TOOL2_IF with 10.78.0.1/24 and 10.78.0.11/24
#   camera namespace $QVX_NS_CAM2, veth $QVX_CAM2_IF with 10.78.0.2 ... 10.78.0.9/24
# A namespace of its own, so that its cameras hear only the discovery sent on that card.
#
# Names carry QVX_NETNS_TAG (default: this shell's pid), so parallel runs never collide, and
# namespaces left by a run that was killed are removed by the next setup.
# QVX_NETNS_GUARD names the netns_guard program; netns_tool_exec and netns_cam_exec run every
# command through it.

QVX_NETNS_TAG=${QVX_NETNS_TAG:-$$}
QVX_NS_TOOL=qvx_tool_$QVX_NETNS_TAG
QVX_NS_CAM=qvx_cam_$QVX_NETNS_TAG
QVX_TOOL_IF=qvxt0
QVX_CAM_IF=qvxc0
QVX_TOOL_IP=10.77.0.1
QVX_CAM_IPS=(10.77.0.2 10.77.0.3 10.77.0.4 10.77.0.5 10.77.0.6 10.77.0.7 10.77.0.8 10.77.0.9)
QVX_NETNS_SEGMENTS=${QVX_NETNS_SEGMENTS:-1}
QVX_NS_CAM2=qvx_cam2_$QVX_NETNS_TAG
QVX_TOOL2_IF=qvxt1
QVX_CAM2_IF=qvxc1
QVX_TOOL2_IPS=(10.78.0.1 10.78.0.11)
QVX_CAM2_IPS=(10.78.0.2 10.78.0.3 10.78.0.4 10.78.0.5 10.78.0.6 10.78.0.7 10.78.0.8 10.78.0.9)

# netns_check NAME EXPECTED ACTUAL: prints the verdict of one check of a test script; failures
# are counted in QVX_CHECK_FAILURES.
QVX_CHECK_FAILURES=0
netns_check()
{
    if [ "$2" = "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: expected $2, got $3"
        QVX_CHECK_FAILURES=$((QVX_CHECK_FAILURES + 1))
    fi
}

netns_skip()
{
    echo "skipped: $*" >&2
    exit 77
}

# Exits with 77 (skipped) when namespaces cannot be made here.
netns_require()
{
    [ "$(id -u)" -eq 0 ] || netns_skip "network namespaces need root"
    command -v ip >/dev/null 2>&1 || netns_skip "the ip command (iproute2) is missing"
    if [ -n "${QVX_NETNS_GUARD:-}" ] && [ ! -x "$QVX_NETNS_GUARD" ]; then
        echo "netns: guard program $QVX_NETNS_GUARD is missing" >&2
        exit 2
    fi
}

netns_exists()
{
    ip netns list 2>/dev/null | awk '{print $1}' | grep -qx "$1"
}

# Ends the processes inside one namespace (all of them were started there by a harness run) and
# deletes it; its veth goes with it.
netns_remove()
{
    local ns=$1 pids i
    netns_exists "$ns" || return 0
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    if [ -n "$pids" ]; then
        kill $pids 2>/dev/null || true
        for i in $(seq 1 30); do
            pids=$(ip netns pids "$ns" 2>/dev/null || true)
            [ -z "$pids" ] && break
            sleep 0.1
        done
        [ -n "$pids" ] && kill -9 $pids 2>/dev/null || true
    fi
    ip netns del "$ns" 2>/dev/null || true
}

# Namespaces of earlier runs whose shell is gone (killed before its trap could run).
netns_remove_stale()
{
    local ns owner
    for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep -E '^qvx_(tool|cam|cam2)_[0-9]+' || true); do
        owner=${ns#qvx_*_}
        owner=${owner%%[!0-9]*}
        [ -n "$owner" ] && [ ! -d "/proc/$owner" ] && netns_remove "$ns"
    done
    return 0
}

# netns_finishing: from here on this shell and what it starts ignore INT, TERM and HUP, so that a
# clean-up under way runs to its end whatever else a terminal or a session sends.
netns_finishing()
{
    trap '' INT TERM HUP
}

netns_cleanup()
{
    local rc=$?
    netns_finishing
    trap - EXIT
    netns_remove "$QVX_NS_CAM2"
    netns_remove "$QVX_NS_CAM"
    netns_remove "$QVX_NS_TOOL"
    exit $rc
}

netns_setup()
{
    local ns dev ip
    netns_remove_stale
    trap netns_cleanup EXIT
    trap 'netns_finishing; exit 130' INT
    trap 'netns_finishing; exit 143' TERM
    trap 'netns_finishing; exit 129' HUP
    ip netns add "$QVX_NS_TOOL" || netns_skip "cannot create network namespaces here"
    ip netns add "$QVX_NS_CAM" || netns_skip "cannot create network namespaces here"
    # The pair is made inside the tool namespace, so it never appears in the machine's own.
    ip -n "$QVX_NS_TOOL" link add "$QVX_TOOL_IF" type veth peer name "$QVX_CAM_IF" netns "$QVX_NS_CAM"
    ip -n "$QVX_NS_TOOL" addr add "$QVX_TOOL_IP/24" broadcast 10.77.0.255 dev "$QVX_TOOL_IF"
    for ip in "${QVX_CAM_IPS[@]}"; do
        ip -n "$QVX_NS_CAM" addr add "$ip/24" broadcast 10.77.0.255 dev "$QVX_CAM_IF"
    done
    for ns in "$QVX_NS_TOOL:$QVX_TOOL_IF" "$QVX_NS_CAM:$QVX_CAM_IF"; do
        dev=${ns#*:}
        ns=${ns%%:*}
        ip -n "$ns" link set lo up
        ip -n "$ns" link set "$dev" up
        # Limited broadcast and multicast leave through the veth; there is nothing beyond it.
        ip -n "$ns" route add 255.255.255.255/32 dev "$dev"
        ip -n "$ns" route add 224.0.0.0/4 dev "$dev"
    done
    [ "$QVX_NETNS_SEGMENTS" -ge 2 ] && netns_setup_second_segment
    return 0
}

# The second card of the tool namespace and the camera segment behind it.
netns_setup_second_segment()
{
    local ip
    ip netns add "$QVX_NS_CAM2" || netns_skip "cannot create network namespaces here"
    ip -n "$QVX_NS_TOOL" link add "$QVX_TOOL2_IF" type veth peer name "$QVX_CAM2_IF" netns "$QVX_NS_CAM2"
    for ip in "${QVX_TOOL2_IPS[@]}"; do
        ip -n "$QVX_NS_TOOL" addr add "$ip/24" broadcast 10.78.0.255 dev "$QVX_TOOL2_IF"
    done
    for ip in "${QVX_CAM2_IPS[@]}"; do
        ip -n "$QVX_NS_CAM2" addr add "$ip/24" broadcast 10.78.0.255 dev "$QVX_CAM2_IF"
    done
    ip -n "$QVX_NS_TOOL" link set "$QVX_TOOL2_IF" up
    ip -n "$QVX_NS_CAM2" link set lo up
    ip -n "$QVX_NS_CAM2" link set "$QVX_CAM2_IF" up
    ip -n "$QVX_NS_CAM2" route add 255.255.255.255/32 dev "$QVX_CAM2_IF"
    ip -n "$QVX_NS_CAM2" route add 224.0.0.0/4 dev "$QVX_CAM2_IF"
}

# netns_tool_exec CMD...: runs CMD in the tool namespace once the guard has accepted it.
netns_tool_exec()
{
    ip netns exec "$QVX_NS_TOOL" "$QVX_NETNS_GUARD" -- "$@"
}

# netns_cam_exec CMD...: the same in the camera namespace.
netns_cam_exec()
{
    ip netns exec "$QVX_NS_CAM" "$QVX_NETNS_GUARD" -- "$@"
}

# netns_wait_for_line FILE TEXT [SECONDS]: waits until FILE holds a line with TEXT.
netns_wait_for_line()
{
    local file=$1 text=$2 seconds=${3:-10} i
    for i in $(seq 1 $((seconds * 10))); do
        grep -qF -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "netns: no \"$text\" in $file after ${seconds}s" >&2
    return 1
}

# netns_fleet_file N FILE [SETTINGS]: writes a fleet of N cameras (at most 1000) to FILE, one line
# "ip=ADDRESS[,SETTINGS]" each, from 10.77.0.10 on; host bytes 0 and 255 are skipped, so addresses
# beyond 10.77.0.254 go on in 10.77.1.1 and the next.
netns_fleet_file()
{
    local n=$1 file=$2 settings=${3:+,$3} i=0 host=10
    [ "$n" -ge 1 ] && [ "$n" -le 1000 ] || { echo "netns: fleet of 1 to 1000 cameras" >&2; return 2; }
    : >"$file"
    while [ "$i" -lt "$n" ]; do
        if [ $((host % 256)) -ne 0 ] && [ $((host % 256)) -ne 255 ]; then
            echo "ip=10.77.$((host / 256)).$((host % 256))$settings" >>"$file"
            i=$((i + 1))
        fi
        host=$((host + 1))
    done
}

# netns_add_camera_ip ADDRESS: the ip batch line that puts ADDRESS on the camera veth; addresses
# outside 10.77.0.0/24 get a /16 there, and the tool namespace a route to them.
netns_add_camera_ip()
{
    case "$1" in
        10.77.0.*) echo "addr add $1/24 dev $QVX_CAM_IF" ;;
        10.77.*)
            echo "addr add $1/16 dev $QVX_CAM_IF noprefixroute"
            if [ -z "${QVX_FLEET_ROUTE:-}" ]; then
                ip -n "$QVX_NS_TOOL" route add 10.77.0.0/16 dev "$QVX_TOOL_IF" >&2
                ip -n "$QVX_NS_CAM" route add 10.77.0.0/16 dev "$QVX_CAM_IF" >&2
                QVX_FLEET_ROUTE=1
            fi
            ;;
        *) echo "addr add $1/24 dev $QVX_CAM_IF" ;;
    esac
}

# netns_camera_ip LINE: the camera's own address in a fleet line: the value of its ip= setting, not
# that of a setting whose name ends in -ip (disc-nic1-ip=...).
netns_camera_ip()
{
    echo "$1" | sed -nE 's/(^|.*[ ,])ip=([0-9.]+).*/\2/p'
}

# netns_start_cameras SIMCAM FLEET LOG [SIMCAM-OPTIONS...]: runs simcam with discovery in the camera
# namespace, one camera per line of FLEET (key=value settings), output in LOG, and waits until it
# is ready; QVX_CAMERAS_PID is its pid. A camera address outside 10.77.0.2-.9 is added to the
# camera veth first (netns_fleet_file writes a fleet of any size up to 1000). With a second segment, the cameras in 10.78.0.0/24 run in its namespace, in a
# simcam of their own whose output goes to LOG.2; QVX_CAMERAS_PIDS holds every simcam's pid.
netns_start_cameras()
{
    local simcam=$1 fleet=$2 log=$3 line ip
    shift 3
    local cameras=() cameras2=() batch
    batch=$(mktemp)
    QVX_CAMERAS_PIDS=()
    while read -r line; do
        [[ -z "${line// /}" || "$line" == \#* ]] && continue
        ip=$(netns_camera_ip "$line")
        if [ "$QVX_NETNS_SEGMENTS" -ge 2 ] && [[ "$ip" == 10.78.0.* ]]; then
            cameras2+=(--camera "$(echo $line | tr ' ' ',')")
            case " ${QVX_CAM2_IPS[*]} " in
                *" $ip "*) ;;
                *) ip -n "$QVX_NS_CAM2" addr add "$ip/24" dev "$QVX_CAM2_IF" ;;
            esac
            continue
        fi
        cameras+=(--camera "$(echo $line | tr ' ' ',')")
        case " ${QVX_CAM_IPS[*]} " in
            *" $ip "*) ;;
            *) [ -n "$ip" ] && netns_add_camera_ip "$ip" >>"$batch" ;;
        esac
    done <"$fleet"
    # One ip call for the whole fleet.
    [ -s "$batch" ] && ip -n "$QVX_NS_CAM" -batch "$batch"
    rm -f "$batch"
    # A simple command, so that the pid is simcam's own (ip, the guard and setsid exec it). In a
    # session of its own, so that a Ctrl-C in the terminal does not stop the cameras: they go after
    # the program, whose change in flight they answer. Appending, so that what others add to LOG
    # (the demo's RTSP servers) is not overwritten.
    : >"$log"
    ip netns exec "$QVX_NS_CAM" "$QVX_NETNS_GUARD" -- setsid "$simcam" --discovery "${cameras[@]}" "$@" \
        >>"$log" 2>&1 &
    QVX_CAMERAS_PID=$!
    QVX_CAMERAS_PIDS+=($!)
    if [ ${#cameras2[@]} -gt 0 ]; then
        ip netns exec "$QVX_NS_CAM2" "$QVX_NETNS_GUARD" -- setsid "$simcam" --discovery "${cameras2[@]}" "$@" \
            >"$log.2" 2>&1 &
        QVX_CAMERAS_PIDS+=($!)
        if ! netns_wait_for_line "$log.2" "simcam: ready" 10; then
            cat "$log.2" >&2
            return 1
        fi
    fi
    if ! netns_wait_for_line "$log" "simcam: ready" 10; then
        cat "$log" >&2
        return 1
    fi
}

# netns_fleet_ips FLEET: the addresses of FLEET's cameras, one a line.
netns_fleet_ips()
{
    local line
    while read -r line; do
        [[ -z "${line// /}" || "$line" == \#* ]] && continue
        netns_camera_ip "$line"
    done <"$1"
}

# netns_start_app APP PUBLIC LOG [NAME=VALUE...]: the program, offscreen in the tool namespace with
# its per-user folder below PUBLIC and the given environment, its output in LOG. No session bus: it
# keeps its password for the session and never reaches a real store. QVX_APP_PID is its pid.
netns_start_app()
{
    local app=$1 public=$2 log=$3
    shift 3
    ip netns exec "$QVX_NS_TOOL" "$QVX_NETNS_GUARD" -- env QT_QPA_PLATFORM=offscreen PUBLIC="$public" \
        DBUS_SESSION_BUS_ADDRESS=disabled: "$@" "$app" >"$log" 2>&1 &
    QVX_APP_PID=$!
}

# netns_wait_app_end SECONDS: waits up to SECONDS for the program of netns_start_app to end on its
# own; fails, leaving it running, when it has not.
netns_wait_app_end()
{
    local _
    for _ in $(seq 1 $(($1 * 10))); do
        kill -0 "$QVX_APP_PID" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$QVX_APP_PID" 2>/dev/null
}

# netns_app_work: the namespaces made, `work` a new folder and `app_log` the program's log in it,
# both removed on exit by netns_app_exit_trap.
netns_app_work()
{
    netns_require
    netns_setup
    work=$(mktemp -d)
    app_log=$work/app.log
    netns_app_exit_trap "$work" "$app_log"
}

# netns_app_exit_trap WORK LOG: on exit, the program of netns_start_app and the processes listed in
# QVX_APP_ALSO are killed if they still run, LOG shown when the script failed, the folder WORK and
# the namespaces removed.
QVX_APP_ALSO=()
netns_app_exit_trap()
{
    QVX_APP_WORK=$1
    QVX_APP_LOG=$2
    trap netns_app_finish EXIT
}
netns_app_finish()
{
    local rc=$?
    netns_finishing
    set +e
    [ -n "${QVX_APP_PID:-}" ] && kill -KILL "$QVX_APP_PID" 2>/dev/null
    [ ${#QVX_APP_ALSO[@]} -eq 0 ] || kill -KILL "${QVX_APP_ALSO[@]}" 2>/dev/null
    [ $rc -ne 0 ] && { echo "--- program"; cat "$QVX_APP_LOG"; }
    rm -rf "$QVX_APP_WORK"
    (exit $rc)
    netns_cleanup
}

# netns_pid_running PID: the process runs and is not yet a zombie.
netns_pid_running()
{
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# netns_start_rtsp_servers LOG USER PASSWORD ADDRESS...: one RTSP test server per address, in the
# camera namespace on port 554 with that account, output in LOG; waits until each is ready and fails
# when one is not. QVX_RTSP_PIDS holds their pids; netns_stop_rtsp_servers ends them. With
# QVX_RTSP_ACCOUNTS set to a folder, each server takes its accounts from the file named after its
# address there instead (the login digests a simulated camera keeps with account-digests=).
QVX_RTSP_PIDS=()
netns_start_rtsp_servers()
{
    local log=$1 user=$2 password=$3 server ip status=0 accounts
    shift 3
    server=$(cd "$(dirname "${BASH_SOURCE[0]}")/../media" && pwd)/rtsp_test_server.py
    for ip in "$@"; do
        accounts=()
        [ -z "${QVX_RTSP_ACCOUNTS:-}" ] || accounts=(--accounts "$QVX_RTSP_ACCOUNTS/$ip")
        netns_cam_exec /usr/bin/python3 "$server" "$ip" 554 "$user" "$password" --netns "${accounts[@]}" \
            </dev/null >>"$log" 2>&1 &
        QVX_RTSP_PIDS+=($!)
    done
    for ip in "$@"; do
        netns_wait_for_line "$log" "ready $ip 554" 30 || status=1
    done
    return $status
}

netns_stop_rtsp_servers()
{
    # Polled, not waited for: a stop never hangs on a server; the namespace's removal takes the rest.
    netns_stop_pids 3 "${QVX_RTSP_PIDS[@]}" || true
    QVX_RTSP_PIDS=()
    return 0
}

# netns_stop_pids SECONDS PID...: each process asked to end by TERM; one still running SECONDS
# later is killed, and the status is then 1. The deadline is on the clock: on a busy machine the
# rounds of a wait take longer than they say.
netns_stop_pids()
{
    local seconds=$1 pid left deadline killed=0
    shift
    for pid in "$@"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        left=0
        for pid in "$@"; do
            netns_pid_running "$pid" && left=1
        done
        [ $left -eq 0 ] && break
        sleep 0.1
    done
    for pid in "$@"; do
        if netns_pid_running "$pid"; then
            kill -KILL "$pid" 2>/dev/null || true
            killed=1
        fi
    done
    return $killed
}

# netns_demo_password: a password made for one run that the program's password rule takes (9 to 16
# characters with a letter, a digit and one of its special characters) and that goes unquoted into
# a simcam --set list and an INI line: a letter, nine letters or digits, a digit and one of ".", "@"
# and "%", without the look-alikes 0, O, 1, I and l.
netns_demo_password()
{
    local letters=ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz digits=23456789 set byte i=0 password=
    for byte in $(od -An -N12 -tu1 /dev/urandom); do
        case $i in
            0) set=$letters ;;
            10) set=$digits ;;
            11) set=.@% ;;
            *) set=$letters$digits ;;
        esac
        password+=${set:$((byte % ${#set})):1}
        i=$((i + 1))
    done
    echo "$password"
}

# netns_refuse_pings ADDRESS: pings from the tool namespace to ADDRESS go unanswered, as at an
# address that nothing holds; netns_allow_pings ADDRESS undoes it.
netns_refuse_pings()
{
    ip -n "$QVX_NS_TOOL" rule add to "$1" ipproto icmp prohibit 2>/dev/null || true
}

netns_allow_pings()
{
    while ip -n "$QVX_NS_TOOL" rule del to "$1" ipproto icmp prohibit 2>/dev/null; do :; done
}

# netns_follow_moves LOG: while it runs, pings follow the cameras that simcam reports moved in LOG
# ("moved from OLD to NEW"): the address a camera left goes unanswered, the one it took answers.
# Run in the background; it ends when killed or, should that never come, with this shell.
netns_follow_moves()
{
    local line
    while read -r line; do
        [[ "$line" =~ moved\ from\ ([0-9.]+)\ to\ ([0-9.]+)$ ]] || continue
        netns_refuse_pings "${BASH_REMATCH[1]}"
        netns_allow_pings "${BASH_REMATCH[2]}"
    done < <(exec tail -n +1 -s 0.2 -F --pid=$$ "$1" 2>/dev/null)
}

# netns_start_demo_fleet SIMCAM LOG USER PASSWORD [SIMCAM-OPTIONS...]: the cameras of
# demo_fleet.conf (./run.sh --demo) with that account, and their RTSP servers; output in LOG; fails
# when the cameras do not start. The fleet as started, its fixture folders filled in, is the file
# that QVX_DEMO_FLEET names (removed by netns_stop_demo_fleet). The cameras take the program's
# field key (demo_field_key beside QVX_NETNS_GUARD), so that account changes take effect, and
# each RTSP server takes its camera's accounts as they change. Pings reach only the addresses that
# a camera holds: a spare address of the camera veth, and one that a camera has left, stay unanswered.
netns_start_demo_fleet()
{
    local simcam=$1 log=$2 user=$3 password=$4 here ai key line ip
    shift 4
    key=$("$(dirname "$QVX_NETNS_GUARD")/demo_field_key") || return 1
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    QVX_DEMO_FLEET=$(mktemp /tmp/quorvex-demo-fleet.XXXXXX)
    QVX_DEMO_ACCOUNTS=$(mktemp -d /tmp/quorvex-demo-accounts.XXXXXX)
    # Each camera keeps its accounts in a file named after its first address.
    while read -r line; do
        [[ -z "${line// /}" || "$line" == \#* ]] \
            || line+=" account-digests=$QVX_DEMO_ACCOUNTS/$(netns_camera_ip "$line")"
        echo "$line"
    done < <(sed "s|@DEMO_FIXTURES@|$here/demo_fixtures|g" "$here/demo_fleet.conf") >"$QVX_DEMO_FLEET"
    for ip in "${QVX_CAM_IPS[@]}"; do
        grep -qE "=${ip//./\\.}([ ,]|\$)" "$QVX_DEMO_FLEET" || netns_refuse_pings "$ip"
    done
    # The AI fixtures keep the detectors' defaults and a working status. A reboot keeps a camera
    # away for three keep-alive ticks, so that the program sees it go offline and come back.
    ai=$(cd "$here/../../tools/simcam/fixtures-ai" && pwd)
    netns_start_cameras "$simcam" "$QVX_DEMO_FLEET" "$log" \
        --set "user=$user,password=$password,field-key=$key,fixtures=$ai,clock-runs=1,reboot-downtime=10000" "$@" \
        || return 1
    netns_follow_moves "$log" </dev/null >/dev/null 2>&1 &
    QVX_MOVES_PID=$!
    QVX_RTSP_ACCOUNTS=$QVX_DEMO_ACCOUNTS netns_start_rtsp_servers "$log" "$user" "$password" \
        $(netns_fleet_ips "$QVX_DEMO_FLEET") || echo "netns: not every demo camera has a live stream" >&2
    return 0
}

# The RTSP servers, the follower of moves and the files of netns_start_demo_fleet; the cameras end
# with their namespace.
netns_stop_demo_fleet()
{
    netns_stop_rtsp_servers
    [ -z "${QVX_MOVES_PID:-}" ] || kill "$QVX_MOVES_PID" 2>/dev/null || true
    QVX_MOVES_PID=
    [ -z "${QVX_DEMO_FLEET:-}" ] || rm -f "$QVX_DEMO_FLEET"
    [ -z "${QVX_DEMO_ACCOUNTS:-}" ] || rm -rf "$QVX_DEMO_ACCOUNTS"
    return 0
}
