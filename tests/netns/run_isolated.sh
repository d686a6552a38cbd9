#!/usr/bin/env bash
# run_isolated.sh SCRIPT ARGS...: runs a script that uses lib.sh under a tag of its own and checks
# afterwards that its namespaces are gone, whatever became of the script.
tag="$$_$RANDOM"
QVX_NETNS_TAG=$tag bash "$@"
status=$?
if command -v ip >/dev/null 2>&1; then
    left=$(ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^qvx_(tool|cam|cam2)_${tag}\$" || true)
    if [ -n "$left" ]; then
        echo "FAILED: namespaces left behind: $left" >&2
        . "$(dirname "$0")/lib.sh"
        for ns in $left; do netns_remove "$ns"; done
        exit 1
    fi
fi
exit $status
