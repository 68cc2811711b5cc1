#!/usr/bin/env bash
# Fetches Debian's sources of Qt, SQLite and muparser into $1 (the cache),
# enabling source packages first when apt has none: the deb-src entries are
# derived from the machine's own Debian entries, so no archive is named here.
set -euo pipefail
dest=$1
mkdir -p "$dest"
sudo=()
((EUID == 0)) || sudo=(sudo)

have_sources() { apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; }

if ! have_sources; then
    extra=/etc/apt/sources.list.d/veltoep-deb-src
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -e $f ]] || continue
        grep -q 'debian-archive-keyring' "$f" || continue
        sed 's/^Types:.*/Types: deb-src/' "$f"
        echo
    done | "${sudo[@]}" tee "$extra.sources" >/dev/null
    if [[ -f /etc/apt/sources.list ]]; then
        sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list |
            "${sudo[@]}" tee "$extra.list" >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
    have_sources || { echo "no source packages available" >&2; exit 1; }
fi

cd "$dest"
for pkg in qt6-base sqlite3 muparser; do
    if ! compgen -G "$pkg-*/" >/dev/null; then
        apt-get source -qq "$pkg" 2>&1 | grep -v 'sandbox\|^W: ' || true
    fi
    compgen -G "$pkg-*/" >/dev/null || { echo "no source for $pkg" >&2; exit 1; }
done
