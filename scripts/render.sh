#!/usr/bin/env bash
# Builds the project and paints the windows to PNG files, to look at them:
#   scripts/render.sh [FOLDER] [SCENE...]   (FOLDER defaults to build/render)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
out=${1:-$build/render}
shift || true
QT_QPA_PLATFORM=offscreen "$build/demo/veltoep-render" "$out" "$@"
