#!/usr/bin/env bash
# app_stop_signal_test.sh GUARD SIMCAM APP FLEET: the program runs offscreen in the tool namespace
# with settings of its own until it is logged in to the camera of FLEET; then SIGTERM must end it
# like the close button: status 0 within the exit bound, the camera logged out, settings saved.
set -euo pipefail
export QVX_NETNS_GUARD=$1
simcam=$2
app=$3
fleet=$4
bound_ms=6000
. "$(dirname "$0")/../../netns/lib.sh"
netns_require
netns_setup

work=$(mktemp -d)
cameras_log=$work/cameras.log
app_log=$work/app.log
finish()
{
    local rc=$?
    netns_finishing
    set +e
    [ -n "${QVX_APP_PID:-}" ] && kill -KILL "$QVX_APP_PID" 2>/dev/null
    [ -n "${QVX_CAMERAS_PID:-}" ] && kill -TERM "$QVX_CAMERAS_PID" 2>/dev/null && wait "$QVX_CAMERAS_PID"
    if [ $rc -ne 0 ]; then
        echo "--- cameras"; cat "$cameras_log"
        echo "--- program"; cat "$app_log"
    fi
    rm -rf "$work"
    (exit $rc)
    netns_cleanup
}
trap finish EXIT

password=$(sed -n 's/.*\bpassword=\([^ ]*\).*/\1/p' "$fleet" | head -n1)
mkdir -p "$work/Documents/Velmora"
printf '[User]\nUser=admin\nDefaultPassword=%s\n' "$password" >"$work/Documents/Velmora/config.ini"

netns_start_cameras "$simcam" "$fleet" "$cameras_log" --log-http
netns_start_app "$app" "$work" "$app_log"

# Logged in: the keep-alive of the finished login reaches the camera.
netns_wait_for_line "$cameras_log" "http /cgi/auth.cgi?set=keep_alive" 30

start=$(date +%s%N)
kill -TERM "$QVX_APP_PID"
status=0
wait "$QVX_APP_PID" || status=$?
QVX_APP_PID=
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "the program ended with status $status after ${elapsed_ms} ms"

failures=0
[ "$status" -eq 0 ] || { echo "FAILED: status $status, not 0" >&2; failures=1; }
[ "$elapsed_ms" -lt "$bound_ms" ] || { echo "FAILED: ${elapsed_ms} ms, bound ${bound_ms} ms" >&2; failures=1; }
grep -qF "http /cgi/auth.cgi?act=auth_logout" "$cameras_log" \
    || { echo "FAILED: the camera saw no logout" >&2; failures=1; }
grep -q '^\[Skin\]' "$work/Documents/Velmora/config.ini" \
    || { echo "FAILED: the settings were not saved" >&2; failures=1; }
exit $failures
