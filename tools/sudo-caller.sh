# Sourced by run.sh and test.sh. Started through sudo by another user (SUDO_USER), they configure
# and build as that user, so that the build folders stay the user's; root keeps what needs it
# (installing packages, the tests that make network namespaces).

# sudo_caller: prints the user who called sudo; fails when not started through sudo as root.
sudo_caller()
{
    [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] || return 1
    echo "$SUDO_USER"
}

# as_caller COMMAND...: COMMAND as the user who called sudo, with that user's groups and home;
# as it is otherwise.
as_caller()
{
    local user
    user=$(sudo_caller) || { "$@"; return; }
    setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups \
        env HOME="$(getent passwd "$user" | cut -d: -f6)" USER="$user" LOGNAME="$user" "$@"
}

# give_back_to_caller PATH: what root owns under PATH becomes the user's who called sudo.
give_back_to_caller()
{
    local user
    user=$(sudo_caller) || return 0
    chown -R --from=0 "$user:$(id -g "$user")" "$1"
}
