#!/usr/bin/env bash
# app_stop_at_start_test.sh GUARD APP: APP is the program with a hook that raises SIGTERM while the
# main window is being built; run offscreen in the tool namespace with settings of its own, it must
# end like the close button: status 0 within the exit bound, settings saved.
set -euo pipefail
export QVX_NETNS_GUARD=$1
app=$2
bound_ms=6000
. "$(dirname "$0")/../../netns/lib.sh"
netns_app_work

mkdir -p "$work/Documents/Velmora"
netns_start_app "$app" "$work" "$app_log"

# A program that never ends fails here; the exit bound is taken from the stop.
status=0
if ! netns_wait_app_end 60; then
    echo "FAILED: the program still runs 60 s after its start" >&2
    exit 1
fi
wait "$QVX_APP_PID" || status=$?
QVX_APP_PID=
end_ms=$(($(date +%s%N) / 1000000))

stop_ms=$(sed -n 's/^test: SIGTERM handled while the main window was being built, at \([0-9]*\) ms$/\1/p' "$app_log")
if [ -z "$stop_ms" ]; then
    echo "FAILED: the stop did not come while the main window was being built" >&2
    exit 1
fi
elapsed_ms=$((end_ms - stop_ms))
echo "the program ended with status $status ${elapsed_ms} ms after the stop"
failures=0
[ "$status" -eq 0 ] || { echo "FAILED: status $status, not 0" >&2; failures=1; }
[ "$elapsed_ms" -lt "$bound_ms" ] || { echo "FAILED: ${elapsed_ms} ms, bound ${bound_ms} ms" >&2; failures=1; }
grep -q '^\[Skin\]' "$work/Documents/Velmora/config.ini" \
    || { echo "FAILED: the settings were not saved" >&2; failures=1; }
exit $failures
