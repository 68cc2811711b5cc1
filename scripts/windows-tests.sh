#!/usr/bin/env bash
# CI stage: the Windows forms of the registry store (both views), window
# functions, running-copy test, stop request, credentials access check and
# error log, and the program's resource section, cross-built with mingw-w64
# and run under Wine with the same case tables as the Linux store; then a hive
# carried both ways: file store -> reg import -> registry -> reg export ->
# file store, every value kept. One Xvfb and one wineserver for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Its own deps step, so the main suite does not install a Windows toolchain.
source scripts/lib/windows-wine.sh
instalar_paquetes g++-mingw-w64-x86-64-posix wine wine64 icoutils
scripts/deps.sh

# The Windows cases, and the file store's side of the exchange.
cmake -S tests/windows -B build/windows-tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows-tests
[[ -f build/build.ninja ]] || scripts/build.sh
cmake --build build --target intercambio_colmena

scratch=$(mktemp -d)
trap 'terminar_wine; rm -rf "$scratch"' EXIT
iniciar_wine "$scratch"

ctest --test-dir build/windows-tests --output-on-failure

# The exchange. The key is gone from the registry before the import, so
# what the Windows store reads came through the file.
intercambio=$root/build/tests/platform/registrystore/intercambio_colmena
mkdir -p "$scratch/ida/veltoep" "$scratch/vuelta/veltoep"
XDG_CONFIG_HOME=$scratch/ida "$intercambio" escribir
wine reg delete 'HKCU\Software\VeltoIntercambio' /f >/dev/null 2>&1 || true
wine reg import "$(winepath -w "$scratch/ida/veltoep/HKEY_CURRENT_USER.reg")" >/dev/null 2>&1
wine build/windows-tests/intercambio_colmena.exe comprobar
wine reg export 'HKCU\Software\VeltoIntercambio' \
    "$(winepath -w "$scratch/vuelta/veltoep/HKEY_CURRENT_USER.reg")" /y >/dev/null
XDG_CONFIG_HOME=$scratch/vuelta "$intercambio" comprobar
echo "windows-tests: passed"
