#!/usr/bin/env bash
# sudo_build_test.sh: run.sh and test.sh started through sudo (root, SUDO_USER set to the user who
# called it) in that user's checkout configure and build as that user, the tests run as root, and
# what they leave in the build folder is the user's. The scripts run from a copy of the tree's top
# whose setup-deps.sh installs nothing: first with a stand-in cmake and ctest first on PATH that
# record who runs them, then with the real ones on a small project, so that permissions are real: a
# build folder left root's by an earlier root run, a checkout that is root's, a linked build folder,
# after which a run without sudo goes on in it.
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
export QVX_RECORD=$work/record SUDO_USER=$caller

# not_owned_by USER PATH: what under PATH is not USER's, named relative to the tree.
not_owned_by()
{
    find "$2" ! -user "$1" 2>/dev/null | sed "s|^$work/tree/||" | xargs
}

# script | who runs cmake and ctest, in order
while IFS='|' read -r script expected; do
    expected=${expected//UID/$caller_uid}
    install -m 666 /dev/null "$QVX_RECORD"
    rm -rf "$work/tree/build"
    PATH=$work/bin:$PATH bash "$work/tree/$script" >/dev/null 2>&1
    netns_check "$script: who configures, builds and tests" "$expected" "$(xargs <"$QVX_RECORD")"
    netns_check "$script: everything in build/ is the caller's" "" "$(not_owned_by "$caller" "$work/tree/build")"
done <<'ROWS'
run.sh|cmake UID cmake UID
test.sh|cmake UID cmake UID ctest 0
ROWS

# The real cmake and ctest on a project whose tests leave in build/ a file of root's and a link of
# root's to a file of root's outside it.
touch "$work/outside"
cat >"$work/tree/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.16)
project(small NONE)
enable_testing()
add_test(NAME touch COMMAND \${CMAKE_COMMAND} -E touch made-by-test)
add_test(NAME link COMMAND \${CMAKE_COMMAND} -E create_symlink $work/outside made-link)
PROJECT
# script | the tree's owner | what is there before | status | whose everything in build/ is
# (run.sh ends with 1 after the build: the project has no program to start)
while IFS='|' read -r script owner before expected_status expected_owner; do
    rm -rf "$work/tree/build" "$work/elsewhere"
    chown -R "$owner" "$work/tree"
    case "$before" in
        # An earlier run as root left build/ root's.
        root-build) (cd "$work/tree" && cmake -S . -B build -G Ninja >/dev/null 2>&1) ;;
        linked-build)
            # A build folder that links to the caller's folder elsewhere, which holds a file of root's.
            install -d -o "$caller" "$work/elsewhere"
            touch "$work/elsewhere/roots"
            ln -s "$work/elsewhere" "$work/tree/build" ;;
    esac
    bash "$work/tree/$script" >"$work/out" 2>&1
    status=$?
    netns_check "$script, $owner's tree, $before: status" "$expected_status" "$status"
    [ "$status" = "$expected_status" ] || cat "$work/out"
    netns_check "$script, $owner's tree, $before: nothing outside build/ changes owner" "" \
        "$(not_owned_by root "$work/outside")"
    if [ "$before" = linked-build ]; then
        netns_check "$script, $before: what the run made there is the caller's, the rest stays root's" \
            "$work/elsewhere/roots" "$(not_owned_by "$caller" "$work/elsewhere")"
        setpriv --reuid="$caller" --regid="$(id -g "$caller")" --clear-groups \
            env -u SUDO_USER bash "$work/tree/$script" >"$work/out" 2>&1
        status=$?
        netns_check "$script, $before: a run without sudo after it: status" "$expected_status" "$status"
        [ "$status" = "$expected_status" ] || cat "$work/out"
    else
        netns_check "$script, $owner's tree, $before: everything in build/ is $expected_owner's" "" \
            "$(not_owned_by "$expected_owner" "$work/tree/build")"
    fi
done <<ROWS
test.sh|$caller|root-build|0|$caller
run.sh|$caller|root-build|1|$caller
test.sh|root|none|0|root
test.sh|$caller|linked-build|0|-
ROWS
exit $((QVX_CHECK_FAILURES > 0))
