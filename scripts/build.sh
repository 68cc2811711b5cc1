#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR); under CI=true
# every compiler warning is an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DVELTO_WERROR="$werror" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
