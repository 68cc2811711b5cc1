#!/usr/bin/env bash
# Builds the station's Debian package: build/package/veltoep_<version>_amd64.deb
# (or under $BUILD_DIR). Only the program is built, so after scripts/build.sh
# this takes seconds. Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${BUILD_DIR:-$root/build}
(cd "$root" && cmake --preset default -B "$build" \
    ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"} >/dev/null)
# The build's output goes to stderr: the last line is the package's path.
cmake --build "$build" --parallel "$(nproc)" --target veltoep >&2
rm -f "$build"/package/veltoep_*.deb
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)
ls "$build"/package/veltoep_*.deb
