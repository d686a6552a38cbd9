#!/usr/bin/env bash
# app_skin_note_test.sh GUARD APP RECORDER [PART]: APP is the program with a hook that says which
# sheet its start applied and then stops it; PART "starts", "bounds" (the rows timed against the
# processor-time bound) or "recordings" runs those rows alone. Run offscreen in the tool namespace
# with settings of its own and a stored Custom skin: a finished start leaves no note and the next
# one applies Custom again; a note left by a start that did not finish makes the next start apply
# Default, store it, keep the custom file and log why. A start that grows the resident memory past a
# lowered bound, well within the time bound, is set aside by the next start. With the slow bound
# lowered to twice what a plain start of this build spent of the window thread's processor time,
# plus 1 s (at least 3 s; sanitizer builds spend several times more): a start held asleep past the
# bound keeps Custom, one that spends past it sets it aside from the next start on, and so does the
# Skin window's Custom choice that spends past it, and the re-apply of a custom.css edited while the
# Skin window was open when the window closes (normal build only: QVX_SANITIZED leaves those rows
# out). Growth of the memory within 5 s after the first paint counts; a sheet that makes the main
# window larger than the screen is set aside by the start itself, and a refused sheet's kind is
# logged.
# A stop during an ordinary start ends it with status 0 and Custom kept; a stop while the apply of a
# start or of the Skin window's Custom choice spends past the bound ends the program at once with
# status 143 (SIGTERM's), and the next start sets Custom aside. RECORDER records a stream of the
# RTSP test server when such a stop ends it, or a second stop signal while the first waits: the file
# it leaves plays. A stop once the apply's first paint is over is an ordinary one (status 0), its
# note ending with the apply's verdict; a verdict about another sheet leaves the stored one alone.
set -euo pipefail
export QVX_NETNS_GUARD=$1
app=$2
recorder=$3
part=${4:-all} # "starts", "bounds", "recordings" or all rows
. "$(dirname "$0")/../../netns/lib.sh"
. "$(dirname "$0")/skin_colours.sh"
netns_app_work
folder=$work/Documents/Velmora

mkdir -p "$folder/log"
{
    printf 'QWidget { color: #DCDCDC; background-color: #444444; }\n'
    skin_colour_keys "#444444"
} >"$folder/custom.css"
cp "$folder/custom.css" "$work/custom.written"

# A sanitizer build spends several times the program's processor time and memory: its starts get
# bounds far above that, and the rows measured against the time bound run in the normal build only.
plain=()
[ -z "${QVX_SANITIZED:-}" ] || plain=(QVX_TEST_SLOW_BOUND_MS=600000 QVX_TEST_MEMORY_BOUND_MB=16384)

# start [NAME=VALUE...]: one start of the program, ended by its hook; sets `applied` to the sheet
# that start applied, `spent_ms` to the processor time its window thread spent and `status` to its
# exit status, which must be $want_status (0 unless set).
start()
{
    netns_start_app "$app" "$work" "$app_log" "${plain[@]}" "$@"
    # A row spends up to twice the measured bound of processor time; on a busy machine its
    # thread gets a fraction of a core.
    if ! netns_wait_app_end 180; then
        echo "FAILED: the program still runs 180 s after its start" >&2
        exit 1
    fi
    status=0
    wait "$QVX_APP_PID" || status=$?
    QVX_APP_PID=
    applied=$(sed -n 's/^test: the start applied the \(.*\) sheet$/\1/p' "$app_log")
    spent_ms=$(sed -n 's/^test: the start spent \([0-9]*\) ms of processor time$/\1/p' "$app_log")
    # What the program said before an unexpected end, for the failure's reader.
    [ "$status" = "${want_status:-0}" ] || tail -n 20 "$app_log" >&2
    netns_check "the exit status" "${want_status:-0}" "$status"
}

stored() { sed -n "s/^$1=//p" "$folder/config.ini"; }
# The note's state; the key after it names the sheet it is about.
note() { stored CustomSheetNote | cut -d: -f1; }
set_aside_lines() { grep -c "Custom skin set aside: $1" "$folder/log/Velmora.log" 2>/dev/null || true; }

