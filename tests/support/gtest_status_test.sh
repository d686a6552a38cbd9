#!/usr/bin/env bash
# gtest_status_test.sh PROBE: the status of a program on the shared GoogleTest main for the cases a
# run picks: 77 (skipped) only when every case that ran was skipped and none failed.
set -uo pipefail
probe=$1
. "$(dirname "$0")/../netns/lib.sh"

# cases run | status
while IFS='|' read -r cases expected; do
    "$probe" --gtest_filter="$cases" >/dev/null 2>&1
    netns_check "$cases" "$expected" "$?"
done <<'ROWS'
Probe.Skipped|77
Probe.Skipped:Probe.Passed|0
Probe.Skipped:Probe.Failed|1
Probe.Passed|0
ROWS
exit $((QVX_CHECK_FAILURES > 0))
