#!/usr/bin/env bash
# fleet_bench.sh BUILD-DIR [N...]: the fleet benchmark, one pair of network namespaces and one
# program run per fleet size N (default 1 16 64 256), then the same with one slow camera (every
# HTTP answer delayed 200 ms) in a fleet of 64. Needs root; prints key=value lines per run.
#   QVX_BENCH_IDLE     seconds of the idle window (default 10)
#   QVX_BENCH_PROGRAM  another fleet_bench build to measure (e.g. one of an earlier commit)
set -euo pipefail
build=$(cd "${1:?usage: fleet_bench.sh BUILD-DIR [N...]}" && pwd)
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 16 64 256)
here=$(cd "$(dirname "$0")" && pwd)
export QVX_NETNS_GUARD=$build/tests/netns/netns_guard
bench=${QVX_BENCH_PROGRAM:-$build/tests/perf/fleet_bench}
simcam=$build/tools/simcam/simcam
idle=${QVX_BENCH_IDLE:-10}
for program in "$bench" "$simcam" "$QVX_NETNS_GUARD"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 2; }
done

# run N [SLOW-SETTINGS]: one fleet in namespaces of its own, removed when the subshell ends.
run()
(
    local n=$1 slow=${2:-} fleet log status=0
    . "$here/../netns/lib.sh"
    netns_require
    netns_setup
    fleet=$(mktemp)
    log=$(mktemp)
    # A password made for the run, shared by the cameras and the program's account.
    export QVX_BENCH_PASSWORD=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    netns_fleet_file "$n" "$fleet" "password=$QVX_BENCH_PASSWORD"
    [ -n "$slow" ] && sed -i "1s/\$/,$slow/" "$fleet"
    netns_start_cameras "$simcam" "$fleet" "$log" || { rm -f "$fleet" "$log"; exit 1; }
    echo "load_average=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' '/')"
    netns_tool_exec "$bench" --count "$n" --idle "$idle" || status=$?
    kill -TERM "$QVX_CAMERAS_PID" 2>/dev/null || true
    wait "$QVX_CAMERAS_PID" 2>/dev/null || true
    rm -f "$fleet" "$log"
    exit $status
)

echo "cores=$(nproc)"
status=0
single=
for n in "${sizes[@]}"; do
    echo "== $n cameras"
    out=$(run "$n") || status=$?
    echo "$out"
    time=$(echo "$out" | sed -n 's/^search_to_all_online_ms=//p')
    if [ "$n" = 1 ]; then
        single=$time
    elif [ -n "$single" ] && [ -n "$time" ]; then
        awk -v t="$time" -v s="$single" 'BEGIN { if (s > 0) printf "time_over_time1=%.1f\n", t / s }'
    fi
done
echo "== 64 cameras, one slow (every HTTP answer 200 ms late)"
run 64 "fault=*=delay:200" || status=$?
exit $status
