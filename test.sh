#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             normal build (build/)
#   ./test.sh --sanitize  ASan + UBSan build (build-asan/)
#   ./test.sh --tsan      ThreadSanitizer build (build-tsan/)
#   ./test.sh --fuzz [s]  builds the fuzz targets with clang and runs each for s seconds (60);
#                         TinyXML is compiled from Debian's source package (apt-get source)
#   ./test.sh --bench [N...]  normal build, then the fleet benchmark in network namespaces (root)
#                         for fleets of N cameras (1 16 64 256); not part of the test run
#   ./test.sh --bench-live [s]  normal build, then the live view's 25-cell decoding benchmark
#                         against ffmpeg on the same RTSP streams (loopback) for s seconds (20)
#   Extra arguments after -- go to ctest, e.g. ./test.sh -- -R socket
#   QUORVEX_JOBS=N builds and tests with N jobs (default: every core; the ThreadSanitizer tests on half)
# Started through sudo (the tests that make network namespaces need root) in the user's checkout, it
# configures and builds as the user who called sudo; what root owns in the build folder (left by an
# earlier root run, or by the tests) goes back to that user before the build and after the tests.
set -euo pipefail
cd "$(dirname "$0")"
. tools/sudo-caller.sh

mode=normal
fuzz_seconds=60
ctest_args=()
bench_sizes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) mode=asan ;;
        --tsan) mode=tsan ;;
        --fuzz) mode=fuzz; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then fuzz_seconds=$2; shift; fi ;;
        --bench-live) mode=bench_live; live_seconds=20; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then live_seconds=$2; shift; fi ;;
        --bench) mode=bench; while [[ "${2:-}" =~ ^[0-9]+$ ]]; do bench_sizes+=("$2"); shift; done ;;
        --) shift; ctest_args=("$@"); break ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done

tools/setup-deps.sh

jobs=${QUORVEX_JOBS:-$(nproc)}
case "$mode" in
    normal|bench|bench_live) dir=build; flags=() ;;
    asan) dir=build-asan; flags=(-DQUORVEX_SANITIZE=ON) ;;
    tsan) dir=build-tsan; flags=(-DQUORVEX_TSAN=ON) ;;
    fuzz) dir=build-fuzz; flags=(-DQUORVEX_FUZZ=ON -DQUORVEX_TESTS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
esac
give_back_to_caller "$dir"

if [ "$mode" = fuzz ]; then
    # TinyXML compiled with the fuzzing flags from Debian's source package; the system library
    # (uninstrumented) when the archive cannot be reached.
    if tinyxml_source=$(as_caller tools/fetch-tinyxml-source.sh "$dir/tinyxml-src"); then
        flags+=(-DQUORVEX_TINYXML_SOURCE="$tinyxml_source")
    else
        echo "TinyXML source package not fetched: the fuzz targets use the uninstrumented system library." >&2
        flags+=(-DQUORVEX_TINYXML_SOURCE=)
    fi
fi

as_caller cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
if [ "$mode" = fuzz ]; then
    as_caller cmake --build "$dir" -j "$jobs" --target fuzz_targets
else
    as_caller cmake --build "$dir" -j "$jobs"
fi

if [ "$mode" = bench ]; then
    exec tests/perf/fleet_bench.sh "$dir" "${bench_sizes[@]}"
fi

if [ "$mode" = bench_live ]; then
    exec "$dir"/tests/perf/live_view_bench "$live_seconds"
fi

if [ "$mode" = fuzz ]; then
    status=0
    for f in "$dir"/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name=$(basename "$f")
        corpus=$(mktemp -d)
        seeds="tests/fuzz/${name#fuzz_}"
        echo "== $name for ${fuzz_seconds}s"
        "$f" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" ${seeds:+$( [ -d "$seeds" ] && echo "$seeds")} || status=1
        rm -rf "$corpus"
    done
    exit $status
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# ThreadSanitizer's tests run several times slower with far more memory traffic: on every core at
# once they take longer in all than on half, and the waits for pictures and answers run out.
test_jobs=$jobs
[ "$mode" != tsan ] || test_jobs=$(((jobs + 1) / 2))
status=0
(cd "$dir" && exec ctest --output-on-failure -j "$test_jobs" "${ctest_args[@]}") || status=$?
give_back_to_caller "$dir"
exit $status
