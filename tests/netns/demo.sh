#!/usr/bin/env bash
# demo.sh APP [SIMCAM-OPTIONS...]: runs APP (the program) under the current display in a network
# namespace of its own, with the simulated cameras of demo_fleet.conf in a second namespace beside
# it; nothing either sends leaves the two. Needs root (asks through sudo); the program itself runs
# as the user who called sudo, or as root in a checkout that is not that user's. Extra options go to
# simcam after the account, e.g. --set password=other for cameras that refuse the program's login.
# The program runs with settings of its own (a private folder, removed at the end) whose account
# the cameras share: QVX_DEMO_USER (default admin) and QVX_DEMO_PASSWORD (default: made for this
# run, one that the program's password rule takes; printed at the start). It is kept away from the
# desktop's credential store, whose password it would otherwise prefer and overwrite.
# What the user saves (snapshots, recordings, exports) goes to the program's Documents folder,
# "Documents" in QVX_DEMO_FOLDER (default ~/quorvex-demo of the user who runs the program), which
# outlives the demo; its settings file and log there are links into the private folder, and the
# Export tab's working folder (Velmora/devConfigFile) goes when the demo ends. The demo names the
# folder when it starts and when it ends.
# QVX_SIMCAM and QVX_NETNS_GUARD override where simcam and netns_guard are (default: the build
# folder that holds APP).
# Ctrl-C, SIGTERM or SIGHUP end the program (one SIGTERM, then its own shut-down, at most
# QVX_DEMO_STOP_S seconds, default 40, before SIGKILL), then the cameras and both namespaces. The
# default is above the program's own bound: its stop deadline (20 s) and its end routine (at most
# 15 s). Once that clean-up has begun, further signals are ignored: it runs to its end, and the
# program's own shut-down (that of its close button) is not cut short. The cameras run in a session
# of their own, so that a Ctrl-C does not stop them before the program has ended.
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
        --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR,QT_QPA_PLATFORM,QVX_DEMO_USER,QVX_DEMO_PASSWORD,QVX_DEMO_FOLDER \
        "$0" "$app" "$@"
fi
for program in "$app" "$simcam" "$QVX_NETNS_GUARD"; do
    [ -x "$program" ] || { echo "demo: $program is missing; build first" >&2; exit 1; }
done
. "$here/lib.sh"
user=${QVX_DEMO_USER:-admin}
password=${QVX_DEMO_PASSWORD:-$(netns_demo_password)}
for value in "$user" "$password"; do
    # Both go unquoted into a simcam --set list and an INI line.
    [[ "$value" =~ ^[A-Za-z0-9._@%+-]+$ ]] \
        || { echo "demo: QVX_DEMO_USER and QVX_DEMO_PASSWORD take letters, digits and ._@%+-" >&2; exit 2; }
done

netns_require
netns_setup

# The program runs as the user who called sudo (as root in a checkout that is not that user's).
# setpriv execs (runuser would stay in between and pass a signal on twice), so the program's pid is
# the one this script signals.
. "$here/../../tools/sudo-caller.sh"
caller_words
runner=$(sudo_caller || id -un)
home=$(getent passwd "$runner" | cut -d: -f6)
settings=$(mktemp -d /tmp/quorvex-demo-settings.XXXXXX)
public=${QVX_DEMO_FOLDER:-$home/quorvex-demo}
saved=$public/Documents
user_folder=$saved/Velmora
app_pid=
stop_s=${QVX_DEMO_STOP_S:-40}

# One SIGTERM to the program, its own shut-down for up to stop_s seconds, then SIGKILL.
demo_stop_app()
{
    local pid=$app_pid
    [ -n "$pid" ] || return 0
    app_pid=
    netns_stop_pids "$stop_s" "$pid" || echo "demo: the program did not end within ${stop_s}s; killed it" >&2
    wait "$pid" 2>/dev/null
    echo "demo: the program ended with status $?"
}

demo_cleanup()
{
    local rc=$?
    netns_finishing
    set +e
    demo_stop_app
    netns_stop_demo_fleet
    demo_unlink_settings
    # The Export tab's working folder holds copies of the cameras' settings, not what the user saved.
    "${AS_CALLER[@]}" rm -rf "$user_folder/devConfigFile"
    rm -rf "$settings"
    echo "demo: what you saved is in $saved"
    (exit $rc)
    netns_cleanup
}
# The links of the settings file and the log in the user's folder.
demo_unlink_settings()
{
    local link
    for link in "$user_folder/config.ini" "$user_folder/log"; do
        [ ! -L "$link" ] || rm -f "$link"
    done
}

# INT, TERM and HUP exit (netns_setup's traps), and the exit runs this; once it runs, they are
# ignored.
trap demo_cleanup EXIT
mkdir -p "$settings/log"
printf '[User]\nUser=%s\nDefaultPassword=%s\n' "$user" "$password" >"$settings/config.ini"
chown -R "$runner" "$settings"
# Made by the user who runs the program, so that it owns what it saves there.
"${AS_CALLER[@]}" mkdir -p "$user_folder"
"${AS_CALLER[@]}" rm -rf "$user_folder/config.ini" "$user_folder/log"
"${AS_CALLER[@]}" ln -s "$settings/config.ini" "$user_folder/config.ini"
"${AS_CALLER[@]}" ln -s "$settings/log" "$user_folder/log"
echo "demo: what you save goes to $saved and stays there after the demo"
echo "demo: the cameras' account, which the program logs in with: user $user, password $password"

# The cameras' and the RTSP servers' output, removed with the settings.
log=$settings/cameras.log
# The cameras, and one RTSP test server per camera (on its address and port 554 with the demo's
# account) so that the live view shows moving pictures; the servers end with the cameras.
netns_start_demo_fleet "$simcam" "$log" "$user" "$password" "$@"
grep '^simcam: camera' "$log" || true
echo "demo: camera log in $log; the program runs in namespace $QVX_NS_TOOL ($QVX_TOOL_IP)"

# In the background, so that a signal's trap runs at once and not when the program has ended by
# itself; in a session of its own, so that a Ctrl-C in the terminal reaches this script, which
# passes on one SIGTERM, and not the program as well (a second signal cuts its shut-down short).
# A simple command (not netns_tool_exec, a function that runs in a subshell of its own), so that
# the pid is the program's: ip, the guard, setsid, setpriv and env each exec the next.
ip netns exec "$QVX_NS_TOOL" "$QVX_NETNS_GUARD" -- \
    setsid "${AS_CALLER[@]}" env PUBLIC="$public" DBUS_SESSION_BUS_ADDRESS=disabled: "$app" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=
echo "demo: the program ended with status $status"
exit $status
