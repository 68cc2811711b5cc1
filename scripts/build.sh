#!/usr/bin/env bash
# Configures and builds the project with a preset of CMakePresets.json
# ($BUILD_PRESET, default "default") into the preset's folder (or
# $BUILD_DIR); $BUILD_TYPE overrides the preset's build type. Under CI=true
# every compiler warning is an error. Arguments go to cmake --build
# (--target NAME: only that and what it needs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
args=(--preset "${BUILD_PRESET:-default}" -B "$build" -DVELTO_WERROR="$werror")
[[ -n "${BUILD_TYPE:-}" ]] && args+=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
(cd "$root" && cmake "${args[@]}" >/dev/null)
cmake --build "$build" --parallel "$(nproc)" "$@"
