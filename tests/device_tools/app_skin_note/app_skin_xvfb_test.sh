#!/usr/bin/env bash
# app_skin_xvfb_test.sh GUARD APP: APP is the program with a hook that reports the sheet its start
# applied and the main window's geometry, then stops it. Each row starts the program in the tool
# namespace on an X server of its own (Xvfb, 1600 x 1000, its address space capped at 1 GB) with a
# stored Custom skin whose sheet makes the main window larger than the screen: the start sets the
# sheet aside and the window shows as a Default start's does, the X server's peak memory within
# 100 MB of it, and the stop ends the program by its own shut-down: status 0, where the stop deadline
# (20 s) would end it with 143. The stop's time is shown in the table; its wall-clock bound is the
# deadline's and the end's (40 s): at load, a sanitizer's work at the exit alone takes seconds. The
# first row, a start with Default stored, is the reference. 8000 px borders on every widget may
# stay: their window fits.
set -euo pipefail
export QVX_NETNS_GUARD=$1
app=$2
. "$(dirname "$0")/../../netns/lib.sh"
. "$(dirname "$0")/skin_colours.sh"
command -v Xvfb >/dev/null 2>&1 || netns_skip "Xvfb is missing (tools/setup-deps.sh installs it)"
netns_app_work
folder=$work/Documents/Velmora
xvfb_pid=
mkdir -p "$folder/log"

# start_xvfb: an X server of its own, `display` and `xvfb_pid` set. The server takes the first
# display no live server holds and says its number once it listens.
start_xvfb()
{
    local number=$work/xvfb.display _
    : >"$number"
    prlimit --as=$((1 << 30)) Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    QVX_APP_ALSO=("$xvfb_pid")
    for _ in $(seq 1 100); do
        if grep -q '^[0-9][0-9]*$' "$number"; then
            display=:$(cat "$number")
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    echo "FAILED: Xvfb did not start" >&2
    exit 1
}

# stop_xvfb: the server ended by TERM, so that it removes its lock and socket; KILL after 5 s.
stop_xvfb()
{
    netns_stop_pids 5 "$xvfb_pid" || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# row NAME BODY [SKIN]: one start with BODY before the colours in custom.css and SKIN (3 unless
# given) stored; adds the row's line to the table.
rows=()
row()
{
    local name=$1 body=$2 skin=${3:-3} status=0 ended_ms stop_ms peak_kb
    printf '%s\nQWidget { color: #DCDCDC; background-color: #444444; }\n%s\n' "$body" "$(skin_colour_keys "#444444")" \
        >"$folder/custom.css"
    printf '[Skin]\nSkinType=%s\n' "$skin" >"$folder/config.ini"
    start_xvfb
    netns_start_app "$app" "$work" "$app_log" QT_QPA_PLATFORM=xcb DISPLAY="$display"
    # The wall-clock bounds: a start that never paints fails its row, and so does a stop that has
    # not ended the program within the stop deadline and the end's longest wait (20 s + 10 s).
    local bound="the start stopped within 180 s"
    if netns_wait_for_line "$app_log" "test: stopped at " 180; then
        bound="the program ended within 40 s of the stop"
        netns_wait_app_end 40 && bound=
    fi
    if [ -n "$bound" ]; then
        kill -KILL "$QVX_APP_PID" 2>/dev/null || true
        tail -n 20 "$app_log" >&2
        netns_check "$name: $bound" yes no
    fi
    wait "$QVX_APP_PID" || status=$?
    QVX_APP_PID=
    ended_ms=$(($(date +%s%N) / 1000000))
    peak_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$xvfb_pid/status" 2>/dev/null || true)
    stop_xvfb
    QVX_APP_ALSO=()
    [ -z "${QVX_KEEP_LOGS:-}" ] || cp "$app_log" "$QVX_KEEP_LOGS/$(echo "$name" | tr -c 'a-zA-Z0-9\n' _).log"
    applied=$(sed -n 's/^test: the start applied the \(.*\) sheet$/\1/p' "$app_log")
    window=$(sed -n 's/^test: the main window is \([0-9]*x[0-9]*\) at .*$/\1/p' "$app_log")
    least=$(sed -n "s/^test: the main window's least size is \\([0-9]*x[0-9]*\\)$/\\1/p" "$app_log")
    stop_ms=$(sed -n 's/^test: stopped at \([0-9]*\) ms$/\1/p' "$app_log")
    stop_ms=$([ -n "$stop_ms" ] && echo $((ended_ms - stop_ms)) || echo "-")
    peak_mb=$([ -n "$peak_kb" ] && echo $((peak_kb / 1024)) || echo "-")
    [ "$status" = 0 ] || tail -n 20 "$app_log" >&2
    rows+=("$(printf '%-34s %-8s %-11s %8s %8s %6s' "$name" "${applied:--}" "${window:--}" "$peak_mb" "$stop_ms" "$status")")
    netns_check "$name: the exit status (the program's own shut-down)" 0 "$status"
    netns_check "$name: stopped by the stop signal" 1 "$([ "$stop_ms" != - ] && echo 1 || echo 0)"
}

row "Default" "" 0
netns_check "the reference: the sheet applied" default "$applied"
reference_window=$window
reference_least=$least
reference_mb=$peak_mb
# Sheet|the sheet the start applies.
for sheet in 'QPushButton, QLabel { min-width: 8000px; min-height: 8000px; }|default' \
    '* { border: 8000px }|' 'QPushButton { min-width: 8000px }|default'; do
    want=${sheet##*|}
    sheet=${sheet%|*}
    row "$sheet" "$sheet"
    [ -z "$want" ] || netns_check "$sheet: the sheet applied" "$want" "$applied"
    netns_check "$sheet: the window" "$reference_window" "$window"
    [ -z "$want" ] || netns_check "$sheet: the widgets' own sizes (the window's least size)" "$reference_least" "$least"
    netns_check "$sheet: X server memory within 100 MB of the reference" 1 \
        "$([ "$peak_mb" != - ] && [ "$peak_mb" -le $((reference_mb + 100)) ] && echo 1 || echo 0)"
done

printf '%-34s %-8s %-11s %8s %8s %6s\n' "sheet" "applied" "window" "X MB" "stop ms" "status"
printf '%s\n' "${rows[@]}"
[ "$QVX_CHECK_FAILURES" -eq 0 ]
