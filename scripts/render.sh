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
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR="$build/render.run"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
QT_QPA_PLATFORM=offscreen "$build/demo/veltoep-render" "$out" "$@"
