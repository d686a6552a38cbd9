#!/usr/bin/env bash
# app_skin_import_test.sh GUARD APP: APP is the program with a hook that reports the sheet its start
# applied and then stops it ("import": the Skin window imports QVX_TEST_IMPORT first). Run offscreen
# in the tool namespace with settings of its own, beside 12 busy loops: a realistic theme
# (realistic_theme.sh) imported in the Skin window is stored as Custom, its note ends with no verdict
# and the next start keeps it. The bounds on an apply's processor time do not move with the load.
set -euo pipefail
export QVX_NETNS_GUARD=$1
app=$2
. "$(dirname "$0")/../../netns/lib.sh"
netns_app_work
folder=$work/Documents/Velmora
mkdir -p "$folder/log"
bash "$(dirname "$0")/realistic_theme.sh" "$work/theme"
# Relative image names are taken from the working folder.
cd "$work/theme"

# start [NAME=VALUE...]: one start, ended by its hook, with status 0; `applied` set to its sheet.
start()
{
    local status=0
    netns_start_app "$app" "$work" "$app_log" "$@"
    if ! netns_wait_app_end 120; then
        echo "FAILED: the program still runs 120 s after its start" >&2
        exit 1
    fi
    wait "$QVX_APP_PID" || status=$?
    QVX_APP_PID=
    applied=$(sed -n 's/^test: the start applied the \(.*\) sheet$/\1/p' "$app_log")
    sed -n 's/^test: the start spent/the start spent/p' "$app_log"
    [ "$status" = 0 ] || tail -n 20 "$app_log" >&2
    netns_check "the exit status" 0 "$status"
}
stored() { sed -n "s/^$1=//p" "$folder/config.ini"; }

for _ in $(seq 1 12); do
    (while :; do :; done) &
    QVX_APP_ALSO+=($!)
done

printf '[Skin]\nSkinType=0\n' >"$folder/config.ini"
start QVX_TEST_BUILD=import QVX_TEST_IMPORT="$work/theme/theme.css"
netns_check "the Skin window imported" 1 "$(grep -c '^test: the Skin window imports a sheet$' "$app_log" || true)"
netns_check "the skin stored" 3 "$(stored SkinType)"
netns_check "the note after the import" "" "$(stored CustomSheetNote)"
cmp -s "$work/theme/theme.css" "$folder/custom.css" || netns_check "the custom file" imported other
start
netns_check "the start after the import" custom "$applied"
netns_check "the skin stored" 3 "$(stored SkinType)"
[ "$QVX_CHECK_FAILURES" -eq 0 ]
