#!/usr/bin/env bash
# Builds the Windows installer: the station for Windows and its folder
# (scripts/build-windows.sh), the launcher, then NSIS through CPack
# (package/windows/Instalador.cmake) into
# build/windows/build/instalador/veltoep-<version>-win64.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/lib/windows-wine.sh
instalar_paquetes nsis
scripts/build-windows.sh --no-smoke </dev/null
cmake -S . -B build/windows/build -DVELTO_CARPETA_WINDOWS="$root/build/windows/veltoep" >/dev/null
cmake --build build/windows/build --target veltoep veltoep-lanzador
rm -rf build/windows/build/instalador
(cd build/windows/build && cpack -G NSIS >cpack.log 2>&1) ||
    { tail -30 build/windows/build/cpack.log; exit 1; }
ls build/windows/build/instalador/*.exe
