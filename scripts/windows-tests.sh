#!/usr/bin/env bash
# CI stage: the Windows forms of the registry store, window functions,
# running-copy test and stop request, cross-built with mingw-w64 and run
# under Wine with the same case tables as the Linux store; then a hive
# carried both ways: file store -> reg import -> registry -> reg export ->
# file store, every value kept. One Xvfb and one wineserver for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Its own deps step, so the main suite does not install a Windows toolchain.
packages=(g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for p in "${packages[@]}"; do
    [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] ||
        missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
scripts/deps.sh

# The Windows cases, and the file store's side of the exchange.
cmake -S tests/windows -B build/windows-tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows-tests
[[ -f build/build.ninja ]] || scripts/build.sh
cmake --build build --target intercambio_colmena

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Wine needs a display for windows; no Mono or Gecko downloads, no crash
# dialog (a crash would wait for a click until the test's time-out).
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
export WINEPREFIX=$scratch/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
wine wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null

ctest --test-dir build/windows-tests --output-on-failure

# The exchange. The key is gone from the registry before the import, so
# what the Windows store reads came through the file.
intercambio=$root/build/tests/registrystore/intercambio_colmena
mkdir -p "$scratch/ida/veltoep" "$scratch/vuelta/veltoep"
XDG_CONFIG_HOME=$scratch/ida "$intercambio" escribir
wine reg delete 'HKCU\Software\VeltoIntercambio' /f >/dev/null 2>&1 || true
wine reg import "$(winepath -w "$scratch/ida/veltoep/HKEY_CURRENT_USER.reg")" >/dev/null 2>&1
wine build/windows-tests/intercambio_colmena.exe comprobar
wine reg export 'HKCU\Software\VeltoIntercambio' \
    "$(winepath -w "$scratch/vuelta/veltoep/HKEY_CURRENT_USER.reg")" /y >/dev/null
XDG_CONFIG_HOME=$scratch/vuelta "$intercambio" comprobar
echo "windows-tests: passed"