# A recording under way when a stop past the bound ends the process is finished as a playable file,
# and so is one under way when a second stop signal comes while the first one waits.
# record_row ROW [NAME=VALUE...]: one recording of the recorder, ended by what the settings say.
record_row()
{
    local row=$1 status=0 recorded duration
    shift
    echo "recording row: $row"
    find "$work" -name '*.mp4' -delete
    netns_start_app "$recorder" "$work" "$app_log" QVX_TEST_SLOW_BOUND_MS=$record_bound \
        QVX_TEST_URL="rtsp://admin:$password@10.77.0.2:554/media/live/1/1" QVX_TEST_FILE="$work/recorded.mp4" "$@"
    netns_wait_app_end 120 || { echo "FAILED: the recorder still runs after 120 s" >&2; exit 1; }
    wait "$QVX_APP_PID" || status=$?
    QVX_APP_PID=
    netns_check "the recorder's exit status" 143 "$status"
    netns_check "spins that ended" 0 "$(grep -c '^test: the spin ended$' "$app_log" || true)"
    recorded=$(find "$work" -name '*.mp4' | head -n 1)
    netns_check "one recording" 1 "$(find "$work" -name '*.mp4' | wc -l)"
    netns_check "its streams" "h264 " "$(ffprobe -v error -select_streams v -show_entries stream=codec_name \
        -of csv=p=0 "$recorded" 2>&1 | tr '\n' ' ')"
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$recorded" 2>&1 || true)
    echo "the recording lasts $duration s"
    netns_check "it holds what was recorded (over 2 s)" 1 "$(awk -v d="$duration" 'BEGIN { print (d + 0 > 2) ? 1 : 0 }')"
    netns_check "it decodes" "" "$(ffmpeg -nostdin -v error -i "$recorded" -f null - 2>&1 | head -n 5)"
}
if [ "$part" = all ] || [ "$part" = recordings ]; then
    rtsp_log=$work/rtsp.log
    password=$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
    if netns_start_rtsp_servers "$rtsp_log" admin "$password" 10.77.0.2; then
        record_bound=1000
        [ -z "${QVX_SANITIZED:-}" ] || record_bound=3000
        record_row "a stop past the bound"
        record_row "a second stop signal" QVX_TEST_SECOND_SIGNAL=1
        netns_stop_rtsp_servers
    else
        cat "$rtsp_log"
        netns_check "the RTSP test server started" 0 1
    fi
fi
# The recordings alone: the start rows are a test of their own.
[ "$part" != recordings ] || { [ "$QVX_CHECK_FAILURES" -eq 0 ]; exit; }

if [ "$part" != bounds ]; then
    # A finished start.
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start
    netns_check "a start with Custom stored" custom "$applied"
    netns_check "the note after a finished start" "" "$(note)"
    start
    netns_check "the start after a finished one" custom "$applied"
    netns_check "the skin stored" 3 "$(stored SkinType)"

    # The note a start leaves when it ends while applying the sheet.
    printf '[Skin]\nSkinType=3\nCustomSheetNote=applying\n' >"$folder/config.ini"
    start
    netns_check "the start after one that did not finish" default "$applied"
    netns_check "the skin stored" 0 "$(stored SkinType)"
    netns_check "the note" "" "$(note)"
    netns_check "log lines" 1 "$(set_aside_lines 'the last run ended while applying it')"
    cmp -s "$work/custom.written" "$folder/custom.css" || netns_check "the custom file" kept changed

    # A verdict about another sheet (an import that was refused) leaves the stored one alone; one
    # about this sheet sets it aside.
    printf '[Skin]\nSkinType=3\nCustomSheetNote=slow:0123456789abcdef\n' >"$folder/config.ini"
    start
    netns_check "the start after a verdict on another sheet" custom "$applied"
    netns_check "the note" "" "$(note)"
    key=$(sha1sum "$folder/custom.css" | cut -c1-16)
    printf '[Skin]\nSkinType=3\nCustomSheetNote=slow:%s\n' "$key" >"$folder/config.ini"
    start
    netns_check "the start after a verdict on its sheet" default "$applied"

    # Resident memory grown past its bound, within the time bound.
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start QVX_TEST_MEMORY_BOUND_MB=300 QVX_TEST_BUILD=grow
    netns_check "a start that grows past the memory bound" custom "$applied"
    netns_check "the note after it" memory "$(note)"
    start
    netns_check "the start after it" default "$applied"
    netns_check "the skin stored" 0 "$(stored SkinType)"
    netns_check "log lines" 1 "$(set_aside_lines "applying it grew the program's memory by more than")"

    # Growth within 5 s after the first paint counts as growth during the apply.
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start QVX_TEST_MEMORY_BOUND_MB=300 QVX_TEST_BUILD=paint-grow
    netns_check "a start that grows past the memory bound after its first paint" custom "$applied"
    netns_check "the note after it" memory "$(note)"
    start
    netns_check "the start after it" default "$applied"
    netns_check "log lines" 2 "$(set_aside_lines "applying it grew the program's memory by more than")"

    # A sheet whose lengths, each under the bound, make the main window larger than any screen: the
    # start judges the built window before showing it, applies Default, stores it and logs why.
    {
        printf 'QPushButton { min-width: 8000px }\n'
        cat "$work/custom.written"
    } >"$folder/custom.css"
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start
    netns_check "a start with a sheet that makes the window too large" default "$applied"
    netns_check "the skin stored" 0 "$(stored SkinType)"
    netns_check "the note" "" "$(note)"
    netns_check "log lines" 1 "$(set_aside_lines 'it makes a window larger than the screen')"
    # A refusal by the check names its kind too.
    printf 'QLabel { min-width: "30000px" }\n' >>"$folder/custom.css"
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start
    netns_check "a start with a quoted length past the bound" default "$applied"
    netns_check "log lines" 1 "$(set_aside_lines 'a length or font size in it is past the bound')"
    cp "$work/custom.written" "$folder/custom.css"
