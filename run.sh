#!/usr/bin/env bash
# Installs what is missing, builds and starts Quorvex.
#   ./run.sh          start the program on this machine's network
#   ./run.sh --demo   start it in a private network namespace with simulated cameras
#   QUORVEX_JOBS=N builds with N jobs (default: every core)
# Started through sudo in the user's checkout, it configures and builds as the user who called sudo
# (what an earlier root run left root's in build/ goes back to that user first).
set -euo pipefail
cd "$(dirname "$0")"
. tools/sudo-caller.sh

demo=0
[ "${1:-}" = "--demo" ] && demo=1

tools/setup-deps.sh
give_back_to_caller build
as_caller cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
as_caller cmake --build build -j "${QUORVEX_JOBS:-$(nproc)}"

app=build/device_tools/quorvex
if [ ! -x "$app" ]; then
    echo "The application is not part of this build yet; the libraries and tests are." >&2
    exit 1
fi
if [ $demo -eq 1 ]; then
    exec tests/netns/demo.sh "$app"
fi
exec "$app"
