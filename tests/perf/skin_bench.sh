#!/usr/bin/env bash
# skin_bench.sh BUILD [RULES SELECTORS COMPOUNDS DECLARATIONS]...: costly sheets of each shape given
# (default: the costliest shapes at the custom sheet's bounds, and one step past them) written by
# skin_bench and timed on the main window, each run in a network namespace of its own with only a
# loopback (the main window searches at once). Root, or a user namespace, is needed for unshare.
set -euo pipefail
build=$1
shift
bench=$build/tests/perf/skin_bench
shapes=("$@")
if [ ${#shapes[@]} -eq 0 ]; then
    shapes=(${QVX_SKIN_BENCH_SHAPES:-})
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
uptime
i=0
while [ ${#shapes[@]} -ge 4 ]; do
    sheet=$work/sheet$i.css
    "$bench" write "${shapes[0]}" "${shapes[1]}" "${shapes[2]}" "${shapes[3]}" "$sheet"
    echo "shape ${shapes[*]:0:4}:"
    unshare -n sh -c 'ip link set lo up 2>/dev/null; exec env QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: "$0" time "$1"' \
        "$bench" "$sheet" 2>/dev/null
    shapes=("${shapes[@]:4}")
    i=$((i + 1))
done
