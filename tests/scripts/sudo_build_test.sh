#!/usr/bin/env bash
# sudo_build_test.sh: run.sh and test.sh started through sudo (root, SUDO_USER set to the user who
# called it) configure and build as that user, the tests run as root, and what they leave in the
# build folder is the user's. The scripts run from a copy of the tree's top whose setup-deps.sh
# installs nothing, with a stand-in cmake and ctest first on PATH that record who runs them.
# Skipped (77) when not root.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/tests/netns/lib.sh"
[ "$(id -u)" -eq 0 ] || netns_skip "needs root"
caller=nobody
caller_uid=$(id -u "$caller" 2>/dev/null) || netns_skip "no user $caller"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/bin" "$work/tree/tools"
cp "$top/run.sh" "$top/test.sh" "$work/tree/"
cp "$top"/tools/*.sh "$work/tree/tools/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/tools/setup-deps.sh"
# cmake makes the folder that -B names; ctest leaves its log in the build folder.
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $(id -u)" >>"$QVX_RECORD"
while [ $# -gt 0 ]; do
    [ "$1" = -B ] && mkdir -p "$2"
    shift
done
exit 0
STUB
cat >"$work/bin/ctest" <<'STUB'
#!/bin/sh
echo "ctest $(id -u)" >>"$QVX_RECORD"
mkdir -p Testing/Temporary && echo done >Testing/Temporary/LastTest.log
STUB
chmod 755 "$work/bin/cmake" "$work/bin/ctest"
# The tree is the caller's, as a checkout is.
chown -R "$caller" "$work/tree"
export QVX_RECORD=$work/record PATH=$work/bin:$PATH SUDO_USER=$caller

# script | who runs cmake and ctest, in order
while IFS='|' read -r script expected; do
    expected=${expected//UID/$caller_uid}
    install -m 666 /dev/null "$QVX_RECORD"
    rm -rf "$work/tree/build"
    bash "$work/tree/$script" >/dev/null 2>&1
    netns_check "$script: who configures, builds and tests" "$expected" "$(xargs <"$QVX_RECORD")"
    netns_check "$script: everything in build/ is the caller's" "" \
        "$(find "$work/tree/build" ! -user "$caller" 2>/dev/null | sed "s|^$work/tree/||" | xargs)"
done <<'ROWS'
run.sh|cmake UID cmake UID
test.sh|cmake UID cmake UID ctest 0
ROWS
exit $((QVX_CHECK_FAILURES > 0))
