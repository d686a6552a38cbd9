#!/usr/bin/env bash
# Fetches Debian's source package of TinyXML (the version the system library comes from) into
# DEST with apt-get alone, so that the fuzz build can compile it with the fuzzing flags.
# The system's own apt sources stay as they are: the deb-src lists live under DEST/apt.
# Prints the source folder; fails (and the fuzz build takes the system library) when the
# archive cannot be reached.
#   tools/fetch-tinyxml-source.sh DEST
set -euo pipefail

dest=${1:?destination folder}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
found=$(find "$dest" -maxdepth 2 -name tinyxmlparser.cpp -printf '%h\n' 2>/dev/null | head -n1)
if [ -n "$found" ]; then
    echo "$found"
    exit 0
fi

version=$(dpkg-query -W -f='${Version}' libtinyxml-dev 2>/dev/null || true)

# The deb-src twins of the machine's own Debian entries (the same archive the binaries came from).
state="$dest/apt"
mkdir -p "$state/lists/partial" "$state/parts" "$state/cache"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q debian-archive-keyring "$f" || continue
    sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$state/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$state/parts/sources.list"
fi
[ -n "$(cat "$state"/parts/* 2>/dev/null)" ] || { echo "no Debian apt source on this machine" >&2; exit 1; }
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$state/parts"
             -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache")
apt-get "${apt_options[@]}" -qq update >&2
(
    cd "$dest"
    apt-get "${apt_options[@]}" -qq source "tinyxml${version:+=$version}" >&2 \
        || apt-get "${apt_options[@]}" -qq source tinyxml >&2
)
rm -rf "$state/lists" "$state/cache"
found=$(find "$dest" -maxdepth 2 -name tinyxmlparser.cpp -printf '%h\n' | head -n1)
[ -n "$found" ] || { echo "the TinyXML source package holds no tinyxmlparser.cpp" >&2; exit 1; }
echo "$found"