fi
# The rows timed against the processor-time bound are a test of their own.
[ "$part" != starts ] || { [ "$QVX_CHECK_FAILURES" -eq 0 ]; exit; }
# Their log lines are counted from here.
: >"$folder/log/Velmora.log"

# The bound counts the window thread's processor time, not the time the start is held.
printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
if [ -z "${QVX_SANITIZED:-}" ]; then
    start
    bound=$((2 * ${spent_ms:-1000} + 1000))
    [ "$bound" -ge 3000 ] || bound=3000
    echo "a plain start spent ${spent_ms:-?} ms of processor time: the bound is $bound ms"
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=sleep
    netns_check "a start held asleep" custom "$applied"
    netns_check "the note after it" "" "$(note)"
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=spin
    netns_check "a start that spends past the bound" custom "$applied"
    start
    netns_check "the start after a slow one" default "$applied"
    netns_check "the skin stored" 0 "$(stored SkinType)"
    netns_check "log lines" 1 "$(set_aside_lines 'applying it took longer')"
    cmp -s "$work/custom.written" "$folder/custom.css" || netns_check "the custom file" kept changed
else
    echo "a sanitizer build: the rows measured against the processor-time bound are left out"
fi

# A stop during an ordinary start is held until the start is over.
printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
start QVX_TEST_BUILD=stop
netns_check "the note after a stopped start" "" "$(note)"
start
netns_check "the start after a stopped one" custom "$applied"

# A stop while the apply spends past the bound ends the program there, with a stop signal's status.
if [ -z "${QVX_SANITIZED:-}" ]; then
    want_status=143 start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=stop-spin
    netns_check "spins that ended" 0 "$(grep -c '^test: the spin ended$' "$app_log" || true)"
    netns_check "the note after a stop past the bound" applying "$(note)"
    start
    netns_check "the start after it" default "$applied"
    netns_check "log lines" 1 "$(set_aside_lines 'the last run ended while applying it')"

    # A stop once the apply is over, its note still live (within 5 s of the first paint), is an
    # ordinary stop: status 0, the note ends with the apply's verdict.
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=paint-spin-stop
    netns_check "the note after a stop past the bound once the apply was over" slow "$(note)"

    # The Skin window's Custom choice, the stored sheet set aside before: guarded as a start is.
    printf '[Skin]\nSkinType=0\n' >"$folder/config.ini"
    start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=choose-spin
    netns_check "Custom chosen" 1 "$(grep -c '^test: the Skin window chooses Custom$' "$app_log" || true)"
    netns_check "the skin stored" 3 "$(stored SkinType)"
    netns_check "the note after a choice that spends past the bound" slow "$(note)"
    start
    netns_check "the start after it" default "$applied"
    netns_check "log lines" 2 "$(set_aside_lines 'applying it took longer')"
    printf '[Skin]\nSkinType=0\n' >"$folder/config.ini"
    want_status=143 start QVX_TEST_SLOW_BOUND_MS=$bound QVX_TEST_BUILD=choose-stop-spin
    netns_check "Custom chosen" 1 "$(grep -c '^test: the Skin window chooses Custom$' "$app_log" || true)"
    netns_check "spins that ended" 0 "$(grep -c '^test: the spin ended$' "$app_log" || true)"
    netns_check "the note after a stop past the bound" applying "$(note)"
    start
    netns_check "the start after it" default "$applied"

    # custom.css edited while the Skin window is open: closing the window applies it again, guarded.
    # The start at the custom sheet and the Skin window's own apply cost more than a plain start:
    # the bound leaves room for them, the re-apply's spin still passes it.
    printf '[Skin]\nSkinType=3\n' >"$folder/config.ini"
    start QVX_TEST_SLOW_BOUND_MS=$((2 * bound)) QVX_TEST_BUILD=close-spin
    netns_check "the Skin window closed" 1 "$(grep -c '^test: the Skin window closes$' "$app_log" || true)"
    netns_check "the note after a re-apply that spends past the bound" slow "$(note)"
    start
    netns_check "the start after it" default "$applied"
    netns_check "log lines" 3 "$(set_aside_lines 'applying it took longer')"
    cp "$work/custom.written" "$folder/custom.css"
fi

[ "$QVX_CHECK_FAILURES" -eq 0 ]
