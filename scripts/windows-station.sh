#!/usr/bin/env bash
# CI stage: the whole station for Windows. Cross-builds it (Qt's prefix
# cached outside the tree: scripts/build-windows.sh), then runs the table of
# the demo shop's expected screens against the real veltoep.exe window under
# Wine, for the system locales en-US and es-EC (scripts/lib/windows-pantallas.sh).
# Needs no display (it starts its own Xvfb) and no terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh </dev/null
scripts/lib/windows-pantallas.sh build/windows/veltoep build/windows/build build/windows/pantallas </dev/null
