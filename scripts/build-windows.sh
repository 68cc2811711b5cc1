#!/usr/bin/env bash
# Builds the station for Windows:   scripts/build-windows.sh
# Cross-builds Qt (Core, Gui, Widgets, Sql with the SQLite and ODBC drivers,
# Test, the Windows platform plugin), SQLite and muparser from Debian's
# sources once, into a cache outside the tree ($VELTO_WINDOWS_CACHE, default
# /var/cache/veltoep-win when writable, else ~/.cache/veltoep-win); builds
# veltoep.exe, and for the Wine test the render program and the judge
# (veltoep-render.exe, veltoep-comparar.exe), against them
# (build/windows/build/); lays out build/windows/veltoep/ (the program, its
# DLLs, its plugins beside it, the demo shop) and build/windows/veltoep.zip.
# Under CI=true every compiler warning is an error. scripts/windows-station.sh
# runs it, then judges the program under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$(date +%s)

if [[ -n ${VELTO_WINDOWS_CACHE:-} ]]; then
    cache=$VELTO_WINDOWS_CACHE
elif mkdir -p /var/cache/veltoep-win 2>/dev/null && [[ -w /var/cache/veltoep-win ]]; then
    cache=/var/cache/veltoep-win
else
    cache=$HOME/.cache/veltoep-win
fi
prefix=$cache/prefix
out=$root/build/windows
werror=OFF
[[ ${CI:-} == true ]] && werror=ON

source scripts/lib/windows-wine.sh
instalar_paquetes g++-mingw-w64-x86-64-posix wine wine64 icoutils dpkg-dev zip xdotool x11-apps netpbm
scripts/deps.sh

echo "== libraries (cache: $cache)"
mkdir -p "$cache"
scripts/lib/windows-sources.sh "$cache/src" >"$cache/sources.log" 2>&1 ||
    { tail -20 "$cache/sources.log"; exit 1; }
scripts/lib/windows-libs.sh "$cache"

echo "== station"
cmake --preset windows -B "$out/build" -DVELTO_WERROR="$werror" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$out/build" --parallel "${WINDOWS_JOBS:-$(nproc)}" --target veltoep veltoep-render \
    veltoep-comparar

echo "== package"
scripts/lib/windows-package.sh "$out/build/veltoep.exe" "$prefix" "$out/veltoep"
rm -f "$out/veltoep.zip"
(cd "$out" && zip -qr veltoep.zip veltoep)
echo "built in $(($(date +%s) - start)) s; folder $(du -sh "$out/veltoep" | cut -f1)," \
    "zip $(du -h "$out/veltoep.zip" | cut -f1)"
