#!/usr/bin/env bash
# app_skin_note_test.sh GUARD APP: APP is the program with a hook that says which sheet its start
# applied and then stops it. Run offscreen in the tool namespace with settings of its own and a
# stored Custom skin: a finished start leaves no note and the next one applies Custom again; a note
# left by a start that did not finish makes the next start apply Default, store it, keep the custom
# file and log why; a start whose apply reads as too slow (the hook's clock) sets Custom aside from
# the next start on.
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

# start [NAME=VALUE...]: one start of the program, ended by its hook; sets `applied` to the sheet
# that start applied.
start()
{
    netns_start_app "$app" "$work" "$app_log" "$@"
    if ! netns_wait_app_end 60; then
        echo "FAILED: the program still runs 60 s after its start" >&2
        exit 1
    fi
    wait "$QVX_APP_PID"
    QVX_APP_PID=
    applied=$(sed -n 's/^test: the start applied the \(.*\) sheet$/\1/p' "$app_log")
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

# A start whose apply reads as slower than the bound.
printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
start QVX_TEST_SLOW_START=1
netns_check "a slow start" custom "$applied"
start
netns_check "the start after a slow one" default "$applied"
netns_check "the skin stored" 0 "$(stored SkinType)"
netns_check "log lines" 1 "$(set_aside_lines 'applying it at the last start took longer')"
cmp -s "$work/custom.written" "$folder/custom.css" || netns_check "the custom file" kept changed
[ "$QVX_CHECK_FAILURES" -eq 0 ]
