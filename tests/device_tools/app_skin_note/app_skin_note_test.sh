#!/usr/bin/env bash
# app_skin_note_test.sh GUARD APP: APP is the program with a hook that says which sheet its start
# applied and then stops it. Run offscreen in the tool namespace with settings of its own and a
# stored Custom skin: a finished start leaves no note and the next one applies Custom again; a note
# left by a start that did not finish makes the next start apply Default, store it, keep the custom
# file and log why. With the slow bound lowered to twice what a plain start of this build spent of
# the window thread's processor time, plus 1 s (at least 3 s; sanitizer builds spend several times
# more): a start held asleep past the bound keeps Custom, one that spends past it sets it aside
# from the next start on (normal build only: QVX_SANITIZED leaves those rows out).
# A stop during an ordinary start ends it with status 0 and Custom kept; a stop while the apply
# spends past the bound ends the program at once with status 0, and the next start sets Custom
# aside.
set -euo pipefail
export QVX_NETNS_GUARD=$1
app=$2
. "$(dirname "$0")/../../netns/lib.sh"
netns_require
netns_setup

work=$(mktemp -d)
folder=$work/Documents/Velmora
app_log=$work/app.log
netns_app_exit_trap "$work" "$app_log"

mkdir -p "$folder/log"
{
    printf 'QWidget { color: #DCDCDC; background-color: #444444; }\n'
    for key in TextColor PanelColor BorderColor NormalColorStart NormalColorEnd DarkColorStart DarkColorEnd \
        HighColor; do
        printf '/*%s:#444444*/\n' "$key"
    done
} >"$folder/custom.css"
cp "$folder/custom.css" "$work/custom.written"

# A sanitizer build spends several times the program's processor time: its starts get a bound far
# above that, and the rows measured against the bound run in the normal build only.
plain=()
[ -z "${QVX_SANITIZED:-}" ] || plain=(QVX_TEST_SLOW_BOUND_MS=600000)

# start [NAME=VALUE...]: one start of the program, ended by its hook; sets `applied` to the sheet
# that start applied, `spent_ms` to the processor time its window thread spent and `status` to its
# exit status.
start()
{
    netns_start_app "$app" "$work" "$app_log" "${plain[@]}" "$@"
    if ! netns_wait_app_end 60; then
        echo "FAILED: the program still runs 60 s after its start" >&2
        exit 1
    fi
    status=0
    wait "$QVX_APP_PID" || status=$?
    QVX_APP_PID=
    applied=$(sed -n 's/^test: the start applied the \(.*\) sheet$/\1/p' "$app_log")
    spent_ms=$(sed -n 's/^test: the start spent \([0-9]*\) ms of processor time$/\1/p' "$app_log")
    netns_check "the exit status" 0 "$status"
}

stored() { sed -n "s/^$1=//p" "$folder/config.ini"; }
set_aside_lines() { grep -c "Custom skin set aside: $1" "$folder/log/Velmora.log" 2>/dev/null || true; }

# A finished start.
printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
start
netns_check "a start with Custom stored" custom "$applied"
netns_check "the note after a finished start" "" "$(stored CustomSheetNote)"
start
netns_check "the start after a finished one" custom "$applied"
netns_check "the skin stored" 3 "$(stored SkinType)"

# The note a start leaves when it ends while applying the sheet.
printf '[Skin]\nSkinType=3\nCustomSheetNote=applying\n' >"$folder/config.ini"
start
netns_check "the start after one that did not finish" default "$applied"
netns_check "the skin stored" 0 "$(stored SkinType)"
netns_check "the note" "" "$(stored CustomSheetNote)"
netns_check "log lines" 1 "$(set_aside_lines 'the last start did not finish with it')"
cmp -s "$work/custom.written" "$folder/custom.css" || netns_check "the custom file" kept changed

# The bound counts the window thread's processor time, not the time the start is held.
printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
if [ -z "${QVX_SANITIZED:-}" ]; then
    start
    bound=$((2 * ${spent_ms:-1000} + 1000))
    [ "$bound" -ge 3000 ] || bound=3000
    echo "a plain start spent ${spent_ms:-?} ms of processor time: the bound is $bound ms"
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=sleep
    netns_check "a start held asleep" custom "$applied"
    netns_check "the note after it" "" "$(stored CustomSheetNote)"
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=spin
    netns_check "a start that spends past the bound" custom "$applied"
    start
    netns_check "the start after a slow one" default "$applied"
    netns_check "the skin stored" 0 "$(stored SkinType)"
    netns_check "log lines" 1 "$(set_aside_lines 'applying it at the last start took longer')"
    cmp -s "$work/custom.written" "$folder/custom.css" || netns_check "the custom file" kept changed
else
    echo "a sanitizer build: the rows measured against the processor-time bound are left out"
fi

# A stop during an ordinary start is held until the start is over.
printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
start QVX_TEST_BUILD=stop
netns_check "the note after a stopped start" "" "$(stored CustomSheetNote)"
start
netns_check "the start after a stopped one" custom "$applied"

# A stop while the apply spends past the bound ends the program there.
if [ -z "${QVX_SANITIZED:-}" ]; then
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=stop-spin
    netns_check "spins that ended" 0 "$(grep -c '^test: the spin ended$' "$app_log" || true)"
    netns_check "the note after a stop past the bound" applying "$(stored CustomSheetNote)"
    start
    netns_check "the start after it" default "$applied"
    netns_check "log lines" 2 "$(set_aside_lines 'the last start did not finish with it')"
fi
[ "$QVX_CHECK_FAILURES" -eq 0 ]
