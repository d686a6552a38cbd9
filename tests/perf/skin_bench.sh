#!/usr/bin/env bash
# skin_bench.sh BUILD [RULES SELECTORS COMPOUNDS DECLARATIONS]...: a costly sheet of each shape
# given (default: the costliest at the custom sheet's bounds of selectors and compound selectors,
# and of declarations, and one rule past each) written by skin_bench and timed on the main window,
# each run in a network namespace of its own with only a loopback (the main window searches at
# once; unshare needs root or a user namespace). QVX_SKIN_BENCH_START_ONLY=1 times the start alone.
# skin_bench.sh BUILD check: the check alone on sheets and images made to cost it the most (a 1 MB
# sheet of declarations, selectors, values, braces or escapes; an SVG inflating to 1.5 GB; a 100 MB
# SVG): its time and peak memory growth for each.
set -euo pipefail
build=$1
shift
bench=$build/tests/perf/skin_bench
if [ "${1:-}" = check ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    "$bench" bombs "$work"
    for sheet in "$work"/*.css; do
        QT_QPA_PLATFORM=offscreen "$bench" check "$sheet" 2>/dev/null | sed "s|$work/||"
    done
    exit 0
fi
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(600 1 2 2 601 1 2 2 300 1 1 5 301 1 1 5)
only=()
[ -z "${QVX_SKIN_BENCH_START_ONLY:-}" ] || only=(start)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
uptime
i=0
while [ ${#shapes[@]} -ge 4 ]; do
    sheet=$work/sheet$i.css
    "$bench" write "${shapes[0]}" "${shapes[1]}" "${shapes[2]}" "${shapes[3]}" "$sheet"
    echo "shape ${shapes[*]:0:4}:"
    unshare -n sh -c 'ip link set lo up; exec env QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: "$@"' \
        sh "$bench" time "$sheet" "${only[@]}" 2>/dev/null
    shapes=("${shapes[@]:4}")
    i=$((i + 1))
done
uptime
