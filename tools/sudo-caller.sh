# Sourced by run.sh, test.sh and the demo. Started through sudo by another user (SUDO_USER) in that
# user's checkout, they configure and build (and the demo runs the program) as that user, so that
# what they make stays the user's; root keeps what needs it (installing packages, the network
# namespaces). A checkout that is not the user's (one cloned as root, run from a root shell of
# sudo -s, sudo -i or sudo su, which keep SUDO_USER) stays root's: everything runs as root.

# The checkout's top folder, whose owner says whose run it is.
sudo_caller_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
# When the run started, in seconds since the epoch.
sudo_caller_start=$(date +%s.%N)

# sudo_caller: prints the user who called sudo; fails when not started through sudo as root or
# when the checkout is not that user's.
sudo_caller()
{
    [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] || return 1
    [ "$(stat -c %u "$sudo_caller_top")" = "$(id -u "$SUDO_USER" 2>/dev/null)" ] || return 1
    echo "$SUDO_USER"
}

# caller_words: sets the array AS_CALLER to the words that run a program as the user who called
# sudo, with that user's groups and home (setpriv execs the program); empty when not started
# through sudo.
caller_words()
{
    local user
    AS_CALLER=()
    user=$(sudo_caller) || return 0
    AS_CALLER=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups
               env HOME="$(getent passwd "$user" | cut -d: -f6)" USER="$user" LOGNAME="$user")
}

# as_caller COMMAND...: COMMAND as the user who called sudo; as it is otherwise.
as_caller()
{
    local AS_CALLER
    caller_words
    "${AS_CALLER[@]}" "$@"
}

# give_back_to_caller PATH: what root owns under PATH becomes the user's who called sudo. When PATH
# is a symbolic link to a folder, only what root owns there and has made or changed since the run
# started does, reached through that one link: links inside it are not followed, and what was
# root's before stays root's.
give_back_to_caller()
{
    local user owner
    user=$(sudo_caller) || return 0
    [ -d "$1" ] || return 0
    owner="$user:$(id -g "$user")"
    if [ -L "$1" ]; then
        find -H "$1" -mindepth 1 -user 0 -newermt "@$sudo_caller_start" -exec chown -h "$owner" {} +
    else
        chown -R --from=0 "$owner" "$1"
    fi
}
